// On the test X server, the screen writer writes an area of a widget only
// where no other widget lies over it: a sibling in front covers part of the
// widget, and a write there would paint over that sibling.
#include "ScreenWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using omx::ScreenWriter;

struct CoverCase {
    const char* what;
    QRect area;  // in the 80 x 20 widget, whose pixels 40..59 x 10..19 are covered
    bool written;
};

TEST(ScreenWriterTest, WritesOnlyAreasNoWidgetLiesOver)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(100, 40);
    QWidget target(&window);
    target.setGeometry(0, 0, 80, 20);
    // Made later, so in front of the target.
    QWidget cover(&window);
    cover.setGeometry(40, 10, 20, 10);
    cover.setAutoFillBackground(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ScreenWriter writer(target);

    // The visible part is no single rectangle: its bands split beside the
    // cover, and an area across them is still wholly visible.
    const CoverCase cases[] = {
        { "the band above the cover", QRect(0, 0, 80, 10), true },
        { "beside the cover", QRect(0, 10, 40, 10), true },
        { "one row into the cover", QRect(0, 0, 80, 11), false },
        { "wholly under the cover", QRect(45, 12, 10, 5), false },
        { "the whole widget", QRect(0, 0, 80, 20), false },
    };
    for (const CoverCase& c : cases) {
        QImage picture(c.area.size(), QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_EQ(writer.write(c.area, picture), c.written) << c.what;
    }
    cover.hide();
    QImage whole(target.size(), QImage::Format_RGB32);
    whole.fill(Qt::red);
    EXPECT_TRUE(writer.write(target.rect(), whole)) << "the whole widget, uncovered";
}

}  // namespace
