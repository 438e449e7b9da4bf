#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// An RGB picture: width x height pixels, 3 bytes each, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// Screenshots of what the screen shows, and their PNG files (the app implements both).
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // The last drawn frame; an empty image when nothing was drawn.
    virtual RgbImage capture() = 0;
    // Writes the image as PNG to folder/fileName, creating the folder; false on any failure
    // (an empty image, a name with a path separator, a write error).
    virtual bool savePng(const RgbImage& image, const std::filesystem::path& folder,
                         const std::string& fileName) = 0;
};

}  // namespace engine
