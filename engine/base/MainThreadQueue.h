// Work handed to the main thread from any other thread (HTTP responses, capture callbacks,
// calls from the Java layer). The director drains it once a frame, after input and before the
// scheduler, in the order the work was posted. post() may be called from any thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    void post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining waits for the next drain.
    void drain();
    void clear();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng
