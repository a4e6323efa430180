// One HTTP GET: URL, tag and the response callback. Built and sent on the main thread; the
// client keeps a reference while the request is in flight and delivers the callback on the main
// thread. A request tied to an owner node (setResponseCallback with an owner) delivers nothing
// once that owner has been destroyed.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>

namespace eng {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    // A callback that belongs to no node.
    void setResponseCallback(Callback callback) {
        callback_ = std::move(callback);
        owner_ = WeakPtr<Ref>();
        owned_ = false;
    }
    // A callback bound to `owner`: it is called only while the owner is alive.
    template <class T>
    void setResponseCallback(T* owner, void (T::*method)(HttpClient*, HttpResponse*)) {
        callback_ = [owner, method](HttpClient* client, HttpResponse* response) {
            (owner->*method)(client, response);
        };
        owner_ = WeakPtr<Ref>(owner);
        owned_ = owner != nullptr;
    }

    // Main thread: calls the callback unless it has none or its owner is gone.
    void deliver(HttpClient* client, HttpResponse* response) const {
        if (!callback_) return;
        if (owned_ && !owner_) return;
        callback_(client, response);
    }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    Callback callback_;
    WeakPtr<Ref> owner_;
    bool owned_ = false;
};

}  // namespace eng
