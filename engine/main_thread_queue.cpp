#include "engine/main_thread_queue.h"

#include <exception>

#include "engine/log.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> job) {
    if (!job) return;
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(jobs_);
    }
    // Run outside the lock: a job may post again (it runs at the next drain) and workers must
    // not wait on game code.
    for (auto& job : batch) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::write("MainThreadQueue", e.what());
        } catch (...) {
            Log::write("MainThreadQueue", "unknown exception");
        }
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty();
}

}  // namespace engine
