// The tooltip under the real pointer of the test X server, moved by
// xdotool: it appears with the button's caption below the pointer, follows
// it, and goes half a second after the pointer stops or leaves the button.
#include "UiFixture.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <cmath>

namespace {

using namespace omx;
using omx::test::UiFixture;

class TooltipPointerTest : public UiFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    }
    static void pointerTo(QPoint screen)
    {
        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y()) });
    }
    QWidget* tip() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("frmTIP"))
                return widget;
        }
        return nullptr;
    }
    QPoint centreOf(const QString& name) const
    {
        const QWidget* target = control(name);
        return target->mapToGlobal(target->rect().center());
    }
    // Where the tip belongs for the pointer at p: centred, 24 pixels below.
    static QPoint placeFor(QPoint p, int W) { return { static_cast<int>(std::lrint(p.x() - W / 2.0)), p.y() + 24 }; }
};

TEST_F(TooltipPointerTest, TheTipFollowsTheRealPointerAndGoesHalfASecondAfterItLeaves)
{
    start();
    open();
    QWidget* window = tip();
    ASSERT_NE(window, nullptr);
    pointerTo(centreOf(QStringLiteral("lstPlaylist")));
    QTest::qWait(100);

    const QPoint over = centreOf(QStringLiteral("btnSkin(0)"));
    pointerTo(over);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->isVisible() && window->property("text").toString() == QStringLiteral("Exit"); }, 30000));
    EXPECT_EQ(window->pos(), placeFor(over, window->width()));
    EXPECT_EQ(window->height(), 23);

    const QPoint moved = over + QPoint(2, 1);
    pointerTo(moved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->pos() == placeFor(moved, window->width()); }, 30000));

    // Off the button, onto the playlist: no more showings, so the time-out
    // ends it.
    pointerTo(centreOf(QStringLiteral("lstPlaylist")));
    QElapsedTimer left;
    left.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 30000));
    EXPECT_GE(left.elapsed(), 350);
}

}  // namespace
