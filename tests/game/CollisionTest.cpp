#include "GameFixture.h"

#include "Bounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::Int32Max;
using brixotal_test::PutBall;
using game::Bounds;
using game::Flag;
using game::Shape;
using game::Text;

// Rectangles touch only when they share a pixel: shared edges and corners do not count and an
// empty rectangle touches nothing. The ball can stand beyond the left and top edges, and no pair
// of rectangles is invalid input, however far out it lies.
struct OverlapRow
{
    const char *name;
    Bounds a;
    Bounds b;
    bool overlap;
};

class OverlapRule : public testing::TestWithParam<OverlapRow>
{
};

TEST_P(OverlapRule, SharesAPixelOrNot)
{
    const OverlapRow &row = GetParam();
    EXPECT_EQ(game::Overlaps(row.a, row.b), row.overlap);
    EXPECT_EQ(game::Overlaps(row.b, row.a), row.overlap);
}

const OverlapRow OverlapRows[] = {
        {"OnePixelInCommon", {0, 0, 10, 10}, {9, 9, 5, 5}, true},
        {"SharingAnEdge", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
        {"SharingACorner", {0, 0, 10, 10}, {10, 10, 5, 5}, false},
        {"OneInsideTheOther", {0, 0, 100, 100}, {40, 40, 5, 5}, true},
        {"ZeroSizeInside", {0, 0, 100, 100}, {40, 40, 0, 0}, false},
        {"ZeroWidthInside", {0, 0, 100, 100}, {40, 40, 0, 5}, false},
        {"NegativeHeight", {0, 0, 100, 100}, {40, 60, 5, -20}, false},
        {"BeyondTheTopLeftCorner", {-20, -20, 33, 33}, {0, 0, 5, 5}, true},
        {"RightEdgeBeyond32Bits", {Int32Max - 10, 0, 100, 10}, {Int32Max - 5, 0, 1, 10}, true},
};

INSTANTIATE_TEST_SUITE_P(
        Table, OverlapRule, testing::ValuesIn(OverlapRows), brixotal_test::RowName());

// In a movement tick the ball, where the step left it, turns back vertically at the paddle's
// one-row hit line and at every standing brick it overlaps, whichever side it came from. A brick
// hit is knocked out where it stands, scores a point and switches the win check on; the paddle
// scores nothing. Rows name the ball's place after the step, against the hit line at column 300
// or the first brick at its design place 64, 144.
struct HitRow
{
    const char *name;
    Shape target;
    std::int32_t left;
    std::int32_t top;
    bool hit;
};

class MovementTickHit : public testing::TestWithParam<HitRow>
{
};

TEST_P(MovementTickHit, TurnsTheBallAtAnOverlap)
{
    const HitRow &row = GetParam();
    game::Game g = CreatedGame();
    g.MovePaddle(300);
    g.Controls.Set(Flag::Timer2Enabled, false);
    PutBall(g, static_cast<float>(row.left - 2), static_cast<float>(row.top - 4), 2, 4);

    g.Timer1Timer();

    ASSERT_EQ(g.Controls.Get(Shape::Shape2).Left, row.left);
    ASSERT_EQ(g.Controls.Get(Shape::Shape2).Top, row.top);
    EXPECT_EQ(g.BallDY, row.hit ? -4 : 4);
    EXPECT_EQ(g.BallDX, 2);

    const bool brickHit = row.hit && row.target == Shape::Shape3;
    EXPECT_EQ(g.Score, brickHit ? 1 : 0);
    EXPECT_EQ(g.Controls.Get(Text::Edit1Text), brickHit ? "1" : "0");
    EXPECT_EQ(g.Controls.Get(Flag::Timer2Enabled), brickHit);
    EXPECT_EQ(g.Controls.Get(Shape::Shape3),
            (Bounds {64, 144, brickHit ? 0 : 65, brickHit ? 0 : 17}));
    EXPECT_EQ(g.Controls.Get(Shape::Shape1), (Bounds {300, 576, 113, 1}));
}

const HitRow HitRows[] = {
        {"LineBallBottomRowAbove", Shape::Shape1, 300, 543, false},
        {"LineBallBottomRowOnIt", Shape::Shape1, 300, 544, true},
        {"LineBallTopRowOnIt", Shape::Shape1, 300, 576, true},
        {"LineBallWhollyBelow", Shape::Shape1, 300, 577, false},
        {"LineBallJustLeft", Shape::Shape1, 300 - 33, 560, false},
        {"LineBallLastColumnOnIt", Shape::Shape1, 300 - 32, 560, true},
        {"LineBallFirstColumnOnIt", Shape::Shape1, 300 + 112, 560, true},
        {"LineBallJustRight", Shape::Shape1, 300 + 113, 560, false},
        {"BrickBallJustLeft", Shape::Shape3, 64 - 33, 144, false},
        {"BrickBallFromTheLeft", Shape::Shape3, 64 - 32, 144, true},
        {"BrickBallFromTheRight", Shape::Shape3, 64 + 64, 144, true},
        {"BrickBallJustRight", Shape::Shape3, 64 + 65, 144, false},
        {"BrickBallJustAbove", Shape::Shape3, 64, 144 - 33, false},
        {"BrickBallFromAbove", Shape::Shape3, 64, 144 - 32, true},
        {"BrickBallFromBelow", Shape::Shape3, 64, 144 + 16, true},
        {"BrickBallJustBelow", Shape::Shape3, 64, 144 + 17, false},
};

INSTANTIATE_TEST_SUITE_P(
        Table, MovementTickHit, testing::ValuesIn(HitRows), brixotal_test::RowName());

// A knocked-out brick keeps its place but covers nothing, so the ball passes through it.
TEST(MovementTick, KnockedOutBrickIsNeverHitAgain)
{
    game::Game g = CreatedGame();
    for (int tick = 0; tick < 2; ++tick) {
        PutBall(g, 64, 140, 0, 4);
        g.Timer1Timer();
    }
    EXPECT_EQ(g.Score, 1);
    EXPECT_EQ(g.BallDY, 4);
    EXPECT_EQ(g.Controls.Get(Shape::Shape3), (Bounds {64, 144, 0, 0}));
}

// Every brick under the ball in one tick is knocked out and scores, each turning the ball once:
// two hits leave it going as it went, three turn it. Bricks lie on one another only after a new
// level has scattered them.
class SeveralBricks : public testing::TestWithParam<int>
{
};

TEST_P(SeveralBricks, AllScoreAndEachTurnsTheBall)
{
    const int bricks = GetParam();
    game::Game g = CreatedGame();
    for (int i = 0; i < bricks; ++i) {
        g.Controls.SetLeft(game::Brick(i), 400 + i * 10);
        g.Controls.SetTop(game::Brick(i), 300);
    }
    g.BallX = 410;
    g.BallY = 296;
    g.BallDY = 4;

    g.Timer1Timer();

    EXPECT_EQ(g.Score, bricks);
    EXPECT_EQ(g.Controls.Get(Text::Edit1Text), std::to_string(bricks));
    EXPECT_EQ(g.BallDY, bricks % 2 == 0 ? 4 : -4);
    for (int i = 0; i < bricks; ++i)
        EXPECT_EQ(g.Controls.Get(game::Brick(i)), (Bounds {400 + i * 10, 300, 0, 0}));
    EXPECT_EQ(g.Controls.Get(game::Brick(bricks)).Width, 65);
}

INSTANTIATE_TEST_SUITE_P(Table, SeveralBricks, testing::Values(1, 2, 3),
        [](const auto &row) { return std::to_string(row.param) + "Bricks"; });

} // namespace
