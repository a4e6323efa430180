// A system backend that shows nothing and records every message box and URL, in order, for
// the tests and the headless runner. Safe from any thread (calls arrive on the main thread;
// a test may read from another).
#pragma once

#include "engine/system/SystemServices.h"

#include <mutex>
#include <string>
#include <vector>

namespace eng {

class RecordingSystemBackend : public SystemBackend {
public:
    struct MessageBox {
        std::string message;
        std::string title;
        bool operator==(const MessageBox&) const = default;
    };

    void messageBox(const std::string& message, const std::string& title) override {
        std::lock_guard lock(mutex_);
        messageBoxes_.push_back({message, title});
    }
    void openURL(const std::string& url) override {
        std::lock_guard lock(mutex_);
        urls_.push_back(url);
    }

    std::vector<MessageBox> messageBoxes() const {
        std::lock_guard lock(mutex_);
        return messageBoxes_;
    }
    std::vector<std::string> urls() const {
        std::lock_guard lock(mutex_);
        return urls_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        messageBoxes_.clear();
        urls_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<MessageBox> messageBoxes_;
    std::vector<std::string> urls_;
};

}  // namespace eng
