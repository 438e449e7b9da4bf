#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/screen_capture.h"

// A screen that shows a small grey picture (or nothing, with `empty`) and a PNG writer that
// writes the image's raw bytes under the asked name, or refuses with `failWrites`.
class FakeScreenCapture : public engine::ScreenCapture {
  public:
    bool empty = false;
    bool failWrites = false;
    int captures = 0;
    std::vector<std::filesystem::path> written;

    engine::RgbImage capture() override;
    bool savePng(const engine::RgbImage& image, const std::filesystem::path& folder,
                 const std::string& fileName) override;
};
