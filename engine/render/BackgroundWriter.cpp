#include "engine/render/BackgroundWriter.h"

#include <SDL.h>

#include "engine/base/MainThreadQueue.h"

namespace eng {

BackgroundWriter& BackgroundWriter::instance() {
    // Jobs post to the main-thread queue: make sure it is built first, so it is destroyed after
    // this writer has been joined.
    MainThreadQueue::instance();
    static BackgroundWriter w;
    return w;
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void BackgroundWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            // Stopping, and everything posted has run. SDL keeps per-thread data (its error
            // text) for threads it did not start; this one gives it back.
            lock.unlock();
            SDL_TLSCleanup();
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace eng
