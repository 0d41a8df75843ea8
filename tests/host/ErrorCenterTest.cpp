/*
 * Tests frmErr, the error window that RaiseERR shows modally and that returns only once it is
 * dismissed. Each test queues a zero-delay timer before RaiseERR, so its checks run inside the
 * window's own wait, take screenshots there and then press Escape if still needed. A watchdog
 * hides every window after twenty seconds so no test waits for ever. Text is found as pixels with
 * green in them and compared with the same text drawn alone in the window's font, which checks
 * position, width and centring without reading the words.
 */
#include "frmErr.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

using omx::frmErr;

constexpr int W = frmErr::kWidth;
constexpr int H = frmErr::kHeight;
// The window's background; like kBlack for the frame and lines, it has no green, which isInk
// depends on.
const QRgb kBack = qRgb(192, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Long enough to fill the description box and run past its bottom.
const QString kLongInfo
    = QStringLiteral("The audio device could not be opened because another program holds it. Close the other program, "
                     "or choose another device in the settings, and try again. If this keeps happening, restart the "
                     "computer and check that the sound system is running and that the device is not muted.");

// Text is drawn yellow over red, anti-aliased: every pixel it touches has some
// green, which neither the background nor the black lines have.
bool isInk(const QImage& image, int x, int y)
{
    // Anti-aliased yellow (255, 255, 0) over (192, 0, 0) mixes to colours with some green, so any
    // touched pixel counts.
    return qGreen(image.pixel(x, y)) > 0;
}

// The smallest rectangle holding every ink pixel of area; null when there is none.
QRect inkBounds(const QImage& image, const QRect& area)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// How far an inked area is from being centred between left and right (inclusive).
int offCentre(const QRect& ink, int left, int right)
{
    // Zero when both gaps match: ink from 10 to 89 between 0 and 99 leaves 10 on each side, giving
    // 0; shifted one to the right, gaps of 11 and 9 give 2.
    return std::abs((ink.left() - left) - (right - ink.right()));
}

// The ink a text leaves when drawn alone on one line in the window's font,
// relative to the top left of the line: tells which text a window shows, and
// where its line starts, without reading it.
QRect referenceInk(const QFont& font, const QString& text)
{
    // Drawn away from the image edge so ink reaching left of or above the line start is still
    // caught; the result is shifted back, so its left can be negative.
    const QPoint origin(20, 10);
    // Wide enough for each header on one line, so expected widths are of the whole text even where
    // the window cuts it.
    QImage image(1000, 60, QImage::Format_RGB32);
    image.fill(kBack);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 0));
    painter.drawText(QRect(origin, image.rect().bottomRight()), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    return inkBounds(image, image.rect()).translated(-origin);
}

// The window's pixels as the user sees them.
QImage screenshot(frmErr& window)
{
    // Converted to RGB32 so pixels compare directly with the qRgb constants.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class ErrorCenterTest : public testing::Test {
protected:
    ErrorCenterTest()
    {
        // A window nobody dismisses would keep RaiseERR, and the test, waiting for ever.
        m_watchdog.setSingleShot(true);
        // Hiding every top-level window ends RaiseERR's wait, so a stuck test fails through
        // m_timedOut rather than hanging.
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            m_timedOut = true;
            for (QWidget* window : QApplication::topLevelWidgets())
                window->hide();
        });
        m_watchdog.start(20000);
    }
    // Fails the test if the watchdog had to hide a window.
    ~ErrorCenterTest() override { EXPECT_FALSE(m_timedOut) << "an error was never dismissed"; }

    // Raises an error in window; once it is up and has the keyboard, runs
    // whileShown and, if the window is still shown after that, dismisses it
    // with Escape.
    static void raise(frmErr& window, int32_t nr, const QString& source, const QString& info,
        const std::function<void(frmErr&)>& whileShown)
    {
        // Queued before RaiseERR, so it runs from the event loop that keeps going while the window
        // waits to be dismissed.
        QTimer::singleShot(0, &window, [&window, whileShown] {
            // Key clicks are sent only once the window is active, so they reach it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            whileShown(window);
            if (window.isVisible())
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        // Returns after the window is dismissed, so raise does too.
        window.RaiseERR(nr, source, info);
    }

    static QImage shot(frmErr& window, int32_t nr, const QString& source, const QString& info)
    {
        QImage image;
        raise(window, nr, source, info, [&image](frmErr& shown) { image = screenshot(shown); });
        return image;
    }
    QImage shot(int32_t nr, const QString& source, const QString& info) { return shot(m_window, nr, source, info); }

    // The header is one line of this height starting at y 40.
    int textHeight() const { return QFontMetrics(m_window.font()).height(); }

    frmErr m_window;

private:
    QTimer m_watchdog;
    bool m_timedOut = false;
};

TEST_F(ErrorCenterTest, IsABorderlessTopMostModalBoxCentredOnTheScreen)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Error Center"));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // Centred before it is ever shown; a distance of 1 allows for the rounding of an odd size.
    EXPECT_LE((m_window.frameGeometry().center() - screenCentre).manhattanLength(), 1);

    bool shown = false;
    raise(m_window, 13, "Ombrix", "Disk full.", [&shown](frmErr& window) {
        shown = window.isVisible();
        EXPECT_EQ(window.windowType(), Qt::Tool);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        EXPECT_EQ(window.size(), QSize(W, H));
        // Equal minimum and maximum sizes mean the user cannot resize it.
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
    });
    EXPECT_TRUE(shown);
    // Hidden again once RaiseERR has returned.
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(ErrorCenterTest, DrawsFrameCaptionBandAndBackground)
{
    const QImage image = shot(13, "Ombrix", "Disk full.");
    ASSERT_EQ(image.size(), QSize(W, H));

    // A black one-pixel frame at the edges, and a black line across row 22 closing the caption
    // band of rows 1 to 21.
    for (int x = 0; x < W; ++x) {
        EXPECT_EQ(image.pixel(x, 0), kBlack) << "top, x " << x;
        EXPECT_EQ(image.pixel(x, H - 1), kBlack) << "bottom, x " << x;
        EXPECT_EQ(image.pixel(x, 22), kBlack) << "caption line, x " << x;
    }
    for (int y = 0; y < H; ++y) {
        EXPECT_EQ(image.pixel(0, y), kBlack) << "left, y " << y;
        EXPECT_EQ(image.pixel(W - 1, y), kBlack) << "right, y " << y;
    }
    // Inside the frame there is only text on the back colour.
    for (int y = 1; y < H - 1; ++y) {
        for (int x = 1; x < W - 1; ++x) {
            if (y != 22 && !isInk(image, x, y)) {
                ASSERT_EQ(image.pixel(x, y), kBack) << "x " << x << ", y " << y;
            }
        }
    }

    const QRect caption = inkBounds(image, QRect(QPoint(1, 1), QPoint(W - 2, 21)));
    ASSERT_FALSE(caption.isNull());
    const QRect expected = referenceInk(m_window.font(), "Error Center");
    // The caption's line starts at y 4, so its ink top sits at 4 plus the reference ink's offset
    // below the line top.
    EXPECT_EQ(caption.top(), 4 + expected.top());
    EXPECT_EQ(caption.height(), expected.height());
    EXPECT_NEAR(caption.width(), expected.width(), 1);
    // Centred across the whole width, frame included.
    EXPECT_LE(offCentre(caption, 0, W - 1), 2) << caption.left() << ".." << caption.right();
    // Nothing between the caption band and the header.
    EXPECT_TRUE(inkBounds(image, QRect(QPoint(1, 23), QPoint(W - 2, 39))).isNull());
}

TEST_F(ErrorCenterTest, HeaderShowsNumberAndSourceCentredOnOneLine)
{
    struct Case {
        int32_t nr;
        QString source;
        QString header;
    };
    // The INT32_MIN case checks that the number is printed in full, sign included.
    const Case cases[] = {
        { 13, "Ombrix", "Error nr.13 in Ombrix" },
        { std::numeric_limits<int32_t>::min(), "Tag", "Error nr.-2147483648 in Tag" },
        { 255, "Player.Interface", "Error nr.255 in Player.Interface" },
        // Too wide for one line: cut at both sides, never wrapped.
        { 7, "Some.Remarkably.Long.Component.Name", "Error nr.7 in Some.Remarkably.Long.Component.Name" },
    };
    // The header fits between x 6 and W - 7, a box W - 12 pixels wide, on one line from y 40; a
    // header wider than the box fills it to within 4 pixels instead of showing its full width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        const QImage image = shot(c.nr, c.source, "");
        const QRect ink = inkBounds(image, QRect(QPoint(1, 23), QPoint(W - 2, H - 2)));
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), 6);
        EXPECT_LE(ink.right(), W - 7);
        EXPECT_GE(ink.top(), 40);
        EXPECT_LT(ink.bottom(), 40 + textHeight());
        EXPECT_LE(offCentre(ink, 6, W - 7), 2) << ink.left() << ".." << ink.right();
        const QRect expected = referenceInk(m_window.font(), c.header);
        EXPECT_EQ(ink.top(), 40 + expected.top());
        if (expected.width() <= W - 12) {
            EXPECT_NEAR(ink.width(), expected.width(), 1);
        } else {
            EXPECT_GE(ink.width(), W - 12 - 4);
        }
    }
}

TEST_F(ErrorCenterTest, DescriptionWrapsCentredWithinItsBoxAndIsCutAtItsEdges)
{
    struct Case {
        QString info;
        int lines;  // 0: more than the box holds
    };
    const Case cases[] = {
        { "Disk full.", 1 },
        { "Brain has 0 cell(s). It doesn't have any visualizer.", 2 },
        { kLongInfo, 0 },
        { "Pneumonoultramicroscopicsilicovolcanoconiosis", 1 },
    };
    const int lineHeight = QFontMetrics(m_window.font()).lineSpacing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.toStdString());
        const QImage image = shot(13, "Ombrix", c.info);
        // Below the header, everything inside the frame.
        const QRect ink = inkBounds(image, QRect(QPoint(1, 40 + textHeight()), QPoint(W - 2, H - 2)));
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), 6);
        EXPECT_LE(ink.right(), W - 7);
        EXPECT_GE(ink.top(), 70);
        EXPECT_LE(ink.bottom(), H - 7);
        if (c.lines == 0) {
            // Cut at the box's bottom, not ended early.
            EXPECT_GE(ink.bottom(), H - 7 - 3);
            continue;
        }
        // The last line's ink ends within its own line: for 2 lines, from 70 + lineSpacing up to
        // just under 70 + 2 × lineSpacing.
        EXPECT_LT(ink.bottom(), 70 + c.lines * lineHeight);
        EXPECT_GE(ink.bottom(), 70 + (c.lines - 1) * lineHeight);
        const QRect expected = referenceInk(m_window.font(), c.info);
        if (c.lines == 1) {
            EXPECT_EQ(ink.top(), 70 + expected.top());
            // A word too long for the box is cut at both sides, not broken.
            EXPECT_NEAR(ink.width(), std::min(expected.width(), W - 12 - 2), 2);
        }
        // Each line band, one lineSpacing tall from y 70, must be centred on its own.
        for (int line = 0; line < c.lines; ++line) {
            const QRect lineInk = inkBounds(
                image, QRect(QPoint(1, 70 + line * lineHeight), QPoint(W - 2, 69 + (line + 1) * lineHeight)));
            EXPECT_LE(offCentre(lineInk, 6, W - 7), 2) << "line " << line;
        }
    }
}

TEST_F(ErrorCenterTest, SecondErrorReplacesTheFirst)
{
    const QImage first = shot(std::numeric_limits<int32_t>::min(), "Some.Long.Source", kLongInfo);
    const QImage second = shot(1, "X", "Disk full.");

    const QRect secondInk = inkBounds(second, QRect(QPoint(1, 70), QPoint(W - 2, H - 2)));
    ASSERT_FALSE(secondInk.isNull());
    // Rows below the second description's last ink held text in the first shot; in the second they
    // must be background only, so nothing of the first is left.
    const QRect onlyFirst(QPoint(1, secondInk.bottom() + 1), QPoint(W - 2, H - 2));
    ASSERT_FALSE(inkBounds(first, onlyFirst).isNull());
    for (int y = onlyFirst.top(); y <= onlyFirst.bottom(); ++y)
        for (int x = onlyFirst.left(); x <= onlyFirst.right(); ++x)
            ASSERT_EQ(second.pixel(x, y), kBack) << "x " << x << ", y " << y;

    frmErr fresh;
    // A fresh window showing the same error gives the same pixels, so the earlier error left no
    // trace.
    EXPECT_EQ(second, shot(fresh, 1, "X", "Disk full."));
}

TEST_F(ErrorCenterTest, RaisedAgainWhileShownItRedrawsAndOneDismissalEndsBoth)
{
    QImage inner;
    bool shownAfterInner = true;
    raise(m_window, 1, "Outer", kLongInfo, [&](frmErr& window) {
        // Raises again on the shown window; the inner raise's Escape ends this inner RaiseERR and
        // leaves the window hidden, so the outer raise sends no second Escape.
        inner = shot(window, 2, "Inner", "Disk full.");
        shownAfterInner = window.isVisible();
    });
    EXPECT_FALSE(shownAfterInner);
    EXPECT_FALSE(m_window.isVisible());

    frmErr fresh;
    // The long outer text is fully replaced by the inner one.
    EXPECT_EQ(inner, shot(fresh, 2, "Inner", "Disk full."));
}

TEST_F(ErrorCenterTest, ClickEnterAndEscapeDismissOtherKeysDoNot)
{
    struct Case {
        const char* input;
        std::function<void(frmErr&)> give;
        bool dismisses;
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        return [k, modifiers](frmErr& window) { QTest::keyClick(&window, k, modifiers); };
    };
    const auto click = [](Qt::MouseButton button, QPoint at) {
        return [button, at](frmErr& window) { QTest::mouseClick(&window, button, {}, at); };
    };
    // Any click dismisses, whatever the button and wherever it lands, and so do Escape, Return and
    // keypad Enter; cases that do not dismiss are closed afterwards by raise's own Escape.
    const Case cases[] = {
        { "Escape", key(Qt::Key_Escape), true },
        { "Return", key(Qt::Key_Return), true },
        { "keypad Enter", key(Qt::Key_Enter, Qt::KeypadModifier), true },
        { "Space", key(Qt::Key_Space), false },
        { "a letter", key(Qt::Key_A), false },
        { "Tab", key(Qt::Key_Tab), false },
        { "left click on the text", click(Qt::LeftButton, { W / 2, 80 }), true },
        { "right click on the caption", click(Qt::RightButton, { 10, 10 }), true },
        { "click on the frame", click(Qt::LeftButton, { 0, H - 1 }), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        bool shownAfterInput = false;
        raise(m_window, 13, "Ombrix", "Disk full.", [&](frmErr& window) {
            c.give(window);
            shownAfterInput = window.isVisible();
        });
        EXPECT_EQ(shownAfterInput, !c.dismisses);
        EXPECT_FALSE(m_window.isVisible());
    }
}

TEST_F(ErrorCenterTest, EscapeDismissesEvenWhereAShortcutClaimsIt)
{
    QWidget other;
    bool shortcutFired = false;
    // An application-wide Escape shortcut on another shown window.
    const QShortcut shortcut(
        QKeySequence(Qt::Key_Escape), &other, [&shortcutFired] { shortcutFired = true; }, Qt::ApplicationShortcut);
    other.show();

    bool shownAfterEscape = true;
    raise(m_window, 13, "Ombrix", "Disk full.", [&](frmErr& window) {
        QTest::keyClick(&window, Qt::Key_Escape);
        shownAfterEscape = window.isVisible();
    });
    EXPECT_FALSE(shownAfterEscape);
    // The error window keeps Escape for itself; the shortcut never fires.
    EXPECT_FALSE(shortcutFired);
}

}  // namespace
