#pragma once

#include <string>

namespace engine {

// Notifications the device shows while the game is closed. The game schedules them when it
// pauses or quits and cancels them all when it comes back; its channels are "Offline_id" and
// "DailyReward_Id".
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;

    // Schedules one notification to fire `fireAfterSeconds` from now (at once when not positive)
    // and returns its id, unique among the ids this service has handed out.
    virtual int schedule(const std::string& channel, const std::string& title,
                         const std::string& text, const std::string& smallIcon,
                         const std::string& largeIcon, double fireAfterSeconds) = 0;
    virtual void cancelAll() = 0;
    // An unknown or already cancelled id is ignored.
    virtual void cancel(int id) = 0;
};

}  // namespace engine
