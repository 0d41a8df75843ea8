// The pulse colour's arithmetic: rounding of the steps, the cap at 255 and
// the blend that fails when the end colour lies below the start.
#include "window/mInfoDisplay.h"

#include <gtest/gtest.h>

namespace {

using omx::mInfoDisplay::BlendPulse;

TEST(BlendPulseTest, StepsRoundHalvesToEvenAndStopAt255)
{
    const QColor skin1Start(128, 128, 238);
    const QColor white(255, 255, 255);
    struct Case {
        QColor start;
        QColor end;
        int position;
        QColor expected;
    };
    const Case cases[] = {
        { skin1Start, white, 0, QColor(131, 131, 238) },
        { skin1Start, white, 2, QColor(137, 137, 238) },
        { skin1Start, white, 40, QColor(251, 251, 238) },
        { skin1Start, white, 42, QColor(255, 255, 238) },
        { skin1Start, white, 50, QColor(255, 255, 238) },
        // Differences 25, 75, 125: steps 0.5, 1.5 and 2.5 become 0, 2 and 2.
        { QColor(0, 0, 0), QColor(25, 75, 125), 9, QColor(0, 20, 20) },
        { white, white, 50, white },
    };
    for (const Case& c : cases) {
        const auto colour = BlendPulse(c.start, c.end, c.position);
        ASSERT_TRUE(colour.has_value()) << c.position;
        EXPECT_EQ(colour->rgb(), c.expected.rgb()) << c.position << " " << c.end.name().toStdString();
    }
}

TEST(BlendPulseTest, AnEndChannelBelowTheStartFails)
{
    EXPECT_FALSE(BlendPulse(QColor(128, 128, 238), QColor(255, 255, 200), 2).has_value());
    EXPECT_FALSE(BlendPulse(QColor(10, 0, 0), QColor(9, 255, 255), 2).has_value());
}

}  // namespace
