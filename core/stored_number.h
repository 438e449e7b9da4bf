#pragma once

#include <string>
#include <string_view>

// Numbers kept as text in the preference store: the balances, the income and the experience.
class StoredNumber {
  public:
    // The number stored under `key`; the absent value "-1" takes `absentText` instead. A text
    // that is not a finite number of 0 or more reads 0 and is logged under `reader` with the key.
    static double Read(std::string_view key, std::string_view absentText, std::string_view reader);
    // The whole text (blanks around it and a leading "+" allowed) as a finite number.
    static bool Parse(std::string_view text, double& value);
    // The shortest text that reads back as the same number, "." as separator, no exponent for
    // whole numbers below 1e21 ("140", "12.5", "-3").
    static std::string PlainText(double value);
};
