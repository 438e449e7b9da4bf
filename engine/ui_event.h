#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of listeners (a button's click, a slider's value change). Listeners added or
// removed while the event runs are safe: a run calls the list as it was when the run started,
// skipping the listeners removed meanwhile; a listener added meanwhile waits for the next run.
// A listener that throws ends the run (the caller's World::guard logs it).
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns the listener's id for removeListener.
    int addListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(listener), false});
        entries_.push_back(entry);
        return entry->id;
    }
    // False when no listener has this id.
    bool removeListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void removeAllListeners() {
        for (auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot)
            if (!entry->removed) entry->call(args...);
    }

  private:
    struct Entry {
        int id;
        Listener call;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
