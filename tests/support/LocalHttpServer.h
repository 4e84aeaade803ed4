// A small HTTP/1.1 server on 127.0.0.1 for the HTTP client's tests: it records
// every request it receives and answers each from a handler the test gives.
// One thread per connection; every answer closes its connection.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace testing_http {

struct ReceivedRequest {
    std::string method;
    std::string target;                          // path and query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct CannedReply {
    CannedReply(int status_ = 200, std::string body_ = {}, bool holdUntilStopped_ = false)
        : status(status_), body(std::move(body_)), holdUntilStopped(holdUntilStopped_) {}

    int status = 200;
    std::string body;
    // Keeps the connection open without answering until the server stops.
    bool holdUntilStopped = false;
    // Header lines sent besides the length, each ending in "\r\n".
    std::string headers;
    // Answers only once releaseHeld() is called (or drops it at stop()).
    bool holdUntilReleased = false;
    // Above 0: the body goes out this many bytes a second, after the headers.
    int bodyBytesPerSecond = 0;
};

class LocalHttpServer {
public:
    using Handler = std::function<CannedReply(const ReceivedRequest&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();

    // Listens on a free port of 127.0.0.1.
    bool start();
    void stop();

    std::string url(const std::string& target) const;
    std::vector<ReceivedRequest> received() const;
    // Lets the replies that wait for it go.
    void releaseHeld();
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    void acceptLoop();
    void serve(int fd);

    Handler m_handler;
    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    bool m_released = false;  // guarded by m_mutex
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::thread> m_connectionThreads;
    std::set<int> m_openFds;
    std::vector<ReceivedRequest> m_received;
};

}  // namespace testing_http
}  // namespace engine
