// brixotal-sim: the game's rules without a window. Reads commands from standard input, one a line,
// and prints the game's state as JSON lines; the command layer does the work.
#include "CommandLine.h"
#include "Sim.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace {

// The footer of the help: every command, its operands and what it does.
std::string Commands()
{
    std::size_t width = 0;
    for (const sim::Verb &verb : sim::Verbs)
        width = std::max(width, sim::Usage(verb).size());
    std::string text = "Commands:\n";
    for (const sim::Verb &verb : sim::Verbs) {
        const std::string written = sim::Usage(verb);
        text += "  " + written + std::string(width + 2 - written.size(), ' ')
                + std::string(verb.help) + '\n';
    }
    return text + "BUTTON is " + sim::ButtonNames() + ".\nBlank lines and lines starting with "
            + sim::CommentMark + " are skipped. Exit code 2 at the first bad line.";
}

} // namespace

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>

#  include <cstdio>
#endif

int main(int argc, char **argv)
{
    tools::CommandLine commandLine {"brixotal-sim",
            "Plays Brixotal without a window: reads commands from standard input, one a line, and "
            "prints the game's state as JSON lines. The same input always gives the same output."};
    commandLine.Footer(Commands());
    sim::Options options;
    commandLine.Flag("--trace", options.trace, "Print the state after every command");
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;

#if defined(_WIN32)
    // The same bytes on every system: no "\r\n" for "\n" out, and no end of input at a Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    return sim::Run(std::cin, std::cout, std::cerr, options);
}
