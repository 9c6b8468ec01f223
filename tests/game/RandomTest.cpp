#include "GameFixture.h"

#include "Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using brixotal_test::DrawsBetween;
using brixotal_test::Int32Max;
using brixotal_test::Int32Min;
using brixotal_test::StateBeforeTopDraw;
using game::RandomSource;

// Every run starts from state 0 and draws the same sequence, so a game replays exactly; these
// are the first draws of every run.
TEST(RandomSource, FirstSixDrawsOfThree)
{
    RandomSource random;
    std::vector<std::int32_t> draws;
    for (int i = 0; i < 6; ++i)
        draws.push_back(random.NextRandom(3));
    EXPECT_EQ(draws, (std::vector<std::int32_t> {0, 0, 2, 0, 0, 2}));
}

TEST(RandomSource, StatesAfterTheFirstTwoDraws)
{
    RandomSource random;
    random.NextRandom(3);
    EXPECT_EQ(random.RandomSeed, 1U);
    random.NextRandom(3);
    EXPECT_EQ(random.RandomSeed, 134775813U + 1U);
}

// The first six draws as a new level would make them, Top then Left of each brick.
TEST(RandomSource, FirstSixDrawsAsBrickPlaces)
{
    RandomSource random;
    std::vector<std::int32_t> places;
    for (int brick = 0; brick < 3; ++brick) {
        places.push_back(random.RandomBetween(70, 200));
        places.push_back(random.RandomBetween(70, 1030));
    }
    EXPECT_EQ(places, (std::vector<std::int32_t> {70, 100, 181, 264, 105, 714}));
}

// Each draw, whatever its bounds, moves the state exactly one step: the number of draws made
// decides every later bounce and layout. A bound is never returned itself, and the order of the
// two bounds does not matter.
struct DrawRow
{
    const char *name;
    std::uint32_t state;
    std::int32_t low;
    std::int32_t high;
    std::int32_t expected;
};

class RandomBetweenBounds : public testing::TestWithParam<DrawRow>
{
};

TEST_P(RandomBetweenBounds, ReturnsWithinTheBoundsAfterOneStep)
{
    const DrawRow &row = GetParam();
    RandomSource random {row.state};
    EXPECT_EQ(random.RandomBetween(row.low, row.high), row.expected);
    EXPECT_EQ(DrawsBetween(row.state, random.RandomSeed), 1);
}

const DrawRow BetweenRows[] = {
        {"EqualBoundsGiveTheBound", 12345U, 5, 5, 5},
        {"LowestStateGivesLow", 0U, 70, 200, 70},
        {"TopStateNeverGivesHigh", StateBeforeTopDraw, 70, 200, 199},
        {"TopStateNeverGivesHighLeft", StateBeforeTopDraw, 70, 1030, 1029},
        {"SwappedBoundsSameResult", StateBeforeTopDraw, 1030, 70, 1029},
        {"NegativeBounds", StateBeforeTopDraw, -10, -3, -4},
        {"WholeRangeBottomNoOverflow", 0U, Int32Min, Int32Max, Int32Min},
        {"WholeRangeTopNoOverflow", StateBeforeTopDraw, Int32Min, Int32Max, Int32Max - 1},
};

INSTANTIATE_TEST_SUITE_P(
        Table, RandomBetweenBounds, testing::ValuesIn(BetweenRows), brixotal_test::RowName());

struct NextRow
{
    const char *name;
    std::uint32_t state;
    std::int32_t n;
    std::int32_t expected;
};

class NextRandomBounds : public testing::TestWithParam<NextRow>
{
};

TEST_P(NextRandomBounds, ReturnsBelowNAfterOneStep)
{
    const NextRow &row = GetParam();
    RandomSource random {row.state};
    EXPECT_EQ(random.NextRandom(row.n), row.expected);
    EXPECT_EQ(DrawsBetween(row.state, random.RandomSeed), 1);
}

const NextRow NextRows[] = {
        // The first state of a run is 1, too small to reach 1 whatever n is.
        {"FirstDrawOfARunIsZero", 0U, Int32Max, 0},
        {"ZeroGivesZero", StateBeforeTopDraw, 0, 0},
        {"OneGivesZero", StateBeforeTopDraw, 1, 0},
        {"TopStateGivesNMinusOne", StateBeforeTopDraw, 3, 2},
};

INSTANTIATE_TEST_SUITE_P(
        Table, NextRandomBounds, testing::ValuesIn(NextRows), brixotal_test::RowName());

} // namespace
