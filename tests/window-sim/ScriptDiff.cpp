/*
 * Writes random command scripts from a seed, has the caller's compare function play each on two
 * players, and reports the first script on which their output differs. A writer plays its own game
 * along with the lines it adds, so that later lines can suit the state reached by then. Agreeing
 * lines are counted together with the situations seen in them, and these counts decide at the end
 * whether the run compared enough. A difference ends the run at once: the script is cut down by
 * replaying ever smaller versions, then printed. Script line and output line are matched by index
 * throughout, so a script must hold commands only.
 */
#include "ScriptDiff.h"

#include "CommandLine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace {

using diff::Comparison;
using diff::Diff;
using diff::Outcome;
using diff::Periods;
using diff::Script;
using diff::Situations;
using diff::Ticks;
using diff::Totals;
using Clock = std::chrono::steady_clock;

// ---- Writing scripts ------------------------------------------------------------------------

enum class Step { Ticks, Click, Radio, Mouse, Win, State, Client, Launch };
// A step and its share of the draw. The weights below add up to 100, so each reads as a
// percentage, but Pick sums them itself and any other total would work too.
struct Weighted
{
    Step step;
    std::uint64_t weight;
};
constexpr std::array<Weighted, 8> Steps {{
        {Step::Ticks, 40},
        {Step::Click, 12},
        {Step::Radio, 5},
        {Step::Mouse, 13},
        {Step::Win, 10},
        {Step::State, 3},
        {Step::Client, 5},
        {Step::Launch, 12},
}};

// Writes one script and is then used up, because Write moves the lines out. Whatever goes into the
// script must pass through Emit: a line added to lines_ directly would leave game_ behind, and the
// later choices would rest on a state that the players do not have.
class ScriptWriter
{
public:
    ScriptWriter(std::uint64_t seed, std::uint64_t index, Ticks ticks)
        : ticks_(ticks)
    {
        // seed_seq works with 32-bit words, so both numbers go in as halves and no high bits are
        // lost. Seed and index together fix the random sequence, so a script does not depend on
        // the scripts written before it.
        std::seed_seq sequence {seed & 0xffffffffU, seed >> 32U, index & 0xffffffffU, index >> 32U};
        random_.seed(sequence);
    }

    // The start lines are played as they are added, so the random steps go on from the state that
    // the scenario leaves. The count is of steps, not lines: a single Ticks step can add 40 ticks
    // with a mouse line before some of them.
    Script Write(const Script &start, int steps)
    {
        for (const std::string &line : start)
            Emit(line);
        // Drawn once a script: in three of four the paddle chases the ball, in the fourth the ball
        // is left alone.
        follow_ = Below(4) != 0;
        for (int i = 0; i < steps; ++i)
            Take(Pick());
        return std::move(lines_);
    }

private:
    // Gives 0 to n - 1; n must not be 0. The engine's sequence is laid down by the C++ standard,
    // while the results of the library's distributions are left to each implementation.
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    // Both ends are included, and low must not exceed high. Between(-2000, -1) has 2000 values:
    // Below gives 0 to 1999, and adding low gives -2000 to -1.
    std::int64_t Between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }

    Step Pick()
    {
        std::uint64_t total = 0;
        for (const Weighted &w : Steps)
            total += w.weight;
        // Walks the table, taking off each weight passed. A draw of 45 is not below 40, leaves 5,
        // and 5 is below 12, so it picks Click.
        std::uint64_t at = Below(total);
        for (const Weighted &w : Steps) {
            if (at < w.weight)
                return w.step;
            at -= w.weight;
        }
        return Step::Ticks;
    }

    void Emit(const std::string &line)
    {
        // A line that is not a command is dropped from the game and the script alike, which keeps
        // the two in step and the script's indexes usable as output line numbers.
        const sim::Line parsed = sim::ParseLine(line);
        if (const auto *command = std::get_if<sim::Command>(&parsed)) {
            Follow(*command);
            lines_.push_back(line);
        }
    }

    // The rules play the command as the script's players will.
    void Follow(const sim::Command &command)
    {
        // With timed ticks, a tick or win command stands for whole periods in which both timers
        // fire, and only their order differs. "tick 2" plays tick, win, tick, win; a single "win"
        // plays win, then tick. Other commands, and all commands when ticks are not timed, are
        // applied as they are.
        const std::optional<Periods> periods =
                ticks_ == Ticks::Timed ? diff::TimedPeriods(command) : std::nullopt;
        if (!periods) {
            sim::Apply(game_, command);
            return;
        }
        for (std::uint32_t n = 0; n < periods->count; ++n) {
            if (periods->winCheckFirst)
                sim::Apply(game_, sim::Win {});
            sim::Apply(game_, sim::Tick {});
            if (!periods->winCheckFirst)
                sim::Apply(game_, sim::Win {});
        }
    }

    bool Shows(game::Flag flag) const { return game_.Controls.Get(flag); }

    // The window's controls lie within the design size; a player clicks them only where he sees
    // them.
    void RestoreSizeForClicks()
    {
        // One side too small is enough to set both back to the design size; a window at least that
        // large on both sides keeps its size. The change is a line of the script, so the players
        // get it too.
        if (game_.ClientWidth < game::DesignClientWidth
                || game_.ClientHeight < game::DesignClientHeight)
            Emit("client " + std::to_string(game::DesignClientWidth) + " "
                    + std::to_string(game::DesignClientHeight));
    }

    std::int64_t MouseColumn()
    {
        // One draw in six each goes left of the client area, right of it, around the paddle's
        // limit and far outside; the remaining two go inside. The client sizes written by Take are
        // at least 1, so they leave the inside range at least one column.
        const std::int64_t width = game_.ClientWidth;
        switch (Below(6)) {
        case 0: return Between(-2000, -1);
        case 1: return Between(width, width + 2000);
        case 2: // the paddle's right limit
            return width - game_.Controls.Get(game::Shape::Shape1).Width + Between(-3, 3);
        case 3: return Below(2) != 0 ? Between(-32700, -30000) : Between(30000, 32600);
        default: return Between(0, width - 1);
        }
    }

    // Adds the lines of one step. Each Emit changes game_ at once, so conditions tested later in
    // the same step already see its effect.
    void Take(Step step)
    {
        switch (step) {
        case Step::Ticks:
            // Left alone, the ball runs on: the ticks go as one counted command.
            if (!follow_) {
                Emit("tick " + std::to_string(Between(1, 40)));
                break;
            }
            // Written as single ticks, because BallDY is looked at afresh before each one and a
            // mouse line may have to go in between. The mouse line comes before its tick, so the
            // paddle has moved by the time the ball does.
            for (auto n = Between(1, 40); n > 0; --n) {
                // The paddle goes under the falling ball now and then, not always quite under
                // it.
                if (game_.BallDY > 0 && Below(3) == 0) {
                    const auto column = sim::PaddleUnderBall(game_) + Between(-60, 60);
                    Emit("mouse " + std::to_string(column));
                }
                Emit("tick");
            }
            break;
        case Step::Click:
            RestoreSizeForClicks();
            // Drawn from all the buttons without asking whether the game shows or enables the one
            // chosen, so presses out of turn are compared as well.
            Emit("click " + std::string(sim::Buttons[Below(sim::Buttons.size())].name));
            break;
        case Step::Radio:
            RestoreSizeForClicks();
            Emit(Below(2) != 0 ? "radio 1" : "radio 2");
            break;
        case Step::Mouse: Emit("mouse " + std::to_string(MouseColumn())); break;
        case Step::Win: Emit("win"); break;
        case Step::State: Emit("state"); break;
        case Step::Client: {
            static constexpr std::array<std::pair<int, int>, 3> Sizes {
                    {{1233, 679}, {1920, 1017}, {1366, 705}}};
            // A quarter of the sizes are tiny, a quarter are spread over a wide range, and half
            // are one of the three fixed sizes.
            switch (Below(4)) {
            case 0:
                Emit("client " + std::to_string(Between(1, 60)) + " "
                        + std::to_string(Between(1, 60)));
                break;
            case 1:
                Emit("client " + std::to_string(Between(600, 2500)) + " "
                        + std::to_string(Between(400, 1400)));
                break;
            default: {
                const auto [w, h] = Sizes[Below(Sizes.size())];
                Emit("client " + std::to_string(w) + " " + std::to_string(h));
            }
            }
            break;
        }
        case Step::Launch:
            // What a player presses to get the ball going, as far as the game allows.
            RestoreSizeForClicks();
            // Each launch step goes one stage further. With Button4 disabled and the difficulty
            // panel hidden it clicks Button1, which shows the panel; a later launch step then
            // finds the panel and clicks Button8.
            if (Shows(game::Flag::Button4Enabled)) {
                Emit("click Button4");
            } else if (Shows(game::Flag::GroupBox2Visible)) {
                if (Below(2) == 0)
                    Emit("radio 2");
                Emit("click Button8");
            } else {
                Emit("click Button1");
            }
            break;
        }
    }

    Ticks ticks_;
    std::mt19937_64 random_;
    // The state after all lines emitted so far, starting from a new game.
    game::Game game_ = sim::NewGame();
    Script lines_;
    bool follow_ = false;
};

// ---- Playing and comparing ------------------------------------------------------------------

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Says what a player gave at this line. Past the end of its output, an exception explains the
// most, then the error text, then the exit code alone. The last character of the error text, its
// line end, is cut off; the test for empty text keeps size() - 1 from wrapping round.
std::string Describe(const Outcome &o, std::size_t line)
{
    if (line < o.lines.size())
        return o.lines[line];
    if (!o.failure.empty())
        return "failed: " + o.failure;
    if (!o.err.empty())
        return "exit code " + std::to_string(o.code) + ": " + o.err.substr(0, o.err.size() - 1);
    return "no more output, exit code " + std::to_string(o.code);
}

// The top-level keys whose values differ, when both are state lines.
std::string DifferingKeys(const std::string &a, const std::string &b)
{
    // With exceptions off, text that is not JSON gives a discarded value, which is no object. A
    // description such as "failed: ..." therefore yields no keys instead of an error.
    const nlohmann::json x = nlohmann::json::parse(a, nullptr, false);
    const nlohmann::json y = nlohmann::json::parse(b, nullptr, false);
    if (!x.is_object() || !y.is_object())
        return {};
    std::string keys;
    for (const auto &[key, value] : x.items()) {
        if (!y.contains(key) || y[key] != value)
            keys += (keys.empty() ? "" : ", ") + key;
    }
    return keys;
}

// The shortest script found that still diverges: the commands after the divergence go, then
// ever smaller runs of commands while the rest still diverges. A divergence that needs a long
// game before it takes many tries, so the search stops after a while with the shortest so far.
Script Shrink(Script script, Comparison &c, const Diff &diff, int &trials)
{
    // Runs are removed at half the script's length first, then at half of that, down to single
    // commands: 10 commands give runs of 5, 2 and 1. The single-command pass repeats until it
    // removes nothing, since one removal can make another possible. Both limits are checked before
    // each trial.
    constexpr int MostTrials = 4000;
    const Clock::time_point until = Clock::now() + std::chrono::minutes(2);
    // The diverging command itself stays, hence the + 1. When the players differ only after the
    // last command, line equals the size and the whole script is kept.
    script.resize(std::min(c.line + 1, script.size()));
    std::size_t chunk = std::max<std::size_t>(1, script.size() / 2);
    for (;;) {
        bool removed = false;
        const auto searching = [&] { return trials < MostTrials && Clock::now() < until; };
        for (std::size_t at = 0; at < script.size() && searching();) {
            Script candidate = script;
            const auto first = candidate.begin() + static_cast<std::ptrdiff_t>(at);
            candidate.erase(first,
                    first + static_cast<std::ptrdiff_t>(std::min(chunk, script.size() - at)));
            ++trials;
            Comparison cc = diff.compare(candidate);
            if (!candidate.empty() && cc.diverges) {
                // The candidate may diverge earlier than the script did, so its tail is cut again.
                // c has to change together with script, because the caller prints c's line and
                // texts beside the script returned. The position at stays, as the commands after
                // the removed run have moved up to it.
                candidate.resize(std::min(cc.line + 1, candidate.size()));
                script = std::move(candidate);
                c = cc;
                removed = true;
            } else {
                at += chunk;
            }
        }
        if (!searching() || (chunk == 1 && !removed))
            return script;
        if (!removed || chunk > 1)
            chunk = std::max<std::size_t>(1, chunk / 2);
    }
}

// Keeps only the lines that parse as commands, in their order.
Script ReadScenario(const std::filesystem::path &path)
{
    Script lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (std::holds_alternative<sim::Command>(sim::ParseLine(line)))
            lines.push_back(line);
    }
    return lines;
}

// What "none differs" needs to mean much, for any seed and length of script: a harness that
// stops every script early, or rules that keep the scripts from some situation, fail here
// rather than pass on a comparison of almost nothing. docs/testing.md says what the scripts of
// the tests compare.
constexpr std::uint64_t LeastCommandsPerScript = 250;
constexpr int MostStoppedPercent = 5;

// Says on standard output each way the run fell short of those; true when it did not.
bool CheckedEnough(const Diff &diff, const Totals &t)
{
    // Goes through all the checks even after one has failed, so that a single run shows every
    // shortfall.
    bool enough = true;
    const auto fail = [&](const std::string &why) {
        std::cout << diff.program << ": FAILED: " << why << '\n';
        enough = false;
    };
    const int scripts = t.scripts;
    const std::uint64_t compared = t.commands;
    const int stopped = t.stopped;
    const auto &reached = t.reached;
    for (std::size_t k = 0; k < Situations.size(); ++k) {
        if (reached[k] == 0)
            fail("no script reached " + std::string(Situations[k].name));
    }
    // Multiplied out to stay in whole numbers: of 100 scripts, 5 stopped still pass and 6 fail.
    if (stopped * 100 > MostStoppedPercent * scripts)
        fail(std::to_string(stopped) + " scripts stopped by the " + std::string(diff.players[1])
                + " by design, more than " + std::to_string(MostStoppedPercent) + " %");
    // The minimum is an average: 100 scripts need 25000 compared commands together, and a long
    // script makes up for a short one.
    if (compared < LeastCommandsPerScript * static_cast<std::uint64_t>(scripts))
        fail(std::to_string(compared) + " commands compared, fewer than "
                + std::to_string(LeastCommandsPerScript) + " a script");
    return enough;
}

} // namespace

namespace diff {

// Gives the number of timer periods a command lasts and whether the win check comes first in each;
// empty for a command that takes no periods.
std::optional<Periods> TimedPeriods(const sim::Command &command)
{
    if (const auto *tick = std::get_if<sim::Tick>(&command))
        return Periods {tick->count, false};
    if (const auto *win = std::get_if<sim::Win>(&command))
        return Periods {win->count, true};
    return std::nullopt;
}

Script WriteScript(
        std::uint64_t seed, std::uint64_t index, Ticks ticks, const Script &start, int steps)
{
    return ScriptWriter(seed, index, ticks).Write(start, steps);
}

// The order of the arguments matters: only the second player may stop by design, with exit code 3.
Comparison Compare(const Outcome &first, const Outcome &second)
{
    Comparison c;
    const std::size_t common = std::min(first.lines.size(), second.lines.size());
    // The index of the first line that differs, or the length of the shorter output if it agrees
    // throughout. Outputs a, b, c and a, b, d give 2; a, b and a, b, c give 2 as well.
    c.line = static_cast<std::size_t>(
            std::mismatch(first.lines.begin(),
                    first.lines.begin() + static_cast<std::ptrdiff_t>(common), second.lines.begin())
                    .first
            - first.lines.begin());
    c.commands = c.line;
    // Only what both gave alike counts as reached: a situation after a stop was never compared.
    for (std::size_t line = 0; line < c.commands; ++line) {
        for (std::size_t i = 0; i < Situations.size(); ++i) {
            const bool found = first.lines[line].find(Situations[i].piece) != std::string::npos;
            // A situation marked absent is reached by a line without its piece, any other by a
            // line that contains it. One such line is enough for the whole script.
            c.reached[i] = c.reached[i] || found != Situations[i].absent;
        }
    }
    // A stop counts only if everything the second player gave agrees; the first may have gone on.
    // With an earlier difference, code 3 excuses nothing and the script diverges.
    if (second.code == 3 && c.line == second.lines.size()) {
        c.stopped = true; // the second player said why; everything before agrees
    } else if (c.line < common || first.lines.size() != second.lines.size()
            || first.code != second.code || first.err != second.err) {
        c.diverges = true;
        c.first = Describe(first, c.line);
        c.second = Describe(second, c.line);
    }
    return c;
}

// Plays the whole script in memory. An exception becomes code -1 with its message, and the output
// written before it is still collected, so it can be compared up to that point.
Outcome Play(sim::Player &player, const Script &script)
{
    std::string text;
    for (const std::string &line : script)
        text += line + '\n';
    std::istringstream in(text);
    std::ostringstream out, err;
    Outcome o;
    try {
        o.code = sim::Run(in, out, err, {.trace = true}, player);
    } catch (const std::exception &e) {
        o.code = -1;
        o.failure = e.what();
    }
    o.lines = Lines(out.str());
    o.err = err.str();
    return o;
}

std::optional<int> ParseOptions(
        int argc, char **argv, std::string_view program, std::string_view what, Options &options)
{
    tools::CommandLine commandLine {std::string(program), std::string(what)};
    commandLine.Option(
            "--seed", options.seed, "Chooses the scripts; the same seed gives the same scripts");
    commandLine.Option("--scripts", options.scripts, "How many scripts", tools::Must::BePositive);
    commandLine.Option("--steps", options.steps,
            "Player's steps a script (a step is one to forty lines)", tools::Must::BePositive);
    commandLine.Option("--scenarios", options.scenarios,
            "A folder of runner scripts; a quarter of the scripts start with one of them",
            tools::Must::NameAFolder);
    return commandLine.Parse(argc, argv);
}

int Run(const Diff &diff, const Options &options,
        const std::function<bool(const Totals &)> &summary)
{
    std::vector<Script> starts;
    if (!options.scenarios.empty()) {
        std::vector<std::filesystem::path> paths;
        for (const auto &entry : std::filesystem::directory_iterator(options.scenarios)) {
            if (entry.path().extension() == ".txt")
                paths.push_back(entry.path());
        }
        // A directory is listed in no particular order; sorted, the same folder gives each script
        // the same scenario in every run.
        std::sort(paths.begin(), paths.end());
        for (const auto &path : paths)
            starts.push_back(ReadScenario(path));
    }

    Totals totals;
    const Clock::time_point began = Clock::now();
    for (int i = 0; i < options.scripts; ++i) {
        Script start;
        // Scripts 3, 7, 11 and so on start with a scenario, taken in turn: with two scenarios,
        // script 3 gets the first, 7 the second and 11 the first again.
        if (!starts.empty() && i % 4 == 3)
            start = starts[static_cast<std::size_t>(i / 4) % starts.size()];
        const Script script = WriteScript(
                options.seed, static_cast<std::uint64_t>(i), diff.ticks, start, options.steps);
        Comparison c = diff.compare(script);
        ++totals.scripts;
        totals.commands += c.commands;
        totals.stopped += c.stopped ? 1 : 0;
        for (std::size_t k = 0; k < Situations.size(); ++k)
            totals.reached[k] += c.reached[k] ? 1 : 0;
        if (!c.diverges)
            continue;

        // Flushed by endl, because the shrinking that follows can take minutes.
        std::cout << diff.program << ": seed " << options.seed << ", script " << i + 1 << " of "
                  << options.scripts << " (" << script.size() << " commands): the "
                  << diff.players[0] << " and the " << diff.players[1] << " differ at line "
                  << c.line + 1 << "; shrinking" << std::endl;
        int trials = 0;
        const Script shortest = Shrink(script, c, diff, trials);
        std::cout << "The shortest script found (" << shortest.size() << " commands, " << trials
                  << " tries):\n";
        for (const std::string &line : shortest)
            std::cout << "  " << line << '\n';
        // The players can also differ after the last command, for instance in the exit code alone;
        // then there is no command to quote.
        const std::string at = c.line < shortest.size() ? shortest[c.line] : "(the end)";
        // The names lined up, so that the two lines can be read one above the other.
        const std::size_t width = std::max(diff.players[0].size(), diff.players[1].size()) + 2;
        const auto label = [width](std::string_view name) {
            std::string text = std::string(name) + ":";
            text.resize(width, ' ');
            return text;
        };
        std::cout << "Line " << c.line + 1 << " \"" << at << "\" gives\n"
                  << "  " << label(diff.players[0]) << c.first << "\n  " << label(diff.players[1])
                  << c.second << '\n';
        if (const std::string keys = DifferingKeys(c.first, c.second); !keys.empty())
            std::cout << "They differ in: " << keys << '\n';
        return 1;
    }

    totals.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::cout << diff.program << ": seed " << options.seed << ": " << totals.scripts << " scripts, "
              << totals.commands << " commands compared, " << totals.stopped << " stopped by the "
              << diff.players[1] << " by design; none differs (" << totals.seconds << " s)\n"
              << "Scripts that reached";
    for (std::size_t k = 0; k < Situations.size(); ++k)
        std::cout << (k == 0 ? ": " : ", ") << Situations[k].name << ' ' << totals.reached[k];
    std::cout << '\n';
    // Both are called before their results are joined, so the shortfalls are printed even when the
    // summary has already failed the run.
    const bool own = summary(totals);
    const bool enough = CheckedEnough(diff, totals);
    return own && enough ? 0 : 1;
}

} // namespace diff
