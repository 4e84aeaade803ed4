// HTTP responses handed to a caller: the bytes are what a server on
// 127.0.0.1 sends back, verbatim (status line, headers, body: chunked,
// gzip or deflate encoded, redirects), read by the engine's HTTP client and
// delivered to the request's callback on the main thread. Never a crash;
// the callback runs once, with its tag; success means a 2xx status; and no
// body, decoded or not, goes past the request's cap (the seeds' compressed
// JSON inflates past it, their plain bodies stay under).
//
// Addresses other than 127.0.0.1 (a redirect's Location) go to a proxy
// that refuses at once, so no input reaches out of the machine.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/network/HttpClient.h"

namespace {

int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        std::abort();
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// Answers every connection with the current input, then closes it.
class RawServer {
public:
    RawServer() : m_listenFd(listenOnLoopback(m_port)) {
        std::thread([this] { serve(); }).detach();  // lives as long as the process
    }
    int port() const { return m_port; }
    void setReply(const uint8_t* data, size_t size) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reply.assign(data, data + size);
    }

private:
    void serve() {
        for (;;) {
            const int fd = ::accept(m_listenFd, nullptr, nullptr);
            if (fd < 0) continue;
            // The request's head, up to its blank line (or a short wait).
            std::string head;
            char buffer[1024];
            pollfd ready{fd, POLLIN, 0};
            while (head.find("\r\n\r\n") == std::string::npos && ::poll(&ready, 1, 1000) > 0) {
                const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                head.append(buffer, size_t(got));
            }
            std::vector<uint8_t> reply;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                reply = m_reply;
            }
            size_t sent = 0;
            while (sent < reply.size()) {
                const ssize_t put = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (put <= 0) break;
                sent += size_t(put);
            }
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
    }

    int m_port = 0;
    int m_listenFd;
    std::mutex m_mutex;
    std::vector<uint8_t> m_reply;
};

// A port on 127.0.0.1 where nothing listens: the proxy for every other host.
int closedPort() {
    int port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool setUp = [] {
        engine::setLogSink([](const std::string&) {});
        const std::string deadProxy = "http://127.0.0.1:" + std::to_string(closedPort());
        ::setenv("http_proxy", deadProxy.c_str(), 1);
        ::setenv("https_proxy", deadProxy.c_str(), 1);
        ::setenv("all_proxy", deadProxy.c_str(), 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
        return true;
    }();
    (void)setUp;
    static RawServer server;
    static engine::HttpClient client;
    server.setReply(data, size);

    constexpr size_t kCap = 48;
    int calls = 0;
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/fuzz";
    request.tag = "fuzz-tag";
    request.maxBodyBytes = kCap;
    request.onResponse = [&calls](const engine::HttpResponse& response) {
        ++calls;
        if (response.tag != "fuzz-tag" || response.body.size() > kCap) std::abort();
        if (response.succeeded && (response.httpCode < 200 || response.httpCode >= 300)) std::abort();
        if (!response.succeeded && response.error.empty()) std::abort();
    };
    client.send(std::move(request));
    // Plays the main thread until the answer is in; a transfer that hangs
    // would show as the run's time running out.
    while (calls == 0) {
        engine::drainMainThreadQueue();
        if (calls == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    engine::drainMainThreadQueue();
    if (calls != 1) std::abort();
    return 0;
}
