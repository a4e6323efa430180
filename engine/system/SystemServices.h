// System services the game calls: a modal message box, opening a URL outside the app, and
// uniform random 32-bit integers. The host installs a SystemBackend; without one, calls are
// logged and do nothing. messageBox may be called from any thread: off the main thread it is
// handed to the main thread through MainThreadQueue (shown at the next drain). openURL and
// setSystemBackend belong to the main thread; random32/seedRandom are safe anywhere.
// Ending the application belongs to the Director.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class SystemBackend {
public:
    virtual ~SystemBackend() = default;
    virtual void messageBox(const std::string& message, const std::string& title) = 0;
    virtual void openURL(const std::string& url) = 0;
};

void setSystemBackend(std::unique_ptr<SystemBackend> backend);
SystemBackend* systemBackend();

// The calling thread becomes the main thread (the director calls this once at start). Until
// it is called every thread counts as the main thread.
void markMainThread();
bool isMainThread();

void messageBox(const std::string& message, const std::string& title);
void openURL(const std::string& url);

// Uniform random integers over the whole 32-bit range (the game's arc4random). Seeded from
// std::random_device unless seedRandom() fixes the sequence (tests).
uint32_t random32();
void seedRandom(uint64_t seed);

}  // namespace eng
