#include "RunSim.h"

#include <gtest/gtest.h>

using nlohmann::json;

// The third lost ball ends the game: the result label shows the score, the lives counter reads 0,
// and Start is the only game button left. Start then sets up a new game where the old one stood.
// The paddle stays far left all game, which only works because nothing limits it on that side.
class SimGameOver : public testing::Test
{
protected:
    std::vector<json> states = PlayScenario("game-over.txt");
    void SetUp() override { ASSERT_EQ(states.size(), 2u); }
};

TEST_F(SimGameOver, ShowsTheScoreAndLeavesOnlyStart)
{
    const json &over = states[0];
    const int score = over["Score"];
    EXPECT_GT(score, 0) << "the balls should knock out a few bricks on their way";
    EXPECT_EQ(BricksDown(over), score);
    EXPECT_EQ(over["Edit1"]["Text"], std::to_string(score));
    EXPECT_EQ(over["text"],
            (json {{"Caption", "Ви програли.Ваш рахунок - " + std::to_string(score)},
                    {"Visible", true}}));
    EXPECT_EQ(over["Lives"], 0);
    EXPECT_EQ(over["Label1"]["Caption"], "0");
    EXPECT_EQ(over["Button1"], (json {{"Enabled", true}, {"Caption", "Старт"}}));
    for (const char *button : {"Button2", "Button3", "Button4"})
        EXPECT_EQ(over[button]["Enabled"], false) << button;
    ExpectBallAtStart(over);
    EXPECT_EQ(over["Shape2"], json::array({600, 530, 33, 33}));
    EXPECT_EQ(over["Shape1"], json::array({-1000, 576, 113, 1}));
    EXPECT_EQ(over["Shape22"], json::array({-1000, 576, 113, 25}));
}

TEST_F(SimGameOver, StartSetsUpANewGame)
{
    const json &again = states[1];
    EXPECT_EQ(again["Score"], 0);
    EXPECT_EQ(again["Edit1"]["Text"], "0");
    EXPECT_EQ(again["Lives"], 3);
    EXPECT_EQ(again["Label1"]["Caption"], "3");
    ExpectDesignBricks(again);
    ExpectBallAtStart(again);
    EXPECT_EQ(again["GroupBox2"]["Visible"], true);
    EXPECT_EQ(again["Button8"]["Enabled"], true);
    EXPECT_EQ(again["Button1"], (json {{"Enabled", false}, {"Caption", "Старт"}}));
    EXPECT_EQ(again["text"]["Visible"], false);
}
