#include "promo/WebFetchChain.h"

#include <rapidjson/document.h>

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
    loadDataWithRapidJson(response);
}

void WebFetchChain::loadDataWithRapidJson(eng::HttpResponse*) {
    if (description_.readGuard && !description_.readGuard()) return;
    if (callbacks_.onReadStarted) callbacks_.onReadStarted();
    savedFilePath_ = eng::FileUtils::instance().getWritablePath() + description_.fileName;
    const std::string text = eng::FileUtils::instance().getStringFromFile(savedFilePath_);
    const std::string member = description_.memberName ? description_.memberName() : std::string();
    auto list = readList(text, member, description_.fields, description_.maxEntries);
    if (!list) {
        if (callbacks_.onShortFile) callbacks_.onShortFile();
        return;
    }
    if (callbacks_.onDocument) callbacks_.onDocument(*list);
}

void WebFetchChain::onImageResponse(eng::HttpResponse* response) {
    if (!response || !response->isSucceed()) return;
    const std::vector<char>& body = response->body();
    auto texture = eng::Texture::createFromBytes(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    if (!texture) return;
    if (callbacks_.onImage) callbacks_.onImage(std::move(texture));
}

std::optional<std::vector<WebFetchChain::Entry>> WebFetchChain::readList(const std::string& text,
                                                                         const std::string& member,
                                                                         const std::vector<std::string>& fields,
                                                                         size_t maxEntries) {
    if (text.size() <= 2 || member.empty()) return std::nullopt;
    rapidjson::Document document;
    document.Parse(text.c_str());  // NUL-terminated; default flags
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    const auto found = document.FindMember(member.c_str());
    if (found == document.MemberEnd() || !found->value.IsArray()) return std::nullopt;
    const auto& array = found->value.GetArray();

    std::vector<Entry> entries;
    for (const auto& element : array) {
        if (maxEntries != 0 && entries.size() == maxEntries) break;
        if (!element.IsObject()) return std::nullopt;
        Entry entry;
        entry.reserve(fields.size());
        for (const std::string& field : fields) {
            const auto value = element.FindMember(field.c_str());
            if (value == element.MemberEnd() || !value->value.IsString()) return std::nullopt;
            entry.emplace_back(value->value.GetString(), value->value.GetStringLength());
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
