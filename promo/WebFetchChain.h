// The web fetch chain that the more-games page, the web poster and the title's new-game icon
// share: a list GET of one web-service path, tied weakly to the owner node; the list callback's
// guard, log lines and failure hook; the body saved unchanged in the writable folder; the saved
// file read back, parsed with RapidJSON and checked for shape; then image GETs whose bodies become
// textures. Each owner holds one chain, describes its list once (Description) and takes over at
// the steps it owns (Callbacks). Owners keep their own thin members (writeFileFromRequest,
// loadDataWithRapidJson, getProfilePictureFromServer and the two response callbacks) that call
// into the chain.
//
// Calling order of a successful chain:
//   sendListRequest → owner's list callback → onListResponse → writeFileFromRequest →
//   loadDataWithRapidJson → Callbacks::onDocument → (owner) getProfilePictureFromServer →
//   owner's image callback → onImageResponse → Callbacks::onImage
// A response that arrives after the owner node has been destroyed is never delivered, so the
// chain needs no check of its own for that. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/texture/Texture.h"
#include "promo/WebDocument.h"
#include "promo/WebService.h"

class WebFetchChain {
public:
    // The string members of one list element, in the order of Description::fields.
    using Entry = WebListEntry;

    // What an owner's list is and where its steps differ.
    struct Description {
        const char* path = "";      // web-service path of the list, e.g. WebService::kNewGamePath
        const char* tag = "";       // request tag ("" = none); set and never read back
        std::string fileName;       // the body is saved as this file in the writable folder
        // The document member holding the list, asked when the file is read (the poster's
        // changes with its turn). An empty name matches nothing: the short-file path.
        std::function<std::string()> memberName;
        std::vector<std::string> fields;  // string members every element must have
        size_t maxEntries = 0;            // elements read and checked; later ones ignored (0: all)
        // Guards (empty = always go on): the list callback acts only while listGuard answers
        // true, writeFileFromRequest while writeGuard does, loadDataWithRapidJson while
        // readGuard does.
        std::function<bool()> listGuard;
        std::function<bool()> writeGuard;
        std::function<bool()> readGuard;
        bool logDumpData = false;   // the list callback logs "Http Test, dump data: " before "\n"
        bool logSavedPath = false;  // writeFileFromRequest logs "Path= %s"
    };

    // The owner's steps (empty = nothing to do).
    struct Callbacks {
        std::function<void()> onListFailed;  // after the three failure log lines
        std::function<void()> onReadStarted;  // readGuard passed, before the file is read
        std::function<void()> onShortFile;    // 2 bytes or fewer, or not the expected shape
        std::function<void(const std::vector<Entry>&)> onDocument;  // the whole list, checked
        std::function<void(eng::RefPtr<eng::Texture>)> onImage;     // a decoded image
    };

    // `savedFilePath` is the owner's member that keeps the full path of the file saved or read
    // last; it must outlive the chain (both are members of the owner).
    WebFetchChain(Description description, Callbacks callbacks, std::string& savedFilePath);

    // Sets `request` up as the list GET (base + path, the tag if any), ties its response to
    // `owner`'s list callback and sends it.
    template <class T>
    void sendListRequest(eng::HttpRequest* request, T* owner,
                         void (T::*onList)(eng::HttpClient*, eng::HttpResponse*)) {
        prepareGet(*request, WebService::urlFor(description_.path), description_.tag);
        request->setResponseCallback(owner, onList);
        eng::HttpClient::getInstance()->send(request);
    }

    // The list callback's body: guard; on failure the three log lines and onListFailed; on
    // success the log lines, then writeFileFromRequest with the owner's file name.
    void onListResponse(eng::HttpResponse* response);

    // writeGuard; savedFilePath = writable folder + fileName; the body saved unchanged (a file
    // that cannot be written is left as it was); then loadDataWithRapidJson, whatever the write
    // gave.
    void writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName);

    // readGuard and onReadStarted; savedFilePath = writable folder + the owner's file name; the
    // saved file (not the response) read back and checked by readWebList; onShortFile or
    // onDocument.
    void loadDataWithRapidJson(eng::HttpResponse* response);

    // Logs "%s" with the URL and sends a new GET for it (no tag) tied to `owner`'s image
    // callback. Returns the request, for an owner that holds it.
    template <class T>
    eng::RefPtr<eng::HttpRequest> getProfilePictureFromServer(const char* url, T* owner,
                                                              void (T::*onImage)(eng::HttpClient*, eng::HttpResponse*)) {
        auto request = eng::make<eng::HttpRequest>();
        logImageUrl(url);
        prepareGet(*request, url ? url : "", "");
        request->setResponseCallback(owner, onImage);
        eng::HttpClient::getInstance()->send(request);
        return request;
    }

    // The image callback's body: a failed download, or a body that is not a PNG or JPEG within
    // the downloaded-image size limit or does not decode, ends the chain silently (the texture
    // decoder logs why); otherwise onImage with the texture.
    void onImageResponse(eng::HttpResponse* response);

    const Description& description() const { return description_; }

private:
    static void prepareGet(eng::HttpRequest& request, std::string url, const char* tag);
    static void logImageUrl(const char* url);

    Description description_;
    Callbacks callbacks_;
    std::string& savedFilePath_;
};
