#include "Sim.h"

#include <nlohmann/json.hpp>
#include <utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <streambuf>

namespace sim {

namespace {

    using game::Flag;
    using game::Shape;
    using game::Text;

    struct ButtonInfo
    {
        std::string_view name;
        Flag enabled;
        bool inDifficultyPanel; // reachable only while GroupBox2 is shown
        void (game::Game::*click)();
    };

    // Indexed by Button.
    constexpr std::array<ButtonInfo, 5> Buttons {{
            {"Button1", Flag::Button1Enabled, false, &game::Game::Button1Click},
            {"Button2", Flag::Button2Enabled, false, &game::Game::Button2Click},
            {"Button3", Flag::Button3Enabled, false, &game::Game::Button3Click},
            {"Button4", Flag::Button4Enabled, false, &game::Game::Button4Click},
            {"Button8", Flag::Button8Enabled, true, &game::Game::Button8Click},
    }};

    const ButtonInfo &Info(Button button)
    {
        return Buttons[static_cast<std::size_t>(button)];
    }

    // A command word, the number of words after it, and how it is written.
    struct Verb
    {
        std::string_view word;
        std::size_t arguments;
        std::string_view usage;
    };

    constexpr std::array<Verb, 7> Verbs {{
            {"tick", 0, "tick"},
            {"win", 0, "win"},
            {"click", 1, "click Button1|Button2|Button3|Button4|Button8"},
            {"radio", 1, "radio 1|2"},
            {"mouse", 1, "mouse X"},
            {"client", 2, "client WIDTH HEIGHT"},
            {"state", 0, "state"},
    }};

    // The words of a line, split at spaces and tabs. One more word than any command takes is
    // enough to tell that a line has too many.
    struct Words
    {
        std::array<std::string_view, 4> word;
        std::size_t count = 0;
    };

    Words Split(std::string_view line)
    {
        constexpr std::string_view separators = " \t";
        Words words;
        std::size_t at = line.find_first_not_of(separators);
        while (at != std::string_view::npos && words.count < words.word.size()) {
            const std::size_t end = std::min(line.find_first_of(separators, at), line.size());
            words.word[words.count++] = line.substr(at, end - at);
            at = line.find_first_not_of(separators, end);
        }
        return words;
    }

    // An optional "-" and decimal digits, within the signed 32-bit range.
    std::optional<std::int32_t> Number(std::string_view word)
    {
        std::int32_t value = 0;
        const char *end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        if (error != std::errc {} || stop != end)
            return std::nullopt;
        return value;
    }

    constexpr std::string_view NumberError = "not a whole number from -2147483648 to 2147483647";

    Line ParseCommand(const Verb &verb, const Words &words)
    {
        const std::string_view first = words.word[1];
        if (verb.word == "tick")
            return Tick {};
        if (verb.word == "win")
            return Win {};
        if (verb.word == "state")
            return State {};
        if (verb.word == "click") {
            const auto known = std::find_if(Buttons.begin(), Buttons.end(),
                    [first](const ButtonInfo &button) { return button.name == first; });
            if (known == Buttons.end())
                return Error {"unknown button (Button1, Button2, Button3, Button4 or Button8)"};
            return Click {static_cast<Button>(known - Buttons.begin())};
        }

        const std::optional<std::int32_t> a = Number(first);
        if (!a)
            return Error {std::string(NumberError)};
        if (verb.word == "mouse")
            return Mouse {*a};
        if (verb.word == "radio") {
            if (*a != 1 && *a != 2)
                return Error {"radio takes 1 or 2"};
            return Radio {*a == 1};
        }

        const std::optional<std::int32_t> b = Number(words.word[2]);
        if (!b)
            return Error {std::string(NumberError)};
        if (*a < 1 || *b < 1)
            return Error {"client size below 1"};
        return Client {*a, *b};
    }

    // The control items of the state line, in its order. Each item's name is "Control.Property",
    // and the items of one control follow each other, so they print as one object per control.
    using Item = std::variant<Flag, Text>;
    constexpr std::array<Item, 13> StateItems {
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
    };

    // The key of the next member of the object being written, after a comma unless it is the
    // object's first.
    void Key(std::string &line, std::string_view key)
    {
        if (line.back() != '{')
            line += ',';
        line += '"';
        line += key;
        line += "\":";
    }

    void Value(std::string &line, std::int64_t number)
    {
        std::array<char, 24> digits {};
        const auto [end, error] = std::to_chars(digits.begin(), digits.end(), number);
        line.append(digits.data(), end);
    }

    // Every game value is a whole number, so it prints as one; going through an integer also
    // prints a reversed zero step (-0) as 0. The clamp only keeps the conversion defined.
    void Value(std::string &line, double number)
    {
        constexpr double limit = 4611686018427387904.0; // 2^62
        Value(line, static_cast<std::int64_t>(std::clamp(number, -limit, limit)));
    }

    void Value(std::string &line, bool flag)
    {
        line += flag ? "true" : "false";
    }

    void Value(std::string &line, const std::string &text)
    {
        line += nlohmann::json(text).dump();
    }

    void Value(std::string &line, const game::Bounds &b)
    {
        char separator = '[';
        for (const std::int32_t number : {b.Left, b.Top, b.Width, b.Height}) {
            line += separator;
            Value(line, std::int64_t {number});
            separator = ',';
        }
        line += ']';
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

    // The line as a message shows it: a very long one only in part.
    std::string Shown(std::string_view line)
    {
        constexpr std::size_t most = 200;
        if (line.size() <= most)
            return Quoted(line);
        return Quoted(line.substr(0, most)) + "...";
    }

    template <typename... F> struct Overloaded : F...
    {
        using F::operator()...;
    };
    template <typename... F> Overloaded(F...) -> Overloaded<F...>; // clang 14 needs the guide

} // namespace

Line ParseLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > MaxLineBytes)
        return Error {"longer than " + std::to_string(MaxLineBytes) + " bytes"};

    const Words words = Split(line);
    if (words.count == 0 || words.word[0].front() == '#')
        return Blank {};

    const auto verb = std::find_if(Verbs.begin(), Verbs.end(),
            [&words](const Verb &v) { return v.word == words.word[0]; });
    if (verb == Verbs.end())
        return Error {"unknown command"};
    if (words.count != verb->arguments + 1)
        return Error {"expected \"" + std::string(verb->usage) + "\""};
    return ParseCommand(*verb, words);
}

game::Game NewGame()
{
    game::Game game;
    game.FormCreate();
    return game;
}

void Apply(game::Game &game, const Command &command)
{
    game::ControlState &controls = game.Controls;
    std::visit(Overloaded {
                       [&game](Tick) { game.Timer1Timer(); },
                       [&](Win) {
                           if (controls.Get(Flag::Timer2Enabled))
                               game.Timer2Timer();
                       },
                       [&](Click click) {
                           const ButtonInfo &button = Info(click.button);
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
    std::string line = "{";
    const auto member = [&line](std::string_view key, const auto &value) {
        Key(line, key);
        Value(line, value);
    };

    member("BallX", static_cast<double>(game.BallX));
    member("BallY", static_cast<double>(game.BallY));
    member("BallDX", static_cast<double>(game.BallDX));
    member("BallDY", static_cast<double>(game.BallDY));
    member("SavedDX", game.SavedDX);
    member("SavedDY", game.SavedDY);
    member("Score", game.Score);
    member("Lives", game.Lives);
    member("RandomSeed", std::int64_t {game.Random.RandomSeed});
    member("ClientWidth", std::int64_t {game.ClientWidth});
    member("ClientHeight", std::int64_t {game.ClientHeight});

    std::string_view open; // the control whose object is being written
    for (const Item &item : StateItems) {
        std::visit(
                [&](auto i) {
                    const std::string_view name = game::Name(i);
                    const std::size_t dot = name.find('.');
                    if (name.substr(0, dot) != open) {
                        if (!open.empty())
                            line += '}';
                        open = name.substr(0, dot);
                        Key(line, open);
                        line += '{';
                    }
                    member(name.substr(dot + 1), c.Get(i));
                },
                item);
    }
    line += '}';

    // The paddle, the ball, then the bricks in the order the movement tick tests them.
    for (int i = 0; i < game::ShapeCount; ++i) {
        const auto shape = static_cast<Shape>(i);
        member(game::Name(shape), c.Get(shape));
    }
    return line + '}';
}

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
