// The settings store written from several threads at once while others read it and the file
// (runs under ThreadSanitizer in CI).
#include "engine/settings/Settings.h"

#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <atomic>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(SettingsThreadTest, concurrentWritesAllLandAndTheFileAlwaysParses) {
    test::TempFolder tmp;
    ASSERT_FALSE(tmp.path().empty());
    const std::string file = tmp / "settings.json";
    Settings& settings = Settings::instance();
    settings.open(file);

    constexpr int kWriters = 4, kWrites = 30;
    std::atomic<bool> done{false};
    std::atomic<int> tornReads{0};

    // The main thread's side: polls values every "frame" and re-reads the file.
    std::thread reader([&] {
        while (!done.load()) {
            (void)settings.getBool("V4VC_PlayVideo1");
            (void)settings.getString("w0");
            const std::string text = test::TempFolder::read(file);
            if (text.empty()) continue;   // not written yet
            rapidjson::Document doc;
            doc.Parse(text.c_str());
            if (doc.HasParseError() || !doc.IsObject()) ++tornReads;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&settings, w] {
            for (int i = 0; i < kWrites; ++i) {
                settings.setInt("w" + std::to_string(w), i);
                settings.setBool("V4VC_PlayVideo" + std::to_string(w * kWrites + i), true);
                settings.setString("s" + std::to_string(w), "value " + std::to_string(i));
            }
        });
    }
    for (auto& t : writers) t.join();
    done = true;
    reader.join();

    EXPECT_EQ(tornReads.load(), 0);
    settings.open(file);   // what reached the disk is the final state
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(settings.getInt("w" + std::to_string(w)), kWrites - 1);
        EXPECT_EQ(settings.getString("s" + std::to_string(w)), "value " + std::to_string(kWrites - 1));
    }
    for (int k = 0; k < kWriters * kWrites; ++k)
        EXPECT_TRUE(settings.getBool("V4VC_PlayVideo" + std::to_string(k))) << k;
}

}  // namespace
}  // namespace eng
