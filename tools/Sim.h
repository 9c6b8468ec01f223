// The command layer of brixotal-sim: one input line becomes a command (or a blank line, or an
// error), a command is applied to the game as the player could give it, and the game's state is
// written as one JSON line. The same lines always give the same bytes, so a game can be reproduced
// exactly; nothing here needs a process, so a fuzz target can drive it directly. The commands
// and the state line speak the design's names (Button8, RadioButton1, ...): docs/names.md.
#pragma once

#include "Game.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sim {

// The game buttons a script can click.
enum class Button : std::uint8_t { Button1, Button2, Button3, Button4, Button8 };

struct ButtonInfo
{
    std::string_view name;
    game::Flag enabled;
    bool inDifficultyPanel; // reachable only while GroupBox2 is shown
    void (game::Game::*click)();
};

// Indexed by Button.
inline constexpr std::array<ButtonInfo, 5> Buttons {{
        {"Button1", game::Flag::Button1Enabled, false, &game::Game::Button1Click},
        {"Button2", game::Flag::Button2Enabled, false, &game::Game::Button2Click},
        {"Button3", game::Flag::Button3Enabled, false, &game::Game::Button3Click},
        {"Button4", game::Flag::Button4Enabled, false, &game::Game::Button4Click},
        {"Button8", game::Flag::Button8Enabled, true, &game::Game::Button8Click},
}};

// "Button1, Button2, Button3, Button4 or Button8".
std::string ButtonNames();

struct Tick // count movement ticks
{
    std::uint32_t count = 1;
    bool operator==(const Tick &) const = default;
};
struct Win // count ticks of the win-check timer, each only while the timer runs
{
    std::uint32_t count = 1;
    bool operator==(const Win &) const = default;
};
struct Click
{
    Button button;
    bool operator==(const Click &) const = default;
};
struct Radio // the player checks RadioButton1 or RadioButton2
{
    bool first;
    bool operator==(const Radio &) const = default;
};
struct Mouse // a pointer movement that reaches the window, at client column x
{
    std::int32_t x;
    bool operator==(const Mouse &) const = default;
};
struct Client // the client area changes size (the window is maximised or restored)
{
    std::int32_t width;
    std::int32_t height;
    bool operator==(const Client &) const = default;
};
struct State // print the state
{
    bool operator==(const State &) const = default;
};
using Command = std::variant<Tick, Win, Click, Radio, Mouse, Client, State>;

// How a command is written: its word, its operands, and what it does. The parser takes the number
// of operands from here.
struct Verb
{
    std::string_view word;
    std::array<std::string_view, 2> operands; // their names for the usage; unused ones empty
    std::size_t required; // the first this many operands must be given, the rest may be left out
    std::string_view help;

    constexpr std::size_t MostOperands() const
    {
        std::size_t n = 0;
        while (n < operands.size() && !operands[n].empty())
            ++n;
        return n;
    }
};

// Indexed like Command's alternatives.
inline constexpr std::array<Verb, std::variant_size_v<Command>> Verbs {{
        {"tick", {"N"}, 0, "N movement ticks (1 without N)"},
        {"win", {"N"}, 0, "N ticks of the win check, each while its timer runs"},
        {"click", {"BUTTON"}, 1, "click BUTTON, if it can be pressed"},
        {"radio", {"1|2"}, 1, "check RadioButton1 (Easy) or RadioButton2 (Hard)"},
        {"mouse", {"X"}, 1, "the pointer moves to client column X"},
        {"client", {"WIDTH", "HEIGHT"}, 2, "the client area changes size"},
        {"state", {}, 0, "print the state"},
}};

// The verb as its usage shows it, an operand that may be left out in brackets: "tick [N]",
// "client WIDTH HEIGHT".
std::string Usage(const Verb &verb);

// A line starting with it, after spaces or tabs, is a comment.
inline constexpr char CommentMark = '#';
// What separates the words of a line.
inline constexpr std::string_view Separators = " \t";

struct Blank // an empty or white-space line, or a comment
{
};
struct Error
{
    std::string reason; // what is wrong, without the line itself
};
using Line = std::variant<Blank, Command, Error>;

// The longest line, not counting its "\n" or "\r\n", that a script may hold.
inline constexpr std::size_t MaxLineBytes = 4096;

// One line without its "\n"; a trailing "\r" is dropped here.
Line ParseLine(std::string_view line);

// The command as a script line that ParseLine reads back as the same command ("click Button3",
// "tick 40"; a count of 1 is left out).
std::string ScriptLine(const Command &command);

// The game as a run starts: right after the window's creation handler, design client size, the
// random source at 0.
game::Game NewGame();

// The column to move the pointer to so that the paddle's middle stands under the ball's middle:
// where a player keeps the paddle.
std::int64_t PaddleUnderBall(const game::Game &game);

// Runs the command as the platform would deliver it: a click only on a button the player can
// reach, the win check only while its timer runs, the radio buttons only while their panel shows.
// A counted tick or win check runs as that many single ones.
void Apply(game::Game &game, const Command &command);

// The state as one JSON object on one line, without the line end.
std::string StateLine(const game::Game &game);

// What a run plays the commands on and reads the state from.
class Player
{
public:
    virtual ~Player() = default;
    // Gives the command. Returns why when this player cannot give it as the rules alone take it;
    // the run stops there.
    virtual std::optional<std::string> Play(const Command &command) = 0;
    virtual std::string State() = 0;
};

// The rules alone, from NewGame, with Apply and StateLine.
class RulesPlayer final : public Player
{
public:
    std::optional<std::string> Play(const Command &command) override;
    std::string State() override;

private:
    game::Game game_ = NewGame();
};

struct Options
{
    bool trace = false; // print the state after every command, not only on "state"
    std::string_view program = "brixotal-sim"; // names the program in messages
};

// A whole run: reads the script from in, plays it, prints state lines to out and a stopping
// line's message to err. Returns the exit code: 0 at the end of the input, 2 at the first bad
// line, 3 at the first line the player cannot give.
int Run(std::istream &in, std::ostream &out, std::ostream &err, const Options &options,
        Player &player);
// The same on the rules alone.
int Run(std::istream &in, std::ostream &out, std::ostream &err, const Options &options);

} // namespace sim
