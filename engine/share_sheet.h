#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The device's share sheet: offers one file to the apps that take it.
class ShareSheet {
  public:
    // How the sheet ended ("Completed", "Dismissed", "Failed" ...) and the app the player chose
    // ("" when none).
    struct Result {
        std::string name;
        std::string target;
    };

    virtual ~ShareSheet() = default;
    // Opens the sheet with `file`. `done` runs on the main thread once the sheet closes; a sheet
    // that the player leaves open never calls it. Throws std::runtime_error when no sheet opens.
    virtual void share(const std::filesystem::path& file,
                       std::function<void(const Result&)> done) = 0;
};

}  // namespace engine
