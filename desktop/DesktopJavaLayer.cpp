/*
 * Fills a method table in the constructor, so that calls meant for the activity class run handlers
 * here. A handler logs, works on files or links, or answers by calling the exported native
 * functions directly. Rewarded videos end either through the host's clock or on threads owned by
 * the layer. One mutex guards the stop flag, the thread list and the last saved path, and the
 * destructor uses the flag to end waiting threads early.
 */
#include "desktop/DesktopJavaLayer.h"

#include "desktop/UrlOpener.h"
#include "engine/files/FileUtils.h"
#include "engine/system/Log.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"
#include "shell/NativeExports.h"

#include <filesystem>

namespace host {
namespace {

constexpr const char* kPicture = "RenderedImage.jpg";

std::string picturesFolder(const std::string& configured) {
    if (!configured.empty()) return configured;
    // Joined as plain text, so the writable path has to end with a separator.
    return eng::FileUtils::instance().getWritablePath() + "Pictures/";
}

}  // namespace

DesktopJavaLayer::DesktopJavaLayer() : DesktopJavaLayer(Options{}) {}

DesktopJavaLayer::DesktopJavaLayer(Options options) : options_(std::move(options)) {
    // Filled in here so that showMoreApps can call openLink without checking it.
    if (!options_.openLink) options_.openLink = &openInBrowser;
    auto logOnly = [](const char* name) {
        // Captures only the pointer, which stays valid because the names passed in are string
        // literals. The false returned is a filler, as these methods are void in their signatures.
        return [name](const std::vector<std::string>&) {
            eng::log("Java layer: %s", name);
            return false;
        };
    };
    for (const char* name : {"hideAd", "loadAdmob", "loadChartboost"})
        add(name, "()V", logOnly(name));
    add("setValueForCheckScreen", "(Ljava/lang/String;)V", logOnly("setValueForCheckScreen"));
    add("loadApp",
           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
           "Ljava/lang/String;Ljava/lang/String;)V",
           logOnly("loadApp"));

    // No platform banner ever shows, so the house banners may.
    add("showAd", "()V", [](const std::vector<std::string>&) {
        Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd(nullptr, nullptr);
        return false;
    });
    // No interstitial is ever ready.
    add("isAvailAd", "()V", [](const std::vector<std::string>&) {
        Java_com_tovrel_vellora_CupcakeActivity_NotAvailAd(nullptr, nullptr);
        return false;
    });
    add("showMoreApps", "(Ljava/lang/String;)V", [this](const std::vector<std::string>& args) {
        showMoreApps(args.at(0));
        return false;
    });
    add("SaveImageAndroidJNI", "()V", [this](const std::vector<std::string>&) {
        savePicture();
        return false;
    });
    add("ShareImageJNI", "()V", [](const std::vector<std::string>&) {
        eng::log("Java layer: share: the picture is %s%s",
                 eng::FileUtils::instance().getWritablePath().c_str(), kPicture);
        return false;
    });
    add("loadAdcolony_Reward", "()V", [this](const std::vector<std::string>&) {
        playRewardedVideo();
        return false;
    });
    add("isConnected", "()Z", [this](const std::vector<std::string>&) { return options_.online; });
}

DesktopJavaLayer::~DesktopJavaLayer() {
    // The threads are moved out and joined after the lock is released. A waiting thread must take
    // mutex_ again to wake, so joining while holding it would never finish.
    std::vector<std::thread> videos;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        videos.swap(videos_);
    }
    stop_.notify_all();
    for (auto& t : videos) t.join();
}

void DesktopJavaLayer::add(const char* name, const char* signature,
                              std::function<bool(const std::vector<std::string>&)> entry) {
    JavaTableBackend::define(eng::JavaMethod{activityClassName, name, signature}, std::move(entry));
}

void DesktopJavaLayer::showMoreApps(const std::string& link) {
    if (!isWebLink(link)) {
        eng::log("Java layer: refused to open %s: only http and https links open", link.c_str());
        return;
    }
    if (!options_.openLink(link)) eng::log("Java layer: could not open %s", link.c_str());
}

void DesktopJavaLayer::savePicture() {
    namespace fs = std::filesystem;
    const fs::path from = eng::FileUtils::instance().getWritablePath() + kPicture;
    const fs::path folder = picturesFolder(options_.picturesDir);
    std::error_code ec;
    if (!fs::exists(from, ec)) {
        eng::log("Java layer: nothing to save, %s is missing", from.c_str());
        return;
    }
    fs::create_directories(folder, ec);
    // A gallery keeps every picture: the first free numbered name.
    fs::path to;
    // With Cupcake-1 and Cupcake-3 present, this picks Cupcake-2. If exists fails with an error it
    // returns false, which ends the loop and leaves copy_file to report the trouble.
    for (int n = 1;; ++n) {
        to = folder / ("Cupcake-" + std::to_string(n) + ".jpg");
        if (!fs::exists(to, ec)) break;
    }
    // Without an overwrite option, copy_file fails on an existing target, so an earlier picture is
    // not replaced.
    if (!fs::copy_file(from, to, ec)) {
        eng::log("Java layer: could not save the picture to %s: %s", to.c_str(), ec.message().c_str());
        return;
    }
    eng::log("Java layer: picture saved to %s", to.c_str());
    std::lock_guard lock(mutex_);
    lastSaved_ = to.string();
}

void DesktopJavaLayer::playRewardedVideo() {
    eng::log("Java layer: playing a rewarded video");
    if (options_.videoClock) {
        // The reward callback captures nothing, so it does not depend on this layer still existing
        // when the clock runs it.
        options_.videoClock(options_.videoLength, [] { Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr); });
        return;
    }
    std::lock_guard lock(mutex_);
    // Checked under the lock, so no thread can be added after the destructor has taken the list.
    if (stopping_) return;
    videos_.emplace_back([this] {
        std::unique_lock wait(mutex_);
        // Ends early, without a reward, when the program closes.
        if (stop_.wait_for(wait, options_.videoLength, [this] { return stopping_; })) return;
        // mutex_ is not recursive: if the callback asked for another video on this thread while it
        // was held, the thread would block on itself.
        wait.unlock();
        Java_com_tovrel_vellora_CupcakeActivity_myCppFunction(nullptr, nullptr);
    });
}

std::string DesktopJavaLayer::lastSavedPicture() const {
    std::lock_guard lock(mutex_);
    return lastSaved_;
}

}  // namespace host
