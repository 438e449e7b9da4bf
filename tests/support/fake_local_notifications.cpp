/*
 * Keeps each scheduled notification in one list and marks cancelled ones instead of erasing them,
 * so a test can see both the full history and what is still pending.
 */
#include "tests/support/fake_local_notifications.h"

int FakeLocalNotifications::schedule(const std::string& channel, const std::string& title,
                                     const std::string& text, const std::string& smallIcon,
                                     const std::string& largeIcon, double fireAfterSeconds) {
    // Ids start at 1 and are not reused, even after a cancel.
    const int id = nextId_++;
    scheduled_.push_back({id, channel, title, text, smallIcon, largeIcon, fireAfterSeconds});
    return id;
}

// Counts the call but adds nothing to cancelledIds_, which holds single cancels only.
void FakeLocalNotifications::cancelAll() {
    ++cancelAllCount_;
    for (auto& s : scheduled_) s.cancelled = true;
}

// The id is recorded even when no schedule matches it.
void FakeLocalNotifications::cancel(int id) {
    cancelledIds_.push_back(id);
    for (auto& s : scheduled_)
        if (s.id == id) s.cancelled = true;
}

std::vector<FakeLocalNotifications::Scheduled> FakeLocalNotifications::pending() const {
    std::vector<Scheduled> out;
    for (const auto& s : scheduled_)
        if (!s.cancelled) out.push_back(s);
    return out;
}

std::vector<FakeLocalNotifications::Scheduled> FakeLocalNotifications::pendingOn(
    const std::string& channel) const {
    std::vector<Scheduled> out;
    for (const auto& s : scheduled_)
        if (!s.cancelled && s.channel == channel) out.push_back(s);
    return out;
}
