#include "GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brixotal_test::CreatedGame;
using game::Bounds;
using game::Flag;
using game::Shape;
using game::Text;

// A game with a ball in play at the given score, as a brick hit leaves it before the win check.
game::Game InPlay(double score)
{
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Button8Click();
    for (int tick = 0; tick < 10; ++tick)
        g.Timer1Timer();
    g.Score = score;
    return g;
}

// A level has eighteen bricks and the score runs on over levels, so a level is won whenever the
// score is a positive multiple of 18; the won level stops the ball at its start point, both in the
// model and on the screen, and offers the next level.
struct ScoreRow
{
    const char *name;
    double score;
    bool won;
};

class WinCheck : public testing::TestWithParam<ScoreRow>
{
};

TEST_P(WinCheck, PassesAtPositiveMultiplesOfEighteen)
{
    const ScoreRow &row = GetParam();
    game::Game g = InPlay(row.score);
    const game::Game before = g;

    g.Timer2Timer();

    if (!row.won) {
        EXPECT_EQ(g.BallX, before.BallX);
        EXPECT_EQ(g.BallDX, before.BallDX);
        EXPECT_EQ(g.BallDY, before.BallDY);
        EXPECT_EQ(g.Controls.Get(Shape::Shape2), before.Controls.Get(Shape::Shape2));
        EXPECT_FALSE(g.Controls.Get(Flag::TextVisible));
        EXPECT_EQ(g.Controls.Get(Text::Button1Caption), game::StartCaption);
        EXPECT_TRUE(g.Controls.Get(Flag::Button2Enabled));
        return;
    }
    EXPECT_TRUE(brixotal_test::BallAtRestAtStart(g));
    EXPECT_EQ(g.Controls.Get(Shape::Shape2), (Bounds {600, 530, 33, 33}));
    EXPECT_EQ(g.Controls.Get(Text::TextCaption), "Ви виграли");
    EXPECT_TRUE(g.Controls.Get(Flag::TextVisible));
    EXPECT_EQ(g.Controls.Get(Text::Button1Caption), "Наступний рівень");
    EXPECT_TRUE(g.Controls.Get(Flag::Button1Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button3Enabled));
    // Left as they were.
    EXPECT_EQ(g.Score, row.score);
    EXPECT_EQ(g.Lives, 3);
    EXPECT_TRUE(g.Controls.Get(Flag::Timer2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button4Enabled));
}

const ScoreRow ScoreRows[] = {
        {"Zero", 0, false},
        {"Seventeen", 17, false},
        {"Eighteen", 18, true},
        {"Nineteen", 19, false},
        {"ThirtyFive", 35, false},
        {"ThirtySix", 36, true},
        {"FiftyFour", 54, true},
};

INSTANTIATE_TEST_SUITE_P(Table, WinCheck, testing::ValuesIn(ScoreRows), brixotal_test::RowName());

// Until Next level switches the check off it passes on every tick: each repeat changes nothing,
// and sets back whatever a command changed in between, such as Continue restarting the ball.
TEST(WinCheck, WonLevelIsAppliedAgainOnEveryTick)
{
    game::Game g = InPlay(18);
    g.Timer2Timer();
    g.Controls.TakeChanges();

    g.Timer1Timer();
    g.Timer2Timer();
    EXPECT_EQ(g.Controls.TakeChanges(), 0U);

    g.SavedDX = 6;
    g.SavedDY = -8;
    g.Button3Click();
    g.Timer1Timer(); // the ball leaves the start point
    g.Timer2Timer();
    EXPECT_TRUE(brixotal_test::BallAtRestAtStart(g));
    EXPECT_EQ(g.Controls.Get(Shape::Shape2), (Bounds {600, 530, 33, 33}));
    EXPECT_FALSE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button3Enabled));
}

// Pause given between the completing hit and the win check: the won level disables Continue, so
// the saved steps are never used.
TEST(WinCheck, PauseBeforeTheCheckLeavesNoContinue)
{
    game::Game g = InPlay(18);
    g.Button2Click();
    ASSERT_TRUE(g.Controls.Get(Flag::Button3Enabled));

    g.Timer2Timer();

    EXPECT_FALSE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button3Enabled));
    EXPECT_TRUE(g.Controls.Get(Flag::Button1Enabled));
}

} // namespace
