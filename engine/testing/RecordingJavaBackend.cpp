/*
 * Registers one recording handler per given method in the inherited table, so a call made through
 * the table is stored and answered here. One mutex guards the calls and the answers, and readers
 * get copies, so a test can inspect them while other threads call.
 */
#include "engine/testing/RecordingJavaBackend.h"

#include <thread>

namespace eng {

RecordingJavaBackend::RecordingJavaBackend(const std::vector<JavaMethod>& methods) {
    for (const JavaMethod& method : methods) {
        define(method, [this, method](const std::vector<std::string>& args) {
            std::lock_guard lock(mutex_);
            calls_.push_back({method, args});
            // Looked up at call time and by name alone, so setAnswer() affects later calls and
            // same-named methods share an answer.
            const auto it = answers_.find(method.name);
            return it != answers_.end() && it->second;
        });
    }
}

void RecordingJavaBackend::setAnswer(const std::string& name, bool answer) {
    std::lock_guard lock(mutex_);
    answers_[name] = answer;
}

std::vector<RecordingJavaBackend::Call> RecordingJavaBackend::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordingJavaBackend::Call> RecordingJavaBackend::callsTo(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.method.name == name) out.push_back(c);
    return out;
}

void RecordingJavaBackend::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingJavaBackend::onOtherThread(const std::function<void()>& work) {
    std::thread thread(work);
    thread.join();
}

}  // namespace eng
