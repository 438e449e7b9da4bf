#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The process-wide debug log. Every line is "<ClassName> --- <text>". Lines go to stderr (unless
// muted) and to a bounded in-memory record that tests read.
class Log {
public:
    static void write(std::string_view className, std::string_view text);

    // Everything written since the last clear, oldest first (at most the last 10,000 lines).
    static std::vector<std::string> lines();
    static bool contains(std::string_view fragment);
    static void clear();
    static void setEchoToStderr(bool echo);

    // An extra sink (the app's log file); empty function removes it.
    static void setSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
