// System services: message boxes handed to the main thread, URLs, the no-backend path and the
// seedable random generator.
#include "engine/system/SystemServices.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/system/Log.h"
#include "engine/system/RecordingSystemBackend.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace eng {
namespace {

// Gives each test an empty main-thread queue and a recording backend in place of real message
// boxes and browsers.
class SystemServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::instance().clear();
        // messageBox() chooses between showing at once and queueing by the calling thread, so the
        // thread running the test has to be the marked one.
        markMainThread();
        auto backend = std::make_unique<RecordingSystemBackend>();
        // The raw pointer is taken before the move, because ownership then passes to the system
        // services. It must not be used once another backend, or null, has been set.
        rec = backend.get();
        setSystemBackend(std::move(backend));
    }
    void TearDown() override {
        setSystemBackend(nullptr);
        MainThreadQueue::instance().clear();
    }
    RecordingSystemBackend* rec = nullptr;
};

using Box = RecordingSystemBackend::MessageBox;

TEST_F(SystemServicesTest, messageBoxOnTheMainThreadShowsAtOnce) {
    messageBox("Please check your internet connection and try again", "No connection to store");
    EXPECT_EQ(rec->messageBoxes(),
              (std::vector<Box>{{"Please check your internet connection and try again",
                                 "No connection to store"}}));
    EXPECT_TRUE(MainThreadQueue::instance().empty());
}

TEST_F(SystemServicesTest, messageBoxFromAnotherThreadWaitsForTheMainThread) {
    std::thread javaThread([] {
        EXPECT_FALSE(isMainThread());
        messageBox("", "No Ad to show");
    });
    // Joining first means the call has finished, so the check that nothing was shown cannot pass
    // merely because the thread was slow.
    javaThread.join();
    EXPECT_TRUE(rec->messageBoxes().empty());
    // Draining on the main thread runs the queued call, and only then does the box reach the
    // backend.
    MainThreadQueue::instance().drain();
    EXPECT_EQ(rec->messageBoxes(), (std::vector<Box>{{"", "No Ad to show"}}));
}

TEST_F(SystemServicesTest, urlsReachTheBackendInOrder) {
    openURL("https://example.com/a");
    openURL("https://example.com/b");
    EXPECT_EQ(rec->urls(), (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
}

TEST_F(SystemServicesTest, withoutABackendCallsAreLogged) {
    setSystemBackend(nullptr);
    EXPECT_EQ(systemBackend(), nullptr);
    std::vector<std::string> logged;
    // The sink holds a reference to the local vector, so it is removed below before the vector
    // goes out of scope.
    setLogSink([&](const LogLine& line) { logged.push_back(line.text); }, false);
    messageBox("msg", "title");
    openURL("https://example.com/");
    setLogSink(nullptr);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("title"), std::string::npos);
    EXPECT_NE(logged[1].find("https://example.com/"), std::string::npos);
}

TEST(RandomTest, aSeedFixesTheSequenceAndValuesSpanTheWholeRange) {
    seedRandom(12345);
    std::vector<uint32_t> first;
    for (int i = 0; i < 1000; ++i) first.push_back(random32());
    // Seeding again must restart the sequence from its first value, however many numbers were
    // drawn before.
    seedRandom(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random32(), first[static_cast<size_t>(i)]) << i;

    // Bit 40 leaves the low 32 bits at 12345, so a generator that cut the seed to 32 bits would
    // return first[0] again.
    seedRandom(12345ull | (1ull << 40));   // the high half of the seed counts too
    EXPECT_NE(random32(), first[0]);

    // Used as r % 9 and r % 5: every remainder turns up, and the top bit is used.
    std::set<uint32_t> mod9;
    bool highBit = false;
    for (uint32_t r : first) {
        mod9.insert(r % 9);
        // r >> 31 is nonzero only for values of 2^31 and above, which a generator limited to 31
        // bits would never give.
        highBit = highBit || (r >> 31);
    }
    EXPECT_EQ(mod9.size(), 9u);
    EXPECT_TRUE(highBit);
}

}  // namespace
}  // namespace eng
