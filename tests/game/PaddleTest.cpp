#include "GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::Int32Max;
using brixotal_test::Int32Min;
using game::Bounds;
using game::Shape;

// The paddle's left edge goes to the pointer's column. Only the right edge of the client holds it
// back, read at each move, so a maximised window lets it go further; on the left nothing does, and
// a pointer held beyond the window takes it out of sight. Hit line and body always move together.
struct PaddleRow
{
    const char *name;
    std::int32_t clientWidth;
    std::int32_t column;
    std::int32_t left;
};

class PaddleFollowsPointer : public testing::TestWithParam<PaddleRow>
{
};

TEST_P(PaddleFollowsPointer, LeftEdgeAtTheColumn)
{
    const PaddleRow &row = GetParam();
    game::Game g = CreatedGame();
    g.ClientWidth = row.clientWidth;

    g.MovePaddle(row.column);

    EXPECT_EQ(g.Controls.Get(Shape::Shape1), (Bounds {row.left, 576, 113, 1}));
    EXPECT_EQ(g.Controls.Get(Shape::Shape22), (Bounds {row.left, 576, 113, 25}));
}

const PaddleRow PaddleRows[] = {
        {"LeftEdgeOfTheClient", 1233, 0, 0},
        {"RightLimit", 1233, 1120, 1120},
        {"OnePastTheRightLimit", 1233, 1121, 1120},
        {"FarRight", 1233, Int32Max, 1120},
        {"BeyondTheLeftEdge", 1233, -200, -200},
        {"FarLeft", 1233, Int32Min, Int32Min},
        {"MaximisedClient", 1920, 1900, 1807},
        {"MaximisedClientWithinLimit", 1920, 1500, 1500},
};

INSTANTIATE_TEST_SUITE_P(
        Table, PaddleFollowsPointer, testing::ValuesIn(PaddleRows), brixotal_test::RowName());

// The limit is applied only when the pointer moves: after the window is restored, the next move
// clamps to the designed limit again.
TEST(PaddleFollowsPointer, RestoredWindowClampsAtTheNextMove)
{
    game::Game g = CreatedGame();
    g.ClientWidth = 1920;
    g.MovePaddle(1800);
    g.ClientWidth = 1233;
    EXPECT_EQ(g.Controls.Get(Shape::Shape1).Left, 1800);
    g.MovePaddle(1700);
    EXPECT_EQ(g.Controls.Get(Shape::Shape1).Left, 1120);
    EXPECT_EQ(g.Controls.Get(Shape::Shape22).Left, 1120);
}

} // namespace
