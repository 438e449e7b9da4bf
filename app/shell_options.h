#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line the shell cannot run with; the message is one line for the player.
class ShellOptionsError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// What the desktop program was asked to do on its command line:
//   --frames N         run N frames, then quit (N >= 1)
//   --screenshot PATH  save the last frame as a PNG at PATH when the program ends
//   --scene NAME       start in scene NAME instead of the default one
struct ShellOptions {
    std::optional<long> frames;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::string> scene;
    int width = 540;
    int height = 960;

    // Throws ShellOptionsError for an unknown option, a missing value or a bad frame count.
    static ShellOptions parse(const std::vector<std::string>& args);
    static ShellOptions parse(int argc, const char* const* argv);
};
