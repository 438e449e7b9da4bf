/*
 * Decodes PNG files and answers colour questions about packed RGB bytes, three per pixel, row
 * after row. The checks near() and count() read through at(), which returns -1 in each channel for
 * a point outside the picture instead of touching the bytes. KeepScreenshot writes a picture only
 * when the environment names a folder.
 */
#include "tests/app/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/sdl_screen_capture.h"

namespace {

// Clamps before rounding: 0.5 becomes 128 and 1.2 becomes 255.
int channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

Picture Picture::fromPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 3 makes the decoder deliver three channels whatever the file holds, which the byte
    // count below relies on.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    Picture picture;
    if (!data) return picture;
    picture.image.width = width;
    picture.image.height = height;
    picture.image.bytes.assign(data, data + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(data);
    return picture;
}

Picture::Rgb Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {-1, -1, -1};
    // Widened before multiplying so that large pictures do not overflow int. At width 540, point
    // (2, 1) starts at byte (540 + 2) * 3 = 1626.
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.bytes[i], image.bytes[i + 1], image.bytes[i + 2]};
}

bool Picture::near(int x, int y, engine::Color color, int tolerance) const {
    const Rgb p = at(x, y);
    return std::abs(p.r - channel(color.r)) <= tolerance &&
           std::abs(p.g - channel(color.g)) <= tolerance &&
           std::abs(p.b - channel(color.b)) <= tolerance;
}

int Picture::count(engine::Rect area, engine::Color color, int tolerance) const {
    int found = 0;
    // Edges are truncated and the far one is excluded: x 10.6 with width 5 covers columns 10 to
    // 14.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
            if (near(x, y, color, tolerance)) ++found;
    return found;
}

int Picture::distinctColors() const {
    std::set<int> colors;
    // Packs each pixel into one int, so (1, 2, 3) becomes 66051 and equal colours collapse in the
    // set.
    for (std::size_t i = 0; i + 2 < image.bytes.size(); i += 3)
        colors.insert(image.bytes[i] << 16 | image.bytes[i + 1] << 8 | image.bytes[i + 2]);
    return static_cast<int>(colors.size());
}

std::string Picture::describe(int x, int y) const {
    const Rgb p = at(x, y);
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") = rgb(" + std::to_string(p.r) +
           "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

void KeepScreenshot(const Picture& picture, const std::string& name) {
    const char* folder = std::getenv("DROVALEN_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    EXPECT_TRUE(SdlScreenCapture::writePng(picture.image, file.string())) << file;
}
