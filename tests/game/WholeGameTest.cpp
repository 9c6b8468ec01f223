#include "GameFixture.h"

#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using brixotal_test::CreatedGame;
using game::Flag;
using game::Text;

bool Whole(float v)
{
    return std::trunc(v) == v;
}

int KnockedOut(const game::Game &g)
{
    int count = 0;
    for (int i = 0; i < game::BrickCount; ++i)
        count += g.Controls.Get(game::Brick(i)).Width == 0 ? 1 : 0;
    return count;
}

// A whole game, played as the window would run it: a paddle that keeps its middle under the ball
// for the first levels and then steps aside until the last ball is lost. With the launch steps the
// ball falls at most 12 rows a tick, so it cannot pass the one-row hit line between two ticks: no
// ball is lost while the paddle follows. Over every tick the values stay whole, the steps within
// their limits, and the score of a level equals the bricks knocked out in it.
TEST(WholeGame, FollowingPaddleLosesNoBallUntilItStepsAside)
{
    constexpr int LevelsToPlay = 3;
    constexpr long MostTicks = 2'000'000;
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Controls.Set(Flag::RadioButton1Checked, false); // Hard
    g.Button8Click();

    int levelsWon = 0;
    int ballsLostWhileFollowing = 0;
    double levelStartScore = 0;
    long tick = 0;
    for (; tick < MostTicks && g.Lives >= 1; ++tick) {
        const bool following = levelsWon < LevelsToPlay;
        const auto ballLeft = static_cast<std::int32_t>(g.BallX);
        g.MovePaddle(
                following ? ballLeft - 40 : (ballLeft < 600 ? ballLeft + 300 : ballLeft - 300));
        const double livesBefore = g.Lives;
        g.Timer1Timer();
        if (g.Lives < livesBefore && following)
            ++ballsLostWhileFollowing;

        ASSERT_TRUE(Whole(g.BallX) && Whole(g.BallY) && Whole(g.BallDX) && Whole(g.BallDY))
                << "tick " << tick;
        ASSERT_TRUE(g.BallDX >= -13 && g.BallDX <= 15 && g.BallDY >= -15 && g.BallDY <= 15)
                << "tick " << tick << ": steps " << g.BallDX << ", " << g.BallDY;
        ASSERT_EQ(g.Score - levelStartScore, KnockedOut(g)) << "tick " << tick;
        ASSERT_EQ(g.Controls.Get(Text::Edit1Text), game::NumberText(g.Score));

        if (g.Controls.Get(Flag::Timer2Enabled))
            g.Timer2Timer();
        if (g.Controls.Get(Flag::Button1Enabled)
                && g.Controls.Get(Text::Button1Caption) == game::NextLevelCaption) {
            ++levelsWon;
            ASSERT_EQ(g.Score, 18 * levelsWon);
            g.Button1Click();
            levelStartScore = g.Score;
        }
        if (g.Controls.Get(Flag::Button4Enabled))
            g.Button4Click();
    }

    ASSERT_LT(tick, MostTicks) << "the game did not end";
    EXPECT_EQ(levelsWon, LevelsToPlay);
    EXPECT_EQ(ballsLostWhileFollowing, 0);
    EXPECT_EQ(g.Lives, 0);
    EXPECT_EQ(g.Controls.Get(Text::TextCaption),
            "Ви програли.Ваш рахунок - " + game::NumberText(g.Score));
    EXPECT_EQ(g.Controls.Get(Text::Button1Caption), game::StartCaption);
    EXPECT_TRUE(g.Controls.Get(Flag::Button1Enabled));
}

} // namespace
