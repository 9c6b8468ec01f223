#include "Sim.h"

#include "Overloaded.h"

#include <nlohmann/json.hpp>
#include <utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <streambuf>
#include <utility>

namespace sim {

namespace {

    using game::Flag;
    using game::Shape;
    using game::Text;

    constexpr std::size_t MostOperands = [] {
        std::size_t most = 0;
        for (const Verb &verb : Verbs)
            most = std::max(most, verb.MostOperands());
        return most;
    }();

    // The words of a line, split at the separators. One more word than any command takes is
    // enough to tell that a line has too many.
    struct Words
    {
        std::array<std::string_view, MostOperands + 2> word;
        std::size_t count = 0;
    };

    Words Split(std::string_view line)
    {
        Words words;
        std::size_t at = line.find_first_not_of(Separators);
        while (at != std::string_view::npos && words.count < words.word.size()) {
            const std::size_t end = std::min(line.find_first_of(Separators, at), line.size());
            words.word[words.count++] = line.substr(at, end - at);
            at = line.find_first_not_of(Separators, end);
        }
        return words;
    }

    // Decimal digits, with an optional "-" for a signed type, within the type's range.
    template <typename Number> std::optional<Number> Read(std::string_view word)
    {
        Number value = 0;
        const char *end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        if (error != std::errc {} || stop != end)
            return std::nullopt;
        return value;
    }

    constexpr std::string_view NumberError = "not a whole number from -2147483648 to 2147483647";
    // A count of 0 is refused: a line that asks for nothing to happen is a slip of whoever wrote
    // the script, and so every command happens at least once.
    constexpr std::string_view CountError = "not a count from 1 to 4294967295";

    using Operands = std::span<const std::string_view>;

    template <typename Counted> Line Counts(Counted command, Operands operands)
    {
        if (operands.empty())
            return command;
        const std::optional<std::uint32_t> count = Read<std::uint32_t>(operands[0]);
        if (!count || *count == 0)
            return Error {std::string(CountError)};
        command.count = *count;
        return command;
    }

    // Each command's operands, checked: one overload for each alternative of Command, called with
    // as many operand words as its verb allows.
    Line Operand(Tick tick, Operands operands)
    {
        return Counts(tick, operands);
    }

    Line Operand(Win win, Operands operands)
    {
        return Counts(win, operands);
    }

    Line Operand(Click, Operands operands)
    {
        const auto known = std::find_if(Buttons.begin(), Buttons.end(),
                [&operands](const ButtonInfo &button) { return button.name == operands[0]; });
        if (known == Buttons.end())
            return Error {"unknown button (" + ButtonNames() + ")"};
        return Click {static_cast<Button>(known - Buttons.begin())};
    }

    Line Operand(Radio, Operands operands)
    {
        const std::optional<std::int32_t> choice = Read<std::int32_t>(operands[0]);
        if (!choice)
            return Error {std::string(NumberError)};
        if (*choice != 1 && *choice != 2)
            return Error {"radio takes 1 or 2"};
        return Radio {*choice == 1};
    }

    Line Operand(Mouse, Operands operands)
    {
        const std::optional<std::int32_t> x = Read<std::int32_t>(operands[0]);
        if (!x)
            return Error {std::string(NumberError)};
        return Mouse {*x};
    }

    Line Operand(Client, Operands operands)
    {
        const std::optional<std::int32_t> width = Read<std::int32_t>(operands[0]);
        const std::optional<std::int32_t> height = Read<std::int32_t>(operands[1]);
        if (!width || !height)
            return Error {std::string(NumberError)};
        if (*width < 1 || *height < 1)
            return Error {"client size below 1"};
        return Client {*width, *height};
    }

    Line Operand(State, Operands)
    {
        return State {};
    }

    // Every alternative of Command as it is built before its operands are read, by index.
    template <std::size_t... I>
    constexpr std::array<Command, sizeof...(I)> EachCommand(std::index_sequence<I...>)
    {
        return {Command(std::in_place_index<I>)...};
    }
    constexpr std::array<Command, Verbs.size()> Commands =
            EachCommand(std::make_index_sequence<Verbs.size()>());

    // The control items of the state line, in its order.
    using Item = std::variant<Flag, Text>;
    constexpr auto StateItems = std::to_array<Item>({
            Flag::Button1Enabled,
            Text::Button1Caption,
            Flag::Button2Enabled,
            Flag::Button3Enabled,
            Flag::Button4Enabled,
            Flag::Button8Enabled,
            Flag::GroupBox2Visible,
            Text::TextCaption,
            Flag::TextVisible,
            Text::Label1Caption,
            Text::Edit1Text,
            Flag::RadioButton1Checked,
            Flag::Timer2Enabled,
    });

    // Every flag and every text exactly once, so that a new one cannot stay out of the line.
    constexpr bool EachItemOnce()
    {
        const auto once = [](Item item) {
            return std::count(StateItems.begin(), StateItems.end(), item) == 1;
        };
        for (int i = 0; i < game::FlagCount; ++i) {
            if (!once(static_cast<Flag>(i)))
                return false;
        }
        for (int i = 0; i < game::TextCount; ++i) {
            if (!once(static_cast<Text>(i)))
                return false;
        }
        return StateItems.size() == game::FlagCount + game::TextCount;
    }
    static_assert(EachItemOnce(), "every flag and text in the state line, once");

    // Every game value is a whole number, so it prints as one; going through an integer also
    // prints a reversed zero step (-0) as 0. The clamp only keeps the conversion defined.
    std::int64_t Whole(double number)
    {
        constexpr double limit = 4611686018427387904.0; // 2^62
        return static_cast<std::int64_t>(std::clamp(number, -limit, limit));
    }

    // Reads one line into line, without its "\n", keeping at most a bounded number of bytes: a
    // longer line is cut there and left unread, since it is an error and the run stops at it.
    // Returns false at the end of the input.
    bool ReadLine(std::streambuf &in, std::string &line)
    {
        // The longest line plus "\r", plus one byte to tell that it goes on.
        constexpr std::size_t keep = MaxLineBytes + 2;
        using traits = std::streambuf::traits_type;
        line.clear();
        for (;;) {
            const traits::int_type c = in.sbumpc();
            if (traits::eq_int_type(c, traits::eof()))
                return !line.empty();
            if (traits::to_char_type(c) == '\n')
                return true;
            line.push_back(traits::to_char_type(c));
            if (line.size() == keep)
                return true;
        }
    }

    // The bytes in double quotes, for a message: valid UTF-8 as it is; control characters,
    // invalid bytes, the quote and the backslash escaped.
    std::string Quoted(std::string_view bytes)
    {
        std::string shown = "\"";
        const auto escape = [&shown](char c) {
            constexpr std::string_view digits = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xf];
        };
        while (!bytes.empty()) {
            const std::size_t bad = std::min(utf8::find_invalid(bytes), bytes.size());
            for (const char c : bytes.substr(0, bad)) {
                if (c == '"' || c == '\\') {
                    shown += '\\';
                    shown += c;
                } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    escape(c);
                } else {
                    shown += c;
                }
            }
            if (bad == bytes.size())
                break;
            escape(bytes[bad]);
            bytes.remove_prefix(bad + 1);
        }
        return shown + "\"";
    }

    // The line as a message shows it: a very long one only in part.
    std::string Shown(std::string_view line)
    {
        constexpr std::size_t most = 200;
        if (line.size() <= most)
            return Quoted(line);
        return Quoted(line.substr(0, most)) + "...";
    }

} // namespace

std::string ButtonNames()
{
    std::string names;
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        if (i > 0)
            names += i + 1 < Buttons.size() ? ", " : " or ";
        names += Buttons[i].name;
    }
    return names;
}

std::string Usage(const Verb &verb)
{
    std::string usage(verb.word);
    for (std::size_t i = 0; i < verb.MostOperands(); ++i) {
        const std::string name(verb.operands[i]);
        usage += " " + (i < verb.required ? name : "[" + name + "]");
    }
    return usage;
}

Line ParseLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > MaxLineBytes)
        return Error {"longer than " + std::to_string(MaxLineBytes) + " bytes"};

    const Words words = Split(line);
    if (words.count == 0 || words.word[0].front() == CommentMark)
        return Blank {};

    const auto verb = std::find_if(Verbs.begin(), Verbs.end(),
            [&words](const Verb &v) { return v.word == words.word[0]; });
    if (verb == Verbs.end())
        return Error {"unknown command"};
    const std::size_t operands = words.count - 1;
    if (operands > verb->MostOperands() || operands < verb->required)
        return Error {"expected \"" + Usage(*verb) + "\""};
    return std::visit(
            [&words, operands](auto command) {
                return Operand(command, Operands(words.word).subspan(1, operands));
            },
            Commands[static_cast<std::size_t>(verb - Verbs.begin())]);
}

std::string ScriptLine(const Command &command)
{
    std::string line(Verbs[command.index()].word);
    const auto operand = [&line](std::string_view word) {
        line += ' ';
        line += word;
    };
    const auto count = [&operand](std::uint32_t n) {
        if (n != 1)
            operand(std::to_string(n));
    };
    std::visit(Overloaded {
                       [&count](Tick tick) { count(tick.count); },
                       [&count](Win win) { count(win.count); },
                       [&operand](Click click) {
                           operand(Buttons[static_cast<std::size_t>(click.button)].name);
                       },
                       [&operand](Radio radio) { operand(radio.first ? "1" : "2"); },
                       [&operand](Mouse mouse) { operand(std::to_string(mouse.x)); },
                       [&operand](Client client) {
                           operand(std::to_string(client.width));
                           operand(std::to_string(client.height));
                       },
                       [](State) {},
               },
            command);
    return line;
}

game::Game NewGame()
{
    game::Game game;
    game.FormCreate();
    return game;
}

std::int64_t PaddleUnderBall(const game::Game &game)
{
    const std::int32_t ball = game.Controls.Get(Shape::Shape2).Width;
    const std::int32_t paddle = game.Controls.Get(Shape::Shape1).Width;
    return static_cast<std::int64_t>(game.BallX) + ball / 2 - paddle / 2;
}

void Apply(game::Game &game, const Command &command)
{
    game::ControlState &controls = game.Controls;
    std::visit(Overloaded {
                       [&game](Tick tick) {
                           for (std::uint32_t n = 0; n < tick.count; ++n)
                               game.Timer1Timer();
                       },
                       [&](Win win) {
                           for (std::uint32_t n = 0; n < win.count; ++n) {
                               if (controls.Get(Flag::Timer2Enabled))
                                   game.Timer2Timer();
                           }
                       },
                       [&](Click click) {
                           const ButtonInfo &button =
                                   Buttons[static_cast<std::size_t>(click.button)];
                           const bool shown = !button.inDifficultyPanel
                                   || controls.Get(Flag::GroupBox2Visible);
                           if (shown && controls.Get(button.enabled))
                               (game.*button.click)();
                       },
                       [&controls](Radio radio) {
                           if (controls.Get(Flag::GroupBox2Visible))
                               controls.Set(Flag::RadioButton1Checked, radio.first);
                       },
                       [&game](Mouse mouse) { game.MovePaddle(mouse.x); },
                       [&game](Client client) {
                           game.ClientWidth = client.width;
                           game.ClientHeight = client.height;
                       },
                       [](State) {},
               },
            command);
}

std::string StateLine(const game::Game &game)
{
    const game::ControlState &c = game.Controls;
    nlohmann::ordered_json state;
    state["BallX"] = Whole(static_cast<double>(game.BallX));
    state["BallY"] = Whole(static_cast<double>(game.BallY));
    state["BallDX"] = Whole(static_cast<double>(game.BallDX));
    state["BallDY"] = Whole(static_cast<double>(game.BallDY));
    state["SavedDX"] = Whole(game.SavedDX);
    state["SavedDY"] = Whole(game.SavedDY);
    state["Score"] = Whole(game.Score);
    state["Lives"] = Whole(game.Lives);
    state["RandomSeed"] = game.Random.RandomSeed;
    state["ClientWidth"] = game.ClientWidth;
    state["ClientHeight"] = game.ClientHeight;

    // Each item's name is "Control.Property"; the object keeps its members in the order they come.
    for (const Item &item : StateItems) {
        std::visit(
                [&](auto i) {
                    const std::string_view name = game::Name(i);
                    const std::size_t dot = name.find('.');
                    state[std::string(name.substr(0, dot))][std::string(name.substr(dot + 1))] =
                            c.Get(i);
                },
                item);
    }

    // The paddle, the ball, then the bricks in the order the movement tick tests them.
    for (int i = 0; i < game::ShapeCount; ++i) {
        const auto shape = static_cast<Shape>(i);
        const game::Bounds &b = c.Get(shape);
        state[std::string(game::Name(shape))] = {b.Left, b.Top, b.Width, b.Height};
    }
    return state.dump();
}

std::optional<std::string> RulesPlayer::Play(const Command &command)
{
    Apply(game_, command);
    return std::nullopt;
}

std::string RulesPlayer::State()
{
    return StateLine(game_);
}

int Run(std::istream &in, std::ostream &out, std::ostream &err, const Options &options)
{
    RulesPlayer rules;
    return Run(in, out, err, options, rules);
}

int Run(std::istream &in, std::ostream &out, std::ostream &err, const Options &options,
        Player &player)
{
    std::streambuf *input = in.rdbuf();
    if (input == nullptr)
        return 0;

    std::string text;
    for (std::uint64_t number = 1;; ++number) {
        // Output waits in the buffer while more input is at hand, and goes out before the runner
        // could wait for input, so that a program driving it line by line gets every answer.
        if (input->in_avail() <= 0)
            out.flush();
        if (!ReadLine(*input, text))
            break;
        const auto stop = [&](std::string_view reason, int code) {
            out.flush();
            err << options.program << ": line " << number << ": " << reason << ": " << Shown(text)
                << '\n';
            return code;
        };
        const Line line = ParseLine(text);
        if (const auto *error = std::get_if<Error>(&line))
            return stop(error->reason, 2);
        const auto *command = std::get_if<Command>(&line);
        if (command == nullptr)
            continue;
        if (const std::optional<std::string> cannot = player.Play(*command))
            return stop(*cannot, 3);
        if (options.trace || std::holds_alternative<State>(*command))
            out << player.State() << '\n';
    }
    return 0;
}

} // namespace sim
