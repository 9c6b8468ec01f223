#include "RunSim.h"

#include <gtest/gtest.h>

#include <cstdint>

using nlohmann::json;

// A first level played to its end (Hard, the paddle under the falling ball). The level ends at the
// win check's tick, not at the movement tick of the last hit; once won, the outcome repeats and
// changes nothing; Next level draws each brick's Top and then its Left, Shape3 first, 36 draws
// that continue from wherever the wall bounces left the random source.
class SimLevelWon : public testing::Test
{
protected:
    std::vector<json> states = PlayScenario("level-won.txt");
    void SetUp() override { ASSERT_EQ(states.size(), 5u); }
};

TEST_F(SimLevelWon, LastBrickWaitsForTheWinCheck)
{
    const json &cleared = states[0];
    EXPECT_EQ(cleared["Score"], 18);
    EXPECT_EQ(BricksDown(cleared), 18);
    EXPECT_EQ(cleared["text"]["Visible"], false);
    EXPECT_EQ(cleared["Button1"]["Caption"], "Старт");
    EXPECT_NE(cleared["BallDY"], 0) << "the ball is still in play";
}

TEST_F(SimLevelWon, WinCheckEndsTheLevelAndRepeatsWithoutChange)
{
    const json &won = states[1];
    ExpectBallAtStart(won);
    EXPECT_EQ(won["Shape2"], json::array({600, 530, 33, 33}));
    EXPECT_EQ(won["text"], (json {{"Caption", "Ви виграли"}, {"Visible", true}}));
    EXPECT_EQ(won["Button1"], (json {{"Enabled", true}, {"Caption", "Наступний рівень"}}));
    EXPECT_EQ(won["Button2"]["Enabled"], false);
    EXPECT_EQ(won["Button3"]["Enabled"], false);
    EXPECT_EQ(won["Score"], 18);
    EXPECT_EQ(won["Timer2"]["Enabled"], true);

    EXPECT_EQ(states[2], won);
}

TEST_F(SimLevelWon, NextLevelDrawsTheNewLayoutAndRelaunchGoesOn)
{
    const json &won = states[2], &placed = states[3], &relaunched = states[4];

    // The game's generator, worked out here on its own: state * 134775813 + 1, then the high half
    // of state * range.
    std::uint32_t seed = won["RandomSeed"];
    const auto between = [&seed](std::uint32_t low, std::uint32_t high) {
        seed = seed * 134775813u + 1u;
        return low + static_cast<std::uint32_t>((std::uint64_t {seed} * (high - low)) >> 32);
    };
    for (int n = 3; n <= 20; ++n) {
        const std::uint32_t top = between(70, 200);
        const std::uint32_t left = between(70, 1030);
        EXPECT_EQ(placed["Shape" + std::to_string(n)], json::array({left, top, 65, 17}))
                << "Shape" << n;
    }
    EXPECT_EQ(placed["RandomSeed"], seed);

    ExpectBallAtStart(placed);
    EXPECT_EQ(placed["Score"], 18);
    EXPECT_EQ(placed["Lives"], won["Lives"]);
    EXPECT_EQ(placed["Timer2"]["Enabled"], false);
    EXPECT_EQ(placed["text"]["Visible"], false);
    EXPECT_EQ(placed["Button1"], (json {{"Enabled", false}, {"Caption", "Наступний рівень"}}));
    EXPECT_EQ(placed["Button4"]["Enabled"], true);

    EXPECT_EQ(relaunched["BallDX"], 10);
    EXPECT_EQ(relaunched["BallDY"], -12);
    EXPECT_EQ(relaunched["Button2"]["Enabled"], true);
    EXPECT_EQ(relaunched["Button4"]["Enabled"], false);
}
