#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Closures posted by worker threads, run on the main thread when the frame loop drains the queue.
class MainThreadQueue {
public:
    void post(std::function<void()> job);
    // Runs every job posted before the call, in posting order; jobs posted meanwhile wait.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace engine
