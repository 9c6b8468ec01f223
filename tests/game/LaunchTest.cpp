#include "GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brixotal_test::CreatedGame;
using game::Flag;

// The difficulty is not stored: both the confirm button and ">>" read the radio button at the
// moment they launch the ball, Easy 6, -8 and Hard 10, -12, up and to the right. Confirm also
// keeps "Старт" within reach for the first ball; ">>" does not.
struct LaunchRow
{
    const char *name;
    bool easy;
    bool relaunch; // ">>" after a lost ball, otherwise the confirm button after Start
    float dx;
    float dy;
};

class LaunchSteps : public testing::TestWithParam<LaunchRow>
{
};

TEST_P(LaunchSteps, FollowTheRadioButton)
{
    const LaunchRow &row = GetParam();
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Controls.Set(Flag::RadioButton1Checked, row.easy);
    if (row.relaunch) {
        g.Button8Click();
        g.BallY = 641;
        g.BallDY = 6;
        g.MoveBall(); // lost
        ASSERT_TRUE(g.Controls.Get(Flag::Button4Enabled));
        g.Controls.Set(Flag::TextVisible, true);
        g.Button4Click();
    } else {
        g.Button8Click();
    }

    EXPECT_EQ(g.BallDX, row.dx);
    EXPECT_EQ(g.BallDY, row.dy);
    EXPECT_TRUE(g.Controls.Get(Flag::Button2Enabled));
    EXPECT_EQ(g.Controls.Get(Flag::Button1Enabled), !row.relaunch);
    EXPECT_FALSE(g.Controls.Get(Flag::Button4Enabled));
    EXPECT_FALSE(g.Controls.Get(Flag::GroupBox2Visible));
    EXPECT_FALSE(g.Controls.Get(Flag::TextVisible));
    EXPECT_FALSE(g.Controls.Get(Flag::Button8Enabled));
}

const LaunchRow LaunchRows[] = {
        {"ConfirmEasy", true, false, 6, -8},
        {"ConfirmHard", false, false, 10, -12},
        {"RelaunchEasy", true, true, 6, -8},
        {"RelaunchHard", false, true, 10, -12},
};

INSTANTIATE_TEST_SUITE_P(
        Table, LaunchSteps, testing::ValuesIn(LaunchRows), brixotal_test::RowName());

// ">>" reads the radio button anew, so a difficulty changed while the panel was left open (a
// restart while paused) counts from the next launch.
TEST(LaunchSteps, RelaunchReadsTheRadioButtonAtThatMoment)
{
    game::Game g = CreatedGame();
    g.Button1Click();
    g.Button8Click();
    g.Controls.Set(Flag::RadioButton1Checked, false);
    g.Button4Click();
    EXPECT_EQ(g.BallDX, 10);
    EXPECT_EQ(g.BallDY, -12);
}

} // namespace
