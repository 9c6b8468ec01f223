#include "GameFixture.h"

#include <gtest/gtest.h>

namespace {

using brixotal_test::CreatedGame;
using brixotal_test::PutBall;
using brixotal_test::RowName;
using game::Flag;
using game::Shape;

// The game before each row's handler; the window has taken its changes unless the row says not.
void AtRest(game::Game &g)
{
    g.Timer1Timer(); // draws the ball at its start point
}
void WonLevelShown(game::Game &g)
{
    AtRest(g);
    g.Score = 18;
    g.Timer2Timer();
}
void OverThePaddlesLine(game::Game &g)
{
    PutBall(g, 536, 560, 0, 0); // paused where the paddle's line crosses the ball
    g.Timer1Timer();
}
void LeftOfThePlayfield(game::Game &g)
{
    PutBall(g, -4, 300, 0, 0); // paused right after a bounce off the left edge
    g.Timer1Timer();
}

void MovementTick(game::Game &g)
{
    g.Timer1Timer();
}
void CheckForAWin(game::Game &g)
{
    g.Timer2Timer();
}
void NegateAZeroStep(game::Game &g)
{
    g.BallDY = -g.BallDY;
}
void Draw(game::Game &g)
{
    g.Random.NextRandom(3);
}
void NarrowTheClient(game::Game &g)
{
    g.ClientWidth -= 1;
}
void MoveThePaddleAndBack(game::Game &g)
{
    g.MovePaddle(100);
    g.MovePaddle(536);
}
void LowerAFlagAndRaiseIt(game::Game &g)
{
    g.Controls.Set(Flag::Button1Enabled, false);
    g.Controls.Set(Flag::Button1Enabled, true);
}
void Nothing(game::Game &) { }

// A timer may sleep after a tick that changed nothing, so a change this misses is a tick that
// never runs: only a handler that left every bit where it was counts as unchanged.
struct SnapshotRow
{
    const char *name;
    void (*setup)(game::Game &);
    bool takeChanges;
    void (*handler)(game::Game &);
    bool unchanged;
};

class SnapshotAfter : public testing::TestWithParam<SnapshotRow>
{
};

TEST_P(SnapshotAfter, TellsWhetherAnythingChanged)
{
    const SnapshotRow &row = GetParam();
    game::Game g = CreatedGame();
    row.setup(g);
    if (row.takeChanges)
        g.Controls.TakeChanges();
    const game::Snapshot before(g);

    row.handler(g);

    EXPECT_EQ(before.Unchanged(g), row.unchanged);
}

INSTANTIATE_TEST_SUITE_P(Snapshot, SnapshotAfter,
        testing::Values(SnapshotRow {"TickAtRest", AtRest, true, MovementTick, true},
                SnapshotRow {"WinCheckBeforeAnyPoint", AtRest, true, CheckForAWin, true},
                SnapshotRow {"WonLevelAppliedAgain", WonLevelShown, true, CheckForAWin, true},
                SnapshotRow {"ControlSetAndSetBack", AtRest, true, MoveThePaddleAndBack, true},
                SnapshotRow {"ZeroStepNegated", AtRest, true, NegateAZeroStep, false},
                SnapshotRow {
                        "TickOverThePaddlesLine", OverThePaddlesLine, true, MovementTick, false},
                SnapshotRow {"RandomDraw", AtRest, true, Draw, false},
                SnapshotRow {
                        "TickLeftOfThePlayfield", LeftOfThePlayfield, true, MovementTick, false},
                SnapshotRow {"ClientNarrower", AtRest, true, NarrowTheClient, false},
                SnapshotRow {"FlagLoweredAndRaised", AtRest, true, LowerAFlagAndRaiseIt, false},
                SnapshotRow {"ChangesNotYetTaken", AtRest, false, Nothing, false}),
        RowName {});

} // namespace
