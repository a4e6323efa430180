// The engine's HTTP client: GET requests run by libcurl on one worker thread (several may be in
// flight at once); each response is handed to the main thread through MainThreadQueue, in the
// order the transfers complete, and its callback runs there at the start of a frame. Request and
// response are released right after the callback.
// Every request has the limits of a well-behaved client, so no peer can hold or flood it: a
// connect time-out (30 s), a stalled transfer (no byte for 60 s) and a body size cap (32 MiB);
// each ends the request as a failure with an error text. Only http and https URLs are fetched;
// HTTPS peers are checked against the system's certificate store.
// shutdown() (the engine's end) cancels everything in flight at once and joins the worker, so
// nothing holds the process at exit; responses not yet delivered are dropped.
// Threads: every member is for the main thread.
#pragma once

#include "engine/base/Ref.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

#include <cstddef>
#include <memory>

namespace eng {

class HttpClient {
public:
    static constexpr long kDefaultConnectTimeoutSeconds = 30;
    static constexpr long kDefaultStallTimeoutSeconds = 60;
    static constexpr size_t kDefaultMaxBodyBytes = size_t{32} << 20;

    // The engine's client.
    static HttpClient* getInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; its callback comes on the main thread in a later drain of the
    // MainThreadQueue. Does nothing after shutdown().
    void send(RefPtr<HttpRequest> request);

    // Limits for requests sent from now on.
    void setTimeoutForConnect(long seconds) { connectTimeout_ = seconds; }
    long getTimeoutForConnect() const { return connectTimeout_; }
    void setStallTimeout(long seconds) { stallTimeout_ = seconds; }
    long getStallTimeout() const { return stallTimeout_; }
    void setMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    size_t getMaxBodyBytes() const { return maxBodyBytes_; }

    // Cancels every pending request and stops the worker; nothing is delivered afterwards.
    void shutdown();
    bool isShutDown() const;

    // Requests sent whose response has not reached the main-thread queue yet.
    int pendingCount() const;

private:
    struct Worker;
    struct Gate;

    long connectTimeout_ = kDefaultConnectTimeoutSeconds;
    long stallTimeout_ = kDefaultStallTimeoutSeconds;
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    std::shared_ptr<Gate> gate_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace eng
