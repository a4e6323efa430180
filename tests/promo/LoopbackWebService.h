// The maker's web service played by a loopback server: the web-service base points at it for the
// life of the object (and back to the build setting afterwards), and helpers step the engine's
// frames while the real HTTP client talks to it. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/http/HttpClient.h"
#include "engine/testing/TestDriver.h"
#include "promo/WebService.h"
#include "shell/BuildConfig.h"
#include "tests/engine/http/LoopbackServer.h"

namespace test {

class LoopbackWebService : public eng::test::LoopbackServer {
public:
    LoopbackWebService() { WebService::setWebServiceBase(url("")); }
    ~LoopbackWebService() { WebService::setWebServiceBase(BuildConfig::kWebServiceBase); }

    // Steps frames, giving the client's worker time between them, until `done` or ten seconds of
    // wall time have passed.
    static bool stepUntil(eng::TestDriver& driver, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            driver.step();
        }
        return true;
    }
    // Steps until no request is in flight and the last responses have been delivered (a
    // callback may send the next request of a chain, so it looks again after delivering).
    static bool settle(eng::TestDriver& driver) {
        auto idle = [] { return eng::HttpClient::getInstance()->pendingCount() == 0; };
        do {
            if (!stepUntil(driver, idle)) return false;
            driver.step(2);
        } while (!idle());
        return true;
    }
};

}  // namespace test
