// brixotal-soak: a long game through the rules with every invariant checked after every command.
// An autopilot plays: it keeps the paddle under the falling ball, wins levels and goes on to the
// next, relaunches lost balls, starts a new game after game over, and now and then lets a ball go
// on purpose, pauses, or restarts during the first ball. At the end it prints what happened, the
// ticks per second and the peak resident memory at the start and the end of the run.
#include "CommandLine.h"
#include "Referee.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include <sys/resource.h>

namespace {

using game::Flag;
using game::Shape;
using game::Text;

// The player's own dice, apart from the game's random source so as not to disturb it.
class Dice
{
public:
    explicit Dice(std::uint64_t seed)
        : engine_(seed)
    { }
    // True once in n throws, on average.
    bool OneIn(std::uint64_t n) { return engine_() % n == 0; }

private:
    std::mt19937_64 engine_;
};

struct Habits
{
    std::uint64_t dropOneIn = 40000; // ticks: let the ball go on purpose
    std::uint64_t pauseOneIn = 20000; // ticks: pause, and continue a little later
    std::uint64_t restartOneIn = 20000; // ticks of a first ball: start again
    std::uint64_t restartPausedOneIn = 3; // pauses: start again before continuing
    std::uint64_t confirmOneIn = 3000; // ticks of a ball sent off with the difficulty panel shown
    // Ticks without a brick hit or a lost ball: the ball only goes up and down, so let it go.
    std::uint64_t stuckAfter = 4000;
    // Ticks after which a ball that was let go has still not come down: it is caught above the
    // top edge (see React), so start again.
    std::uint64_t caughtAfter = 12000;
    std::uint64_t pauseTicks = 25;
};

class Autopilot
{
public:
    Autopilot(check::Referee &referee, std::uint64_t seed)
        : referee_(referee)
        , dice_(seed)
    { }

    // One movement tick and one win check, with what the player does around them.
    void Step()
    {
        const game::Game &g = referee_.Game();
        const double score = g.Score, lives = g.Lives;
        FollowBall();
        referee_.Play(sim::Tick {});
        referee_.Play(sim::Win {});
        const bool progress = g.Score != score || g.Lives != lives;
        sinceProgress_ = progress ? 0 : sinceProgress_ + 1;
        React();
    }

    std::uint64_t Drops() const { return drops_; }
    std::uint64_t Pauses() const { return pauses_; }
    std::uint64_t Caught() const { return caught_; }

private:
    void Click(sim::Button button) { referee_.Play(sim::Click {button}); }

    bool Enabled(Flag f) const { return referee_.Game().Controls.Get(f); }

    void FollowBall()
    {
        const game::Game &g = referee_.Game();
        if (dropping_ || g.BallDY <= 0)
            return;
        // The paddle's middle under the ball's middle; it need only be near, so it moves in steps.
        const auto target = static_cast<std::int32_t>(sim::PaddleUnderBall(g));
        const std::int32_t paddle = g.Controls.Get(Shape::Shape1).Left;
        if (target < paddle - 30 || target > paddle + 30)
            referee_.Play(sim::Mouse {target});
    }

    void React()
    {
        const game::Game &g = referee_.Game();
        const bool inPlay = g.BallDX != 0 || g.BallDY != 0;
        if (pausedFor_ > 0) {
            if (--pausedFor_ == 0) {
                // Start while paused, then Continue: the ball goes on with the difficulty panel
                // shown, the one way to a level won before Confirm difficulty.
                if (Enabled(Flag::Button1Enabled)
                        && g.Controls.Get(Text::Button1Caption) == game::StartCaption
                        && dice_.OneIn(habits_.restartPausedOneIn))
                    Click(sim::Button::Button1);
                Click(sim::Button::Button3);
            }
            return;
        }
        if (Enabled(Flag::Button4Enabled)) { // a lost ball or a new level
            dropping_ = false;
            Click(sim::Button::Button4);
            return;
        }
        if (Enabled(Flag::Button1Enabled)) {
            const bool startCaption = g.Controls.Get(Text::Button1Caption) == game::StartCaption;
            if (!startCaption) {
                Click(sim::Button::Button1); // Next level
                return;
            }
            if (!inPlay || dice_.OneIn(habits_.restartOneIn)) { // game over, or a restart
                NewGame();
                return;
            }
        }
        if (!inPlay)
            return;
        if (sinceProgress_ > habits_.caughtAfter) {
            // A ball that meets the speed limit while above the top edge is turned back up by
            // the top edge in the same tick, and from then on turns on every tick without ever
            // coming back into the field. Only a restart frees it; without Start the player
            // closes the program and starts it again.
            ++caught_;
            if (Enabled(Flag::Button1Enabled))
                NewGame();
            else
                NewRun();
            return;
        }
        if (Enabled(Flag::GroupBox2Visible) && dice_.OneIn(habits_.confirmOneIn)) {
            referee_.Play(sim::Radio {dice_.OneIn(2)});
            Click(sim::Button::Button8);
        } else if (!dropping_
                && (sinceProgress_ > habits_.stuckAfter || dice_.OneIn(habits_.dropOneIn))) {
            dropping_ = true;
            ++drops_;
            referee_.Play(sim::Mouse {-1000});
        } else if (Enabled(Flag::Button2Enabled) && dice_.OneIn(habits_.pauseOneIn)) {
            ++pauses_;
            Click(sim::Button::Button2);
            pausedFor_ = habits_.pauseTicks;
        }
    }

    void NewRun()
    {
        referee_.NewRun();
        dropping_ = false;
        sinceProgress_ = 0;
    }

    void NewGame()
    {
        dropping_ = false;
        sinceProgress_ = 0;
        Click(sim::Button::Button1);
        referee_.Play(sim::Radio {dice_.OneIn(2)});
        Click(sim::Button::Button8);
    }

    check::Referee &referee_;
    Dice dice_;
    Habits habits_;
    bool dropping_ = false;
    std::uint64_t sinceProgress_ = 0;
    std::uint64_t pausedFor_ = 0;
    std::uint64_t drops_ = 0;
    std::uint64_t pauses_ = 0;
    std::uint64_t caught_ = 0;
};

// The peak resident set size of this process so far, in KiB, or 0 where it cannot be read.
std::uint64_t PeakRssKiB()
{
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return static_cast<std::uint64_t>(usage.ru_maxrss); // KiB on Linux
}

} // namespace

int main(int argc, char **argv)
{
    tools::CommandLine commandLine {"brixotal-soak",
            "Plays Brixotal through its rules with an autopilot for a given number of movement "
            "ticks, checking every invariant after every command."};
    std::uint64_t ticks = 100'000'000;
    std::uint64_t seed = 1;
    std::uint64_t growthLimit = 0;
    commandLine.Option("--ticks", ticks, "Movement ticks to play");
    commandLine.Option("--seed", seed, "Seed of the autopilot's choices");
    commandLine.Option("--max-rss-growth", growthLimit,
            "Fail when the peak resident memory grows by more KiB than this from the start to the "
            "end (0: report only)");
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;

    game::Game game = sim::NewGame();
    check::Referee referee(game);
    Autopilot pilot(referee, seed);

    const std::uint64_t rssStart = PeakRssKiB();
    const auto began = std::chrono::steady_clock::now();
    while (referee.Tally().ticks < ticks)
        pilot.Step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    const std::uint64_t rssEnd = PeakRssKiB();

    const check::Tally &t = referee.Tally();
    std::printf("movement ticks     %llu\n", static_cast<unsigned long long>(t.ticks));
    std::printf("seconds            %.2f\n", took.count());
    std::printf("ticks per second   %.0f\n", static_cast<double>(t.ticks) / took.count());
    std::printf("bricks knocked out %llu\n", static_cast<unsigned long long>(t.bricks));
    std::printf("levels won         %llu\n", static_cast<unsigned long long>(t.levelsWon));
    std::printf("balls lost         %llu (%llu let go on purpose)\n",
            static_cast<unsigned long long>(t.lostBalls),
            static_cast<unsigned long long>(pilot.Drops()));
    std::printf("levels skipped     %llu\n", static_cast<unsigned long long>(t.skippedLevels));
    std::printf("games over         %llu\n", static_cast<unsigned long long>(t.gamesOver));
    std::printf("starts             %llu\n", static_cast<unsigned long long>(t.starts));
    std::printf("balls caught above %llu\n", static_cast<unsigned long long>(pilot.Caught()));
    std::printf("program restarts   %llu\n", static_cast<unsigned long long>(t.runs - 1));
    std::printf("pauses             %llu\n", static_cast<unsigned long long>(pilot.Pauses()));
    std::printf("peak RSS (KiB)     %llu at start, %llu at end\n",
            static_cast<unsigned long long>(rssStart), static_cast<unsigned long long>(rssEnd));

    if (growthLimit != 0 && rssEnd > rssStart + growthLimit) {
        std::fprintf(stderr, "brixotal-soak: peak RSS grew by %llu KiB, more than %llu\n",
                static_cast<unsigned long long>(rssEnd - rssStart),
                static_cast<unsigned long long>(growthLimit));
        return 1;
    }
    return 0;
}
