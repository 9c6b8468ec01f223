// brixotal-window-diff: seeded random scripts played in one process by the rules alone (as
// brixotal-sim plays them) and by the real window (as brixotal-window-sim plays them), compared
// line by line with every command's state line. The first script that gives other bytes is shrunk
// to the shortest script found that still does, and printed with the lines that differ. The same
// seed always writes the same scripts.
#include "ScriptDiff.h"
#include "WindowPlayer.h"

#include <chrono>
#include <iostream>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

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
class StopwatchPlayer final : public sim::Player
{
public:
    StopwatchPlayer(sim::Player &inner, Timing &timing)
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
    diff::Options options;
    if (const std::optional<int> exitCode = diff::ParseOptions(argc, argv, "brixotal-window-diff",
                "Plays seeded random scripts on the rules alone and on the real window, offscreen, "
                "and compares every state line; shrinks and prints the first script that differs.",
                options))
        return *exitCode;

    HarnessApplication application(argv);

    Timing timing;
    const diff::Diff windowDiff {
            .program = "brixotal-window-diff",
            .players = {"rules", "window"},
            .ticks = diff::Ticks::Counted,
            .compare =
                    [&timing](const diff::Script &script) {
                        sim::RulesPlayer rulesPlayer;
                        const diff::Outcome rules = diff::Play(rulesPlayer, script);

                        const Clock::time_point start = Clock::now();
                        WindowPlayer windowPlayer;
                        ++timing.windows.count;
                        timing.windows.time += Clock::now() - start;
                        StopwatchPlayer timed(windowPlayer, timing);
                        return diff::Compare(rules, diff::Play(timed, script));
                    },
    };
    return diff::Run(windowDiff, options, [&timing](const diff::Totals &) {
        std::cout << "Time a command in the window:";
        for (const auto &[word, sum] : timing.byWord)
            std::cout << ' ' << word << ' ' << Micro(sum) << " (" << sum.count << "),";
        std::cout << " a new window " << Micro(timing.windows) << '\n';
        return true;
    });
}
