/*
 * Carries GET requests from the main thread to a libcurl multi loop on a worker thread and brings
 * the results back. send() creates the worker on first use and gives it a Transfer; the worker
 * starts it, gathers the body and, once it ends, posts the delivery to MainThreadQueue. Worker and
 * queued deliveries share the Gate, which can outlive the client and tells them whether it may
 * still be used. Shutdown closes the gate before it joins the worker, and nothing opens it again.
 */
#include "engine/http/HttpClient.h"

#include "engine/base/MainThreadQueue.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Main-thread switch checked before each delivery: closed by shutdown() and the destructor,
// so a response already queued for a client that has gone does nothing.
struct HttpClient::Gate {
    // May be used only while open is true; after that the client may have been destroyed.
    HttpClient* client = nullptr;
    bool open = true;
};

namespace {

void initCurlOnce() {
    // libcurl's global setup has to come before any handle is made, and several clients may each
    // build a worker, so the flag is shared by the whole process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Copied from the client at send time, so a later setter call leaves sent requests alone and the
// worker never reads the client's own fields.
struct Limits {
    long connectTimeout;
    long stallTimeout;
    size_t maxBodyBytes;
};

// One transfer owned by the worker thread.
struct Transfer {
    RefPtr<HttpRequest> request;
    RefPtr<HttpResponse> response;
    Limits limits{};
    CURL* easy = nullptr;
    // libcurl keeps pointers to this buffer and to the Transfer itself while the handle lives, so
    // a Transfer is held by unique_ptr and keeps its address as it moves between containers.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool bodyTooLarge = false;
};

// libcurl calls this for each chunk received. A return value smaller than the chunk aborts the
// transfer.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    auto& body = transfer->response->mutableBody();
    // Tested before the copy, so the body never passes the limit: with a limit of 100 and 90 bytes
    // stored, a chunk of 16 would make 106 and is refused whole.
    if (body.size() + bytes > transfer->limits.maxBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0;  // makes curl fail the transfer
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

std::string bodyTooLargeText(size_t limit) {
    char text[96];
    std::snprintf(text, sizeof text, "response body larger than %zu bytes", limit);
    return text;
}

}  // namespace

struct HttpClient::Worker {
    std::shared_ptr<Gate> gate;
    // Raised on the main thread and lowered on the worker, hence atomic. It is only a count and
    // guards no other data, so relaxed order is enough.
    std::atomic<int> pending{0};

    std::mutex mutex;                    // guards incoming and stopping
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;

    CURLM* multi = nullptr;
    std::list<std::unique_ptr<Transfer>> running;   // worker thread only
    std::vector<std::unique_ptr<Transfer>> leftOver;  // handed back to shutdown() after join
    std::thread thread;

    explicit Worker(std::shared_ptr<Gate> g) : gate(std::move(g)) {
        initCurlOnce();
        multi = curl_multi_init();
        // Started last, because run() uses multi as soon as it begins.
        thread = std::thread([this] { run(); });
    }

    void add(std::unique_ptr<Transfer> transfer) {
        // Counted before it is queued, so the worker cannot finish it and lower the count first.
        pending.fetch_add(1, std::memory_order_relaxed);
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        // Ends the worker's wait in curl_multi_poll; without it a new request could sit for up to
        // a second.
        curl_multi_wakeup(multi);
    }

    // Main thread. Stops the loop, joins it, then releases what was in flight here.
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        // The worker uses multi until run() returns, so the join must come before the cleanup.
        if (thread.joinable()) thread.join();
        curl_multi_cleanup(multi);
        multi = nullptr;
        // Dropped on the main thread because requests hold callbacks and weak handles that belong
        // there.
        leftOver.clear();
        std::lock_guard lock(mutex);
        incoming.clear();
    }

    void start(Transfer& t) {
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request->getUrl().c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for time-outs, which do not suit a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t.limits.connectTimeout);
        // A transfer that moves less than one byte a second for this long has stalled.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, t.limits.stallTimeout);
        // Stops a response early when its announced length is over the cap; writeBody counts the
        // actual bytes for those that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(t.limits.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Lets run() find the Transfer again from a finished easy handle.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_multi_add_handle(multi, e);
    }

    void finish(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Comes first because a transfer stopped by writeBody also carries an error code, and the
        // general text for it would hide the real cause.
        if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            t.response->setResult(false, status, bodyTooLargeText(t.limits.maxBodyBytes));
        } else if (code != CURLE_OK) {
            // The buffer stays empty when libcurl has no detail to add, so the standard text for
            // the code is used instead.
            std::string text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            t.response->setResult(false, status, std::move(text));
        } else if (status < 200 || status > 299) {
            // The exchange itself worked but the answer is not 2xx: a 404 fails with "HTTP status
            // 404" and keeps the body it came with.
            t.response->setResult(false, status, "HTTP status " + std::to_string(status));
        } else {
            t.response->setResult(true, status, {});
        }
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;

        // The queued work holds the only references now, so request and response are released
        // on the main thread, right after the callback.
        MainThreadQueue::instance().post(
            [gate = gate, request = std::move(t.request), response = std::move(t.response)]() mutable {
                // Runs on the main thread, the same one that closes the gate, so a plain bool is
                // enough.
                if (gate->open) request->deliver(gate->client, response.get());
                response = nullptr;
                request = nullptr;
            });
        pending.fetch_sub(1, std::memory_order_relaxed);
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Taking the whole list in one swap keeps the lock short; add() never waits for
                // network work.
                fresh.swap(incoming);
            }
            for (auto& t : fresh) {
                start(*t);
                running.push_back(std::move(t));
            }

            int active = 0;
            curl_multi_perform(multi, &active);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* done = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
                // Copied out now because msg is no longer valid once finish() removes the handle.
                const CURLcode result = msg->data.result;
                finish(*done, result);
                // Destroys the Transfer, so it has to follow finish(), which still uses it.
                running.remove_if([done](const auto& p) { return p.get() == done; });
            }
            // Sleeps until a socket is ready, a wakeup arrives or 1000 ms pass.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Cancelled: abort whatever is still running.
        for (auto& t : running) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
            // Passed on instead of destroyed here, so that stop() releases it on its own thread.
            // No response is posted for it.
            leftOver.push_back(std::move(t));
        }
        running.clear();
    }
};

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient() : gate_(std::make_shared<Gate>()) {
    gate_->client = this;
    // Built first so that it outlives this client at static destruction.
    MainThreadQueue::instance();
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(RefPtr<HttpRequest> request) {
    if (!request || !gate_->open) return;
    // A client that never sends starts no thread.
    if (!worker_) worker_ = std::make_unique<Worker>(gate_);
    auto transfer = std::make_unique<Transfer>();
    // The response takes its own reference to the request, so it must be built before the next
    // line moves the request away.
    transfer->response = make<HttpResponse>(request);
    transfer->request = std::move(request);
    transfer->limits = Limits{connectTimeout_, stallTimeout_, maxBodyBytes_};
    worker_->add(std::move(transfer));
}

void HttpClient::shutdown() {
    // Closed first, so deliveries already in the queue are dropped as well. A second call finds no
    // worker and changes nothing.
    gate_->open = false;
    if (worker_) {
        worker_->stop();
        worker_.reset();
    }
}

bool HttpClient::isShutDown() const { return !gate_->open; }

int HttpClient::pendingCount() const {
    return worker_ ? worker_->pending.load(std::memory_order_relaxed) : 0;
}

}  // namespace eng
