// Decodes a few packaged images on worker threads ahead of their first use, so the first
// scene's PNG decoding overlaps the host's GL context start-up. The texture cache asks here
// before decoding a file itself and takes the decoded image instead (each image once). Workers
// only make CPU pixels: the GL upload stays with the renderer on the main thread. A name that
// was never preloaded, whose decode failed, or that no worker has started on yet is decoded
// by the cache as usual (and a failure logged there, once). The calls are main thread only.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/texture/Texture.h"

namespace eng {

class TexturePreloader {
public:
    static constexpr int kMaxWorkers = 4;

    static TexturePreloader& instance();
    ~TexturePreloader();

    // Starts decoding `names` (bare names found through FileUtils, or full paths). A name with
    // no file is left out here (the cache logs it when the game asks for it), and so is one the
    // cache holds already.
    void preload(const std::vector<std::string>& names);
    // The decoded image of `fullPath`, handed over once. Waits only while a worker is decoding
    // that very file; null when it was not preloaded, failed, or was not started yet (then it
    // is taken off the workers' list and the caller decodes it).
    RefPtr<Texture> take(const std::string& fullPath);
    // Waits until every queued decode has finished (benchmarks and tests).
    void waitUntilIdle();
    // Drops what is still queued, waits for the workers and discards images never taken.
    void stop();

private:
    enum class State { Queued, Decoding, Done };
    struct Job {
        State state = State::Queued;
        RefPtr<Texture> texture;
    };

    void work();
    void joinWorkers();
    bool idle() const;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Job> jobs_;
    std::vector<std::string> queue_;  // full paths in the order given; taken from the front
    size_t next_ = 0;
    int busy_ = 0;  // workers decoding right now
    std::vector<std::thread> workers_;
};

}  // namespace eng
