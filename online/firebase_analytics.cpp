/*
 * Looks the analytics service up afresh on each call, so nothing is cached when the current world
 * changes, and passes the event on to it.
 */
#include "online/firebase_analytics.h"

#include "engine/analytics.h"
#include "engine/world.h"

namespace {

engine::Analytics* sink() {
    engine::World* world = engine::World::current();
    return world ? world->services().find<engine::Analytics>() : nullptr;
}

}  // namespace

void FirebaseAnalytics::LogEvent(const std::string& name) {
    if (auto* analytics = sink()) analytics->log(name);
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
    // The cast picks the service's wide integer form; the value itself does not change.
    if (auto* analytics = sink()) analytics->log(name, parameter, static_cast<long long>(value));
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                 const std::string& value) {
    if (auto* analytics = sink()) analytics->log(name, parameter, value);
}
