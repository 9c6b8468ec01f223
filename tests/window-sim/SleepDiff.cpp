// brixotal-sleep-diff: seeded random scripts, their ticks played as time (each `tick` and `win` a
// number of 10 ms periods in which both timers tick while on), on two real windows in one process:
// one runs every tick its timers are due for, the other skips the ticks of timers that sleep, as
// the running program does. After every command the game values (bit for bit), the random source
// and the control state as each window shows it are compared. The first script that differs is
// shrunk and printed. Also fails when the sleeping window skipped few ticks, or when no script had
// a sleeping timer woken by a click, a radio button, a pointer movement or a resize: the comparison
// would then prove little.
#include "ScriptDiff.h"
#include "WindowPlayer.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdio>
#include <iostream>
#include <map>

namespace {

// The commands from outside whose wake-ups of sleeping timers a run must see.
constexpr std::array<std::string_view, 4> Wakers {"click", "radio", "mouse", "client"};

// A run skips at least this share of the ticks it plays, or its scripts rest too little.
constexpr double LeastSkippedShare = 0.25;

struct Counts
{
    std::uint64_t ticksDue = 0; // ticks of timers that were on
    std::uint64_t ticksRun = 0;
    std::map<std::string, std::uint64_t, std::less<>> woken; // by command word
};

// The eight game values' bits, where the state line shows a zero step negated as 0.
std::string ValueBits(const game::Game &g)
{
    char text[8 * 17 + 1] = {};
    std::snprintf(text, sizeof text, "%08x %08x %08x %08x %016llx %016llx %016llx %016llx",
            std::bit_cast<std::uint32_t>(g.BallX), std::bit_cast<std::uint32_t>(g.BallY),
            std::bit_cast<std::uint32_t>(g.BallDX), std::bit_cast<std::uint32_t>(g.BallDY),
            static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(g.SavedDX)),
            static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(g.SavedDY)),
            static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(g.Score)),
            static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(g.Lives)));
    return text;
}

// The real window with the script's ticks played as periods of its two timers. Every other
// command goes through the window as brixotal-window-sim plays it, and so wakes the timers as a
// player's would.
class PeriodPlayer final : public sim::Player
{
public:
    enum class Timers { TickEveryPeriod, Sleep };

    PeriodPlayer(Timers timers, Counts &counts)
        : sleep_(timers == Timers::Sleep)
        , counts_(counts)
    { }

    std::optional<std::string> Play(const sim::Command &command) override
    {
        if (const std::optional<diff::Periods> periods = diff::TimedPeriods(command)) {
            for (std::uint32_t n = 0; n < periods->count; ++n) {
                if (periods->winCheckFirst)
                    Due(&TForm1::Timer2, &TForm1::Timer2Timer);
                Due(&TForm1::Timer1, &TForm1::Timer1Timer);
                if (!periods->winCheckFirst)
                    Due(&TForm1::Timer2, &TForm1::Timer2Timer);
            }
            return std::nullopt;
        }
        // The timers sleep and wake together.
        const bool asleep = Form().Timer1->Asleep();
        std::optional<std::string> cannot = window_.Play(command);
        if (sleep_ && asleep && !Form().Timer1->Asleep())
            ++counts_.woken[std::string(sim::Verbs[command.index()].word)];
        return cannot;
    }

    std::string State() override
    {
        nlohmann::ordered_json state = nlohmann::ordered_json::parse(window_.State());
        state["ValueBits"] = ValueBits(Form().Rules);
        return state.dump();
    }

private:
    TForm1 &Form() { return window_.Form(); }

    // A period's tick of one timer, as the platform gives it: only while the timer is on, and,
    // where the timers sleep, only while it is awake.
    void Due(ui::Timer *TForm1::*timer, void (TForm1::*handler)())
    {
        TForm1 &f = Form();
        if (!(f.*timer)->Enabled())
            return;
        if (sleep_)
            ++counts_.ticksDue;
        if (sleep_ && (f.*timer)->Asleep())
            return;
        if (sleep_)
            ++counts_.ticksRun;
        (f.*handler)();
    }

    bool sleep_;
    Counts &counts_;
    WindowPlayer window_;
};

} // namespace

int main(int argc, char **argv)
{
    diff::Options options;
    if (const std::optional<int> exitCode = diff::ParseOptions(argc, argv, "brixotal-sleep-diff",
                "Plays seeded random scripts, their ticks as time, on a window that ticks every "
                "period and on one whose timers sleep at rest, offscreen, and compares every state "
                "line and the game values' bits; shrinks and prints the first script that differs.",
                options))
        return *exitCode;

    HarnessApplication application(argv);

    Counts counts;
    const diff::Diff sleepDiff {
            .program = "brixotal-sleep-diff",
            .players = {"window ticking every period", "window sleeping at rest"},
            .ticks = diff::Ticks::Timed,
            .compare =
                    [&counts](const diff::Script &script) {
                        Counts ignored;
                        PeriodPlayer everyTick(PeriodPlayer::Timers::TickEveryPeriod, ignored);
                        const diff::Outcome all = diff::Play(everyTick, script);
                        PeriodPlayer sleeping(PeriodPlayer::Timers::Sleep, counts);
                        return diff::Compare(all, diff::Play(sleeping, script));
                    },
    };
    return diff::Run(sleepDiff, options, [&counts](const diff::Totals &) {
        const double skipped = counts.ticksDue == 0
                ? 0
                : 1 - static_cast<double>(counts.ticksRun) / static_cast<double>(counts.ticksDue);
        std::cout << "The sleeping window ran " << counts.ticksRun << " of the " << counts.ticksDue
                  << " ticks due (skipped " << 100 * skipped << " %); sleeping timers woken by";
        for (const auto &[word, count] : counts.woken)
            std::cout << ' ' << word << ' ' << count << ',';
        std::cout << '\n';

        bool enough = true;
        if (skipped < LeastSkippedShare) {
            std::cout << "brixotal-sleep-diff: FAILED: fewer than " << 100 * LeastSkippedShare
                      << " % of the ticks skipped\n";
            enough = false;
        }
        for (const std::string_view word : Wakers) {
            if (counts.woken.find(word) == counts.woken.end()) {
                std::cout << "brixotal-sleep-diff: FAILED: no " << word
                          << " woke sleeping timers\n";
                enough = false;
            }
        }
        return enough;
    });
}
