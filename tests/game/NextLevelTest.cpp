#include "GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::DrawsBetween;
using game::Bounds;
using game::Flag;
using game::Shape;
using game::Text;

// A game whose first level has just been won with the given score and lives.
game::Game WonLevel(double score, double lives)
{
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Button8Click();
    g.Score = score;
    g.Lives = lives;
    g.Timer2Timer();
    return g;
}

// Next level scatters the bricks with 36 draws, Top then Left of each brick from the first to the
// last, so a run's layouts follow from the draws made before. Made first in a run, the draws give
// the first three bricks these places.
TEST(NextLevel, FirstLevelOfARunPlacesBricksInDrawOrder)
{
    game::Game g = WonLevel(18, 3);

    g.Button1Click();

    EXPECT_EQ(g.Controls.Get(Shape::Shape3), (Bounds {100, 70, 65, 17}));
    EXPECT_EQ(g.Controls.Get(Shape::Shape4), (Bounds {264, 181, 65, 17}));
    EXPECT_EQ(g.Controls.Get(Shape::Shape5), (Bounds {714, 105, 65, 17}));
    game::RandomSource replay;
    for (int i = 0; i < game::BrickCount; ++i) {
        SCOPED_TRACE(game::Name(game::Brick(i)));
        const std::int32_t top = replay.RandomBetween(70, 200);
        const std::int32_t left = replay.RandomBetween(70, 1030);
        EXPECT_EQ(g.Controls.Get(game::Brick(i)), (Bounds {left, top, 65, 17}));
    }
    EXPECT_EQ(g.Random.RandomSeed, replay.RandomSeed);
}

// The new level goes on with the same score and lives; the ball waits at the start point for
// ">>", which is the only game button left, and the win check is off until a brick is hit.
TEST(NextLevel, KeepsScoreAndLivesAndWaitsForRelaunch)
{
    game::Game g = WonLevel(36, 2);
    for (int i = 0; i < 5; ++i) { // knocked out in the level just won
        g.Controls.SetWidth(game::Brick(i), 0);
        g.Controls.SetHeight(game::Brick(i), 0);
    }
    g.BallX = 100; // moved by ticks after the win; Next level puts it back
    g.BallY = 100;

    g.Button1Click();

    EXPECT_EQ(g.Score, 36);
    EXPECT_EQ(g.Lives, 2);
    EXPECT_TRUE(brixotal_test::BallAtRestAtStart(g));
    EXPECT_FALSE(g.Controls.Get(Flag::TextVisible));
    EXPECT_FALSE(g.Controls.Get(Flag::Timer2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button1Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button3Enabled));
    EXPECT_TRUE(g.Controls.Get(Flag::Button4Enabled));
    EXPECT_EQ(g.Controls.Get(Text::Button1Caption), game::NextLevelCaption);
    for (int i = 0; i < game::BrickCount; ++i) {
        EXPECT_EQ(g.Controls.Get(game::Brick(i)).Width, 65);
        EXPECT_EQ(g.Controls.Get(game::Brick(i)).Height, 17);
    }
    EXPECT_EQ(DrawsBetween(0U, g.Random.RandomSeed), 36);

    // Timer2 is off, so no win check runs; the first brick hit switches it on again.
    g.BallX = static_cast<float>(g.Controls.Get(Shape::Shape3).Left);
    g.BallY = static_cast<float>(g.Controls.Get(Shape::Shape3).Top - 4);
    g.BallDY = 4;
    g.Timer1Timer();
    EXPECT_TRUE(g.Controls.Get(Flag::Timer2Enabled));
    EXPECT_GE(g.Score, 37);
}

// Over many levels every brick lands with its Left in 70..1029 and its Top in 70..199, and the
// layouts reach both ends of each range: the upper bounds themselves are never drawn.
TEST(NextLevel, BrickPlacesCoverTheirRangesExactly)
{
    game::Game g = WonLevel(18, 3);
    std::int32_t minLeft = std::numeric_limits<std::int32_t>::max(), maxLeft = 0;
    std::int32_t minTop = std::numeric_limits<std::int32_t>::max(), maxTop = 0;
    for (int level = 0; level < 2000; ++level) {
        g.Button1Click();
        for (int i = 0; i < game::BrickCount; ++i) {
            const Bounds &brick = g.Controls.Get(game::Brick(i));
            minLeft = std::min(minLeft, brick.Left);
            maxLeft = std::max(maxLeft, brick.Left);
            minTop = std::min(minTop, brick.Top);
            maxTop = std::max(maxTop, brick.Top);
        }
    }
    EXPECT_EQ(minLeft, 70);
    EXPECT_EQ(maxLeft, 1029);
    EXPECT_EQ(minTop, 70);
    EXPECT_EQ(maxTop, 199);
}

} // namespace
