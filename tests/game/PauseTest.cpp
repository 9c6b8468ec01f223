#include "GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::PutBall;
using game::Flag;

// Pause keeps the ball's steps and stops it where it is; the ticks go on but move it by nothing.
// Continue gives back exactly the steps it had, whatever they were, so the ball goes on as before.
struct StepsRow
{
    const char *name;
    float dx;
    float dy;
};

class PauseThenContinue : public testing::TestWithParam<StepsRow>
{
};

TEST_P(PauseThenContinue, RestoresTheSteps)
{
    const StepsRow &row = GetParam();
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Button8Click();
    PutBall(g, 400, 400, row.dx, row.dy);

    g.Button2Click();
    EXPECT_FALSE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_TRUE(g.Controls.Get(Flag::Button3Enabled));
    for (int tick = 0; tick < 5; ++tick)
        g.Timer1Timer();
    EXPECT_EQ(g.BallX, 400);
    EXPECT_EQ(g.BallY, 400);

    g.Button3Click();
    EXPECT_TRUE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::Button3Enabled));
    EXPECT_EQ(g.BallDX, row.dx);
    EXPECT_EQ(g.BallDY, row.dy);
    // The first button is left as the confirmed difficulty set it.
    EXPECT_TRUE(g.Controls.Get(Flag::Button1Enabled));
}

const StepsRow StepsRows[] = {
        {"EasyLaunch", 6, -8},
        {"AfterAWallBounce", -13, 12},
        {"TooFastAfterTheLeftWall", 15, -9},
        {"AtRest", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(
        Table, PauseThenContinue, testing::ValuesIn(StepsRows), brixotal_test::RowName());

} // namespace
