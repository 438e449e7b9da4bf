#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/analytics.h"
#include "engine/platform/data_paths.h"

namespace engine {

// The analytics sink of the desktop game: one JSON object per line,
// {"event": name, "parameter": name, "value": integer or text}, with "parameter" left out when
// empty and "value" when the event has none. Each line is flushed as it is written. A file that
// cannot be written is reported once in the debug log and its events are dropped; the caller never
// sees the failure.
class FileAnalytics : public Analytics {
  public:
    using Analytics::log;

    explicit FileAnalytics(std::filesystem::path file = DataPaths::userData() / "analytics.jsonl");

    void log(const AnalyticsEvent& event) override;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::ofstream out_;
    bool failureReported_ = false;
};

}  // namespace engine
