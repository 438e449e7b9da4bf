#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/number_text.h"
#include "core/uplayer_prefs.h"

namespace {

struct NumberCase {
    const char* text;
    std::optional<long long> whole;
    std::optional<double> finite;
};

// The one rule every number read of the game follows: the whole text, blanks around it and one
// leading "+" allowed; anything else is no number.
TEST(NumberTextTest, OneRuleForWholeAndFiniteNumbers) {
    const NumberCase cases[] = {
        {"42", 42, 42.0},
        {" \t42 \n", 42, 42.0},
        {"+42", 42, 42.0},
        {"-7", -7, -7.0},
        {"++4", std::nullopt, std::nullopt},
        {"+-4", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"4 2", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, 1.5},
        {"1e3", std::nullopt, 1000.0},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, 1e20},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(NumberText::Whole(c.text), c.whole);
        EXPECT_EQ(NumberText::Finite(c.text), c.finite);
    }
    EXPECT_EQ(NumberText::WholeIn("13", 0, 13), 13);
    EXPECT_EQ(NumberText::WholeIn("14", 0, 13), std::nullopt);
    EXPECT_EQ(NumberText::WholeIn("2147483648", -2147483647 - 1, 2147483647), std::nullopt);
    // The store's own integer read takes the same rule.
    EXPECT_EQ(UplayerPrefs::ParseInt(" +12 "), 12);
    EXPECT_EQ(UplayerPrefs::ParseInt("12abc"), 0);
}

}  // namespace
