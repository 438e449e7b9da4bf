/*
 * Turns amounts, times and hex colours into text or numbers, and draws random values from the
 * running world. The amount texts share one path: FormatF0 writes the rounded amount, cutAmount
 * decides how many leading characters stay, keptValue reads those back as a number, and FormatN0
 * groups it before a unit from the shared table is appended. The draws look up the current world
 * on each call and fall back to a fixed result without one. Apart from the sort, the helpers are
 * static and need no instance.
 */
#include "core/common_functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/world.h"

namespace {

// The amount as its whole-number text and how many leading characters the amount text keeps.
struct Cut {
    std::string whole;
    int kept = 0;
};

Cut cutAmount(double amount) {
    Cut cut{CommonFunctions::FormatF0(amount)};
    const int len = static_cast<int>(cut.whole.size());
    if (len <= 6) {
        cut.kept = len;
    } else {
        // The unit stands for the dropped characters, so their count must be a multiple of three:
        // 7 characters keep 4, 8 keep 5, 9 keep 6, and 10 keep 4 again.
        const int rest = len % 3;
        cut.kept = (rest == 0 ? 3 : rest) + 3;
    }
    return cut;
}

// The kept characters as a number; at most six of them, so an int holds them.
int keptValue(const Cut& cut) {
    int value = 0;
    const char* first = cut.whole.data();
    // Reads a leading minus sign too and stops at the cut, so "-1234567" with 5 kept characters
    // gives -1234.
    std::from_chars(first, first + cut.kept, value);
    return value;
}

// Gives null after logging the operation's name, so a caller must check the result before drawing.
engine::World* worldOrLog(std::string_view operation) {
    engine::World* world = engine::World::current();
    if (world == nullptr)
        engine::Log::write("CommonFunctions", std::string(operation) + " needs a running world");
    return world;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument(std::string("'") + c + "' is not a hexadecimal digit");
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    // A negative value is left unpadded, and a longer one is not shortened: 7 gives "07", 123
    // gives "123".
    if (value >= 0 && text.size() < 2) text.insert(0, "0");
    return text;
}

}  // namespace

const std::array<std::string, CommonFunctions::kUnitCount>& CommonFunctions::_unitLetters() {
    static const std::array<std::string, kUnitCount> units = [] {
        std::array<std::string, kUnitCount> table{"", "", "K", "M", "B", "T"};
        // The 26 x 26 letter pairs start after the six fixed entries and end at index 681, which
        // fills the table exactly; kUnitCount has to change with either part.
        int i = 6;
        for (char first = 'a'; first <= 'z'; ++first)
            for (char second = 'a'; second <= 'z'; ++second) table[i++] = {first, second};
        return table;
    }();
    return units;
}

std::string CommonFunctions::FormatF0(double amount) {
    if (!std::isfinite(amount)) return "0";
    // std::round takes halves away from zero; adding 0.0 turns a rounded -0 into 0.
    const double whole = std::round(amount) + 0.0;
    // The largest double has 309 digits.
    char buffer[400];
    // Fixed notation with precision 0 writes out the digits without an exponent, which cutAmount
    // needs because it counts characters. No terminator is written, so result.ptr marks the end.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

std::string CommonFunctions::FormatN0(long long value) {
    // Negating the smallest long long directly would overflow. Adding 1 first, negating, then
    // adding 1 as unsigned avoids that; the 0ULL gives both branches the same unsigned type.
    const std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : value + 0ULL);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) text.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come form full groups: in "1234567" before i =
        // 1 (6 left) and i = 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

std::string CommonFunctions::GetShowableCoinWithUnit(double amount) {
    const Cut cut = cutAmount(amount);
    const int len = static_cast<int>(cut.whole.size());
    // Both the cut and the unit follow from the same length: "1234567890" has 10 characters, keeps
    // "1234" and takes index (10 - 1) / 3 = 3, "M".
    return FormatN0(keptValue(cut)) + _unitLetters()[(len - 1) / 3];
}

std::string CommonFunctions::GetShowableCoinQuantity(double amount) {
    return FormatN0(keptValue(cutAmount(amount)));
}

int CommonFunctions::GetCoinQuantity(double amount) {
    return keptValue(cutAmount(amount));
}

std::string CommonFunctions::GetUnitByDigitCount(int digitCount) {
    // Without this check a count of -2 or below would become a negative index and be logged as an
    // error.
    if (digitCount < 1) return "";
    return GetUnitByArrayIndex((digitCount - 1) / 3);
}

std::string CommonFunctions::GetUnitByArrayIndex(int index) {
    if (index < 0 || index >= kUnitCount) {
        engine::Log::write("CommonFunctions", "no unit at index " + std::to_string(index));
        return "";
    }
    return _unitLetters()[index];
}

std::array<float, 3> CommonFunctions::GetRgbFromHex(std::string_view hex) {
    if (hex.size() == 6) {
        std::array<float, 3> rgb{};
        for (int i = 0; i < 3; ++i)
            rgb[i] = static_cast<float>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]));
        return rgb;
    }
    if (hex.size() == 3) {
        // A short digit stands for itself twice ("F" is "FF"), so d becomes 17 x d.
        std::array<float, 3> rgb{};
        for (int i = 0; i < 3; ++i) rgb[i] = static_cast<float>(17 * hexDigit(hex[i]));
        return rgb;
    }
    // Only the length leads here, so a text with a leading "#" such as "#FF8800" (7 characters) is
    // refused too.
    throw std::runtime_error("CUSTOM ERROR! you entered a wrong hex");
}

bool CommonFunctions::IsInRate(int rate) {
    engine::World* world = worldOrLog("IsInRate");
    if (world == nullptr) return false;
    // A draw of 0 to 99 below the rate: rate r succeeds r times in 100.
    return world->random().range(0, 100) < rate;
}

int CommonFunctions::rnd(int min, int max) {
    engine::World* world = worldOrLog("rnd");
    return world == nullptr ? min : world->random().range(min, max);
}

float CommonFunctions::rnd(float min, float max) {
    engine::World* world = worldOrLog("rnd");
    return world == nullptr ? min : world->random().rangeFloat(min, max);
}

double CommonFunctions::TurnToPercentage(double whole, double part) {
    if (whole == 0) return 0;
    // The whole comes first in the arguments, and the result is not clamped: a whole of 200 gives
    // 0.25 for 50 and 1.5 for 300.
    return part / whole;
}

std::string CommonFunctions::MinutesSecondsText(int seconds) {
    // Clamped before the split, since -5 would otherwise come out as "00:-5".
    if (seconds < 0) seconds = 0;
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

// The three values are shown as given, with nothing carried over: 75 minutes stay "75".
std::string CommonFunctions::HoursMinutesSecondsText(int hours, int minutes, int seconds) {
    return twoDigits(hours) + " : " + twoDigits(minutes) + " : " + twoDigits(seconds);
}

std::vector<int>& CommonFunctions::SortingList(std::vector<int>& list) const {
    std::stable_sort(list.begin(), list.end(), std::greater<int>());
    return list;
}

void CommonFunctions::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    // Builds the table at wake-up, so the first amount text does not have to.
    _unitLetters();
}

void CommonFunctions::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
