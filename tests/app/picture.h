#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/math.h"
#include "engine/screen_capture.h"

// Pixel checks on an RGB picture (a capture, a decoded PNG or a drawn surface).
struct Picture {
    struct Rgb {
        int r = 0, g = 0, b = 0;
        bool operator==(const Rgb&) const = default;
    };

    engine::RgbImage image;

    // An empty picture when the file is missing or not an image.
    static Picture fromPng(const std::filesystem::path& file);

    bool empty() const { return image.width <= 0 || image.height <= 0; }
    Rgb at(int x, int y) const;
    Rgb at(engine::Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // True when every channel is within `tolerance` of the colour (0..1 channels, alpha ignored).
    bool near(int x, int y, engine::Color color, int tolerance = 6) const;
    bool near(engine::Vec2 p, engine::Color color, int tolerance = 6) const {
        return near(static_cast<int>(p.x), static_cast<int>(p.y), color, tolerance);
    }
    // Pixels within `tolerance` of the colour inside the rectangle (top-left x, y).
    int count(engine::Rect area, engine::Color color, int tolerance = 6) const;
    int distinctColors() const;
    std::string describe(int x, int y) const;
};

// Writes the picture as <name> into the folder DROVALEN_SCREENSHOTS names, when it names one, so
// the window tests' pictures can be looked at; a failed write fails the test.
void KeepScreenshot(const Picture& picture, const std::string& name);
