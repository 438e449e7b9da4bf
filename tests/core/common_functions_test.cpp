/*
 * Tests the shared helper functions: amount and unit texts, whole-number rounding, hex colours,
 * slider fractions, countdown texts, descending sort and random draws. Most tests feed a table of
 * inputs to a static function and compare exact results, with edge cases such as halves, negative
 * numbers and values outside a range beside the ordinary ones. The random draws need a live
 * TestWorld, because they take their numbers from that world's generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/common_functions.h"
#include "tests/support/test_world.h"

namespace {

// One amount with its full text and the leading digits as a number. For 12345678 the text is
// 12,345K and the digits are 12345.
struct AmountCase {
    double amount;
    const char* text;   // GetShowableCoinWithUnit
    int leadingDigits;  // GetCoinQuantity
};

// One table for the amount text and its leading-digit cut: grouping up to six characters, the
// cut (never rounded) to 4 to 6 characters above, the unit of the dropped digits, and the F0
// rounding of halves away from zero before anything is counted.
class AmountText : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountText, ShowsLeadingDigitsWithGroupingAndUnit) {
    const AmountCase& c = GetParam();
    EXPECT_EQ(CommonFunctions::GetShowableCoinWithUnit(c.amount), c.text);
    EXPECT_EQ(CommonFunctions::GetCoinQuantity(c.amount), c.leadingDigits);
}

// Digits are dropped in groups of three until at most six characters remain, so seven digits keep
// four and nine keep six. Rounding comes before counting: 999999.5 becomes 1000000, has seven
// digits and shows as 1,000K. NaN and both infinities show as 0, and -0.4 shows as 0 without a
// minus sign.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountText,
    testing::Values(
        AmountCase{0, "0", 0}, AmountCase{999, "999", 999}, AmountCase{1234, "1,234", 1234},
        AmountCase{1234.5, "1,235", 1235}, AmountCase{999999, "999,999", 999999},
        AmountCase{999999.5, "1,000K", 1000}, AmountCase{999999.6, "1,000K", 1000},
        AmountCase{1000000, "1,000K", 1000}, AmountCase{12345678, "12,345K", 12345},
        AmountCase{123456789, "123,456K", 123456}, AmountCase{1234567890, "1,234M", 1234},
        AmountCase{999999999999.0, "999,999M", 999999},
        AmountCase{1234567890123456.0, "1,234T", 1234},
        AmountCase{1500000000000000000.0, "1,500aa", 1500}, AmountCase{2e21, "2,000ab", 2000},
        // The minus sign counts as a character.
        AmountCase{-12345, "-12,345", -12345}, AmountCase{-1234567, "-1,234K", -1234},
        AmountCase{-0.4, "0", 0}, AmountCase{std::numeric_limits<double>::quiet_NaN(), "0", 0},
        AmountCase{std::numeric_limits<double>::infinity(), "0", 0},
        AmountCase{-std::numeric_limits<double>::infinity(), "0", 0}));

// Of the 309 digits 303 are dropped, which is 101 groups of three. The first dropped group has
// unit index 2 (K), so this one has index 102.
TEST(AmountText, TheDigitPartAndTheLargestDoubleStayInsideTheUnitTable) {
    EXPECT_EQ(CommonFunctions::GetShowableCoinQuantity(1234567), "1,234");
    // The largest double written out has 309 digits: six kept, unit index 102 ("ds").
    EXPECT_EQ(CommonFunctions::GetShowableCoinWithUnit(std::numeric_limits<double>::max()),
              "179,769ds");
}

// Half values tell the rounding rules apart: 2.5 must give 3, where rounding halves to even would
// give 2. A small negative such as -0.2 must not leave a minus sign in front of the zero.
TEST(WholeNumberText, RoundsHalvesAwayFromZeroWithoutGroupingOrExponent) {
    const std::vector<std::pair<double, std::string>> cases{{1234.5, "1235"},
                                                            {1234.4999, "1234"},
                                                            {-1234.5, "-1235"},
                                                            {0.5, "1"},
                                                            {-0.5, "-1"},
                                                            {2.5, "3"},
                                                            {-0.2, "0"},
                                                            {1e17, "100000000000000000"},
                                                            {1.5e18, "1500000000000000000"},
                                                            {std::nan(""), "0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CommonFunctions::FormatF0(value), text) << value;
}

// Letter pairs start at index 6 and count like two base-26 digits: index 31 is 25 past the start
// and gives az, and index 32 gives ba. The last pair is at 681; indexes beyond either end give an
// empty text. By digit count, a unit covers three lengths, so 7 to 9 digits are K and 10 starts M.
TEST(UnitTable, NamesThousandsThenLetterPairs) {
    const std::vector<std::pair<int, std::string>> byIndex{
        {0, ""},   {1, ""},    {2, "K"},   {3, "M"},    {4, "B"},  {5, "T"}, {6, "aa"},
        {7, "ab"}, {31, "az"}, {32, "ba"}, {681, "zz"}, {682, ""}, {-1, ""}};
    for (const auto& [index, unit] : byIndex)
        EXPECT_EQ(CommonFunctions::GetUnitByArrayIndex(index), unit) << index;
    const std::vector<std::pair<int, std::string>> byDigits{
        {0, ""}, {1, ""}, {6, ""}, {7, "K"}, {9, "K"}, {10, "M"}, {19, "aa"}, {22, "ab"}};
    for (const auto& [digits, unit] : byDigits)
        EXPECT_EQ(CommonFunctions::GetUnitByDigitCount(digits), unit) << digits;
}

TEST(HexColour, ReadsSixAndThreeDigitTextsAndRefusesOtherLengths) {
    using Rgb = std::array<float, 3>;
    EXPECT_EQ(CommonFunctions::GetRgbFromHex("FF8000"), (Rgb{255, 128, 0}));
    EXPECT_EQ(CommonFunctions::GetRgbFromHex("0a1B2c"), (Rgb{10, 27, 44}));
    // A short digit stands for itself twice: F is FF (255), 8 is 88 (136), 0 stays 0.
    EXPECT_EQ(CommonFunctions::GetRgbFromHex("F80"), (Rgb{255, 136, 0}));
    EXPECT_EQ(CommonFunctions::GetRgbFromHex("fff"), (Rgb{255, 255, 255}));
    // A text of any length other than three or six is refused, and a leading hash sign counts
    // towards the length. The try block is used because the message is checked as well as the
    // type.
    for (const char* wrong : {"", "FF80", "FF80001", "#FF8000"}) {
        try {
            CommonFunctions::GetRgbFromHex(wrong);
            ADD_FAILURE() << "accepted \"" << wrong << "\"";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "CUSTOM ERROR! you entered a wrong hex") << wrong;
        }
    }
    // These have a valid length but contain characters that are not hex digits.
    // std::invalid_argument does not derive from std::runtime_error, so a caller that catches only
    // the wrong-length error will not catch this one.
    EXPECT_THROW(CommonFunctions::GetRgbFromHex("GG0000"), std::invalid_argument);
    EXPECT_THROW(CommonFunctions::GetRgbFromHex("12x"), std::invalid_argument);
}

// The whole comes first and the part second, and the result is a fraction: 900 of 1800 gives 0.5,
// not 50. A whole of zero gives 0, where a plain floating-point division would give infinity or
// NaN and carry it into the slider.
TEST(SliderFraction, IsPartOverWholeAndZeroForAnEmptyWhole) {
    EXPECT_DOUBLE_EQ(CommonFunctions::TurnToPercentage(1800, 900), 0.5);
    EXPECT_DOUBLE_EQ(CommonFunctions::TurnToPercentage(1800, 0), 0);
    EXPECT_EQ(CommonFunctions::TurnToPercentage(0, 900), 0);
    EXPECT_EQ(CommonFunctions::TurnToPercentage(0, 0), 0);
}

// Minutes run on past 59: 7265 seconds is 121 minutes and 5 seconds. Hours likewise run past 24,
// and a negative time shows as zero.
TEST(CountdownTexts, PadToTwoDigitsAndNeverFoldMinutesIntoHours) {
    EXPECT_EQ(CommonFunctions::MinutesSecondsText(150), "02:30");
    EXPECT_EQ(CommonFunctions::MinutesSecondsText(2700), "45:00");
    EXPECT_EQ(CommonFunctions::MinutesSecondsText(7265), "121:05");
    EXPECT_EQ(CommonFunctions::MinutesSecondsText(-5), "00:00");
    EXPECT_EQ(CommonFunctions::HoursMinutesSecondsText(2, 5, 9), "02 : 05 : 09");
    EXPECT_EQ(CommonFunctions::HoursMinutesSecondsText(50, 0, 0), "50 : 00 : 00");
}

// The list is sorted in place and the returned pointer is the address of the caller's own vector,
// so no second list exists that would need to be freed.
TEST(DescendingSort, KeepsEqualValuesInTheirOrder) {
    CommonFunctions functions;
    std::vector<int> list{3, 9, 1, 9, 4, 4, 0};
    EXPECT_EQ(&functions.SortingList(list), &list);
    EXPECT_EQ(list, (std::vector<int>{9, 9, 4, 4, 3, 1, 0}));
}

// The world is a member, so each test draws from the generator of its own fresh world.
class RateDraw : public testing::Test {
  protected:
    TestWorld test;

    int successesIn(int rate, int draws) {
        int successes = 0;
        for (int i = 0; i < draws; ++i) successes += CommonFunctions::IsInRate(rate) ? 1 : 0;
        return successes;
    }
};

// Rates outside 0 to 100 act like the nearer end: -5 never succeeds and 250 always does.
TEST_F(RateDraw, ZeroNeverSucceedsAHundredAlwaysDoes) {
    EXPECT_EQ(successesIn(0, 2000), 0);
    EXPECT_EQ(successesIn(-5, 200), 0);
    EXPECT_EQ(successesIn(100, 2000), 2000);
    EXPECT_EQ(successesIn(250, 200), 200);
}

TEST_F(RateDraw, ARateSucceedsThatManyTimesInAHundred) {
    // 20,000 draws at 30 %: the count is 6,000 +- 65 (one standard deviation).
    const int successes = successesIn(30, 20000);
    // The limits lie 300 away from the expected 6,000, more than four standard deviations, so
    // chance alone will hardly ever fail the test.
    EXPECT_GT(successes, 5700);
    EXPECT_LT(successes, 6300);
}

// Seeding before each series puts the generator back to the same state, so equal results show that
// the draws use it and no other source. The same holds for rnd, and a range whose ends are equal
// returns that value.
TEST_F(RateDraw, DrawsComeFromTheWorldsSeededGenerator) {
    // One generator for the whole game: the same seed replays the same draws.
    std::vector<bool> first, second;
    test.world.random().seed(42);
    for (int i = 0; i < 50; ++i) first.push_back(CommonFunctions::IsInRate(50));
    test.world.random().seed(42);
    for (int i = 0; i < 50; ++i) second.push_back(CommonFunctions::IsInRate(50));
    EXPECT_EQ(first, second);
    test.world.random().seed(42);
    const int a = CommonFunctions::rnd(0, 1000);
    test.world.random().seed(42);
    EXPECT_EQ(CommonFunctions::rnd(0, 1000), a);
    EXPECT_EQ(CommonFunctions::rnd(5, 5), 5);
}

}  // namespace
