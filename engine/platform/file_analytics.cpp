#include "engine/platform/file_analytics.h"

#include <string>
#include <system_error>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {
namespace {

std::string encode(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    if (!event.parameter.empty()) line["parameter"] = event.parameter;
    std::visit(
        [&line](const auto& value) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                line["value"] = value;
            }
        },
        event.value);
    // Texts come from players and servers; a malformed byte is replaced rather than thrown on.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void FileAnalytics::log(const AnalyticsEvent& event) {
    std::string line = encode(event);
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) {
        if (file_.has_parent_path()) {
            std::error_code ignored;  // a folder that cannot be made shows up as a failed open
            std::filesystem::create_directories(file_.parent_path(), ignored);
        }
        out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    }
    if (out_.is_open()) {
        out_ << line << '\n';
        out_.flush();
    }
    if (out_.is_open() && out_.good()) return;
    if (!failureReported_) {
        Log::write("FileAnalytics", "cannot write analytics events to " + file_.string() +
                                        "; events are dropped until it can be written");
        failureReported_ = true;
    }
    // Open again at the next event: the disk may have room by then.
    out_.close();
    out_.clear();
}

}  // namespace engine
