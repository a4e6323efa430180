// System services: backend bookkeeping, the main-thread hand-off of message boxes and the
// shared random generator. See the header for which thread may call what.
#include "engine/system/SystemServices.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/system/Log.h"

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

namespace eng {
namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<SystemBackend> backend;   // shared so a call in flight survives a swap
    std::atomic<std::thread::id> mainThread{};
    std::mutex randomMutex;
    std::mt19937 random{std::random_device{}()};
};

State& state() {
    static State s;
    return s;
}

std::shared_ptr<SystemBackend> currentBackend() {
    std::lock_guard lock(state().mutex);
    return state().backend;
}

void showMessageBox(const std::string& message, const std::string& title) {
    if (auto backend = currentBackend()) backend->messageBox(message, title);
    else log("messageBox (no system backend): \"%s\" - \"%s\"", title.c_str(), message.c_str());
}

}  // namespace

void setSystemBackend(std::unique_ptr<SystemBackend> backend) {
    std::lock_guard lock(state().mutex);
    state().backend = std::move(backend);
}

SystemBackend* systemBackend() {
    std::lock_guard lock(state().mutex);
    return state().backend.get();
}

void markMainThread() { state().mainThread.store(std::this_thread::get_id()); }

bool isMainThread() {
    const std::thread::id main = state().mainThread.load();
    return main == std::thread::id{} || main == std::this_thread::get_id();
}

void messageBox(const std::string& message, const std::string& title) {
    if (isMainThread()) {
        showMessageBox(message, title);
        return;
    }
    MainThreadQueue::instance().post([message, title] { showMessageBox(message, title); });
}

void openURL(const std::string& url) {
    if (auto backend = currentBackend()) backend->openURL(url);
    else log("openURL (no system backend): %s", url.c_str());
}

uint32_t random32() {
    std::lock_guard lock(state().randomMutex);
    return static_cast<uint32_t>(state().random());
}

void seedRandom(uint64_t seed) {
    std::lock_guard lock(state().randomMutex);
    // mt19937 takes a 32-bit seed; fold the high half in so every 64-bit seed counts.
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    state().random.seed(seq);
}

}  // namespace eng
