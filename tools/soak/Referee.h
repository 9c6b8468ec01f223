// The referee of a game: gives each command to the rules and checks, from the state before and
// after it, the invariants that the rules guarantee. A broken invariant ends the process with a
// message that names the rule, the command and the state, so that a fuzzer keeps the input that
// broke it and a soak stops where it went wrong. The fuzz targets and the soak share it.
#pragma once

#include "Sim.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace check {

// What happened in a run so far.
struct Tally
{
    std::uint64_t ticks = 0; // movement ticks
    std::uint64_t bricks = 0; // bricks knocked out
    std::uint64_t lostBalls = 0;
    std::uint64_t gamesOver = 0;
    std::uint64_t levelsWon = 0; // win checks that found a level won and had not shown it yet
    std::uint64_t nextLevels = 0;
    std::uint64_t starts = 0;
    std::uint64_t skippedLevels = 0; // Next levels given with bricks still standing
    std::uint64_t runs = 1; // the program started anew (Referee::NewRun)
};

class Referee
{
public:
    // Takes the game as a run starts (sim::NewGame) and checks it.
    explicit Referee(game::Game &game);

    // A command as the player and the platform can give it, through the runner's command layer:
    // clicks only on buttons that can be pressed, the win check only while its timer runs. A
    // counted tick or win check is judged one at a time.
    void Play(const sim::Command &command);

    // A click, a win check or a radio choice given whatever the buttons, the panel and the timer
    // say: the handler is called directly. No player can do this, so from then on the referee
    // drops the checks that hold only for what the player can do. Other commands play as usual.
    void Force(const sim::Command &command);

    // The program closed and started again: a new game as a run starts, the tally kept.
    void NewRun();

    const game::Game &Game() const { return game_; }
    const check::Tally &Tally() const { return tally_; }

private:
    // The whole state that the rules keep, to compare before and after a command.
    struct Snapshot
    {
        float BallX = 0, BallY = 0, BallDX = 0, BallDY = 0;
        double SavedDX = 0, SavedDY = 0, Score = 0, Lives = 0;
        std::uint32_t RandomSeed = 0;
        std::int32_t ClientWidth = 0, ClientHeight = 0;
        std::array<bool, game::FlagCount> flags {};
        std::array<std::string, game::TextCount> texts;
        std::array<game::Bounds, game::ShapeCount> shapes {};

        void Take(const game::Game &game);
        bool Get(game::Flag f) const { return flags[static_cast<std::size_t>(f)]; }
        const std::string &Get(game::Text t) const { return texts[static_cast<std::size_t>(t)]; }
        const game::Bounds &Get(game::Shape s) const { return shapes[static_cast<std::size_t>(s)]; }
        game::Bounds &Get(game::Shape s) { return shapes[static_cast<std::size_t>(s)]; }
        int BricksDown() const;
        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };

    // The text a counter shows for a whole value.
    class CounterText
    {
    public:
        const std::string &Of(double value);

    private:
        double value_ = 0;
        std::string text_;
    };

    void ForceOnce(const sim::Command &command);
    void JudgeStart();
    void Judge(const sim::Command &command, bool forced);
    void JudgeTick();
    void JudgeWin(bool ran);
    void JudgeClick(sim::Button button, bool ran);
    void JudgeRadio(bool first, bool ran);
    void JudgeMouse(std::int32_t x);
    void JudgeClient(const sim::Client &client);
    void JudgeAlways();
    void ExpectUnchanged(std::string_view rule) const;
    // Unchanged once restore has set back, in a copy of the state after, what may change.
    template <typename Restore> void ExpectUnchangedBut(Restore restore, std::string_view rule);
    void ExpectBallAtStart(std::string_view rule) const;
    void Expect(bool holds, std::string_view rule) const;
    [[noreturn]] void Broken(std::string_view rule) const;

    game::Game &game_;
    check::Tally tally_;
    Snapshot before_, after_, scratch_;
    CounterText scoreText_, livesText_;
    const sim::Command *command_ = nullptr; // the command being judged, for the message
    bool commandForced_ = false;

    // What the run so far means for the checks; a new run starts it afresh.
    struct History
    {
        // Bricks knocked out in the layouts before the present one, since the last Start.
        double banked = 0;
        // Next levels since the last Start.
        double levels = 0;
        // A Next level in this game was given with bricks still standing (see JudgeClick).
        bool skipped = false;
        // Button1 was last switched on by Confirm difficulty (see JudgeClick).
        bool button1ByConfirm = false;
        // A Next level has scattered the bricks in this run.
        bool scattered = false;
        // A command in this run went beyond what the player can do.
        bool forcedRun = false;
    };
    History history_;
};

} // namespace check
