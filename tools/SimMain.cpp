// brixotal-sim: the game's rules without a window. Reads commands from standard input, one a line,
// and prints the game's state as JSON lines; the command layer does the work.
#include "Sim.h"

#include <CLI/CLI.hpp>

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
    CLI::App app {"Plays Brixotal without a window: reads commands from standard input, one a "
                  "line, and prints the game's state as JSON lines. The same input always gives "
                  "the same output.",
            "brixotal-sim"};
    app.footer(Commands());
    sim::Options options;
    app.add_flag("--trace", options.trace, "Print the state after every command");
    app.failure_message(CLI::FailureMessage::help);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // --help ends well; anything else the command line got wrong is a usage error.
        return app.exit(e) == 0 ? 0 : 2;
    }

#if defined(_WIN32)
    // The same bytes on every system: no "\r\n" for "\n" out, and no end of input at a Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    return sim::Run(std::cin, std::cout, std::cerr, options);
}
