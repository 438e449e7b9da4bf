#pragma once

#include <string>

// The game's one door to the analytics service. It adds nothing: each form forwards the event name
// and at most one parameter unchanged. Without an analytics service in the world the event is
// dropped; no failure reaches the caller.
class FirebaseAnalytics {
  public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter, int value);
    static void LogEvent(const std::string& name, const std::string& parameter,
                         const std::string& value);
};
