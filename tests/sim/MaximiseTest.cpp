#include "RunSim.h"

#include <gtest/gtest.h>

using nlohmann::json;

// The rules read the client size anew at every use: maximised, the paddle's right limit is the
// new width less its 113 pixels and the ball flies past the design's right wall at 1200.
// Restoring moves nothing until the next pointer movement.
TEST(SimMaximise, PaddleAndBallUseTheCurrentClientWidth)
{
    const std::vector<json> states = PlayScenario("maximise.txt");
    ASSERT_EQ(states.size(), 5u);
    const json &atLimit = states[0], &wide = states[1], &restored = states[2],
               &designLimit = states[3], &ball = states[4];

    EXPECT_EQ(atLimit["ClientWidth"], 1920);
    EXPECT_EQ(atLimit["ClientHeight"], 1017);
    EXPECT_EQ(atLimit["Shape1"], json::array({1920 - 113, 576, 113, 1}));
    EXPECT_EQ(atLimit["Shape22"], json::array({1920 - 113, 576, 113, 25}));

    EXPECT_EQ(wide["Shape1"][0], 1500);

    EXPECT_EQ(restored["ClientWidth"], 1233);
    EXPECT_EQ(restored["Shape1"][0], 1500);

    EXPECT_EQ(designLimit["Shape1"][0], 1120);
    EXPECT_EQ(designLimit["Shape22"][0], 1120);

    // 105 ticks of 6 pixels from 600, with no wall met on the way: no draw was made.
    EXPECT_EQ(ball["BallX"], 600 + 105 * 6);
    EXPECT_EQ(ball["BallDX"], 6);
    EXPECT_EQ(ball["RandomSeed"], 0);
}
