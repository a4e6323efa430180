// A small web service on 127.0.0.1 (a free port) for the HTTP client tests, run by cpp-httplib on
// its own thread. Handlers that hold a connection open give up when the server stops.
#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace eng::test {

class LoopbackServer {
public:
    static constexpr size_t kBigBodyBytes = 3u << 20;

    // `workers` threads answer connections. One worker that closes every connection after its
    // answer keeps the server's own threads out of a ThreadSanitizer run (the library is not
    // instrumented, so its internal hand-offs between workers look like races).
    explicit LoopbackServer(int workers = 8) {
        if (workers == 1) {
            server_.new_task_queue = [] { return new httplib::ThreadPool(1); };
            server_.set_keep_alive_max_count(1);
        } else {
            server_.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
        }
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        server_.Get(R"(/slow/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            waitMs(std::stoi(req.matches[1]));
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(bigBody(), "application/octet-stream");
        });
        // The same body without a Content-Length: the size is only known while it arrives.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                [](size_t offset, httplib::DataSink& sink) {
                    static const std::string body = bigBody();
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    const size_t n = std::min<size_t>(64 * 1024, body.size() - offset);
                    return sink.write(body.data() + offset, n);
                });
        });
        // Sends one byte, then nothing more until the server stops (one byte keeps curl's
        // averaged speed from hiding the stall for long).
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) return sink.write("s", 1);
                waitMs(10000);
                return false;
            });
        });
        // Announces 1000 bytes, sends 100 and closes the connection.
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain",
                [](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset > 0) return false;
                    const std::string part(100, 'x');
                    return sink.write(part.data(), part.size());
                });
        });
        // Every other path: what the test set with answer(), else 404. The connection closes
        // after each answer, so no idle keep-alive holds the server's stop.
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Connection", "close");
            Answer a{404, "not found", "text/plain", 0};
            {
                std::lock_guard lock(answersMutex_);
                ++hits_[req.path];
                const auto found = answers_.find(req.path);
                if (found != answers_.end()) a = found->second;
            }
            waitMs(a.delayMs);
            res.status = a.status;
            res.set_content(a.body, a.type);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Serves `body` at `path` (a path the fixed routes above do not take) from now on, after
    // `delayMs` when given.
    void answer(const std::string& path, std::string body, std::string type = "application/json",
                int status = 200, int delayMs = 0) {
        std::lock_guard lock(answersMutex_);
        answers_[path] = Answer{status, std::move(body), std::move(type), delayMs};
    }
    // Requests received so far for a path served through answer() (or refused with 404).
    int hits(const std::string& path) const {
        std::lock_guard lock(answersMutex_);
        const auto found = hits_.find(path);
        return found == hits_.end() ? 0 : found->second;
    }

    static std::string bigBody() {
        std::string body(kBigBodyBytes, '\0');
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
        return body;
    }

    // A loopback port that nothing listens on (bound, then closed again).
    static int closedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void waitMs(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    struct Answer {
        int status = 200;
        std::string body;
        std::string type;
        int delayMs = 0;
    };

    mutable std::mutex answersMutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace eng::test
