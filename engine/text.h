#pragma once

#include <string>
#include <vector>

#include "engine/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A run of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// A UI text. With richText, `<color=#RRGGBB>` or `<color=#RRGGBBAA>` ... `</color>` colour the
// enclosed text (tags nest); any other or malformed tag is shown as it stands. Texts do not catch
// touches unless raycastTarget is set.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    explicit Text(std::string content) : text(std::move(content)) { raycastTarget = false; }

    std::string text;
    float fontSize = 28;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;

    // The text split into coloured runs (adjacent runs differ in colour); colour tags removed.
    std::vector<TextRun> runs() const;
    // The text without its colour tags.
    std::string plainText() const;

    static std::vector<TextRun> parseRuns(const std::string& source, Color baseColor);
};

}  // namespace engine
