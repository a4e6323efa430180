// One worker thread for slow file writes that the main thread must not wait for (screen
// captures). Jobs run one at a time in the order posted; the thread starts on first use and is
// joined, after finishing the jobs posted, at exit. post() may be called from any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class BackgroundWriter {
public:
    static BackgroundWriter& instance();
    ~BackgroundWriter();

    void post(std::function<void()> job);
    // Blocks until every job posted so far has run (tests, shutdown).
    void waitIdle();

private:
    BackgroundWriter() = default;
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
