#include "RunSim.h"

#include <gtest/gtest.h>

using nlohmann::json;

// The top edge turns the ball but does not put it back, so a ball that the speed limit sends
// down while it is above the edge is turned up again in the same tick, and is caught there: every
// tick after that turns it once more and it never comes back. Nothing the player can reach then
// frees it (Start and >> are disabled in a second level), so the game stands until the program
// is closed. These are the rules as they are; this pins them, and shows the way in.
TEST(SimCaughtBall, StaysAboveTheTopEdgeForGood)
{
    const std::vector<json> states = PlayScenario("ball-caught-above-top.txt");
    ASSERT_EQ(states.size(), 3u);
    const json &bounced = states[0], &caught = states[1], &later = states[2];

    // The left edge has turned a step of -12 into 14 with the ball 2 pixels below the top.
    EXPECT_EQ(bounced["BallY"], 2);
    EXPECT_EQ(bounced["BallDX"], 14);
    EXPECT_EQ(bounced["BallDY"], -12);

    EXPECT_EQ(caught["BallY"], -10);
    EXPECT_EQ(caught["BallDX"], 7);
    EXPECT_EQ(caught["BallDY"], -9);

    // 200 ticks on: still between -19 and -10, turning every tick, nothing lost or won.
    EXPECT_EQ(later["BallY"], -10);
    EXPECT_EQ(later["BallDY"], -9);
    EXPECT_NE(later["BallX"], caught["BallX"]) << "the ball still moves sideways";
    EXPECT_EQ(later["Lives"], caught["Lives"]);
    EXPECT_EQ(later["Score"], caught["Score"]);
    EXPECT_EQ(later["Button1"]["Enabled"], false);
    EXPECT_EQ(later["Button4"]["Enabled"], false);
}
