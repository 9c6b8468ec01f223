// The cost of the rules per event. The window runs a movement tick every 10 ms, so a tick has
// to stay far below that; the figure to watch is a tick with all eighteen bricks standing, since
// every tick tests the ball against each of them.
#include "Game.h"

#include <benchmark/benchmark.h>

namespace {

// A ball that keeps moving across the playfield between the bricks and the paddle, so it meets
// the side walls (and draws) but never knocks a brick out and never gets lost: every tick does
// the same work.
game::Game SidewaysBall()
{
    game::Game g;
    g.FormCreate();
    g.BallY = 300;
    g.BallDX = 6;
    return g;
}

void KeepMoving(game::Game &g)
{
    // A draw equal to the step stops the ball at the right wall for good; start it again.
    if (g.BallDX == 0)
        g.BallDX = 6;
}

void MovementTick(benchmark::State &state)
{
    game::Game g = SidewaysBall();
    for (auto _ : state) {
        g.Timer1Timer();
        KeepMoving(g);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(MovementTick);

// The same tick followed by the window taking the changes to repaint them.
void MovementTickWithChanges(benchmark::State &state)
{
    game::Game g = SidewaysBall();
    for (auto _ : state) {
        g.Timer1Timer();
        KeepMoving(g);
        benchmark::DoNotOptimize(g.Controls.TakeChanges());
    }
}
BENCHMARK(MovementTickWithChanges);

// Next level: 36 draws and eighteen bricks placed and stood up again.
void NextLevel(benchmark::State &state)
{
    game::Game g;
    g.FormCreate();
    g.Controls.Set(game::Text::Button1Caption, game::NextLevelCaption);
    for (auto _ : state) {
        g.Button1Click();
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(NextLevel);

} // namespace
