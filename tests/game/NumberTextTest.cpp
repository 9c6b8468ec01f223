#include "GameFixture.h"

#include "NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Score and lives show as bare decimal digits with a leading "-" when negative: no decimal
// separator, no fraction digits, no grouping and no exponent, up to fifteen digits.
struct NumberRow
{
    const char *name;
    double value;
    const char *text;
};

class NumberTextOf : public testing::TestWithParam<NumberRow>
{
};

TEST_P(NumberTextOf, BareDigits)
{
    EXPECT_EQ(game::NumberText(GetParam().value), GetParam().text);
}

const NumberRow NumberRows[] = {
        {"Zero", 0, "0"},
        {"Three", 3, "3"},
        {"Eighteen", 18, "18"},
        {"ThirtySix", 36, "36"},
        {"Hundred", 100, "100"},
        {"MinusOne", -1, "-1"},
        {"MinusTwo", -2, "-2"},
        {"Million", 1e6, "1000000"},
        {"FifteenDigits", 999999999999999, "999999999999999"},
        {"FifteenDigitsNegative", -999999999999999, "-999999999999999"},
};

INSTANTIATE_TEST_SUITE_P(
        Table, NumberTextOf, testing::ValuesIn(NumberRows), brixotal_test::RowName());

} // namespace
