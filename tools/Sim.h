// The command layer of brixotal-sim: one input line becomes a command (or a blank line, or an
// error), a command is applied to the game as the player could give it, and the game's state is
// written as one JSON line. The same lines always give the same bytes, so a game can be reproduced
// exactly; nothing here needs a process, so a fuzz target can drive it directly.
#pragma once

#include "Game.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sim {

// The game buttons a script can click; Button8 (confirm difficulty) lies in the difficulty panel.
enum class Button : std::uint8_t { Button1, Button2, Button3, Button4, Button8 };

struct Tick // one movement tick
{
};
struct Win // one tick of the win-check timer
{
};
struct Click
{
    Button button;
};
struct Radio // the player checks RadioButton1 (Easy) or RadioButton2 (Hard)
{
    bool first;
};
struct Mouse // a pointer movement that reaches the window, at client column x
{
    std::int32_t x;
};
struct Client // the client area changes size (the window is maximised or restored)
{
    std::int32_t width;
    std::int32_t height;
};
struct State // print the state
{
};
using Command = std::variant<Tick, Win, Click, Radio, Mouse, Client, State>;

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

// The game as a run starts: right after the window's creation handler, design client size, the
// random source at 0.
game::Game NewGame();

// Runs the command as the platform would deliver it: a click only on a button the player can
// reach, the win check only while its timer runs, the radio buttons only while their panel shows.
void Apply(game::Game &game, const Command &command);

// The state as one JSON object on one line, without the line end.
std::string StateLine(const game::Game &game);

// The bytes in double quotes, for a message: valid UTF-8 as it is; control characters, invalid
// bytes, the quote and the backslash escaped.
std::string Quoted(std::string_view bytes);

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
