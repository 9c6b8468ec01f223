#include "RunSim.h"

#include <gtest/gtest.h>

using nlohmann::json;

// Confirm difficulty leaves the start button enabled, so while the first ball is in play the game
// can be started again: score and lives back, bricks standing, ball stopped, the difficulty panel
// shown. Start does not touch Pause, which stays enabled and then saves zero steps.
class SimRestart : public testing::Test
{
protected:
    std::vector<json> states = PlayScenario("restart-first-ball.txt");
    void SetUp() override { ASSERT_EQ(states.size(), 4u); }
};

TEST_F(SimRestart, StartDuringTheFirstBallRestartsTheGame)
{
    const json &playing = states[0], &restarted = states[1];
    EXPECT_GT(playing["Score"], 0) << "the first ball should have knocked out a brick";
    EXPECT_EQ(playing["Button1"], (json {{"Enabled", true}, {"Caption", "Старт"}}));

    EXPECT_EQ(restarted["Score"], 0);
    EXPECT_EQ(restarted["Edit1"]["Text"], "0");
    EXPECT_EQ(restarted["Lives"], 3);
    ExpectDesignBricks(restarted);
    ExpectBallAtStart(restarted);
    EXPECT_EQ(restarted["GroupBox2"]["Visible"], true);
    EXPECT_EQ(restarted["Button1"]["Enabled"], false);
    EXPECT_EQ(restarted["Button2"]["Enabled"], true);
}

TEST_F(SimRestart, PauseStaysReachableAndANewDifficultyCounts)
{
    const json &paused = states[2], &hard = states[3];
    EXPECT_EQ(paused["Button2"]["Enabled"], false);
    EXPECT_EQ(paused["Button3"]["Enabled"], true);
    EXPECT_EQ(paused["SavedDX"], 0);
    EXPECT_EQ(paused["SavedDY"], 0);

    EXPECT_EQ(hard["RadioButton1"]["Checked"], false);
    EXPECT_EQ(hard["BallDX"], 10);
    EXPECT_EQ(hard["BallDY"], -12);
    EXPECT_EQ(hard["GroupBox2"]["Visible"], false);
}
