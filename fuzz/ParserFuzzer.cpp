// The runner's input under any bytes: a whole run (read the lines, parse them, apply the commands,
// print the state after each) must end without a crash or a hang, print one state line per
// command up to the first bad line, and report that line, and only it, in one line of valid UTF-8.
#include "Sim.h"

#include <utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

namespace {

[[noreturn]] void Broken(const char *rule)
{
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}

void Expect(bool holds, const char *rule)
{
    if (!holds)
        Broken(rule);
}

// Ticks and win checks a run may take, enough for any whole game.
constexpr std::uint64_t StepBudget = 1U << 16U;

std::size_t Count(std::string_view text, char c)
{
    std::size_t n = 0;
    for (const char x : text)
        n += x == c ? 1 : 0;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    // What the run should do, found line by line here: the commands before the first bad line,
    // and that line's number.
    std::size_t commands = 0, badLine = 0, number = 0;
    std::uint64_t steps = 0; // ticks and win checks, counts included
    for (std::size_t at = 0; at < text.size() && badLine == 0;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        ++number;
        const sim::Line line = sim::ParseLine(std::string_view(text).substr(at, end - at));
        if (std::holds_alternative<sim::Error>(line))
            badLine = number;
        if (const auto *command = std::get_if<sim::Command>(&line)) {
            ++commands;
            if (const auto *tick = std::get_if<sim::Tick>(command))
                steps += tick->count;
            if (const auto *win = std::get_if<sim::Win>(command))
                steps += win->count;
        }
        at = end + 1;
    }
    // A few counts near 2^32 are hours of ticks: such an input is checked as far as the parse.
    if (steps > StepBudget)
        return 0;

    std::istringstream in(text);
    std::ostringstream out, err;
    const int code = sim::Run(in, out, err, sim::Options {.trace = true});
    const std::string message = err.str();

    Expect(code == (badLine == 0 ? 0 : 2), "exit code 0 at the end of the input, 2 at a bad line");
    Expect(Count(out.str(), '\n') == commands, "one state line per command before the bad line");
    if (badLine == 0) {
        Expect(message.empty(), "no message without a bad line");
        return 0;
    }
    Expect(Count(message, '\n') == 1 && message.back() == '\n', "the message is one line");
    Expect(utf8::is_valid(message.begin(), message.end()), "the message is valid UTF-8");
    const std::string where = "brixotal-sim: line " + std::to_string(badLine) + ": ";
    Expect(message.rfind(where, 0) == 0, "the message names the first bad line");
    return 0;
}
