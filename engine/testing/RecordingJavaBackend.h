// The tests' stand-in for the app's Java layer: a table of the given static methods that
// records every call with its arguments, in order, and answers boolean methods as the test
// says (false until told). A method can be dropped to test the no-op path. Safe from any
// thread, so a test can play the Java layer on a thread of its own (onOtherThread).
#pragma once

#include "engine/jni/JavaTableBackend.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class RecordingJavaBackend : public JavaTableBackend {
public:
    struct Call {
        JavaMethod method;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    explicit RecordingJavaBackend(const std::vector<JavaMethod>& methods);

    // The answer of every boolean method of that name (e.g. "isConnected").
    void setAnswer(const std::string& name, bool answer);
    // The method of that name disappears, as in an older Java layer.
    void drop(const std::string& name) { removeNamed(name); }

    std::vector<Call> calls() const;
    std::vector<Call> callsTo(const std::string& name) const;
    void clearCalls();

    // Runs `work` on a new thread and waits for it (a Java thread calling an export).
    static void onOtherThread(const std::function<void()>& work);

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, bool> answers_;
};

}  // namespace eng
