#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/screen_capture.h"

class SdlWindow;

// Screenshots of the desktop window: the last frame drawn into the window's canvas, and PNG files
// of such pictures. Once the window is gone every capture is an empty image.
class SdlScreenCapture : public engine::ScreenCapture {
  public:
    explicit SdlScreenCapture(std::weak_ptr<const SdlWindow> window) : window_(std::move(window)) {}

    engine::RgbImage capture() override;
    bool savePng(const engine::RgbImage& image, const std::filesystem::path& folder,
                 const std::string& fileName) override;

    // Writes `image` to `file` as PNG; false on an empty or inconsistent image or a write error.
    static bool writePng(const engine::RgbImage& image, const std::filesystem::path& file);

  private:
    std::weak_ptr<const SdlWindow> window_;
};
