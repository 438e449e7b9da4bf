/*
 * Supplies a fixed picture and writes its raw bytes to disk, so the files hold no real PNG data.
 */
#include "tests/support/fake_screen_capture.h"

#include <fstream>

engine::RgbImage FakeScreenCapture::capture() {
    ++captures;
    if (empty) return {};
    engine::RgbImage image;
    image.width = 4;
    image.height = 3;
    // 4 x 3 pixels at 3 bytes each make 36 bytes.
    image.bytes.assign(static_cast<std::size_t>(image.width * image.height * 3), 128);
    return image;
}

bool FakeScreenCapture::savePng(const engine::RgbImage& image, const std::filesystem::path& folder,
                                const std::string& fileName) {
    // Refuses before touching the disk, so a failed save leaves no folder behind.
    if (failWrites || image.bytes.empty()) return false;
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / fileName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.bytes.data()),
              static_cast<std::streamsize>(image.bytes.size()));
    if (!out) return false;
    written.push_back(file);
    return true;
}
