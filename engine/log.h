#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The process-wide debug log. Every line is "<ClassName> --- <text>". Lines go to stderr (unless
// muted) and to a bounded in-memory record that tests read.
//
// Every line passes one place: write() cuts it to kMaxLineChars (a stored text of any size never
// floods the log) and runs the mask the game installed over it, so that no secret reaches any
// output, whoever wrote the line.
class Log {
public:
    static constexpr std::size_t kMaxLineChars = 300;

    // A longer line is cut at a character boundary and ends in "...[N bytes]", N being the size
    // the whole line would have had.
    static void write(std::string_view className, std::string_view text);

    // Rewrites the text of every line before it is kept or shown (the game's secret masking);
    // an empty function removes it. Runs outside the log's lock and must not log itself.
    // Returns the mask it replaces.
    static std::function<std::string(std::string_view)> setMask(
        std::function<std::string(std::string_view)> mask);

    // Everything written since the last clear, oldest first (at most the last 10,000 lines).
    static std::vector<std::string> lines();
    static bool contains(std::string_view fragment);
    static void clear();
    static void setEchoToStderr(bool echo);

    // An extra sink (the app's log file); empty function removes it.
    static void setSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
