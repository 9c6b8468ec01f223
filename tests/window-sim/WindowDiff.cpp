// brixotal-window-diff: seeded random scripts played in one process by the rules alone (as
// brixotal-sim plays them) and by the real window (as brixotal-window-sim plays them), compared
// line by line with every command's state line. The first script that gives other bytes is shrunk
// to the shortest script found that still does, and printed with the lines that differ. The same
// seed always writes the same scripts.
#include "CommandLine.h"
#include "WindowPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

namespace {

using Script = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// ---- Writing scripts ------------------------------------------------------------------------

enum class Step { Ticks, Click, Radio, Mouse, Win, State, Client, Launch };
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

// Writes one script as a player might play: the rules alone follow along, so that the paddle can
// be put under the falling ball and the ball can be launched whenever the game allows.
class ScriptWriter
{
public:
    ScriptWriter(std::uint64_t seed, std::uint64_t index)
    {
        std::seed_seq sequence {seed & 0xffffffffU, seed >> 32U, index & 0xffffffffU, index >> 32U};
        random_.seed(sequence);
    }

    Script Write(const Script &start, int steps)
    {
        for (const std::string &line : start)
            Emit(line);
        follow_ = Below(4) != 0;
        for (int i = 0; i < steps; ++i)
            Take(Pick());
        return std::move(lines_);
    }

private:
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    std::int64_t Between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }

    Step Pick()
    {
        std::uint64_t total = 0;
        for (const Weighted &w : Steps)
            total += w.weight;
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
        const sim::Line parsed = sim::ParseLine(line);
        if (const auto *command = std::get_if<sim::Command>(&parsed)) {
            sim::Apply(game_, *command);
            lines_.push_back(line);
        }
    }

    bool Shows(game::Flag flag) const { return game_.Controls.Get(flag); }

    // The window's controls lie within the design size; a player clicks them only where he sees
    // them.
    void RestoreSizeForClicks()
    {
        if (game_.ClientWidth < game::DesignClientWidth
                || game_.ClientHeight < game::DesignClientHeight)
            Emit("client " + std::to_string(game::DesignClientWidth) + " "
                    + std::to_string(game::DesignClientHeight));
    }

    std::int64_t MouseColumn()
    {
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

    void Take(Step step)
    {
        switch (step) {
        case Step::Ticks:
            // Left alone, the ball runs on: the ticks go as one counted command.
            if (!follow_) {
                Emit("tick " + std::to_string(Between(1, 40)));
                break;
            }
            for (auto n = Between(1, 40); n > 0; --n) {
                // The paddle goes under the falling ball now and then, not always quite under it.
                if (game_.BallDY > 0 && Below(3) == 0) {
                    const auto column = sim::PaddleUnderBall(game_) + Between(-60, 60);
                    Emit("mouse " + std::to_string(column));
                }
                Emit("tick");
            }
            break;
        case Step::Click:
            RestoreSizeForClicks();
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

    std::mt19937_64 random_;
    game::Game game_ = sim::NewGame();
    Script lines_;
    bool follow_ = false;
};

// ---- Playing and comparing ------------------------------------------------------------------

struct Outcome
{
    std::vector<std::string> lines; // what went to standard output, a line each
    std::string err;
    int code = 0;
    std::string failure; // what the window threw, if it did
};

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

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

// Time spent in the window, by command word.
struct Timing
{
    struct Sum
    {
        std::uint64_t count = 0;
        Clock::duration time {};
    };
    std::map<std::string, Sum> byWord;
    Sum windows; // making and showing a new window
};

// Times each command given to the window by its word.
class TimedPlayer final : public sim::Player
{
public:
    TimedPlayer(sim::Player &inner, Timing &timing)
        : inner_(inner)
        , timing_(timing)
    { }

    std::optional<std::string> Play(const sim::Command &command) override
    {
        const Clock::time_point start = Clock::now();
        std::optional<std::string> cannot = inner_.Play(command);
        Add(std::string(sim::Verbs[command.index()].word), start);
        return cannot;
    }
    std::string State() override
    {
        const Clock::time_point start = Clock::now();
        std::string line = inner_.State();
        Add("state line", start);
        return line;
    }

private:
    void Add(const std::string &what, Clock::time_point start)
    {
        Timing::Sum &sum = timing_.byWord[what];
        ++sum.count;
        sum.time += Clock::now() - start;
    }

    sim::Player &inner_;
    Timing &timing_;
};

// Situations the scripts should reach for the comparison to mean much, told by the rules' state
// lines; each is a piece of a state line.
struct Situation
{
    std::string_view name;
    std::string_view piece;
    bool absent; // the situation is that the piece is missing
};
constexpr std::array<Situation, 6> Situations {{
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
    bool stopped = false; // the window could not play a line by design
    std::size_t commands = 0; // commands compared
    std::string rules, window; // what each gave there
    std::array<bool, Situations.size()> reached {}; // in the commands compared
};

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

Comparison Compare(const Script &script, Timing &timing)
{
    sim::RulesPlayer rulesPlayer;
    const Outcome rules = Play(rulesPlayer, script);

    const Clock::time_point start = Clock::now();
    WindowPlayer windowPlayer;
    ++timing.windows.count;
    timing.windows.time += Clock::now() - start;
    TimedPlayer timed(windowPlayer, timing);
    const Outcome window = Play(timed, script);

    Comparison c;
    const std::size_t common = std::min(rules.lines.size(), window.lines.size());
    c.line = static_cast<std::size_t>(
            std::mismatch(rules.lines.begin(),
                    rules.lines.begin() + static_cast<std::ptrdiff_t>(common), window.lines.begin())
                    .first
            - rules.lines.begin());
    c.commands = c.line;
    // Only what both gave alike counts as reached: a situation after a stop was never compared.
    for (std::size_t line = 0; line < c.commands; ++line) {
        for (std::size_t i = 0; i < Situations.size(); ++i) {
            const bool found = rules.lines[line].find(Situations[i].piece) != std::string::npos;
            c.reached[i] = c.reached[i] || found != Situations[i].absent;
        }
    }
    if (window.code == 3 && c.line == window.lines.size()) {
        c.stopped = true; // the window said why; everything before agrees
    } else if (c.line < common || rules.lines.size() != window.lines.size()
            || rules.code != window.code || rules.err != window.err) {
        c.diverges = true;
        c.rules = Describe(rules, c.line);
        c.window = Describe(window, c.line);
    }
    return c;
}

// The top-level keys whose values differ, when both are state lines.
std::string DifferingKeys(const std::string &a, const std::string &b)
{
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

// The shortest script found that still diverges: the commands after the divergence go, then ever
// smaller runs of commands while the rest still diverges. A divergence that needs a long game
// before it takes many tries, so the search stops after a while with the shortest so far.
Script Shrink(Script script, Comparison &c, Timing &timing, int &trials)
{
    constexpr int MostTrials = 4000;
    const Clock::time_point until = Clock::now() + std::chrono::minutes(2);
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
            Comparison cc = Compare(candidate, timing);
            if (!candidate.empty() && cc.diverges) {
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
// stops every script early, or rules that keep the scripts from some situation, fail here rather
// than pass on a comparison of almost nothing. The bounds leave room below what the scripts of
// `make test` compare and the window stops (measured in docs/testing.md).
constexpr std::uint64_t LeastCommandsPerScript = 250;
constexpr int MostStoppedPercent = 5;

// Says on standard output each way the run fell short of those; true when it did not.
bool CheckedEnough(int scripts, std::uint64_t compared, int stopped,
        const std::array<int, Situations.size()> &reached)
{
    bool enough = true;
    const auto fail = [&](const std::string &why) {
        std::cout << "brixotal-window-diff: FAILED: " << why << '\n';
        enough = false;
    };
    for (std::size_t k = 0; k < Situations.size(); ++k) {
        if (reached[k] == 0)
            fail("no script reached " + std::string(Situations[k].name));
    }
    if (stopped * 100 > MostStoppedPercent * scripts)
        fail(std::to_string(stopped) + " scripts stopped by the window by design, more than "
                + std::to_string(MostStoppedPercent) + " %");
    if (compared < LeastCommandsPerScript * static_cast<std::uint64_t>(scripts))
        fail(std::to_string(compared) + " commands compared, fewer than "
                + std::to_string(LeastCommandsPerScript) + " a script");
    return enough;
}

std::string Micro(const Timing::Sum &sum)
{
    if (sum.count == 0)
        return "-";
    const auto us = std::chrono::duration_cast<std::chrono::nanoseconds>(sum.time).count()
            / static_cast<std::int64_t>(sum.count) / 1000;
    return std::to_string(us) + " us";
}

} // namespace

int main(int argc, char **argv)
{
    tools::CommandLine commandLine {"brixotal-window-diff",
            "Plays seeded random scripts on the rules alone and on the real window, offscreen, and "
            "compares every state line; shrinks and prints the first script that differs."};
    std::uint64_t seed = 1;
    int scripts = 300;
    int steps = 40;
    std::string scenarios;
    commandLine.Option("--seed", seed, "Chooses the scripts; the same seed gives the same scripts");
    commandLine.Option("--scripts", scripts, "How many scripts", tools::Must::BePositive);
    commandLine.Option("--steps", steps, "Player's steps a script (a step is one to forty lines)",
            tools::Must::BePositive);
    commandLine.Option("--scenarios", scenarios,
            "A folder of runner scripts; a quarter of the scripts start with one of them",
            tools::Must::NameAFolder);
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;

    HarnessApplication application(argv);

    std::vector<Script> starts;
    if (!scenarios.empty()) {
        std::vector<std::filesystem::path> paths;
        for (const auto &entry : std::filesystem::directory_iterator(scenarios)) {
            if (entry.path().extension() == ".txt")
                paths.push_back(entry.path());
        }
        std::sort(paths.begin(), paths.end());
        for (const auto &path : paths)
            starts.push_back(ReadScenario(path));
    }

    Timing timing;
    std::uint64_t compared = 0;
    int stopped = 0;
    std::array<int, Situations.size()> reached {};
    const Clock::time_point began = Clock::now();
    for (int i = 0; i < scripts; ++i) {
        ScriptWriter writer(seed, static_cast<std::uint64_t>(i));
        Script start;
        if (!starts.empty() && i % 4 == 3)
            start = starts[static_cast<std::size_t>(i / 4) % starts.size()];
        const Script script = writer.Write(start, steps);
        Comparison c = Compare(script, timing);
        compared += c.commands;
        stopped += c.stopped ? 1 : 0;
        for (std::size_t k = 0; k < Situations.size(); ++k)
            reached[k] += c.reached[k] ? 1 : 0;
        if (!c.diverges)
            continue;

        std::cout << "brixotal-window-diff: seed " << seed << ", script " << i + 1 << " of "
                  << scripts << " (" << script.size() << " commands): the window and the rules "
                  << "differ at line " << c.line + 1 << "; shrinking" << std::endl;
        int trials = 0;
        const Script shortest = Shrink(script, c, timing, trials);
        std::cout << "The shortest script found (" << shortest.size() << " commands, " << trials
                  << " tries):\n";
        for (const std::string &line : shortest)
            std::cout << "  " << line << '\n';
        const std::string at = c.line < shortest.size() ? shortest[c.line] : "(the end)";
        std::cout << "Line " << c.line + 1 << " \"" << at << "\" gives\n"
                  << "  rules:  " << c.rules << "\n  window: " << c.window << '\n';
        if (const std::string keys = DifferingKeys(c.rules, c.window); !keys.empty())
            std::cout << "They differ in: " << keys << '\n';
        return 1;
    }

    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::cout << "brixotal-window-diff: seed " << seed << ": " << scripts << " scripts, "
              << compared << " commands compared, " << stopped
              << " stopped by the window by design; none differs (" << seconds << " s)\n"
              << "Scripts that reached";
    for (std::size_t k = 0; k < Situations.size(); ++k)
        std::cout << (k == 0 ? ": " : ", ") << Situations[k].name << ' ' << reached[k];
    std::cout << "\nTime a command in the window:";
    for (const auto &[word, sum] : timing.byWord)
        std::cout << ' ' << word << ' ' << Micro(sum) << " (" << sum.count << "),";
    std::cout << " a new window " << Micro(timing.windows) << '\n';
    return CheckedEnough(scripts, compared, stopped, reached) ? 0 : 1;
}
