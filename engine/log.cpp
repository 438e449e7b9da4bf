/*
 * Builds each log line, masks and shortens it, keeps it in a bounded record and passes it to
 * stderr and the sink. The state sits in one object behind one mutex. A write locks twice, first
 * to copy the mask and then to store the line, and calls the mask and sink unlocked through its
 * copies. A mask or sink that has just been replaced may therefore still be called by a write
 * already under way.
 */
#include "engine/log.h"

#include <algorithm>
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
    std::function<std::string(std::string_view)> mask;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

// wholeSize is the length before any cutting. A value below the line's own length is raised to it,
// which also covers a mask that lengthened the text.
std::string Fit(std::string line, std::size_t wholeSize) {
    wholeSize = std::max(wholeSize, line.size());
    if (wholeSize <= Log::kMaxLineChars) return line;
    const std::string marker = "...[" + std::to_string(wholeSize) + " bytes]";
    // For a whole size of 5000 the marker takes 15 bytes, so at most 285 bytes of the line stay
    // and the result fits in 300.
    std::size_t keep = std::min(line.size(), Log::kMaxLineChars - marker.size());
    // Not inside a UTF-8 sequence: back up over continuation bytes.
    while (keep > 0 && keep < line.size() &&
           (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80)
        --keep;
    line.resize(keep);
    return line + marker;
}

}  // namespace

void Log::write(std::string_view className, std::string_view text) {
    LogState& s = state();
    std::function<std::string(std::string_view)> mask;
    {
        std::lock_guard lock(s.mutex);
        mask = s.mask;
    }
    // Only what can be shown is masked; the cut after it counts the whole line's size.
    const std::size_t whole = className.size() + 5 + text.size();
    const std::string_view shown = text.substr(0, std::min(text.size(), kMaxLineChars));
    std::string line;
    line.reserve(className.size() + shown.size() + 5);
    line.append(className).append(" --- ").append(mask ? mask(shown) : std::string(shown));
    line = Fit(std::move(line), text.size() > shown.size() ? whole : line.size());

    std::function<void(const std::string&)> sink;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        s.lines.push_back(line);
        // One line is added per write, so dropping one is enough to hold the limit.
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

std::function<std::string(std::string_view)> Log::setMask(
    std::function<std::string(std::string_view)> mask) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // After the swap the parameter holds the previous mask, which the caller can install again
    // later.
    std::swap(s.mask, mask);
    return mask;
}

void Log::setSink(std::function<void(const std::string&)> sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The replaced function is destroyed while the lock is held, so its destructor must not log.
    s.sink = std::move(sink);
}

}  // namespace engine
