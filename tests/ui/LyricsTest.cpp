// The lyrics frame through the real plug-in, against stand-in services on
// the loopback address: the exact requests, the words under their header,
// reloads, slow, silent and failing services, the fall-back, the fitting and
// scrolling, and the frame's menu.
#include "FrameTestSupport.h"
#include "OmSlider.h"
#include "UiFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

namespace {

using namespace omx;
using omx::test::UiFixture;

// A web service on 127.0.0.1 that answers every GET with what `answer`
// gives for its path, late or never if asked to.
class StandInService {
public:
    // By default an answer is a 404 of type text/html with an empty body, sent at once. delayMs
    // holds the reply back, never suppresses it entirely, and a non-empty location adds a Location
    // header.
    struct Answer {
        int status = 404;
        QByteArray type = "text/html";
        QByteArray body;
        int delayMs = 0;
        bool never = false;
        QByteArray location;
    };
    // A 200 with the given body; the type defaults to text/html.
    static Answer ok(const QByteArray& body, const QByteArray& type = "text/html")
    {
        Answer answer;
        answer.status = 200;
        answer.type = type;
        answer.body = body;
        return answer;
    }
    static Answer status(int code)
    {
        Answer answer;
        answer.status = code;
        return answer;
    }
    // A 302 whose Location header names the target; the body stays empty.
    static Answer redirect(const QByteArray& location)
    {
        Answer answer;
        answer.status = 302;
        answer.location = location;
        return answer;
    }
    // Takes its answer by value, so it wraps any other factory's result, as in late(ok(...),
    // 2000).
    static Answer late(Answer answer, int delayMs)
    {
        answer.delayMs = delayMs;
        return answer;
    }
    // The request is still recorded in paths and heads, but no reply is written and the connection
    // stays open.
    static Answer silent()
    {
        Answer answer;
        answer.never = true;
        return answer;
    }

    // Port 0 lets the system pick a free port, which address() reads back.
    StandInService()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        // Each accepted socket is its own context for readyRead, so the connection's handler goes
        // away with the socket.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // The paths and the whole heads of the requests so far, and how many
    // answers have gone out, each late one at its time, even to a client
    // that no longer listens.
    QList<QByteArray> paths;
    QList<QByteArray> heads;
    int answered = 0;
    // Replaced by the tests. The default answers every path with a 404.
    std::function<Answer(const QByteArray& path)> answer = [](const QByteArray&) { return status(404); };

private:
    // Bytes arrive in pieces, so they are gathered per socket in m_heads until the blank line that
    // ends an HTTP head. Only then is the request recorded and answered. No request body is
    // awaited. The path is the second space-separated word of the request line: "GET /api/get?x
    // HTTP/1.1" gives "/api/get?x".
    void read(QTcpSocket* socket)
    {
        QByteArray& head = m_heads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        const QByteArray path = head.split(' ').value(1);
        paths.append(path);
        heads.append(head);
        const Answer reply = answer(path);
        if (reply.never)
            return;
        // Sockets are never deleted here, so a late reply still fires, and still counts in
        // answered, after the client has stopped waiting. The slow-service test relies on this.
        QTimer::singleShot(reply.delayMs, socket, [this, socket, reply] {
            // Content-Length matches the body, and Connection: close plus the disconnect after
            // writing mark where the answer ends.
            QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: " + reply.type
                + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
            if (!reply.location.isEmpty())
                response += "Location: " + reply.location + "\r\n";
            socket->write(response + "\r\n" + reply.body);
            socket->disconnectFromHost();
            ++answered;
        });
    }

    QTcpServer m_server;
    // The partial heads, one per open connection, kept until their blank line arrives.
    QHash<QTcpSocket*, QByteArray> m_heads;
};

using Answer = StandInService::Answer;

// An address on the loopback where nothing listens: a port just given back.
std::string refusingAddress()
{
    // The port is bound and then released, so a connection to it is refused as long as nothing
    // else takes it meanwhile.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return "http://127.0.0.1:" + std::to_string(port);
}

// Runs the event loop, which serves the stand-in services too, until the
// condition holds or 15 s have passed.
bool eventually(const std::function<bool()>& condition)
{
    // 15 s leaves room for the player's ten-second wait on a silent service.
    return QTest::qWaitFor(condition, 15'000);
}
using S = StandInService;

QByteArray page(const QByteArray& lyrics)
{
    // The line feeds around the words are the characters cutLyrics drops, so page("Line<br />")
    // shows as just "Line".
    return "<html><body><div id=\"lyrics\">\n" + lyrics + "\n</div></body></html>";
}

QByteArray json(const QByteArray& lyrics)
{
    // The words go into the JSON string unescaped, so callers write "\\n" to send an escaped line
    // feed.
    return R"({"id":7,"plainLyrics":")" + lyrics + R"(","syncedLyrics":null})";
}

// Takes the URLs the player hands to the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // A slot is needed because QDesktopServices::setUrlHandler calls the handler by name; hence
    // Q_OBJECT and the moc include at the end of the file.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class LyricsTest : public UiFixture {
protected:
    // Starts with the files in the playlist, nothing playing, the services
    // set unless the test has set its own.
    // A file whose text starts with "artist=" carries those tag fields.
    void startWith(
        const std::vector<std::string>& names, bool setServices = true, const std::string& text = "not really sound")
    {
        // Every name becomes a file of the given text in one folder, which is then added to the
        // playlist with /ADD.
        const auto music = m_folder.path() / "music";
        std::filesystem::create_directories(music);
        for (const std::string& name : names)
            test::writeText(music / name, text);
        // Passing false lets a test write its own settings first, as the silent-service test does.
        if (setServices)
            writeSettings("LyricsService=" + m_service.address().toStdString()
                + "\nLyricsFallback=" + m_fallback.address().toStdString() + "\n");
        start();
        open("/ADD " + music.string());
    }
    // Plays item `index` as Enter on the playlist does.
    void play(std::int32_t index)
    {
        QWidget* playlist = control("lstPlaylist");
        // The first click selects the row and the double click plays it.
        test::doubleClickRow(playlist, index);
    }
    void openLyrics()
    {
        // Ctrl+L on the playlist opens the lyrics frame, picFrame(0).
        QTest::keyClick(control("lstPlaylist"), Qt::Key_L, Qt::ControlModifier);
        ASSERT_TRUE(control("picFrame(0)")->isVisible());
    }
    // "Two Words - Some Title.mp3" playing, its frame open and its first
    // fetch ended, with neither service having words for it.
    void openAfterAFetchWithoutLyrics()
    {
        startWith({ "Two Words - Some Title.mp3" });
        play(0);
        openLyrics();
        // Both services answer 404 unless told otherwise, so the first fetch ends in "[No lyrics
        // found]".
        ASSERT_TRUE(showsText(QStringLiteral("Title of Two Words - Some Title.mp3\n\n[No lyrics found]")));
    }
    QPlainTextEdit* box() const { return qobject_cast<QPlainTextEdit*>(control("txtLyrics")); }
    QString text() const { return box()->toPlainText(); }
    // The slider that scrolls the lyrics box alongside its own scroll bar.
    OmSlider* slider() const { return static_cast<OmSlider*>(control("sldSkin(2)")); }
    // Returns an AssertionResult so that a timeout reports the text the box showed at the end of
    // the wait.
    testing::AssertionResult showsText(const QString& expected) const
    {
        if (eventually([&] { return text() == expected; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the box shows \"" << text().toStdString() << "\"";
    }
    // Right-presses the box and picks the menu's n-th item below its header.
    void pickFromMenu(int n)
    {
        // The context menu runs its own event loop from the right press, so the key presses are
        // queued first on a 50 ms timer that finds the open popup. n Down presses are followed by
        // Return. shown stays false if no popup was open when the timer fired.
        bool shown = false;
        QTimer::singleShot(50, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                for (int i = 0; i < n; ++i)
                    QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            }
        });
        QTest::mousePress(box()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(box()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        EXPECT_TRUE(shown);
    }

    // m_service is written as LyricsService and m_fallback as LyricsFallback.
    StandInService m_service;
    StandInService m_fallback;
};

// The service puts the requested path into the words, so the shown text proves which request each
// item made.
TEST_F(LyricsTest, ThePlayingItemsWordsComeFromItsExactPageUnderItsHeader)
{
    struct Case {
        std::int32_t row;
        QByteArray path;
        QString header;
    };
    // The list is sorted by name; the recording audio cell puts "Title of "
    // before a file's name.
    const Case cases[] = {
        { 0, "/winamp03/plugin/?artist=Title%20of%20R%26B%3F%20%231&title=Cr%C3%A8me%20br%C3%BBl%C3%A9e.mp3",
            QStringLiteral("Title of R&B? #1 - Crème brûlée.mp3") },
        { 1, "/winamp03/plugin/?artist=Title%20of%20Two%20Words&title=Some%20Title.mp3",
            QStringLiteral("Title of Two Words - Some Title.mp3") },
    };
    m_service.answer = [](const QByteArray& path) { return S::ok(page("Words of " + path)); };
    startWith({ "R&B? #1 - Crème brûlée.mp3", "Two Words - Some Title.mp3" });
    openLyrics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        play(c.row);
        EXPECT_TRUE(showsText(c.header + QStringLiteral("\n\nWords of ") + QString::fromUtf8(c.path)));
        // The last request made is the playing item's.
        EXPECT_EQ(m_service.paths.value(m_service.paths.size() - 1), c.path);
        // The box's Tag property holds the header of the words it shows.
        EXPECT_EQ(box()->property("Tag").toString(), c.header);
    }
    // While the service has words, the fall-back is never asked.
    EXPECT_TRUE(m_fallback.paths.isEmpty());
}

// A file whose text starts with "artist=" gives tags. The tag's title is taken whole, even with "
// - " inside it, and is not split like a file name.
TEST_F(LyricsTest, ATaggedFileIsAskedForByTheArtistAndTitleOfItsTags)
{
    m_service.answer = [](const QByteArray& path) { return S::ok(page("Words of " + path)); };
    startWith({ "Other - Name.mp3" }, true, "artist=Two Words\ntitle=Some - Title\n");
    openLyrics();
    play(0);
    const QByteArray path = "/winamp03/plugin/?artist=Two%20Words&title=Some%20-%20Title";
    EXPECT_TRUE(showsText(QStringLiteral("Two Words - Some - Title\n\nWords of ") + QString::fromUtf8(path)));
    EXPECT_EQ(m_service.paths.value(m_service.paths.size() - 1), path);
}

TEST_F(LyricsTest, WithoutItsNetworkLibraryTheFrameSaysSoAndTheWindowGoesOn)
{
    // The network library is removed from the folder the window loads from, before the start.
    std::filesystem::remove(uiFolder() / "libomxlyricsnet.so");
    startWith({ "Two Words - Some Title.mp3" });
    play(0);
    openLyrics();
    EXPECT_TRUE(showsText(QStringLiteral(
        "Title of Two Words - Some Title.mp3\n\n[Lyrics cannot be fetched: libomxlyricsnet.so is missing]")));
    // No request reaches the service without the library.
    EXPECT_TRUE(m_service.paths.isEmpty());
    play(0);
    // Playing again after the message leaves the frame open.
    EXPECT_TRUE(control("picFrame(0)")->isVisible());
}

TEST_F(LyricsTest, F5AndTheMenusReloadFetchAgainPastEveryCache)
{
    m_service.answer = [](const QByteArray&) { return S::ok(page("Line<br />")); };
    startWith({ "Two Words - Some Title.mp3" });
    play(0);
    openLyrics();
    ASSERT_TRUE(showsText(QStringLiteral("Title of Two Words - Some Title.mp3\n\nLine")));
    ASSERT_EQ(m_service.paths.size(), 1);
    EXPECT_FALSE(m_service.heads[0].toLower().contains("no-cache"));

    QTest::keyClick(box(), Qt::Key_F5);
    ASSERT_TRUE(eventually([&] { return m_service.paths.size() == 2; }));
    pickFromMenu(3);
    ASSERT_TRUE(eventually([&] { return m_service.paths.size() == 3; }));
    for (const QByteArray& head : m_service.heads.mid(1)) {
        EXPECT_TRUE(head.contains("Cache-Control: no-cache"));
        EXPECT_TRUE(head.contains("Pragma: no-cache"));
    }
    EXPECT_TRUE(showsText(QStringLiteral("Title of Two Words - Some Title.mp3\n\nLine")));
}

// Paths containing "Slow" are answered after 2 s and all others at once.
TEST_F(LyricsTest, ASlowServiceLeavesTheWindowAnsweringAndTheNewerItemOrAClosedFrameWins)
{
    m_service.answer = [](const QByteArray& path) {
        const bool slow = path.contains("Slow");
        return S::late(S::ok(page(slow ? "Slow words" : "Quick words")), slow ? 2000 : 0);
    };
    startWith({ "Quick - Song.mp3", "Slow - Song.mp3" });
    openLyrics();
    QElapsedTimer clock;
    clock.start();
    play(1);
    // Playing returns well before the 2 s answer, showing that the fetch does not hold up the
    // window.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(text(), QStringLiteral("Title of Slow - Song.mp3\n\nLoading lyrics..."));
    ASSERT_TRUE(eventually([&] { return m_service.paths.size() == 1; }));

    play(0);
    EXPECT_TRUE(showsText(QStringLiteral("Title of Quick - Song.mp3\n\nQuick words")));
    // The slow answer goes out after the quick one; given time to arrive, it
    // never shows.
    ASSERT_TRUE(eventually([&] { return m_service.answered == 2; }));
    QTest::qWait(200);
    EXPECT_EQ(text(), QStringLiteral("Title of Quick - Song.mp3\n\nQuick words"));

    // Closing the frame drops the fetch: its item still plays, yet its words
    // never come.
    play(1);
    // The third request is the slow item's again. The frame is closed while that request waits.
    ASSERT_TRUE(eventually([&] { return m_service.paths.size() == 3; }));
    QTest::keyClick(box(), Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return m_service.answered == 3; }));
    QTest::qWait(200);
    EXPECT_EQ(text(), QStringLiteral("Title of Slow - Song.mp3\n\nLoading lyrics..."));
}

// The service takes the request and never answers, and the fall-back refuses. The frame waits
// about ten seconds, then gives up.
TEST_F(LyricsTest, AServiceThatNeverAnswersIsLeftAfterTenSecondsAsOneThatCannotBeReached)
{
    m_service.answer = [](const QByteArray&) { return S::silent(); };
    writeSettings(
        "LyricsService=" + m_service.address().toStdString() + "\nLyricsFallback=" + refusingAddress() + "\n");
    // false keeps the settings written just above.
    startWith({ "Two Words - Some Title.mp3" }, false);
    play(0);
    openLyrics();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(text(), QStringLiteral("Title of Two Words - Some Title.mp3\n\nLoading lyrics..."));
    ASSERT_TRUE(showsText(QStringLiteral("Title of Two Words - Some Title.mp3\n\n[Cannot reach the lyrics service]")));
    // Measured from after the frame opened, so at least 9 s of the ten-second wait must have
    // passed.
    EXPECT_GE(clock.elapsed(), 9000);
}

// "Cannot reach" shows only when neither service gave an answer. Any answer without words, from
// either one, gives "[No lyrics found]".
TEST_F(LyricsTest, ServicesThatCannotBeReachedAreToldApartFromOnesWithoutLyrics)
{
    struct Case {
        const char* name;
        std::string service;
        std::string fallback;
        const char* body;
    };
    const std::string refused = refusingAddress();
    // The .invalid domain never resolves, so this address fails at the name lookup rather than at
    // connecting.
    const std::string noHost = "http://lyrics.invalid";
    const std::string service = m_service.address().toStdString();
    const std::string fallback = m_fallback.address().toStdString();
    const Case cases[] = {
        { "both refuse the connection", refused, refused, "[Cannot reach the lyrics service]" },
        { "no such host, then refused", noHost, refused, "[Cannot reach the lyrics service]" },
        { "refused, then an answer without lyrics", refused, fallback, "[No lyrics found]" },
        { "an answer without lyrics, then refused", service, refused, "[No lyrics found]" },
        { "refused, then the fall-back's words", refused, fallback + "/words", "Fallen back" },
    };
    // In the last case the fall-back address carries the base path /words, so its request path
    // starts with "/words/" and gets the JSON words.
    m_fallback.answer = [](const QByteArray& path) {
        return path.startsWith("/words/") ? S::ok(json("Fallen back"), "application/json") : S::status(404);
    };
    ASSERT_NO_FATAL_FAILURE(openAfterAFetchWithoutLyrics());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are rewritten while the window runs. The expected bodies show that each F5
        // uses the addresses written just before it.
        writeSettings("LyricsService=" + c.service + "\nLyricsFallback=" + c.fallback + "\n");
        QTest::keyClick(box(), Qt::Key_F5);
        EXPECT_TRUE(showsText(QStringLiteral("Title of Two Words - Some Title.mp3\n\n") + QString::fromUtf8(c.body)));
    }
}

TEST_F(LyricsTest, AFailingServiceFallsBackAndEveryFailureEndsInALine)
{
    // Over 1 MiB of words plus the page around them, so the whole body passes the 1 MiB mark.
    const QByteArray huge = page(QByteArray(1024 * 1024 + 1, 'a'));
    struct Case {
        const char* name;
        Answer service;
        Answer fallback;
        const char* body;
        // 0 only when the service's own words are used; every failure of the service asks the
        // fall-back once.
        int fallbackRequests;
    };
    const Answer none = S::status(404);
    const Case cases[] = {
        { "the service's words", S::ok(page("Service words")), none, "Service words", 0 },
        { "a 404", S::status(404), S::ok(json("One\\nTwo"), "application/json"), "One\nTwo", 1 },
        { "a page without the division", S::ok("<html>Nothing</html>"), S::ok(json("Fallen back"), "application/json"),
            "Fallen back", 1 },
        { "more than 1 MiB", S::ok(huge), S::ok(json("Small"), "application/json"), "Small", 1 },
        { "a body that is no text", S::ok(page("Hidden"), "image/png"), none, "[No lyrics found]", 1 },
        { "a NUL byte", S::ok(page(QByteArray("A\0B", 3))), none, "[No lyrics found]", 1 },
        { "a redirect to another scheme", S::redirect("ftp://127.0.0.1/page"), none, "[No lyrics found]", 1 },
        { "a huge fall-back answer", none, S::ok(json(QByteArray(1024 * 1024, 'b')), "application/json"),
            "[No lyrics found]", 1 },
        { "neither has them", none, S::ok(R"({"plainLyrics":null})", "application/json"), "[No lyrics found]", 1 },
    };
    // The first fetch ends before the requests are counted.
    ASSERT_NO_FATAL_FAILURE(openAfterAFetchWithoutLyrics());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // c is captured by reference. The answers are only asked for while this case's reload
        // runs.
        m_service.answer = [&c](const QByteArray&) { return c.service; };
        m_fallback.answer = [&c](const QByteArray&) { return c.fallback; };
        // Clearing the paths makes the request counts per reload.
        m_service.paths.clear();
        m_fallback.paths.clear();
        QTest::keyClick(box(), Qt::Key_F5);
        EXPECT_TRUE(showsText(QStringLiteral("Title of Two Words - Some Title.mp3\n\n") + QString::fromUtf8(c.body)));
        EXPECT_EQ(m_service.paths.size(), 1);
        ASSERT_EQ(m_fallback.paths.size(), c.fallbackRequests);
        if (c.fallbackRequests > 0) {
            // The fall-back gets the same split as the service: artist "Title of Two Words", title
            // "Some Title.mp3", spaced with %20.
            EXPECT_EQ(m_fallback.paths[0], "/api/get?artist_name=Title%20of%20Two%20Words&track_name=Some%20Title.mp3");
        }
    }
}

// Every path but /moved gets a 302 to /moved on the same http service, and that answer's words are
// shown.
TEST_F(LyricsTest, ARedirectOnTheSameSchemeIsFollowed)
{
    m_service.answer = [this](const QByteArray& path) {
        if (path == "/moved")
            return S::ok(page("Moved words"));
        return S::redirect((m_service.address() + "/moved").toUtf8());
    };
    startWith({ "Two Words - Some Title.mp3" });
    play(0);
    openLyrics();
    EXPECT_TRUE(showsText(QStringLiteral("Title of Two Words - Some Title.mp3\n\nMoved words")));
}

// Sixty lines make the words too long for the box, while "Short" fits.
TEST_F(LyricsTest, ShortWordsHideTheSliderAndLongOnesScrollThreeLinesAStep)
{
    QByteArray lines;
    for (int i = 1; i <= 60; ++i)
        lines += "Line " + QByteArray::number(i) + "\n";
    lines.chop(1);
    m_service.answer
        = [&lines](const QByteArray& path) { return S::ok(page(path.contains("Long") ? lines : "Short")); };
    startWith({ "Long - Song.mp3", "Short - Song.mp3" });
    openLyrics();
    play(1);
    ASSERT_TRUE(showsText(QStringLiteral("Title of Short - Song.mp3\n\nShort")));
    EXPECT_FALSE(slider()->isVisible());
    // With the slider hidden, the box reaches the frame's right edge.
    EXPECT_EQ(box()->width(), control("picFrame(0)")->width() - box()->x());
    // Another skin (Shift+2, then Shift+1 back, pressed on the window: the
    // box keeps what would type) shows every slider of its own; this one
    // stays hidden while the words fit.
    window()->setFocus();
    // Shift+digit on the window changes the Skin setting. After each change the slider must stay
    // hidden while the words fit.
    for (const char* skin : { "2", "1" }) {
        QTest::keyClick(window(), *skin, Qt::ShiftModifier);
        ASSERT_EQ(setting("Skin"), skin);
        EXPECT_FALSE(slider()->isVisible()) << skin;
    }

    play(0);
    ASSERT_TRUE(eventually([&] { return text().endsWith(QStringLiteral("Line 60")); }));
    ASSERT_TRUE(slider()->isVisible());
    // The text has 62 lines counting the header and the blank line, and the slider's Max is
    // expected to be 62.
    EXPECT_EQ(slider()->Max(), 62);
    // Shown, the slider sits right against the box's right edge.
    EXPECT_EQ(box()->x() + box()->width(), slider()->x());
    QScrollBar& bar = *box()->verticalScrollBar();
    const QPoint middle = box()->viewport()->rect().center();
    // 120 is one wheel notch; a negative delta scrolls down.
    auto wheel = [&](int delta) {
        QWheelEvent event(middle, box()->viewport()->mapToGlobal(middle), {}, { 0, delta }, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box()->viewport(), &event);
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        int lines;
    };
    // Each step moves three lines, and End and Page Down leave the position alone. The slider's
    // value and the scroll bar's must agree after every step.
    const Step steps[] = {
        { "Down", [&] { QTest::keyClick(box(), Qt::Key_Down); }, 3 },
        { "Down again", [&] { QTest::keyClick(box(), Qt::Key_Down); }, 6 },
        { "End does nothing", [&] { QTest::keyClick(box(), Qt::Key_End); }, 6 },
        { "Up", [&] { QTest::keyClick(box(), Qt::Key_Up); }, 3 },
        { "a notch down", [&] { wheel(-120); }, 6 },
        { "a notch up", [&] { wheel(120); }, 3 },
        { "Page Down does nothing", [&] { QTest::keyClick(box(), Qt::Key_PageDown); }, 3 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(slider()->Value(), step.lines);
        EXPECT_EQ(bar.value(), step.lines);
    }

    // Escape closes the frame and shows the playlist again.
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_FALSE(control("picFrame(0)")->isVisible());
    EXPECT_TRUE(control("lstPlaylist")->isVisible());
}

TEST_F(LyricsTest, TheMenuCopiesTheSelectionOrAllAndOpensTheServicesForm)
{
    m_service.answer = [](const QByteArray&) { return S::ok(page("First\nSecond")); };
    startWith({ "Two Words - Some Title.mp3" });
    play(0);
    openLyrics();
    const QString all = QStringLiteral("Title of Two Words - Some Title.mp3\n\nFirst\nSecond");
    ASSERT_TRUE(showsText(all));

    // Seeding the clipboard shows that the copy replaces what was there.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // With nothing selected, the first item copies the whole text, header included.
    pickFromMenu(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), all);
    QTextCursor selection = box()->textCursor();
    // The selection runs from two characters into "First" to three into "Second", so the copy is
    // "rst\nSec".
    selection.setPosition(static_cast<int>(all.indexOf(u"First") + 2));
    selection.setPosition(static_cast<int>(all.indexOf(u"Second") + 3), QTextCursor::KeepAnchor);
    box()->setTextCursor(selection);
    pickFromMenu(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("rst\nSec"));

    OpenedUrls opened;
    // http URLs go to opened.open instead of the desktop's browser until the handler is unset. The
    // edit page is spaced with "+" and carries new=1.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
    pickFromMenu(2);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toEncoded(),
        m_service.address().toUtf8() + "/winamp03/edit/?artist=Title+of+Two+Words&title=Some+Title.mp3&new=1");

    // The fourth item closes the frame.
    pickFromMenu(4);
    EXPECT_FALSE(control("picFrame(0)")->isVisible());
}

}  // namespace

#include "LyricsTest.moc"
