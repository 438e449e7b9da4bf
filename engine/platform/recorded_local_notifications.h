#pragma once

#include <string>

#include "engine/key_value_store.h"
#include "engine/local_notifications.h"

namespace engine {

// The desktop stand-in: nothing is shown; the pending notifications are kept as JSON in the
// plain device entry "LocalNotifications" ({"nextId": n, "pending": [...]}) so that they outlive
// a restart as on a phone, and every schedule and cancel is written to the debug log.
class RecordedLocalNotifications : public LocalNotifications {
  public:
    static constexpr const char* kStoreKey = "LocalNotifications";

    explicit RecordedLocalNotifications(KeyValueStore& store) : store_(store) {}

    int schedule(const std::string& channel, const std::string& title, const std::string& text,
                 const std::string& smallIcon, const std::string& largeIcon,
                 double fireAfterSeconds) override;
    void cancelAll() override;
    void cancel(int id) override;

  private:
    KeyValueStore& store_;
};

}  // namespace engine
