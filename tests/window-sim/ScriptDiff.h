// Seeded random runner scripts, played in one process on two players and compared command by
// command, with every command's state line: the first script whose lines differ is shrunk to the
// shortest script found that still differs, and printed with the lines that differ. The same seed
// always writes the same scripts. brixotal-window-diff compares the rules with the window,
// brixotal-sleep-diff a window whose timers tick on every period with one whose timers sleep.
#pragma once

#include "Sim.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace diff {

using Script = std::vector<std::string>;

// How a script's ticks are played.
enum class Ticks {
    // `tick N` runs the movement tick N times, `win N` the win check N times while it is on.
    Counted,
    // `tick N` and `win N` are N periods of the timers' 10 ms: in each, the movement tick and then
    // the win check (for `win`, the win check first), each while its timer is on.
    Timed,
};

// The periods of a timed `tick` or `win`; nothing for any other command.
struct Periods
{
    std::uint32_t count;
    bool winCheckFirst;
};
std::optional<Periods> TimedPeriods(const sim::Command &command);

// Writes one script as a player might play: the rules alone follow along, playing the ticks as
// `ticks` says, so that the paddle can be put under the falling ball and the ball can be launched
// whenever the game allows. `start` comes first, as it is.
Script WriteScript(
        std::uint64_t seed, std::uint64_t index, Ticks ticks, const Script &start, int steps);

// What a player gave for a script, with the state after every command.
struct Outcome
{
    std::vector<std::string> lines; // what went to standard output, a line each
    std::string err;
    int code = 0;
    std::string failure; // what the player threw, if it did
};
Outcome Play(sim::Player &player, const Script &script);

// Situations the scripts should reach for the comparison to mean much, told by the first player's
// state lines; each is a piece of a state line.
struct Situation
{
    std::string_view name;
    std::string_view piece;
    bool absent; // the situation is that the piece is missing
};
inline constexpr std::array<Situation, 6> Situations {{
        {"a ball lost", "\"Lives\":3,", true},
        {"paused", "\"Button3\":{\"Enabled\":true}", false},
        {"game over", "\"text\":{\"Caption\":\"Ви програли.", false},
        {"a level won", "{\"Caption\":\"Ви виграли\",\"Visible\":true}", false},
        {"a new level laid out", "\"Shape3\":[64,144,", true},
        {"the paddle left of the client area", "\"Shape1\":[-", false},
}};

struct Comparison
{
    bool diverges = false;
    std::size_t line = 0; // 0-based: the first command whose outcome differs, or that stopped
    bool stopped = false; // the second player could not play a line by design
    std::size_t commands = 0; // commands compared
    std::string first, second; // what each gave there
    std::array<bool, Situations.size()> reached {}; // in the commands compared
};
Comparison Compare(const Outcome &first, const Outcome &second);

// What one program compares: how it names itself and its two players, how the scripts' ticks are
// played, and the comparison of one script.
struct Diff
{
    std::string_view program;
    std::array<std::string_view, 2> players;
    Ticks ticks;
    std::function<Comparison(const Script &)> compare;
};

struct Options
{
    std::uint64_t seed = 1;
    int scripts = 300;
    int steps = 40;
    std::string scenarios; // a folder of runner scripts, or empty
};
// Parses the command line of a program that runs a Diff; nothing when it is to go on, otherwise
// its exit code.
std::optional<int> ParseOptions(
        int argc, char **argv, std::string_view program, std::string_view what, Options &options);

// What a run compared, for the program's own summary and checks.
struct Totals
{
    int scripts = 0;
    std::uint64_t commands = 0;
    int stopped = 0;
    std::array<int, Situations.size()> reached {};
    double seconds = 0;
};

// Plays the scripts and stops at the first that differs, which it shrinks and prints. Returns the
// exit code: 1 after a difference, or when the run checked too little to mean much (which it says
// on standard output), 0 otherwise. `summary` then prints the program's own lines and says
// whether its own checks passed.
int Run(const Diff &diff, const Options &options,
        const std::function<bool(const Totals &)> &summary);

} // namespace diff
