/*
 * Reads the command line in one left-to-right pass over the arguments. Each option takes its value
 * from the argument after it by moving the shared index on, and the first thing that does not fit
 * ends the parse with an exception, so no half-filled options get out. An option given twice keeps
 * its last value.
 */
#include "app/shell_options.h"

#include <charconv>

namespace {

// The value is taken as it stands, even when it looks like an option: "--scene --frames" asks for
// a scene named "--frames".
const std::string& valueAfter(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw ShellOptionsError("option " + args[i] + " needs a value");
    return args[++i];
}

long frameCount(const std::string& text) {
    long frames = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, frames);
    // ptr != end refuses trailing text: "12x" yields 12 but stops at the x. Overflow arrives
    // through ec.
    if (ec != std::errc() || ptr != end || frames < 1)
        throw ShellOptionsError("--frames wants a whole number of at least 1, not \"" + text +
                                "\"");
    return frames;
}

}  // namespace

ShellOptions ShellOptions::parse(const std::vector<std::string>& args) {
    ShellOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--frames") {
            options.frames = frameCount(valueAfter(args, i));
        } else if (arg == "--screenshot") {
            const std::string& path = valueAfter(args, i);
            if (path.empty()) throw ShellOptionsError("--screenshot wants a file path");
            options.screenshot = std::filesystem::path(path);
        } else if (arg == "--scene") {
            const std::string& scene = valueAfter(args, i);
            if (scene.empty()) throw ShellOptionsError("--scene wants a scene name");
            options.scene = scene;
        } else {
            throw ShellOptionsError("unknown option \"" + arg + "\"");
        }
    }
    return options;
}

ShellOptions ShellOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // argv[0] is the program's name, not an option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}
