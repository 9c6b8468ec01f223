#include "GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brixotal_test::CreatedGame;
using game::Bit;
using game::ChangeMask;
using game::ControlState;
using game::Flag;
using game::Shape;
using game::Text;

// The items whose values differ between two control states.
ChangeMask Differences(const ControlState &a, const ControlState &b)
{
    ChangeMask differ = 0;
    for (int i = 0; i < game::FlagCount; ++i) {
        const auto f = static_cast<Flag>(i);
        if (a.Get(f) != b.Get(f))
            differ |= Bit(f);
    }
    for (int i = 0; i < game::TextCount; ++i) {
        const auto t = static_cast<Text>(i);
        if (a.Get(t) != b.Get(t))
            differ |= Bit(t);
    }
    for (int i = 0; i < game::ShapeCount; ++i) {
        const auto s = static_cast<Shape>(i);
        if (!(a.Get(s) == b.Get(s)))
            differ |= Bit(s);
    }
    return differ;
}

ChangeMask AllBricks()
{
    ChangeMask bricks = 0;
    for (int i = 0; i < game::BrickCount; ++i)
        bricks |= Bit(game::Brick(i));
    return bricks;
}

// The states before each handler below.
void Fresh(game::Game &) { }
void Created(game::Game &g)
{
    g.FormCreate();
}
void TickedOnce(game::Game &g)
{
    g.FormCreate();
    g.Timer1Timer();
}
void Started(game::Game &g)
{
    TickedOnce(g);
    g.Button1Click();
}
void InPlay(game::Game &g)
{
    Started(g);
    g.Button8Click();
    g.Timer1Timer();
}
void Paused(game::Game &g)
{
    InPlay(g);
    g.Button2Click();
}
void AboveTheFirstBrick(game::Game &g)
{
    InPlay(g);
    g.BallX = 64;
    g.BallY = 140;
    g.BallDY = 4;
}
void AboveTheFirstBrickWinCheckOff(game::Game &g)
{
    AboveTheFirstBrick(g);
    g.Controls.Set(Flag::Timer2Enabled, false);
}
void AboutToBeLost(game::Game &g)
{
    InPlay(g);
    g.BallY = 641;
    g.BallDY = 6;
}
void LastBallAboutToBeLost(game::Game &g)
{
    AboutToBeLost(g);
    g.MoveBall();
    g.Button4Click();
    g.Lives = 1;
    g.BallY = 641;
    g.BallDY = 6;
}
void BrickCompletesLevel(game::Game &g)
{
    InPlay(g);
    g.Score = 18;
}
void BrickStopsShortOfLevel(game::Game &g)
{
    InPlay(g);
    g.Score = 17;
}
void LevelWon(game::Game &g)
{
    BrickCompletesLevel(g);
    g.Timer2Timer();
}
void LevelPlaced(game::Game &g)
{
    LevelWon(g);
    g.Button1Click();
}
void PaddleAtTheRightLimit(game::Game &g)
{
    g.FormCreate();
    g.MovePaddle(1120);
}

void Tick(game::Game &g)
{
    g.Timer1Timer();
}
void Step(game::Game &g)
{
    g.MoveBall();
}
void CheckWin(game::Game &g)
{
    g.Timer2Timer();
}
void FirstButton(game::Game &g)
{
    g.Button1Click();
}
void Pause(game::Game &g)
{
    g.Button2Click();
}
void Continue(game::Game &g)
{
    g.Button3Click();
}
void Relaunch(game::Game &g)
{
    g.Button4Click();
}
void Confirm(game::Game &g)
{
    g.Button8Click();
}
void PaddleTo100(game::Game &g)
{
    g.MovePaddle(100);
}
void PaddleToItsOwnColumn(game::Game &g)
{
    g.MovePaddle(g.Controls.Get(Shape::Shape1).Left);
}
void PaddlePastTheRightLimit(game::Game &g)
{
    g.MovePaddle(1300);
}

// After every event the window repaints the items in the change mask and nothing else, so each
// handler must mark exactly the items whose values it left different: a missing bit leaves a
// stale control on the screen, and a value written again, or written and then set back within
// the same handler, marks nothing.
struct MaskRow
{
    const char *name;
    void (*setup)(game::Game &);
    void (*handler)(game::Game &);
    ChangeMask expected;
};

class ChangeMaskAfter : public testing::TestWithParam<MaskRow>
{
};

TEST_P(ChangeMaskAfter, MarksExactlyTheChangedItems)
{
    const MaskRow &row = GetParam();
    game::Game g;
    row.setup(g);
    g.Controls.TakeChanges();
    const ControlState before = g.Controls;

    row.handler(g);

    const ChangeMask changes = g.Controls.TakeChanges();
    EXPECT_EQ(changes, Differences(before, g.Controls));
    EXPECT_EQ(changes, row.expected);
}

const MaskRow MaskRows[] = {
        {"Creation", Fresh, Created, Bit(Text::Edit1Text) | Bit(Text::Label1Caption)},
        {"FirstTick", Created, Tick, Bit(Shape::Shape2)},
        {"TickAtRest", TickedOnce, Tick, 0},
        {"Start", TickedOnce, FirstButton, Bit(Flag::GroupBox2Visible) | Bit(Flag::Button1Enabled)},
        {"StartAgain", Started, FirstButton, 0},
        {"Confirm", Started, Confirm,
                Bit(Flag::Button1Enabled) | Bit(Flag::Button2Enabled) | Bit(Flag::GroupBox2Visible)
                        | Bit(Flag::Button8Enabled)},
        {"Pause", InPlay, Pause, Bit(Flag::Button2Enabled) | Bit(Flag::Button3Enabled)},
        {"Continue", Paused, Continue, Bit(Flag::Button2Enabled) | Bit(Flag::Button3Enabled)},
        {"TickInPlay", InPlay, Tick, Bit(Shape::Shape2)},
        {"BrickHit", AboveTheFirstBrickWinCheckOff, Tick,
                Bit(Shape::Shape2) | Bit(Shape::Shape3) | Bit(Text::Edit1Text)
                        | Bit(Flag::Timer2Enabled)},
        {"BrickHitWinCheckOn", AboveTheFirstBrick, Tick,
                Bit(Shape::Shape2) | Bit(Shape::Shape3) | Bit(Text::Edit1Text)},
        {"LostBall", AboutToBeLost, Step,
                Bit(Shape::Shape2) | Bit(Flag::Button1Enabled) | Bit(Flag::Button2Enabled)
                        | Bit(Flag::Button4Enabled) | Bit(Text::Label1Caption)},
        // ">>" is enabled by the lost ball and disabled again by game over in the same step; the
        // ball was lost at the start point already once, so it shows there unchanged.
        {"GameOver", LastBallAboutToBeLost, Step,
                Bit(Flag::Button1Enabled) | Bit(Flag::Button2Enabled) | Bit(Text::Label1Caption)
                        | Bit(Text::TextCaption) | Bit(Flag::TextVisible)},
        {"LevelWon", BrickCompletesLevel, CheckWin,
                Bit(Shape::Shape2) | Bit(Text::TextCaption) | Bit(Flag::TextVisible)
                        | Bit(Text::Button1Caption) | Bit(Flag::Button2Enabled)},
        {"LevelWonAgain", LevelWon, CheckWin, 0},
        {"LevelNotWon", BrickStopsShortOfLevel, CheckWin, 0},
        {"NextLevel", LevelWon, FirstButton,
                Bit(Flag::TextVisible) | Bit(Flag::Timer2Enabled) | Bit(Flag::Button4Enabled)
                        | Bit(Flag::Button1Enabled) | AllBricks()},
        {"Relaunch", LevelPlaced, Relaunch, Bit(Flag::Button4Enabled) | Bit(Flag::Button2Enabled)},
        {"PaddleMoved", Created, PaddleTo100, Bit(Shape::Shape1) | Bit(Shape::Shape22)},
        {"PaddleSameColumn", Created, PaddleToItsOwnColumn, 0},
        // The paddle is put past the limit and back within one move.
        {"PaddleHeldAtTheRightLimit", PaddleAtTheRightLimit, PaddlePastTheRightLimit, 0},
};

INSTANTIATE_TEST_SUITE_P(
        Table, ChangeMaskAfter, testing::ValuesIn(MaskRows), brixotal_test::RowName());

// The window has shown nothing yet when the controls are created, so everything counts as
// changed until the first time the window takes the changes.
TEST(ChangeMask, EverythingIsChangedUntilFirstTaken)
{
    ControlState controls;
    controls.Set(Flag::Button1Enabled, true); // the design value
    EXPECT_EQ(controls.TakeChanges(), game::AllItems);
    EXPECT_EQ(controls.Changes(), 0U);
}

// A value set and then set back before the window takes the changes was never shown changed.
TEST(ChangeMask, ValueSetBackBeforeTakenIsNotMarked)
{
    ControlState controls;
    controls.TakeChanges();
    controls.Set(Text::Edit1Text, "5");
    EXPECT_EQ(controls.Changes(), Bit(Text::Edit1Text));
    controls.Set(Text::Edit1Text, "");
    controls.SetLeft(Shape::Shape2, 7);
    controls.SetLeft(Shape::Shape2, 576);
    EXPECT_EQ(controls.TakeChanges(), 0U);
}

// A control switched off loses the keyboard focus at once, so the state keeps every flag set to
// false since the window last took the changes, also one set back before it took them, and
// starts afresh when it takes them.
TEST(ChangeMask, FlagSwitchedOffAndBackIsLowered)
{
    ControlState controls;
    controls.TakeChanges();
    controls.Set(Flag::Button1Enabled, false);
    controls.Set(Flag::Button1Enabled, true);
    controls.Set(Flag::Button4Enabled, true); // switched on only
    controls.Set(Flag::Button2Enabled, false); // already off: nothing is switched
    EXPECT_EQ(controls.Lowered(), Bit(Flag::Button1Enabled));
    EXPECT_EQ(controls.TakeChanges(), Bit(Flag::Button4Enabled));
    EXPECT_EQ(controls.Lowered(), 0U);
}

// The last ball lost while "Старт" is enabled (the difficulty confirmed at one life, the panel
// having been left open by a Start while paused): the lost ball switches "Старт" off and game over
// on again within the one step, so it is lowered though unchanged.
TEST(ChangeMask, LastBallLostWithStartEnabledLowersStart)
{
    game::Game g;
    Started(g);
    g.Lives = 1;
    g.Button8Click();
    g.BallY = 641;
    g.BallDY = 6;
    g.Controls.TakeChanges();

    g.MoveBall();

    EXPECT_EQ(g.Lives, 0);
    EXPECT_TRUE(g.Controls.Get(Flag::Button1Enabled));
    EXPECT_EQ(g.Controls.Lowered(),
            Bit(Flag::Button1Enabled) | Bit(Flag::Button2Enabled) | Bit(Flag::Button4Enabled));
    EXPECT_EQ(g.Controls.Changes() & Bit(Flag::Button1Enabled), 0U);
}

} // namespace
