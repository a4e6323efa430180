/*
 * Carries a web list from response to owner by way of a file: the body is written to the writable
 * folder, then read back and checked, and the owner's callbacks take the result. Because the file
 * is the source of what is read, an older saved list can stand in when a write fails. Guards can
 * stop the list steps at three points, and image responses take a separate, shorter path without
 * guards.
 */
#include "promo/WebFetchChain.h"

#include "engine/files/FileUtils.h"
#include "engine/system/Log.h"

WebFetchChain::WebFetchChain(Description description, Callbacks callbacks, std::string& savedFilePath)
    : description_(std::move(description)), callbacks_(std::move(callbacks)), savedFilePath_(savedFilePath) {}

void WebFetchChain::prepareGet(eng::HttpRequest& request, std::string url, const char* tag) {
    request.setRequestType(eng::HttpRequest::Type::Get);
    request.setUrl(std::move(url));
    if (tag && *tag) request.setTag(tag);
}

void WebFetchChain::logImageUrl(const char* url) { eng::log("%s", url ? url : ""); }

void WebFetchChain::onListResponse(eng::HttpResponse* response) {
    // Asked before success is looked at, so a closed guard also suppresses the failure log and
    // onListFailed.
    if (description_.listGuard && !description_.listGuard()) return;
    if (!response) return;
    if (!response->isSucceed()) {
        eng::log("onHttpRequestCompleted - Response code: %lu",
                 static_cast<unsigned long>(response->getResponseCode()));
        eng::log("onHttpRequestCompleted - Response failed");
        eng::log("onHttpRequestCompleted - Error buffer: %s", response->getErrorBuffer());
        if (callbacks_.onListFailed) callbacks_.onListFailed();
        return;
    }
    if (description_.logDumpData) eng::log("Http Test, dump data: ");
    eng::log("\n");
    writeFileFromRequest(response, description_.fileName);
}

void WebFetchChain::writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName) {
    if (description_.writeGuard && !description_.writeGuard()) return;
    savedFilePath_ = eng::FileUtils::instance().getWritablePath() + fileName;
    if (description_.logSavedPath) eng::log("Path= %s", savedFilePath_.c_str());
    if (response) {
        const std::vector<char>& body = response->body();
        // A file that cannot be written keeps what it held; the read below finds that.
        eng::FileUtils::writeFileAtomically(savedFilePath_, std::string(body.begin(), body.end()));
    }
    // Runs even with a null response or after a failed write; whatever the file holds then decides
    // between onDocument and onShortFile.
    loadDataWithRapidJson(response);
}

void WebFetchChain::loadDataWithRapidJson(eng::HttpResponse*) {
    if (description_.readGuard && !description_.readGuard()) return;
    if (callbacks_.onReadStarted) callbacks_.onReadStarted();
    // Built from the description's name, not the one given to writeFileFromRequest; the two agree
    // when the call comes through onListResponse.
    savedFilePath_ = eng::FileUtils::instance().getWritablePath() + description_.fileName;
    const std::string text = eng::FileUtils::instance().getStringFromFile(savedFilePath_);
    // With no memberName function the name is empty, which readWebList rejects, so the chain ends
    // in onShortFile.
    const std::string member = description_.memberName ? description_.memberName() : std::string();
    auto list = readWebList(text, member, description_.fields, description_.maxEntries);
    if (!list) {
        if (callbacks_.onShortFile) callbacks_.onShortFile();
        return;
    }
    if (callbacks_.onDocument) callbacks_.onDocument(*list);
}

void WebFetchChain::onImageResponse(eng::HttpResponse* response) {
    // Unlike a failed list, a failed image calls no owner hook, so an owner waiting for onImage
    // hears nothing.
    if (!response || !response->isSucceed()) return;
    const std::vector<char>& body = response->body();
    auto texture = eng::Texture::createFromDownload(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    if (!texture) return;
    if (callbacks_.onImage) callbacks_.onImage(std::move(texture));
}
