/*
 * Checks that commands survive being written as script text and read back. Each row pairs a
 * command with its exact line; the test writes the command, compares the text and the verb, then
 * parses the line and compares the result with the original command.
 */
#include "Sim.h"

#include <gtest/gtest.h>

#include <limits>

// ScriptLine is ParseLine's inverse: the referee and the fuzz tools write commands as script lines
// that the runner must read back as the same commands, every alternative and the edges of every
// operand's range.
struct RoundTripCase
{
    // Used as the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    sim::Command command;
    // The exact text expected, without a line end.
    std::string line;
};

class SimScriptLine : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(SimScriptLine, ParsesBackToTheSameCommand)
{
    const RoundTripCase &c = GetParam();
    // Checked on its own because a round trip alone would accept any spelling that the parser
    // happens to understand.
    EXPECT_EQ(sim::ScriptLine(c.command), c.line);
    // The verb table is indexed like the commands' alternatives.
    EXPECT_EQ(c.line.substr(0, c.line.find(' ')), sim::Verbs[c.command.index()].word);
    // Parses the row's text rather than the writer's output, so a writing error does not hide a
    // parsing result.
    const sim::Line parsed = sim::ParseLine(c.line);
    // Has to stop the test here: std::get below throws when the line was parsed as something other
    // than a command.
    ASSERT_TRUE(std::holds_alternative<sim::Command>(parsed)) << c.line;
    // Variant equality covers both the kind of command and its operands.
    EXPECT_TRUE(std::get<sim::Command>(parsed) == c.command) << c.line;
}

using Int = std::numeric_limits<std::int32_t>;

// A default Tick or Win is written without a number, and a Radio holding true is "radio 1", false
// "radio 2". The client rows start at 1 because smaller sizes are refused.
INSTANTIATE_TEST_SUITE_P(Commands, SimScriptLine,
        testing::Values(RoundTripCase {"tick", sim::Tick {}, "tick"},
                RoundTripCase {"tick_count", sim::Tick {40}, "tick 40"},
                RoundTripCase {"tick_most", sim::Tick {4294967295U}, "tick 4294967295"},
                RoundTripCase {"win", sim::Win {}, "win"},
                RoundTripCase {"win_count", sim::Win {2}, "win 2"},
                RoundTripCase {"click_Button1", sim::Click {sim::Button::Button1}, "click Button1"},
                RoundTripCase {"click_Button2", sim::Click {sim::Button::Button2}, "click Button2"},
                RoundTripCase {"click_Button3", sim::Click {sim::Button::Button3}, "click Button3"},
                RoundTripCase {"click_Button4", sim::Click {sim::Button::Button4}, "click Button4"},
                RoundTripCase {"click_Button8", sim::Click {sim::Button::Button8}, "click Button8"},
                RoundTripCase {"radio_1", sim::Radio {true}, "radio 1"},
                RoundTripCase {"radio_2", sim::Radio {false}, "radio 2"},
                RoundTripCase {"mouse_lowest", sim::Mouse {Int::min()}, "mouse -2147483648"},
                RoundTripCase {"mouse_highest", sim::Mouse {Int::max()}, "mouse 2147483647"},
                RoundTripCase {"client_smallest", sim::Client {1, 1}, "client 1 1"},
                RoundTripCase {"client_largest", sim::Client {Int::max(), Int::max()},
                        "client 2147483647 2147483647"},
                RoundTripCase {"state", sim::State {}, "state"}),
        [](const testing::TestParamInfo<RoundTripCase> &row) { return row.param.name; });
