#pragma once

#include <string>
#include <vector>

#include "engine/local_notifications.h"

// Records what the game schedules and cancels; nothing fires.
class FakeLocalNotifications : public engine::LocalNotifications {
  public:
    struct Scheduled {
        int id;
        std::string channel, title, text, smallIcon, largeIcon;
        double fireAfterSeconds;
        bool cancelled = false;
    };

    int schedule(const std::string& channel, const std::string& title, const std::string& text,
                 const std::string& smallIcon, const std::string& largeIcon,
                 double fireAfterSeconds) override;
    void cancelAll() override;
    void cancel(int id) override;

    // Every schedule in call order, cancelled ones marked.
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    // The schedules still pending, in call order.
    std::vector<Scheduled> pending() const;
    // Pending schedules on one channel.
    std::vector<Scheduled> pendingOn(const std::string& channel) const;
    int cancelAllCount() const { return cancelAllCount_; }
    const std::vector<int>& cancelledIds() const { return cancelledIds_; }

  private:
    std::vector<Scheduled> scheduled_;
    std::vector<int> cancelledIds_;
    int cancelAllCount_ = 0;
    int nextId_ = 1;
};
