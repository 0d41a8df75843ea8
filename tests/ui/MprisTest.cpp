// The player on a private session bus, called from a connection of its own
// as a desktop's media keys call it: the transport calls, seeking and the
// volume act as the buttons do, and the changes of item, state and volume
// are announced.
#include "AudioFixtures.h"
#include "Impulses.h"
#include "MprisClient.h"
#include "UiFixture.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

namespace {

using namespace omx;
using omx::test::UiFixture;

// The object path and player interface that the media-player protocol fixes; every call and
// announcement filter here uses them.
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Every PropertiesChanged of the player, its changed properties unpacked.
class Announcements : public QObject {
    Q_OBJECT

public:
    // Each accepted announcement in arrival order; the tests look only at the latest one.
    std::vector<QVariantMap> received;

public slots:
    // Invalidated property names are ignored, and announcements for any other interface, such as
    // the root one, are dropped.
    void changed(const QString& interface, const QVariantMap& properties, const QStringList&)
    {
        if (interface != kPlayer)
            return;
        QVariantMap unpacked = properties;
        // A dictionary such as Metadata arrives as a QDBusArgument; unpacking it here lets a test
        // call toMap on the stored value.
        for (auto it = unpacked.begin(); it != unpacked.end(); ++it) {
            if (it.value().canConvert<QDBusArgument>())
                it.value() = qdbus_cast<QVariantMap>(it.value().value<QDBusArgument>());
        }
        received.push_back(unpacked);
    }
};

// One player method by name with its arguments, sent as they stand by MprisTest::call.
struct Call {
    const char* method;
    QVariantList arguments;
};

class MprisTest : public UiFixture {
protected:
    explicit MprisTest(Cells cells = Cells::RecordingAudio)
        : UiFixture(cells)
        , m_client(busClient())
    {
    }
    // The bus the test script started, given back to the cells too.
    static QDBusConnection busClient()
    {
        restoreSessionBus();
        // A connection under its own name, apart from the default session connection, so the
        // player sees calls from another client. Qt hands back an existing connection of the same
        // name, so the destructor's disconnect lets the next test get a new one.
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("media keys"));
    }
    ~MprisTest() override { QDBusConnection::disconnectFromBus(QStringLiteral("media keys")); }
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body; without a bus no service could be found.
        if (!m_client.isConnected())
            GTEST_SKIP() << "needs a session bus (DBUS_SESSION_BUS_ADDRESS)";
    }
    // a, b and c in the stored playlist, b current; the volume at 50.
    void startWithPlaylist()
    {
        // With MusicVolume at 50, the Volume property starts at 0.5.
        writeSettings("MusicVolume=50\n");
        storeThreeItemPlaylist();
        start();
        open();
        // Looked up by this process's own pid, since the player runs inside the test process.
        m_service = test::mprisServiceOf(m_client, QCoreApplication::applicationPid());
        ASSERT_FALSE(m_service.isEmpty());
    }
    // 'X' on the playlist starts its current item, b, as the rows with playing set expect.
    void playB() const { QTest::keyClick(control("lstPlaylist"), 'X'); }
    void call(const Call& c) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_service, kPath, kPlayer, QString::fromLatin1(c.method));
        message.setArguments(c.arguments);
        // Any reply other than a method return, such as an error for a bad argument, fails the
        // test and prints the method and the error text.
        const QDBusMessage reply = m_client.call(message, QDBus::BlockWithGui);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << c.method << " " << reply.errorMessage().toStdString();
    }
    QVariant property(const QString& name, const QString& interface = kPlayer) const
    {
        return test::mprisProperty(m_client, m_service, interface, name);
    }
    void setProperty(const QString& name, const QVariant& value) const
    {
        QDBusMessage set = QDBusMessage::createMethodCall(
            m_service, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        // Properties.Set takes the value as a D-Bus variant, so it is wrapped in QDBusVariant
        // rather than sent as a bare double or string.
        set << kPlayer << name << QVariant::fromValue(QDBusVariant(value));
        EXPECT_EQ(m_client.call(set, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    }
    void setVolume(double volume) const { setProperty(QStringLiteral("Volume"), volume); }

    QDBusConnection m_client;
    QString m_service;
};

// One transport row: the state before, the call, and the caption, PlaybackStatus and impulses
// expected after it.
struct TransportCase {
    const char* name;
    bool playing;  // b plays before the call
    Call call;
    const char* caption;  // "-" for the caption at rest
    const char* status;
    // Pause, stop, seek and volume impulses, "<uMsg> <wParam>".
    std::vector<std::string> impulses;
};

// A failing row is named by its name.
void PrintTo(const TransportCase& row, std::ostream* out)
{
    *out << row.name;
}

// Runs every row of kTransport through TheCallActsAsItsButton, each on a fresh fixture.
class MprisTransportTest : public MprisTest, public testing::WithParamInterface<TransportCase> { };

TEST_P(MprisTransportTest, TheCallActsAsItsButton)
{
    const TransportCase& c = GetParam();
    startWithPlaylist();
    if (c.playing)
        playB();
    // Cleared after playB so that starting b is not counted; only the call's impulses are
    // compared.
    clearAudioLog();
    call(c.call);
    EXPECT_EQ(caption(), c.caption);
    EXPECT_EQ(transportImpulses(), c.impulses);
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")).toString().toStdString(), c.status);
}

// Positions and offsets on the bus are in microseconds, so one second is a million.
const qlonglong kSecond = 1000000;
// Track ids end in the item's playlist index: a is 0, b is 1, and the Metadata test expects 2 for
// c.
const QVariant kTrackB = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/ombrix/Track/1")));
const QVariant kTrackA = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/ombrix/Track/0")));

// An empty impulse list means the call needs none. PlayPause from stopped starts b without a pause
// impulse, and a stopped player ignores a seek.
const TransportCase kTransport[] = {
    { "PlayPauseWhilePlaying", true, { "PlayPause", {} }, "b", "Paused", { "27 False" } },
    { "PlayPauseWhileStopped", false, { "PlayPause", {} }, "b", "Playing", {} },
    { "PauseWhileStopped", false, { "Pause", {} }, "-", "Stopped", {} },
    { "PlayWhilePlaying", true, { "Play", {} }, "b", "Playing", {} },
    { "Next", true, { "Next", {} }, "c", "Playing", {} },
    { "Previous", true, { "Previous", {} }, "a", "Playing", {} },
    { "Stop", true, { "Stop", {} }, "-", "Stopped", { "28 0" } },
    // From 0 s: 10 s on; 2.6 s is 3 s; back before the start stays at 0.
    { "SeekForward", true, { "Seek", { 10 * kSecond } }, "b", "Playing", { "30 10" } },
    { "SeekRounds", true, { "Seek", { 26 * kSecond / 10 } }, "b", "Playing", { "30 3" } },
    { "SeekBack", true, { "Seek", { -5 * kSecond } }, "b", "Playing", { "30 0" } },
    { "SeekWhileStopped", false, { "Seek", { 10 * kSecond } }, "-", "Stopped", {} },
    { "SetPosition", true, { "SetPosition", { kTrackB, 42 * kSecond } }, "b", "Playing", { "30 42" } },
    { "SetPositionOfAnotherItem", true, { "SetPosition", { kTrackA, 42 * kSecond } }, "b", "Playing", {} },
    { "SetPositionPastTheEnd", true, { "SetPosition", { kTrackB, 201 * kSecond } }, "b", "Playing", {} },
};

// The fourth argument names each generated test after its row, so a failure reads
// Calls/MprisTransportTest.TheCallActsAsItsButton/Next.
INSTANTIATE_TEST_SUITE_P(Calls, MprisTransportTest, testing::ValuesIn(kTransport),
    [](const testing::TestParamInfo<TransportCase>& row) { return std::string(row.param.name); });

TEST_F(MprisTest, TheVolumeIsTheSlidersFrom0To1)
{
    startWithPlaylist();
    // MusicVolume=50 from startWithPlaylist reads as 0.5 on the bus's 0 to 1 scale.
    EXPECT_DOUBLE_EQ(property(QStringLiteral("Volume")).toDouble(), 0.5);
    clearAudioLog();
    setVolume(0.3);
    setVolume(1.7);
    setVolume(0.123);
    // The second field follows the percent: 0.3 gives 30, 1.7 is held at 100, and 0.123 drops to
    // 12.
    EXPECT_EQ(transportImpulses(), (std::vector<std::string> { "29 30", "29 100", "29 12" }));
    EXPECT_EQ(setting("MusicVolume"), "12");
    // The setting and the property agree after that step: 12 percent reads back as 0.12, not
    // 0.123.
    EXPECT_DOUBLE_EQ(property(QStringLiteral("Volume")).toDouble(), 0.12);
}

TEST_F(MprisTest, ChangesOfItemStateAndVolumeAreAnnounced)
{
    startWithPlaylist();
    // These three are read from the root interface, not the player one, hence the second argument.
    const QVariantMap root = {
        { QStringLiteral("Identity"), property(QStringLiteral("Identity"), QStringLiteral("org.mpris.MediaPlayer2")) },
        { QStringLiteral("DesktopEntry"),
            property(QStringLiteral("DesktopEntry"), QStringLiteral("org.mpris.MediaPlayer2")) },
        { QStringLiteral("CanQuit"), property(QStringLiteral("CanQuit"), QStringLiteral("org.mpris.MediaPlayer2")) },
    };
    EXPECT_EQ(root,
        (QVariantMap { { QStringLiteral("Identity"), QStringLiteral("Ombrix") },
            { QStringLiteral("DesktopEntry"), QStringLiteral("io.github.ombrix.Ombrix") },
            { QStringLiteral("CanQuit"), true } }));
    EXPECT_TRUE(property(QStringLiteral("SupportedMimeTypes"), QStringLiteral("org.mpris.MediaPlayer2"))
                    .toStringList()
                    .contains(QStringLiteral("audio/mpeg")));

    Announcements announcements;
    // Routes each PropertiesChanged the service emits on kPath to changed; a false return means
    // the subscription failed.
    ASSERT_TRUE(m_client.connect(m_service, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), &announcements, SLOT(changed(QString, QVariantMap, QStringList))));
    // Waits up to 30 s with events processed but tests only the latest announcement, so each step
    // waits for the property it just changed before the next call.
    const auto announced = [&](const QString& name) {
        return QTest::qWaitFor(
            [&] { return !announcements.received.empty() && announcements.received.back().contains(name); }, 30000);
    };

    playB();
    ASSERT_TRUE(announced(QStringLiteral("PlaybackStatus")));
    EXPECT_EQ(announcements.received.back().value(QStringLiteral("PlaybackStatus")), QStringLiteral("Playing"));

    call({ "Next", {} });
    // Next from b while playing yields c: its Metadata carries track id 2, the title, a file URL
    // in the test folder and a length of 200 s in microseconds.
    ASSERT_TRUE(announced(QStringLiteral("Metadata")));
    const QVariantMap metadata = announcements.received.back().value(QStringLiteral("Metadata")).toMap();
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
        QStringLiteral("/org/ombrix/Track/2"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")), QStringLiteral("c"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:url")).toString().toStdString(),
        "file://" + (m_folder.path() / "c.mp3").string());
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 200 * kSecond);
    // The status did not change, so this announcement lists no PlaybackStatus.
    EXPECT_FALSE(announcements.received.back().contains(QStringLiteral("PlaybackStatus"))) << "still playing";
    EXPECT_EQ(property(QStringLiteral("Metadata")).toMap().value(QStringLiteral("xesam:title")), QStringLiteral("c"));

    call({ "Stop", {} });
    ASSERT_TRUE(announced(QStringLiteral("PlaybackStatus")));
    EXPECT_EQ(announcements.received.back().value(QStringLiteral("PlaybackStatus")), QStringLiteral("Stopped"));

    // The volume changed elsewhere (the playlist's keypad +) is announced too.
    QTest::keyClick(control("lstPlaylist"), Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(announced(QStringLiteral("Volume")));
    // One keypad + from 50 gives 55, announced as 0.55.
    EXPECT_DOUBLE_EQ(announcements.received.back().value(QStringLiteral("Volume")).toDouble(), 0.55);
}

// Shuffle is random playback, the loop status the two repeat options: set
// on the bus, they change the settings the menu shows, and the menu's
// changes are read back.
TEST_F(MprisTest, ShuffleAndLoopStatusAreThePlaybackMenusOptions)
{
    startWithPlaylist();
    EXPECT_EQ(property(QStringLiteral("Shuffle")).toBool(), false);
    EXPECT_EQ(property(QStringLiteral("LoopStatus")).toString(), QStringLiteral("None"));

    setProperty(QStringLiteral("Shuffle"), true);
    EXPECT_EQ(setting("Random"), "True");
    EXPECT_EQ(property(QStringLiteral("Shuffle")).toBool(), true);
    // Setting true a second time must leave Random on rather than flip it.
    setProperty(QStringLiteral("Shuffle"), true);
    EXPECT_EQ(setting("Random"), "True") << "set again, it stays on";

    struct Loop {
        const char* status;
        bool repeatItem;
        bool repeatList;
    };
    // Playlist maps to RepeatList, Track to RepeatItem, None to neither. Bogus expects Track's
    // values to remain, so an unknown status changes nothing.
    for (const Loop& row : { Loop { "Playlist", false, true }, Loop { "Track", true, false },
             Loop { "Bogus", true, false }, Loop { "None", false, false } }) {
        setProperty(QStringLiteral("LoopStatus"), QString::fromLatin1(row.status));
        EXPECT_EQ(setting("RepeatItem") == "True", row.repeatItem) << row.status;
        EXPECT_EQ(setting("RepeatList") == "True", row.repeatList) << row.status;
    }

    Announcements announcements;
    ASSERT_TRUE(m_client.connect(m_service, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), &announcements, SLOT(changed(QString, QVariantMap, QStringList))));
    // Random playback switched off by its shortcut.
    QTest::keyClick(control("lstPlaylist"), Qt::Key_R, Qt::ControlModifier);
    // Random was on, so Ctrl+R switches it off; the wait ends at an announcement whose Shuffle is
    // false.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !announcements.received.empty()
            && announcements.received.back().value(QStringLiteral("Shuffle")) == QVariant(false);
    }));
    EXPECT_EQ(setting("Random"), "False");
}

// With the real cells: the current item's tags, read by the tag cell.
class MprisTagsTest : public MprisTest {
protected:
    // Passes Cells::Real to the base fixture in place of the recording default.
    MprisTagsTest()
        : MprisTest(Cells::Real)
    {
    }
};

TEST_F(MprisTagsTest, TheMetadataCarriesTheTagsFields)
{
    writeSettings("MusicVolume=50\n");
    storeThreeItemPlaylist();
    // b.mp3 is encoded with five tags; track=4/9 is expected back as trackNumber 4 and the length
    // as 2 * kSecond.
    test::writeTone(m_folder.path() / "b.mp3", 440, 2.0, 44100, 1,
        "-c:a libmp3lame -metadata artist=Band -metadata 'title=Song (live)' -metadata album=Disc -metadata genre=Jazz "
        "-metadata track=4/9");
    // b is current in the stored playlist, so Metadata describes b without anything playing.
    start();
    open();
    m_service = test::mprisServiceOf(m_client, QCoreApplication::applicationPid());
    ASSERT_FALSE(m_service.isEmpty());

    QVariantMap metadata = property(QStringLiteral("Metadata")).toMap();
    // The track id and URL depend on the index and the temporary folder, so only the tag fields
    // and the length are compared.
    metadata.remove(QStringLiteral("mpris:trackid"));
    metadata.remove(QStringLiteral("xesam:url"));
    // Artist and genre come as lists of strings, title and album as single strings.
    EXPECT_EQ(metadata,
        (QVariantMap { { QStringLiteral("xesam:artist"), QStringList { QStringLiteral("Band") } },
            { QStringLiteral("xesam:title"), QStringLiteral("Song (live)") },
            { QStringLiteral("xesam:album"), QStringLiteral("Disc") },
            { QStringLiteral("xesam:genre"), QStringList { QStringLiteral("Jazz") } },
            { QStringLiteral("xesam:trackNumber"), 4 }, { QStringLiteral("mpris:length"), 2 * kSecond } }));
}

// The item playing goes before a new one is tried; one that does not start
// leaves nothing playing, and the service says so.
TEST_F(MprisTest, AnItemThatDoesNotStartLeavesThePlayerStopped)
{
    // Written by hand in the stored format: a header, then a name line and a path line per item,
    // all ending in CRLF.
    std::string stored = "OMX v1.1\r\n 2 \r\n 0 \r\n";
    for (const char* name : { "b", "broken" }) {
        const auto path = m_folder.path() / (std::string(name) + ".mp3");
        test::writeText(path, "not really sound");
        stored += std::string(name) + "\r\n" + path.string() + "\r\n";
    }
    // Stored before start(), so the player opens with b and broken in its list.
    test::writeText(uiFolder() / "Dovide.Lumidor.omx", stored);
    start();
    open();
    m_service = test::mprisServiceOf(m_client, QCoreApplication::applicationPid());
    ASSERT_FALSE(m_service.isEmpty());
    playB();
    ASSERT_EQ(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    QWidget* list = control("lstPlaylist");
    // Down selects broken, and Return starts it while b is playing.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Once broken fails, the service reports Stopped, cannot seek, and the caption is back at
    // rest.
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    EXPECT_FALSE(property(QStringLiteral("CanSeek")).toBool());
    EXPECT_EQ(caption(), "-");
}

}  // namespace

#include "MprisTest.moc"
