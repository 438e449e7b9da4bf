/*
 * Counts recorded events by exact name in a linear scan, whatever parameter or value they carry.
 */
#include "engine/analytics.h"

#include <algorithm>

namespace engine {

int RecordingAnalytics::count(const std::string& name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
}

}  // namespace engine
