/*
 * Feeds one faulty script per table row to the runner and checks how the run ends. The
 * parameterised test appends a state command to the row's input, runs it with tracing on, then
 * compares the exit code, the whole error text and the number of state lines printed. Those three
 * checks together show that the run stopped at the bad line, reported it once and kept the earlier
 * output.
 */
#include "RunSim.h"

#include <gtest/gtest.h>

// A bad line stops the run: its message names the line number (every input line counts) and shows
// the line with unprintable and invalid bytes escaped; exit code 2; what was printed before stays
// and nothing after the bad line runs.
struct ErrorCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    // Has no final line end, since the test adds it. A std::string can also carry a zero byte, as
    // one row needs.
    std::string input; // always run with --trace and followed by a "state" that must not run
    // Holds the text between the program's prefix and the final line end, both of which the test
    // adds.
    std::string message;
    std::size_t linesBefore;
};

class SimError : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(SimError, StopsWithTheLineAndItsNumber)
{
    const ErrorCase &c = GetParam();
    // The first line end closes the bad line. If the run went on, the added state would print one
    // more line and the count below would be off by one.
    const SimRun run = RunSim(c.input + "\nstate\n", true);
    EXPECT_EQ(run.exitCode, 2);
    // Compares the whole error text, so a second message or a missing line end fails too.
    EXPECT_EQ(run.err, "brixotal-sim: " + c.message + "\n");
    EXPECT_EQ(States(run.out).size(), c.linesBefore);
}

// The range of a signed 32-bit integer; the rows just outside it use 2147483648 and -2147483649.
const std::string NotANumber = "not a whole number from -2147483648 to 2147483647";
// Counts are unsigned 32-bit and start at 1, so 0 and 4294967296 are the nearest refused values.
const std::string NotACount = "not a count from 1 to 4294967295";

// Some rows pin which check answers first. "mouse - 5" has one word too many, so it gets the usage
// message, while "mouse -" gets the number message. The zero-byte row passes its length, 5,
// because a plain literal would end after "ti". In the \xff row only the invalid byte is escaped
// and the Cyrillic stays readable. Leading blanks count towards the 4096-byte limit, as the
// megabyte row shows, and an overlong line is quoted by its first 200 bytes, with the dots after
// the closing quote.
INSTANTIATE_TEST_SUITE_P(Lines, SimError,
        testing::Values(ErrorCase {"unknown_command", "tick\n# comment\n\njump 5",
                                "line 4: unknown command: \"jump 5\"", 1},
                ErrorCase {"command_in_capitals", "TICK", "line 1: unknown command: \"TICK\"", 0},
                ErrorCase {"missing_argument", "tick\nmouse",
                        "line 2: expected \"mouse X\": \"mouse\"", 1},
                ErrorCase {"missing_button", "click",
                        "line 1: expected \"click BUTTON\": \"click\"", 0},
                ErrorCase {
                        "extra_argument", "state 1", "line 1: expected \"state\": \"state 1\"", 0},
                ErrorCase {"extra_count", "tick 1 2", "line 1: expected \"tick [N]\": \"tick 1 2\"",
                        0},
                ErrorCase {"trailing_comment", "win # again",
                        "line 1: expected \"win [N]\": \"win # again\"", 0},
                ErrorCase {"count_0", "tick 0", "line 1: " + NotACount + ": \"tick 0\"", 0},
                ErrorCase {"count_negative", "win -1", "line 1: " + NotACount + ": \"win -1\"", 0},
                ErrorCase {
                        "count_plus_sign", "tick +3", "line 1: " + NotACount + ": \"tick +3\"", 0},
                ErrorCase {"count_above_32_bits", "tick 4294967296",
                        "line 1: " + NotACount + ": \"tick 4294967296\"", 0},
                ErrorCase {
                        "count_word", "tick many", "line 1: " + NotACount + ": \"tick many\"", 0},
                ErrorCase {"sign_and_space", "mouse - 5",
                        "line 1: expected \"mouse X\": \"mouse - 5\"", 0},
                ErrorCase {"plus_sign", "mouse +5", "line 1: " + NotANumber + ": \"mouse +5\"", 0},
                ErrorCase {"two_minus_signs", "mouse --5",
                        "line 1: " + NotANumber + ": \"mouse --5\"", 0},
                ErrorCase {"lone_minus", "mouse -", "line 1: " + NotANumber + ": \"mouse -\"", 0},
                ErrorCase {"fraction", "mouse 1.5", "line 1: " + NotANumber + ": \"mouse 1.5\"", 0},
                ErrorCase {"above_32_bits", "mouse 2147483648",
                        "line 1: " + NotANumber + ": \"mouse 2147483648\"", 0},
                ErrorCase {"below_32_bits", "mouse -2147483649",
                        "line 1: " + NotANumber + ": \"mouse -2147483649\"", 0},
                ErrorCase {"client_width_0", "client 0 679",
                        "line 1: client size below 1: \"client 0 679\"", 0},
                ErrorCase {"client_height_negative", "client 1233 -1",
                        "line 1: client size below 1: \"client 1233 -1\"", 0},
                ErrorCase {"unknown_button", "click Button5",
                        "line 1: unknown button (Button1, Button2, Button3, Button4 or Button8): "
                        "\"click Button5\"",
                        0},
                ErrorCase {"radio_3", "radio 3", "line 1: radio takes 1 or 2: \"radio 3\"", 0},
                ErrorCase {"nul_byte", std::string("ti\0ck", 5),
                        "line 1: unknown command: \"ti\\x00ck\"", 0},
                ErrorCase {"invalid_utf8_beside_cyrillic", "\xff старт",
                        "line 1: unknown command: \"\\xff старт\"", 0},
                ErrorCase {"vertical_tab_is_no_separator", "mouse 12\v",
                        "line 1: " + NotANumber + ": \"mouse 12\\x0b\"", 0},
                ErrorCase {"two_carriage_returns", "state\r\r",
                        "line 1: unknown command: \"state\\x0d\\x0d\"", 0},
                ErrorCase {"line_of_4097_bytes", "tick\n" + std::string(4097, 'x'),
                        "line 2: longer than 4096 bytes: \"" + std::string(200, 'x') + "\"...", 1},
                ErrorCase {"line_of_a_megabyte", std::string(1 << 20, ' ') + "tick",
                        "line 1: longer than 4096 bytes: \"" + std::string(200, ' ') + "\"...", 0}),
        [](const testing::TestParamInfo<ErrorCase> &row) { return row.param.name; });
