// The desktop program's Java layer: a table of the activity class's static methods that acts
// like a friendly phone. Links open in the desktop browser (http and https only, UrlOpener's
// rules; anything else is logged and refused); "SaveImageAndroidJNI" copies "RenderedImage.jpg"
// from the writable folder into a pictures folder; "ShareImageJNI" logs where the picture is;
// a rewarded video is "watched" after a short delay and then reported through myCppFunction
// from a thread of its own, as the app's Java layer does; the platform banner never shows (the
// house banners do) and no interstitial is ready; the network check answers `online`.
// Ad calls are logged only. Safe from any thread; the destructor waits for pending videos.
#pragma once

#include "engine/jni/JavaTableBackend.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

class DesktopJavaLayer : public eng::JavaTableBackend {
public:
    struct Options {
        bool online = true;
        // Where saved pictures go; empty: "Pictures/" in the writable folder.
        std::string picturesDir;
        std::chrono::milliseconds videoLength{1500};
        // When set, a video's end is left to it: it is given the video length and the
        // reward to report, and reports it when that much of its own clock has passed (the
        // headless runner counts game time, so a script replays the same way at any speed).
        // Unset: a thread of the layer's own waits on the wall clock.
        std::function<void(std::chrono::milliseconds, std::function<void()>)> videoClock;
        // Opens a web link; the default starts the desktop browser.
        std::function<bool(const std::string& url)> openLink;
    };

    DesktopJavaLayer();
    explicit DesktopJavaLayer(Options options);
    ~DesktopJavaLayer() override;

    // The file the last save wrote; empty before.
    std::string lastSavedPicture() const;

private:
    void add(const char* name, const char* signature,
                std::function<bool(const std::vector<std::string>&)> entry);
    void showMoreApps(const std::string& link);
    void savePicture();
    void playRewardedVideo();

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::string lastSaved_;
    std::vector<std::thread> videos_;
};

}  // namespace host
