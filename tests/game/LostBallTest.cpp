#include "GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::PutBall;
using game::Flag;
using game::Text;

// A ball past the bottom costs a life and waits at the start point for ">>"; when fewer than one
// life is left the game is over, with the score in the message and "Старт" on the first button
// again. Neither outcome touches the score, the win check, the difficulty panel or the bricks.
struct LostRow
{
    const char *name;
    double lives; // before the ball is lost
    double score;
    const char *counter;
    bool gameOver;
    const char *message; // the result label afterwards
};

class LostBall : public testing::TestWithParam<LostRow>
{
};

TEST_P(LostBall, CostsALifeAndEndsTheGameBelowOne)
{
    const LostRow &row = GetParam();
    game::Game g = CreatedGame();
    // A ball in play in a later level: Pause enabled, the first button offering the next level.
    g.Controls.Set(Flag::Button1Enabled, false);
    g.Controls.Set(Flag::Button2Enabled, true);
    g.Controls.Set(Text::Button1Caption, game::NextLevelCaption);
    g.Controls.Set(Text::TextCaption, game::WonText);
    g.Controls.Set(Flag::Timer2Enabled, false);
    g.Lives = row.lives;
    g.Score = row.score;
    PutBall(g, 300, 641, 6, 8);
    const game::ControlState before = g.Controls;

    g.MoveBall();

    EXPECT_TRUE(brixotal_test::BallAtRestAtStart(g));
    EXPECT_EQ(g.Lives, row.lives - 1);
    EXPECT_EQ(g.Controls.Get(Text::Label1Caption), row.counter);
    EXPECT_EQ(g.Controls.Get(Flag::Button1Enabled), row.gameOver);
    EXPECT_FALSE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button3Enabled));
    EXPECT_EQ(g.Controls.Get(Flag::Button4Enabled), !row.gameOver);
    EXPECT_EQ(g.Controls.Get(Flag::TextVisible), row.gameOver);
    EXPECT_EQ(g.Controls.Get(Text::TextCaption), row.message);
    EXPECT_EQ(g.Controls.Get(Text::Button1Caption),
            row.gameOver ? game::StartCaption : game::NextLevelCaption);

    EXPECT_EQ(g.Score, row.score);
    EXPECT_FALSE(g.Controls.Get(Flag::Timer2Enabled));
    EXPECT_EQ(g.Controls.Get(Flag::GroupBox2Visible), before.Get(Flag::GroupBox2Visible));
    EXPECT_EQ(g.Controls.Get(Flag::Button8Enabled), before.Get(Flag::Button8Enabled));
    EXPECT_EQ(g.Controls.Get(Text::Edit1Text), before.Get(Text::Edit1Text));
    for (int i = 0; i < game::BrickCount; ++i)
        EXPECT_EQ(g.Controls.Get(game::Brick(i)), before.Get(game::Brick(i)));
    EXPECT_EQ(g.Random.RandomSeed, 0U);
}

const LostRow LostRows[] = {
        {"ThreeLivesLeaveTwo", 3, 5, "2", false, "Ви виграли"},
        {"TwoLivesLeaveOne", 2, 5, "1", false, "Ви виграли"},
        {"LastLifeEndsTheGame", 1, 7, "0", true, "Ви програли.Ваш рахунок - 7"},
        {"NoLifeLeftGoesNegative", 0, 40, "-1", true, "Ви програли.Ваш рахунок - 40"},
};

INSTANTIATE_TEST_SUITE_P(Table, LostBall, testing::ValuesIn(LostRows), brixotal_test::RowName());

} // namespace
