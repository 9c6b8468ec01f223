#include "GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::DrawsBetween;
using brixotal_test::Int32Max;
using brixotal_test::Int32Min;
using brixotal_test::PutBall;
using brixotal_test::StateBeforeDraw;
using game::Shape;

// One ball step: the ball moves by the steps it had, then the speed limits replace a step that
// is too large, the side walls turn it with one draw (the left wall without putting it back), the
// top edge turns it, and a ball past the bottom row is lost. The walls are strict: a ball that
// lands exactly on a limit stands there untouched and draws nothing.
struct StepRow
{
    const char *name;
    float x, y, dx, dy; // before the step
    int draw; // the NextRandom(3) that the next draw gives
    float endX, endY, endDX, endDY;
    int draws; // numbers used up by the step
};

class MoveBallStep : public testing::TestWithParam<StepRow>
{
};

TEST_P(MoveBallStep, MovesLimitsAndTurns)
{
    const StepRow &row = GetParam();
    game::Game g = CreatedGame();
    g.Random.RandomSeed = StateBeforeDraw.at(static_cast<std::size_t>(row.draw));
    PutBall(g, row.x, row.y, row.dx, row.dy);

    g.MoveBall();

    EXPECT_EQ(g.BallX, row.endX);
    EXPECT_EQ(g.BallY, row.endY);
    EXPECT_EQ(g.BallDX, row.endDX);
    EXPECT_EQ(g.BallDY, row.endDY);
    EXPECT_EQ(DrawsBetween(
                      StateBeforeDraw.at(static_cast<std::size_t>(row.draw)), g.Random.RandomSeed),
            row.draws);
    // The ball shows where the model has it, also partly beyond the left or top edge.
    EXPECT_EQ(g.Controls.Get(Shape::Shape2).Left, static_cast<int>(row.endX));
    EXPECT_EQ(g.Controls.Get(Shape::Shape2).Top, static_cast<int>(row.endY));
}

// clang-format off
const StepRow StepRows[] = {
    // name                           x     y    dx    dy  draw  endX  endY endDX endDY draws
    {"AtRestOnlyDraws",             600,  530,    0,    0,    0,  600,  530,    0,    0,    0},
    {"UpperLimitAfterTheMove",      300,  300,   15,   -8,    0,  315,  292,    7,    9,    0},
    {"UpperLimitsThemselvesStay",   300,  300,   13,   15,    0,  313,  315,   13,   15,    0},
    {"LowerLimitsThemselvesStay",   300,  300,  -13,  -15,    0,  287,  285,  -13,  -15,    0},
    {"TooFastLeftSlowsUpward",      300,  300,  -14,    0,    0,  286,  300,   -7,   -9,    0},
    {"TooFastUpSlowsUpward",        300,  300,    0,  -16,    0,  300,  284,   -7,   -9,    0},
    {"TooFastDownSlowsDownward",    300,  300,    0,   16,    0,  300,  316,    7,    9,    0},
    {"UpperLimitWinsOverLower",     300,  300,   14,  -16,    0,  314,  284,    7,    9,    0},
    {"LowerLimitSeesUpperResult",   300,  300,  -16,   15,    0,  284,  315,   -7,   -9,    0},
    {"RightEdgeDrawZero",          1195,  300,    7,    0,    0, 1200,  300,   -7,    0,    1},
    {"RightEdgeDrawOne",           1195,  300,    7,    0,    1, 1200,  300,   -6,    0,    1},
    {"RightEdgeDrawTwo",           1195,  300,    7,    0,    2, 1200,  300,   -5,    0,    1},
    {"RightEdgeOnTheLimit",        1193,  300,    7,    0,    0, 1200,  300,    7,    0,    0},
    {"RightEdgeOnePast",           1194,  300,    7,    0,    0, 1200,  300,   -7,    0,    1},
    {"RightEdgeStopsASlowBall",    1199,  300,    2,    0,    2, 1200,  300,    0,    0,    1},
    {"LeftEdgeNotPutBackDrawZero",    3,  300,   -7,    0,    0,   -4,  300,    7,    0,    1},
    {"LeftEdgeNotPutBackDrawTwo",     3,  300,   -7,    0,    2,   -4,  300,    9,    0,    1},
    {"LeftEdgeOnTheLimit",            7,  300,   -7,    0,    0,    0,  300,   -7,    0,    0},
    {"LeftEdgeStartsABallAtRest",    -4,  300,    0,    0,    1,   -4,  300,    1,    0,    1},
    {"LeftEdgeTooFastNextTick",       5,  300,  -13,    0,    2,   -8,  300,   15,    0,    1},
    {"TopEdgeNotPutBack",           300,    5,    0,   -9,    0,  300,   -4,    0,    9,    0},
    {"TopEdgeOnTheLimit",           300,    9,    0,   -9,    0,  300,    0,    0,   -9,    0},
    {"BottomEdgeLastRowKept",       300,  640,    0,    6,    0,  300,  646,    0,    6,    0},
    {"BottomEdgeLost",              300,  641,    0,    6,    0,  600,  530,    0,    0,    0},
    // The wall's draw is made before the ball is lost, so it is used up all the same.
    {"RightEdgeAndLostStillDraws", 1199,  640,    5,   10,    0,  600,  530,    0,    0,    1},
    {"LeftEdgeAndLostStillDraws",     3,  640,   -7,   10,    0,  600,  530,    0,    0,    1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
        Table, MoveBallStep, testing::ValuesIn(StepRows), brixotal_test::RowName());

// The ball is drawn at its position rounded to whole pixels: to the nearest, a value halfway
// between two to the even one, and past the 32-bit range at the range's end. Play never makes a
// fraction, so the ball is put at one by hand, with its steps 0 on a playfield as wide and high as
// the range, where no edge moves it (a left or top edge only turns it).
struct PixelRow
{
    const char *name;
    float x, y;
    std::int32_t left, top;
};

class MoveBallDraws : public testing::TestWithParam<PixelRow>
{
};

TEST_P(MoveBallDraws, AtItsPositionRoundedHalfToEven)
{
    const PixelRow &row = GetParam();
    game::Game g = CreatedGame();
    g.ClientWidth = Int32Max;
    g.ClientHeight = Int32Max;
    PutBall(g, row.x, row.y, 0, 0);

    g.MoveBall();

    EXPECT_EQ(g.Controls.Get(Shape::Shape2).Left, row.left);
    EXPECT_EQ(g.Controls.Get(Shape::Shape2).Top, row.top);
}

// clang-format off
const PixelRow PixelRows[] = {
    // name                       x             y           left      top
    {"HalfDownToEven",            2.5F,         2.5F,         2,        2},
    {"HalfUpToEven",              3.5F,         3.5F,         4,        4},
    {"NegativeHalfUpToEven",     -2.5F,        -2.5F,        -2,       -2},
    {"NegativeHalfDownToEven",   -3.5F,        -3.5F,        -4,       -4},
    {"BelowHalf",                 2.25F,       -2.25F,        2,       -2},
    {"AboveHalf",                 2.75F,       -2.75F,        3,       -3},
    {"WholeUnchanged",          600.0F,       530.0F,       600,      530},
    {"LargestHalf",         8388607.5F,  -8388607.5F,   8388608, -8388608},
    // The right edge puts the ball at the client width less its own, which as a float is 2^31.
    {"PastTheRange",              3e9F,        -3e9F,  Int32Max, Int32Min},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
        Table, MoveBallDraws, testing::ValuesIn(PixelRows), brixotal_test::RowName());

// The ball shows at its design place until the first tick draws it at the start point.
TEST(MoveBall, FirstTickDrawsTheBallAtItsStartPoint)
{
    game::Game g = CreatedGame();
    EXPECT_EQ(g.Controls.Get(Shape::Shape2), (game::Bounds {576, 520, 33, 33}));
    g.Timer1Timer();
    EXPECT_EQ(g.Controls.Get(Shape::Shape2), (game::Bounds {600, 530, 33, 33}));
    EXPECT_EQ(g.Lives, 3);
    EXPECT_EQ(g.Score, 0);
}

// The edges come from the window's client size at the moment of the step, so a maximised
// window moves the right wall and the bottom edge out.
TEST(MoveBall, EdgesFollowTheClientSize)
{
    game::Game g = CreatedGame();
    g.ClientWidth = 1920;
    g.ClientHeight = 1000;
    PutBall(g, 1195, 641, 7, 6);

    g.MoveBall();

    EXPECT_EQ(g.BallX, 1202);
    EXPECT_EQ(g.BallY, 647);
    EXPECT_EQ(g.BallDX, 7);
    EXPECT_EQ(g.Random.RandomSeed, 0U);
    EXPECT_EQ(g.Lives, 3);
}

// A horizontal step of 0 at the right wall is kept for good: the ball then only moves up and
// down at x 1200, and nothing draws.
TEST(MoveBall, BallStoppedAtTheRightWallStaysThere)
{
    game::Game g = CreatedGame();
    g.Random.RandomSeed = StateBeforeDraw[2];
    PutBall(g, 1199, 300, 2, 8);
    for (int tick = 0; tick < 20; ++tick)
        g.MoveBall();
    EXPECT_EQ(g.BallX, 1200);
    EXPECT_EQ(g.BallDX, 0);
    EXPECT_EQ(DrawsBetween(StateBeforeDraw[2], g.Random.RandomSeed), 1);
}

} // namespace
