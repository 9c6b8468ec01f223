// brixotal-window-sim: the runner's commands played on the real window on Qt's offscreen platform,
// with the runner's state lines read from what the window shows. A test program: a script that
// gives other bytes here than in brixotal-sim has found a fault in the window.
#include "CommandLine.h"
#include "WindowPlayer.h"

#include <iostream>

int main(int argc, char **argv)
{
    tools::CommandLine commandLine {"brixotal-window-sim",
            "Plays Brixotal's runner scripts on the real window, offscreen: reads commands from "
            "standard input, one a line, and prints the state lines brixotal-sim prints, read from "
            "the window. Exit code 2 at the first bad line, 3 at the first line the window cannot "
            "play as the runner does."};
    sim::Options options {.program = "brixotal-window-sim"};
    commandLine.Flag("--trace", options.trace, "Print the state after every command");
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;

    HarnessApplication application(argv);

    std::ios::sync_with_stdio(false);
    try {
        WindowPlayer window;
        return sim::Run(std::cin, std::cout, std::cerr, options, window);
    } catch (const std::exception &e) {
        std::cout.flush();
        std::cerr << "brixotal-window-sim: " << e.what() << '\n';
        return 1;
    }
}
