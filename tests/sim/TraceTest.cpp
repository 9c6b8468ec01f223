#include "RunSim.h"
#include "Sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

// With --trace every command prints the state once, also one that did nothing and one with a
// count; blank and comment lines are no commands. Without it only "state" prints. A line of up to
// 4096 bytes is a line, however it ends.
struct TraceCase
{
    const char *name;
    std::string input;
    bool trace;
    std::size_t lines;
};

class SimTrace : public testing::TestWithParam<TraceCase>
{
};

TEST_P(SimTrace, PrintsOneLinePerCommand)
{
    const TraceCase &c = GetParam();
    const SimRun run = RunSim(c.input, c.trace);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(States(run.out).size(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SimTrace,
        testing::Values(TraceCase {"empty_input", "", true, 0},
                TraceCase {
                        "only_blanks_and_comments", "\n# a comment\n \t \n  # indented\n", true, 0},
                TraceCase {"state_without_trace", "tick\nstate\ntick\n", false, 1},
                TraceCase {"state_prints_once_with_trace", "state\n", true, 1},
                TraceCase {"every_command_with_trace",
                        "tick\nwin\nclick Button2\nradio 2\nmouse 5\nclient 9 9\nstate\n", true, 7},
                TraceCase {"counted_commands_print_once", "tick 40\nwin 3\ntick 1\n", true, 3},
                TraceCase {"crlf_line_ends", "tick\r\n\r\nstate\r\n", true, 2},
                TraceCase {"last_line_without_line_end", "tick\nstate", true, 2},
                TraceCase {"tabs_and_spaces_between_words", "\tmouse \t -7\t\nclient  1 1 \n", true,
                        2},
                TraceCase {"line_of_4096_bytes", "tick" + std::string(4092, ' ') + "\n", true, 1},
                TraceCase {"line_of_4096_bytes_and_crlf", "tick" + std::string(4092, ' ') + "\r\n",
                        true, 1}),
        [](const testing::TestParamInfo<TraceCase> &row) { return row.param.name; });

// A command that nothing can run (Pause before the game starts) prints the unchanged state.
TEST(SimTrace, CommandThatDidNothingPrintsTheUnchangedState)
{
    const SimRun run = RunSim("state\nclick Button2\nclick Button8\nradio 2\nwin\n", true);
    const std::vector<nlohmann::json> states = States(run.out);
    ASSERT_EQ(states.size(), 5u);
    for (std::size_t i = 1; i < states.size(); ++i)
        EXPECT_EQ(states[i], states[0]) << "command " << i + 1;
}

// The script with every count spelled out: "tick 3" as three lines of "tick".
std::string SpelledOut(const std::string &script)
{
    std::istringstream lines(script);
    std::string spelled;
    for (std::string text; std::getline(lines, text);) {
        const sim::Line line = sim::ParseLine(text);
        const auto *command = std::get_if<sim::Command>(&line);
        const auto *tick = command != nullptr ? std::get_if<sim::Tick>(command) : nullptr;
        const auto *win = command != nullptr ? std::get_if<sim::Win>(command) : nullptr;
        const std::uint32_t times = tick != nullptr ? tick->count : win != nullptr ? win->count : 1;
        const std::string once = tick != nullptr ? "tick" : win != nullptr ? "win" : text;
        for (std::uint32_t n = 0; n < times; ++n)
            spelled += once + '\n';
    }
    return spelled;
}

// A count is the same command that many times: every scenario, its counts spelled out, prints
// the same states.
class SimCount : public testing::TestWithParam<const char *>
{
};

TEST_P(SimCount, IsTheCommandThatManyTimes)
{
    const std::string script = Scenario(GetParam());
    const std::string spelled = SpelledOut(script);
    ASSERT_TRUE(spelled != script) << "the scenario has no count";
    const SimRun counted = RunSim(script), repeated = RunSim(spelled);
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    EXPECT_GT(counted.out.size(), 0u);
    EXPECT_EQ(counted.out, repeated.out);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SimCount,
        testing::Values("ball-caught-above-top.txt", "game-over.txt", "level-won.txt",
                "maximise.txt", "pause.txt", "restart-first-ball.txt"),
        [](const testing::TestParamInfo<const char *> &row) {
            std::string name = row.param;
            name = name.substr(0, name.find('.'));
            std::replace(name.begin(), name.end(), '-', '_');
            return name;
        });
