#include "RunSim.h"

#include <gtest/gtest.h>

// The command line has one option; anything it does not know is a usage error (exit 2, usage on
// standard error) and no command is read.
struct CommandLineCase
{
    const char *name;
    std::vector<std::string> options;
    int exitCode;
    bool usageOnStdout;
};

class SimCommandLine : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(SimCommandLine, ExitsWithUsage)
{
    const CommandLineCase &c = GetParam();
    const SimRun run = RunSim("state\n", c.options);
    EXPECT_EQ(run.exitCode, c.exitCode);
    const std::string &usage = c.usageOnStdout ? run.out : run.err;
    EXPECT_NE(usage.find("Usage: brixotal-sim"), std::string::npos) << usage;
    EXPECT_NE(usage.find("--trace"), std::string::npos) << usage;
    EXPECT_EQ(run.out.find("BallX"), std::string::npos) << "a command ran";
}

INSTANTIATE_TEST_SUITE_P(Options, SimCommandLine,
        testing::Values(CommandLineCase {"help", {"--help"}, 0, true},
                CommandLineCase {"unknown_option", {"--fast"}, 2, false},
                CommandLineCase {"extra_word", {"game.txt"}, 2, false},
                CommandLineCase {"unknown_short_option", {"-t"}, 2, false}),
        [](const testing::TestParamInfo<CommandLineCase> &row) { return row.param.name; });
