#include "engine/log.h"

#include <deque>
#include <iostream>

namespace engine {
namespace {

constexpr std::size_t kMaxLines = 10'000;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = true;
    std::function<void(const std::string&)> sink;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::write(std::string_view className, std::string_view text) {
    std::string line;
    line.reserve(className.size() + text.size() + 5);
    line.append(className).append(" --- ").append(text);

    LogState& s = state();
    std::function<void(const std::string&)> sink;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        s.lines.push_back(line);
        if (s.lines.size() > kMaxLines) s.lines.pop_front();
        echo = s.echo;
        sink = s.sink;
    }
    // Outside the lock, so that a sink which logs itself cannot dead-lock.
    if (echo) std::cerr << line << '\n';
    if (sink) sink(line);
}

std::vector<std::string> Log::lines() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

bool Log::contains(std::string_view fragment) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (const auto& line : s.lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::setEchoToStderr(bool echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::setSink(std::function<void(const std::string&)> sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
