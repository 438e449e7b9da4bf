/*
 * Defines a named event with an optional parameter and value, and the sink interface that receives
 * it. The convenience overloads build an AnalyticsEvent and forward it to the one virtual log, so
 * a sink implements just that.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::string parameter;  // empty when the event has none
    // Stays monostate when an event is logged by name alone.
    std::variant<std::monostate, long long, std::string> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void log(const AnalyticsEvent& event) = 0;

    void log(const std::string& name) { log(AnalyticsEvent{name, "", {}}); }
    void log(const std::string& name, const std::string& parameter, long long value) {
        log(AnalyticsEvent{name, parameter, value});
    }
    void log(const std::string& name, const std::string& parameter, const std::string& value) {
        log(AnalyticsEvent{name, parameter, value});
    }
};

// Keeps every event in memory: the sink of tests.
class RecordingAnalytics : public Analytics {
public:
    using Analytics::log;
    // Overriding log hides the inherited overloads by name, hence the using-declaration.
    void log(const AnalyticsEvent& event) override { events.push_back(event); }
    int count(const std::string& name) const;
    std::vector<AnalyticsEvent> events;
};

}  // namespace engine
