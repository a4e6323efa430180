/*
 * Collects callables under a mutex and runs them, oldest first, on whichever thread calls drain().
 */
#include "engine/base/MainThreadQueue.h"

namespace eng {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap; holding it during the calls would deadlock work that
        // itself calls post().
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch) work();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace eng
