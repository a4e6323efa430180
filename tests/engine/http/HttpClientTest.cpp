// The HTTP client against a loopback web service: outcomes, limits, delivery on the main thread
// in completion order, owners that have gone, and cancellation.
#include "engine/http/HttpClient.h"

#include "engine/base/MainThreadQueue.h"
#include "tests/engine/http/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace eng {
namespace {

// Runs the HTTP client against a local server and records what each callback saw. A request sent
// through get() is carried out away from the test's thread, and its response waits in the
// main-thread queue until a drain runs the callback, which appends an Outcome. Tests therefore
// either play frames until the results are in, or wait only for the queueing and drain by hand.
// The queue is shared by the whole process, so the fixture clears it before and after, and it
// shuts the client down first.
struct Outcome {
    std::string tag;
    bool succeeded = false;
    long code = 0;
    std::string error;
    std::string body;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::instance().clear();
        // Lowered limits keep the failure cases to a second or so.
        client.setStallTimeout(1);
        // In seconds, like the stall limit above.
        client.setTimeoutForConnect(5);
    }
    void TearDown() override {
        // The shutdown comes before the clear so that no response can be queued afterwards.
        // Callbacks hold a pointer to this fixture and must not run once it is gone.
        client.shutdown();
        MainThreadQueue::instance().clear();
    }

    void get(const std::string& url, const std::string& tag = {}) {
        auto request = make<HttpRequest>();
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback([this](HttpClient* from, HttpResponse* response) {
            EXPECT_EQ(from, &client);
            const auto& body = response->body();
            // The tag, error and body are copied, because the response is released after the
            // callback.
            outcomes.push_back({response->getHttpRequest()->getTag(), response->isSucceed(),
                                response->getResponseCode(), response->getErrorBuffer(),
                                std::string(body.begin(), body.end()), std::this_thread::get_id()});
        });
        // The local reference ends with this function, so the client has to hold the request until
        // it is answered.
        client.send(request);
    }

    // Plays frames (drains of the main-thread queue) until `done` or ten seconds have passed.
    bool runFramesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // The sleep gives the transfer time to progress and keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            MainThreadQueue::instance().drain();
        }
        return true;
    }
    // Waits, without playing a frame, until every response has reached the main-thread queue.
    bool waitUntilQueued() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A request stops being pending once its response is queued, which is before its callback
        // has run.
        while (client.pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    Outcome single(const std::string& url) {
        get(url);
        EXPECT_TRUE(runFramesUntil([&] { return !outcomes.empty(); }));
        // Takes the oldest outcome, so a test that calls this repeatedly must clear outcomes
        // first, or it gets the previous result at once. On a timeout it returns a default
        // Outcome, which reads as a failure with code 0.
        return outcomes.empty() ? Outcome{} : outcomes.front();
    }

    // Declared before the client so that it is destroyed after it, and still runs while the client
    // goes away.
    test::LoopbackServer server;
    HttpClient client;
    std::vector<Outcome> outcomes;
};

TEST_F(HttpClientTest, successDeliversStatusAndBodyOnTheMainThread) {
    const Outcome out = single(server.url("/ok"));
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.code, 200);
    EXPECT_EQ(out.body, "hello");
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, nothingIsDeliveredOutsideAFrame) {
    get(server.url("/ok"));
    ASSERT_TRUE(waitUntilQueued());
    EXPECT_TRUE(outcomes.empty());
    MainThreadQueue::instance().drain();
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(HttpClientTest, errorStatusesAreFailuresWithTheirCodeAndBody) {
    // A redirect status counts as a failure here just like 404 and 500, and the body still
    // arrives.
    for (long code : {404L, 500L, 301L}) {
        outcomes.clear();
        const Outcome out = single(server.url("/status/" + std::to_string(code)));
        EXPECT_FALSE(out.succeeded) << code;
        EXPECT_EQ(out.code, code);
        EXPECT_EQ(out.error, "HTTP status " + std::to_string(code));
        EXPECT_EQ(out.body, "status page");
    }
}

TEST_F(HttpClientTest, transportFailuresCarryTheLibrarysErrorText) {
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort()) + "/"},
        {"cut short", server.url("/cut")},
        {"empty url", ""},
        {"not http", "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        outcomes.clear();
        const Outcome out = single(c.url);
        EXPECT_FALSE(out.succeeded) << c.name;
        EXPECT_NE(out.error, "") << c.name;
        // Guards the file case: the text that starts the password file's root entry must not turn
        // up as a body.
        EXPECT_EQ(out.body.find("root:"), std::string::npos) << c.name;
    }
}

TEST_F(HttpClientTest, slowAnswerWithinTheStallLimitSucceeds) {
    // The fixture's limit of 1 second is too close to the 700 ms silence of this answer.
    client.setStallTimeout(3);
    const Outcome out = single(server.url("/slow/700"));
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.body, "late");
}

TEST_F(HttpClientTest, bodyOfSeveralMegabytesArrivesWhole) {
    // Both carry the same 3 MiB, but the second does not announce its length.
    for (const char* path : {"/big", "/big-chunked"}) {
        outcomes.clear();
        const Outcome out = single(server.url(path));
        EXPECT_TRUE(out.succeeded) << path << ": " << out.error;
        EXPECT_EQ(out.body, test::LoopbackServer::bigBody()) << path;
    }
}

TEST_F(HttpClientTest, bodyOverTheLimitFails) {
    client.setMaxBodyBytes(100 * 1024);
    for (const char* path : {"/big", "/big-chunked"}) {
        outcomes.clear();
        const Outcome out = single(server.url(path));
        EXPECT_FALSE(out.succeeded) << path;
        EXPECT_EQ(out.error, "response body larger than 102400 bytes") << path;
        // With no announced length the limit can only be applied as data arrives, so a partial
        // body may be delivered, but never more than 102400 bytes.
        EXPECT_LE(out.body.size(), 100u * 1024) << path;
    }
}

TEST_F(HttpClientTest, defaultLimitsAreThoseOfAWellBehavedClient) {
    // The fixture's own client has lowered limits, so the defaults are read from a new one.
    HttpClient fresh;
    EXPECT_EQ(fresh.getTimeoutForConnect(), 30);
    EXPECT_EQ(fresh.getStallTimeout(), 60);
    EXPECT_EQ(fresh.getMaxBodyBytes(), 32u * 1024 * 1024);
}

TEST_F(HttpClientTest, stalledTransferFails) {
    const Outcome out = single(server.url("/stall"));
    EXPECT_FALSE(out.succeeded);
    EXPECT_NE(out.error, "");
}

TEST_F(HttpClientTest, twoRequestsInFlightAreDeliveredInCompletionOrder) {
    get(server.url("/slow/600"), "slow");
    get(server.url("/ok"), "quick");
    // The slow request is sent first and held for 600 ms, so the quick one finishes ahead of it
    // unless requests are carried out one after another.
    ASSERT_TRUE(runFramesUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[0].tag, "quick");
    EXPECT_EQ(outcomes[1].tag, "slow");
    EXPECT_TRUE(outcomes[0].succeeded && outcomes[1].succeeded);
}

class Owner : public Ref {
public:
    // The counter lives in the test, so it can still be read after an owner is destroyed.
    explicit Owner(int* calls) : calls_(calls) {}
    void onResponse(HttpClient*, HttpResponse* response) {
        ++*calls_;
        lastBody_.assign(response->body().begin(), response->body().end());
    }

private:
    int* calls_;
    std::string lastBody_;
};

TEST_F(HttpClientTest, responseForAnOwnerThatIsGoneDoesNothing) {
    int calls = 0;
    auto kept = make<Owner>(&calls);
    auto dropped = make<Owner>(&calls);
    for (Owner* owner : {kept.get(), dropped.get()}) {
        auto request = make<HttpRequest>();
        // The 200 ms delay leaves time to drop one owner before its response arrives.
        request->setUrl(server.url("/slow/200"));
        request->setResponseCallback(owner, &Owner::onResponse);
        client.send(request);
    }
    dropped = nullptr;  // destroyed while its response is on the way
    ASSERT_TRUE(waitUntilQueued());
    MainThreadQueue::instance().drain();
    // Two responses were drained, but only the surviving owner counted one.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, requestAndResponseAreReleasedAfterTheCallback) {
    auto request = make<HttpRequest>();
    request->setUrl(server.url("/ok"));
    bool called = false;
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
    client.send(request);
    ASSERT_TRUE(runFramesUntil([&] { return called; }));
    // Only the local reference is left, so neither the client nor the response still holds the
    // request.
    EXPECT_EQ(request->referenceCount(), 1);
}

TEST_F(HttpClientTest, shutdownCancelsPendingRequestsAndLaterSendsDoNothing) {
    get(server.url("/stall"));
    get(server.url("/slow/5000"));
    // Raised so that the next stall cannot end by its own time limit before the shutdown; only
    // cancelling stops it.
    client.setStallTimeout(60);
    get(server.url("/stall"));
    client.shutdown();
    EXPECT_TRUE(client.isShutDown());
    get(server.url("/ok"));
    // Gives a wrongly surviving transfer, or the late send, a chance to queue something that the
    // drain would then deliver.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(HttpClientTest, responsesQueuedBeforeShutdownAreDropped) {
    get(server.url("/ok"));
    // The response must already be in the queue, so that this covers dropping a finished answer
    // and not cancelling a transfer.
    ASSERT_TRUE(waitUntilQueued());
    client.shutdown();
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(outcomes.empty());
}

}  // namespace
}  // namespace eng
