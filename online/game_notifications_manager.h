#pragma once

#include <string>

#include "engine/behaviour.h"

// Schedules the game's local reminders on the device's notification service. A newer instance
// replaces the older one.
class GameNotificationsManager : public engine::Behaviour {
  public:
    static inline GameNotificationsManager* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // One notification due minuteToFire minutes from now on the channel categoryID ("Offline_id"
    // or "DailyReward_Id"). Without a notification service in the world nothing is scheduled.
    void SendOfflineNotifAndroid(const std::string& Title, const std::string& Text,
                                 const std::string& SmallIcon, const std::string& LargeIcon,
                                 int minuteToFire, const std::string& categoryID);
};
