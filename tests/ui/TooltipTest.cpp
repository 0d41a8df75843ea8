// The tooltip window: shown below the pointer over a skin button with the
// button's caption, drawn from the skin's pictures, following the pointer,
// kept inside the work area and hidden by its time-out, a move over it and
// the main window's minimising.
#include "UiFixture.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

using namespace omx;
using omx::test::UiFixture;

class TooltipTest : public UiFixture {
protected:
    QWidget* tip() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("frmTIP"))
                return widget;
        }
        return nullptr;
    }
    // The pointer put at a screen point over a control, and the move the
    // control then receives.
    void pointTo(const QString& name, QPoint screen) const
    {
        QWidget* target = control(name);
        QCursor::setPos(screen);
        const QPointF local = target->mapFromGlobal(QPointF(screen));
        QMouseEvent event(QEvent::MouseMove, local, QPointF(screen), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(target, &event);
    }
    QPoint centreOf(const QString& name) const
    {
        const QWidget* target = control(name);
        return target->mapToGlobal(target->rect().center());
    }
    // Centred on the pointer, a half pixel going to the even side.
    static int centredX(int pointerX, int W) { return static_cast<int>(std::lrint(pointerX - W / 2.0)); }
    static int tipWidth(const QWidget& tip, const QString& text)
    {
        return 9 + QFontMetrics(tip.font()).size(0, text).width() + 9;
    }
};

TEST_F(TooltipTest, AMoveOverAButtonShowsItsCaptionBelowThePointerFromTheSkinsPictures)
{
    start();
    open();
    QWidget* window = tip();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    const QPoint pointer = centreOf(QStringLiteral("btnSkin(0)"));
    pointTo(QStringLiteral("btnSkin(0)"), pointer);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->property("text").toString(), QStringLiteral("Exit"));
    const int W = tipWidth(*window, QStringLiteral("Exit"));
    EXPECT_EQ(window->geometry(), QRect(centredX(pointer.x(), W), pointer.y() + 24, W, 23));

    // Both ends are the skin's pictures at their own size; the text is
    // in the skin's tooltip colour (16761024).
    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage left = QImage(QStringLiteral(":/skin/106.bmp")).convertToFormat(QImage::Format_RGB32);
    const QImage right = QImage(QStringLiteral(":/skin/108.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(left.size(), QSize(9, 23));
    EXPECT_EQ(drawn.copy(0, 0, 9, 23), left);
    EXPECT_EQ(drawn.copy(W - 9, 0, 9, 23), right);
    int textPixels = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 9; x < W - 9; ++x)
            textPixels += drawn.pixel(x, y) == qRgb(192, 192, 255) ? 1 : 0;
    EXPECT_GT(textPixels, 20);

    // It follows the pointer, takes the next button's caption and hides
    // half a second after the last move.
    pointTo(QStringLiteral("btnSkin(0)"), pointer + QPoint(3, 2));
    EXPECT_EQ(window->pos().y(), pointer.y() + 2 + 24);
    pointTo(QStringLiteral("btnSkin(1)"), centreOf(QStringLiteral("btnSkin(1)")));
    EXPECT_EQ(window->property("text").toString(), QStringLiteral("Minimize"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 30000));
}

TEST_F(TooltipTest, TheTipStaysInsideTheWorkArea)
{
    start();
    open();
    QWidget* window = tip();
    ASSERT_NE(window, nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int W = tipWidth(*window, QStringLiteral("Exit"));
    struct Case {
        QPoint pointer;
        QPoint expected;
    };
    const Case cases[] = {
        { QPoint(area.right() - 3, 100), QPoint(area.right() + 1 - W, 124) },
        { QPoint(2, 100), QPoint(0, 124) },
        { QPoint(300, area.bottom() - 9), QPoint(centredX(300, W), area.bottom() - 9 - 23 - 6) },
    };
    for (const Case& c : cases) {
        pointTo(QStringLiteral("btnSkin(0)"), c.pointer);
        EXPECT_EQ(window->pos(), c.expected) << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST_F(TooltipTest, AMoveOverTheTipOrMinimisingTheWindowHidesIt)
{
    start();
    open();
    QWidget* window = tip();
    ASSERT_NE(window, nullptr);
    pointTo(QStringLiteral("btnSkin(0)"), centreOf(QStringLiteral("btnSkin(0)")));
    ASSERT_TRUE(window->isVisible());
    QMouseEvent over(
        QEvent::MouseMove, QPointF(5, 5), QPointF(window->mapToGlobal(QPoint(5, 5))), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(window, &over);
    EXPECT_FALSE(window->isVisible());

    pointTo(QStringLiteral("btnSkin(0)"), centreOf(QStringLiteral("btnSkin(0)")));
    ASSERT_TRUE(window->isVisible());
    this->window()->showMinimized();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
