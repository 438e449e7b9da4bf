#pragma once

#include <optional>
#include <string_view>

// The one rule by which the game reads a number out of a text (stored values, queue pieces,
// version parts, slot keys): the whole text is the number, with blanks around it and one leading
// "+" allowed. Anything else is no number.
class NumberText {
  public:
    // The text without its blanks and leading "+", or none when nothing is left.
    static std::optional<std::string_view> Bare(std::string_view text);
    static std::optional<long long> Whole(std::string_view text);
    // Whole() when it lies within low..high.
    static std::optional<int> WholeIn(std::string_view text, int low, int high);
    // A finite number, "." as separator, an exponent allowed.
    static std::optional<double> Finite(std::string_view text);
};
