#include "RunSim.h"

#include <gtest/gtest.h>

using nlohmann::json;

// Pause keeps the ball's steps and stops it; the movement ticks go on without moving it, and
// Continue gives back exactly the steps it had. On Easy the ball climbs by 6, -8 a tick from
// 600, 530, so after 20 ticks it stands at 720, 370, clear of walls, paddle and bricks.
TEST(SimPause, ContinueGivesBackTheStepsTheBallHad)
{
    const std::vector<json> states = PlayScenario("pause.txt");
    ASSERT_EQ(states.size(), 4u);
    const json &moving = states[0], &paused = states[1], &continued = states[2], &after = states[3];

    EXPECT_EQ(moving["BallX"], 720);
    EXPECT_EQ(moving["BallY"], 370);

    EXPECT_EQ(paused["BallX"], moving["BallX"]);
    EXPECT_EQ(paused["BallY"], moving["BallY"]);
    EXPECT_EQ(paused["BallDX"], 0);
    EXPECT_EQ(paused["BallDY"], 0);
    EXPECT_EQ(paused["SavedDX"], 6);
    EXPECT_EQ(paused["SavedDY"], -8);
    EXPECT_EQ(paused["Button2"]["Enabled"], false);
    EXPECT_EQ(paused["Button3"]["Enabled"], true);

    EXPECT_EQ(continued["BallDX"], 6);
    EXPECT_EQ(continued["BallDY"], -8);
    EXPECT_EQ(continued["Button2"]["Enabled"], true);
    EXPECT_EQ(continued["Button3"]["Enabled"], false);

    EXPECT_EQ(after["BallX"], 726);
    EXPECT_EQ(after["BallY"], 362);
}
