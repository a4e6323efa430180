// Worker-thread decoding ahead of first use, handed to the texture cache.
#include "engine/texture/TexturePreloader.h"

#include <SDL.h>

#include <algorithm>

#include "engine/files/FileUtils.h"
#include "engine/texture/TextureCache.h"

namespace eng {
namespace {

// One core stays with the main thread, which makes the GL context meanwhile.
int workersFor(size_t jobs) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int spare = std::clamp(cores - 1, 1, TexturePreloader::kMaxWorkers);
    return static_cast<int>(std::min<size_t>(jobs, static_cast<size_t>(spare)));
}

}  // namespace

TexturePreloader& TexturePreloader::instance() {
    static TexturePreloader preloader;
    return preloader;
}

TexturePreloader::~TexturePreloader() { stop(); }

void TexturePreloader::preload(const std::vector<std::string>& names) {
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished = idle();
    }
    if (finished) joinWorkers();  // the earlier ones have run out of work
    size_t added = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& name : names) {
            // Resolved here: FileUtils belongs to the main thread.
            const std::string path = FileUtils::instance().fullPathForFilename(name);
            // An image the cache holds already would never be taken from here.
            if (path.empty() || TextureCache::instance().getTextureForKey(path)) continue;
            if (!jobs_.emplace(path, Job{}).second) continue;
            queue_.push_back(path);
            ++added;
        }
    }
    for (int i = workersFor(added); i > 0; --i)
        workers_.emplace_back([this] {
            work();
            // A failed decode leaves SDL's per-thread error text; it goes with the thread.
            SDL_TLSCleanup();
        });
}

void TexturePreloader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (next_ < queue_.size()) {
        const std::string path = queue_[next_++];
        auto it = jobs_.find(path);
        if (it == jobs_.end() || it->second.state != State::Queued) continue;  // taken meanwhile
        it->second.state = State::Decoding;
        ++busy_;
        lock.unlock();
        RefPtr<Texture> texture = Texture::decodeFile(path);
        lock.lock();
        // A decoding job stays in the map (take() waits for it, stop() joins first), so `it` holds.
        Job& job = it->second;
        job.texture = std::move(texture);
        job.state = State::Done;
        --busy_;
        changed_.notify_all();
    }
    changed_.notify_all();
}

RefPtr<Texture> TexturePreloader::take(const std::string& fullPath) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = jobs_.find(fullPath);
    if (it == jobs_.end()) return nullptr;
    changed_.wait(lock, [&] { return it->second.state != State::Decoding; });
    // A queued job is claimed by the caller, which decodes sooner than a busy worker would.
    RefPtr<Texture> texture = std::move(it->second.texture);
    jobs_.erase(it);
    return texture;
}

void TexturePreloader::joinWorkers() {
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

bool TexturePreloader::idle() const { return next_ >= queue_.size() && busy_ == 0; }

void TexturePreloader::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return idle(); });
}

void TexturePreloader::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        next_ = queue_.size();
    }
    joinWorkers();
    // Discarded on this thread: a texture's destruction reaches the renderer's hook.
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
    queue_.clear();
    next_ = 0;
}

}  // namespace eng
