#include "GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::PutBall;
using game::Bounds;
using game::Flag;
using game::Shape;
using game::Text;

// The first button starts a game only while its caption is exactly "Старт"; any other caption,
// however close, makes it the next-level command, which scatters the bricks with 36 draws.
struct CaptionRow
{
    const char *name;
    const char *caption;
    bool start;
};

class FirstButtonCaption : public testing::TestWithParam<CaptionRow>
{
};

TEST_P(FirstButtonCaption, OnlyTheExactCaptionStarts)
{
    const CaptionRow &row = GetParam();
    game::Game g = CreatedGame();
    g.Controls.Set(Text::Button1Caption, row.caption);

    g.Button1Click();

    EXPECT_EQ(g.Controls.Get(Flag::GroupBox2Visible), row.start);
    EXPECT_EQ(g.Controls.Get(Flag::Timer2Enabled), row.start);
    EXPECT_EQ(g.Random.RandomSeed == 0U, row.start);
}

const CaptionRow CaptionRows[] = {
        {"Exact", "Старт", true},
        {"LowerCase", "старт", false},
        {"UpperCase", "СТАРТ", false},
        {"TrailingSpace", "Старт ", false},
        {"Shorter", "Стар", false},
        {"LatinLetterC", "Cтарт", false},
        {"Empty", "", false},
        {"NextLevel", "Наступний рівень", false},
};

INSTANTIATE_TEST_SUITE_P(
        Table, FirstButtonCaption, testing::ValuesIn(CaptionRows), brixotal_test::RowName());

// Start after a lost game sets up a new one: the bricks stand again where the last level had
// them, score and lives start over, the ball waits for the difficulty, and the first button stays
// "Старт" but cannot be pressed until the difficulty is confirmed.
TEST(Start, AfterGameOverSetsUpANewGame)
{
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Button8Click();
    g.Score = 17;
    g.Controls.Set(Text::Button1Caption, game::NextLevelCaption);
    g.Button1Click(); // a later level
    const game::ControlState level = g.Controls;
    g.Controls.SetWidth(Shape::Shape7, 0);
    g.Controls.SetHeight(Shape::Shape7, 0);
    g.Lives = 1;
    PutBall(g, 300, 640, 3, 9);
    g.MoveBall(); // game over
    ASSERT_EQ(g.Controls.Get(Text::Button1Caption), game::StartCaption);
    g.SavedDX = 6;
    g.SavedDY = -8;

    g.Button1Click();

    for (int i = 0; i < game::BrickCount; ++i)
        EXPECT_EQ(g.Controls.Get(game::Brick(i)), level.Get(game::Brick(i)));
    EXPECT_EQ(g.Score, 0);
    EXPECT_EQ(g.Controls.Get(Text::Edit1Text), "0");
    EXPECT_EQ(g.Lives, 3);
    EXPECT_EQ(g.Controls.Get(Text::Label1Caption), "3");
    EXPECT_TRUE(brixotal_test::BallAtRestAtStart(g));
    EXPECT_TRUE(g.Controls.Get(Flag::GroupBox2Visible));
    EXPECT_TRUE(g.Controls.Get(Flag::Button8Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::TextVisible));
    EXPECT_FALSE(g.Controls.Get(Flag::Button1Enabled));
    EXPECT_EQ(g.Controls.Get(Text::Button1Caption), game::StartCaption);
    // Left as they were: the saved steps and the game-over text behind the hidden label.
    EXPECT_EQ(g.SavedDX, 6);
    EXPECT_EQ(g.SavedDY, -8);
    EXPECT_EQ(g.Controls.Get(Text::TextCaption), "Ви програли.Ваш рахунок - 17");
}

// From the confirmed difficulty until the first ball is lost the first button still reads
// "Старт", so the player can restart mid-ball; Start leaves Pause as it was, so Pause stays
// enabled beside the difficulty panel.
TEST(Start, RestartDuringTheFirstBallLeavesPauseEnabled)
{
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Button8Click();
    for (int tick = 0; tick < 30; ++tick)
        g.Timer1Timer();
    g.Score = 4;
    g.Controls.SetWidth(Shape::Shape9, 0);
    g.Controls.SetHeight(Shape::Shape9, 0);
    ASSERT_TRUE(g.Controls.Get(Flag::Button1Enabled));

    g.Button1Click();

    EXPECT_TRUE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button3Enabled));
    EXPECT_TRUE(g.Controls.Get(Flag::GroupBox2Visible));
    EXPECT_EQ(g.Score, 0);
    EXPECT_EQ(g.Lives, 3);
    EXPECT_TRUE(brixotal_test::BallAtRestAtStart(g));
    EXPECT_EQ(g.Controls.Get(Shape::Shape9), (Bounds {544, 72, 65, 17}));
}

} // namespace
