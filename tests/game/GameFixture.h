// Helpers shared by the tests of the rules: a game as the window has just created it, and random
// states whose next draw is known.
#pragma once

#include "Game.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace brixotal_test {

// A game right after the window's creation handler, before the first tick.
inline game::Game CreatedGame()
{
    game::Game g;
    g.FormCreate();
    return g;
}

// Puts the ball where a tick is to find it, with its steps.
inline void PutBall(game::Game &g, float x, float y, float dx, float dy)
{
    g.BallX = x;
    g.BallY = y;
    g.BallDX = dx;
    g.BallDY = dy;
}

// The ball rests at its start point with no steps, as Start, a lost ball and a won level leave it.
inline testing::AssertionResult BallAtRestAtStart(const game::Game &g)
{
    if (g.BallX == game::StartX && g.BallY == game::StartY && g.BallDX == 0 && g.BallDY == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the ball is at " << g.BallX << ", " << g.BallY
                                       << " with steps " << g.BallDX << ", " << g.BallDY;
}

// Random states indexed by the NextRandom(3) that follows them: the fresh state 0 (draw 1 of a
// run gives 0), the state after eight draws (draw 9 gives 1) and after two draws (draw 3 gives 2).
inline constexpr std::array<std::uint32_t, 3> StateBeforeDraw {0U, 694906232U, 134775814U};

// The state whose next step is the largest one, 0xFFFFFFFF, so the next draw is the top of its
// range (n - 1).
inline constexpr std::uint32_t StateBeforeTopDraw = 1298181734U;

// How many draws took the random source from `before` to `after`, up to `most`; -1 if none does.
inline int DrawsBetween(std::uint32_t before, std::uint32_t after, int most = 64)
{
    game::RandomSource replay {before};
    for (int draws = 0; draws <= most; ++draws) {
        if (replay.RandomSeed == after)
            return draws;
        replay.NextRandom(1);
    }
    return -1;
}

// The ends of the 32-bit range that the window's pixel coordinates live in.
inline constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Names each test of a table after its row, for the test list and ctest.
struct RowName
{
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row> &row) const
    {
        return row.param.name;
    }
};

} // namespace brixotal_test
