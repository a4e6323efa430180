// The HTTP client's hand-over between its worker and the main thread, with several transfers at
// once (runs under ThreadSanitizer in CI).
#include "engine/http/HttpClient.h"

#include "engine/base/MainThreadQueue.h"
#include "tests/engine/http/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace eng {
namespace {

// Sends eight requests at once and drains the main-thread queue until each has been answered or
// ten seconds have passed. The callbacks run inside drain() on the test's own thread, so they fill
// the tag set without a lock.
TEST(HttpClientThreadTest, concurrentTransfersAllArriveOnTheMainThread) {
    MainThreadQueue::instance().clear();
    test::LoopbackServer server(1);
    HttpClient client;
    std::set<std::string> tags;
    const auto mainThread = std::this_thread::get_id();
    constexpr int kRequests = 8;
    for (int i = 0; i < kRequests; ++i) {
        auto request = make<HttpRequest>();
        // Even numbers take the slow route, so quick and delayed answers are mixed.
        request->setUrl(server.url(i % 2 ? "/ok" : "/slow/100"));
        request->setTag(std::to_string(i));
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_TRUE(response->isSucceed());
            tags.insert(response->getHttpRequest()->getTag());
        });
        client.send(request);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tags.size() < kRequests && std::chrono::steady_clock::now() < until) {
        MainThreadQueue::instance().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A set keeps one copy of a tag, so a size of 8 proves eight different requests arrived, not
    // one delivered twice.
    EXPECT_EQ(tags.size(), size_t{kRequests});
    // Stop first, then clear: the callbacks refer to locals of this test.
    client.shutdown();
    MainThreadQueue::instance().clear();
}

}  // namespace
}  // namespace eng
