/*
 * Takes pictures from the window's canvas and writes them as PNG files. The window is held weakly,
 * so a capture never keeps it open. savePng() checks the name and prepares the folder, then leaves
 * the image check and the writing to writePng().
 */
#include "app/sdl_screen_capture.h"

#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "app/sdl_window.h"
#include "engine/log.h"

namespace {

// A plain file name: not empty, not a folder step and without a separator that could lead the
// file out of the folder it was meant for.
bool isPlainFileName(const std::string& name) {
    // Both separators are refused on every platform. A NUL would end the C string handed to the
    // PNG writer early. "a..png" passes, "shots/a.png" does not.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

engine::RgbImage SdlScreenCapture::capture() {
    const auto window = window_.lock();
    return window ? window->readCanvas() : engine::RgbImage{};
}

bool SdlScreenCapture::writePng(const engine::RgbImage& image, const std::filesystem::path& file) {
    // Three bytes per pixel without row padding, so 4 x 2 pixels need 24 bytes. The writer reads
    // that many whatever the vector holds, hence the exact match.
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 3;
    if (image.width <= 0 || image.height <= 0 || image.bytes.size() != expected) return false;
    const int written = stbi_write_png(file.string().c_str(), image.width, image.height, 3,
                                       image.bytes.data(), image.width * 3);
    if (!written) engine::Log::write("SdlScreenCapture", "PNG not written: " + file.string());
    return written != 0;
}

bool SdlScreenCapture::savePng(const engine::RgbImage& image, const std::filesystem::path& folder,
                               const std::string& fileName) {
    if (!isPlainFileName(fileName)) return false;
    std::error_code error;
    // An existing folder is no error. An empty one leaves the path relative to the working
    // directory.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::write("SdlScreenCapture",
                           "folder " + folder.string() + " not created: " + error.message());
        return false;
    }
    return writePng(image, folder / fileName);
}
