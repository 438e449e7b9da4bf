#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

// Small helpers that many features share: the one text for big amounts of coins, gold and
// diamonds, the leading-digit cut of the animated counters, colours from hex texts, percentage
// draws, slider fractions, countdown texts and a descending sort.
//
// Amount texts: the amount is rounded to a whole number (halves away from zero) and written out;
// up to six characters (a minus sign counts) it is shown whole with "," grouping, a longer one
// keeps its first 4 to 6 characters, cut and never rounded, so that the dropped digits are a
// multiple of three, followed by the unit of those digits ("K", "M", "B", "T", "aa" ... "zz").
// 999999 -> "999,999", 1000000 -> "1,000K", 1234567890 -> "1,234M", 1.5e18 -> "1,500aa".
class CommonFunctions : public engine::Behaviour {
  public:
    static inline CommonFunctions* ins = nullptr;

    static constexpr int kUnitCount = 682;

    // The unit suffixes by index: 0 and 1 empty, 2 "K", 3 "M", 4 "B", 5 "T", then "aa" (6) to
    // "zz" (681), first letter outer. Built once per process, so amounts can be written before
    // any instance has woken.
    static const std::array<std::string, kUnitCount>& _unitLetters();

    // The game's text for an amount; a non-finite amount shows "0".
    static std::string GetShowableCoinWithUnit(double amount);
    // The digit part of that text, with grouping ("1,234" of 1234567).
    static std::string GetShowableCoinQuantity(double amount);
    // The leading characters that text keeps, as a number (1234 of 1234567, -1234 of -1234567).
    static int GetCoinQuantity(double amount);
    // The unit for a whole number of `digitCount` characters: index (count - 1) / 3. Counts
    // below 1 give "".
    static std::string GetUnitByDigitCount(int digitCount);
    // The unit at that index; an index outside the table gives "".
    static std::string GetUnitByArrayIndex(int index);

    // The whole-number text in which amounts are shown and stored: rounded to the nearest whole
    // number with halves away from zero (1234.5 -> "1235", -0.5 -> "-1"), no grouping; "0" for
    // a non-finite amount and for values that round to zero.
    static std::string FormatF0(double amount);
    // A whole number with "," between groups of three digits ("-1,234,567").
    static std::string FormatN0(long long value);

    // Red, green and blue of "RRGGBB" (each 0 to 255) or "RGB" (each digit d gives 17 x d, so
    // "F80" is 255, 136, 0). Another length raises "CUSTOM ERROR! you entered a wrong hex"; a
    // character that is not a hex digit raises std::invalid_argument.
    static std::array<float, 3> GetRgbFromHex(std::string_view hex);

    // True with probability rate / 100, drawn from the world's generator: a rate of 0 or less
    // never succeeds, 100 or more always does.
    static bool IsInRate(int rate);
    // The shared random source: a uniform integer in [min, max) (min when the range is empty)
    // and a uniform float in [min, max], both from the world's generator.
    static int rnd(int min, int max);
    static float rnd(float min, float max);

    // part / whole, the fill of a slider from 0 to 1 (not times 100); a whole of 0 gives 0.
    static double TurnToPercentage(double whole, double part);

    // Countdown texts. Whole minutes with at least two digits, ":" and two-digit seconds; a
    // negative time shows as "00:00" and minutes are not folded into hours (150 -> "02:30",
    // 7265 -> "121:05").
    static std::string MinutesSecondsText(int seconds);
    // Hours, minutes and seconds of at least two digits each joined by " : " ("02 : 05 : 09").
    static std::string HoursMinutesSecondsText(int hours, int minutes, int seconds);

    // Sorts into descending order in place, equal values keeping their order, and returns it.
    std::vector<int>& SortingList(std::vector<int>& list) const;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "CommonFunctions"; }
};
