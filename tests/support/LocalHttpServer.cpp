// Plain blocking sockets: the tests need correctness, not speed.
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace testing_http {

namespace {

const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// tolower() is undefined for negative values other than EOF, so the lambda takes an unsigned char.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Splits the request line at its first two spaces: "GET /a?b=1 HTTP/1.1" has them at 3 and 10,
// giving method "GET" and target "/a?b=1".
bool parseHead(const std::string& head, ReceivedRequest& out) {
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = requestLine.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return false;
    out.method = requestLine.substr(0, sp1);
    out.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = lineEnd + 2;
    while (pos < head.size()) {
        lineEnd = head.find("\r\n", pos);
        if (lineEnd == std::string::npos) lineEnd = head.size();
        const std::string line = head.substr(pos, lineEnd - pos);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            // Lower-case names let serve() find content-length however the client writes it. A
            // repeated header keeps its last value.
            out.headers[lower(line.substr(0, colon))] = line.substr(v);
        }
        pos = lineEnd + 2;
    }
    return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler)) {}

LocalHttpServer::~LocalHttpServer() { stop(); }

bool LocalHttpServer::start() {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() below reads the choice back for
    // url().
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listenFd, 256) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_listenFd);
        // Back to -1, so a later stop() returns at once instead of joining a thread that never
        // started.
        m_listenFd = -1;
        return false;
    }
    m_port = ntohs(addr.sin_port);
    m_acceptThread = std::thread(&LocalHttpServer::acceptLoop, this);
    return true;
}

void LocalHttpServer::stop() {
    // A second call, such as the destructor's after an explicit stop(), does nothing.
    if (m_listenFd < 0) return;
    m_stopping = true;
    // Joined first, so no connection can be added after the list below is taken.
    m_acceptThread.join();
    std::vector<std::thread> threads;
    {
        // Shutting the sockets down ends a recv() or send() still blocked on them. The threads are
        // moved out to be joined without the mutex, which serve() needs to finish. Locking after
        // m_stopping is set also means a waiter has either seen the flag or is already asleep for
        // notify_all() to wake.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_openFds) ::shutdown(fd, SHUT_RDWR);
        threads.swap(m_connectionThreads);
    }
    m_changed.notify_all();
    for (auto& t : threads) t.join();
    ::close(m_listenFd);
    m_listenFd = -1;
}

std::string LocalHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + target;
}

std::vector<ReceivedRequest> LocalHttpServer::received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void LocalHttpServer::releaseHeld() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stays set, so replies held later go out without waiting.
    m_released = true;
    m_changed.notify_all();
}

// Counts requests since construction, so it returns at once if enough have come already; false
// means the timeout passed first.
bool LocalHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

void LocalHttpServer::acceptLoop() {
    while (!m_stopping) {
        pollfd p{m_listenFd, POLLIN, 0};
        // The 50 ms timeout lets the loop notice m_stopping even when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_openFds.insert(fd);
        m_connectionThreads.emplace_back(&LocalHttpServer::serve, this, fd);
    }
}

void LocalHttpServer::serve(int fd) {
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    ReceivedRequest request;
    size_t bodyLength = 0;
    bool complete = false;
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // The peer closed, the read failed or stop() shut the socket down: an incomplete request
        // is neither recorded nor answered.
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd == std::string::npos) continue;
            if (!parseHead(data.substr(0, headEnd), request)) break;
            auto length = request.headers.find("content-length");
            bodyLength = length == request.headers.end() ? 0 : std::strtoul(length->second.c_str(), nullptr, 10);
        }
        // With the blank line at 50 and a length of 5, the request is complete at 50 + 4 + 5 = 59
        // bytes; bytes beyond that are ignored.
        if (data.size() >= headEnd + 4 + bodyLength) {
            request.body = data.substr(headEnd + 4, bodyLength);
            complete = true;
            break;
        }
    }

    if (complete) {
        // Called without the mutex, so handlers of several connections can run at once and may
        // call received(). The request is recorded only afterwards, so waitForRequests() counts it
        // once its handler has returned.
        const CannedReply reply = m_handler(request);
        bool answer = !reply.holdUntilStopped;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_received.push_back(request);
            m_changed.notify_all();
            if (reply.holdUntilStopped) m_changed.wait(lock, [&] { return m_stopping.load(); });
            if (reply.holdUntilReleased) {
                m_changed.wait(lock, [&] { return m_released || m_stopping.load(); });
                answer = m_released;
            }
        }
        if (answer) {
            const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) +
                                     "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                                     reply.headers + "Connection: close\r\n\r\n";
            const auto sendAll = [fd](const char* data, size_t size) {
                for (size_t sent = 0; sent < size;) {
                    // send() may take only part of the data. MSG_NOSIGNAL makes a closed peer an
                    // error return instead of a SIGPIPE, which by default ends the process.
                    const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
                    if (n <= 0) return false;
                    sent += static_cast<size_t>(n);
                }
                return true;
            };
            if (reply.bodyBytesPerSecond <= 0) {
                sendAll((head + reply.body).data(), head.size() + reply.body.size());
            } else if (sendAll(head.data(), head.size())) {
                // A byte at a time, until the body is out, the peer left or the server stops.
                const auto gap = std::chrono::microseconds(1000000 / reply.bodyBytesPerSecond);
                for (size_t i = 0; i < reply.body.size() && !m_stopping.load(); ++i) {
                    // At 100 bytes a second the gap is 10000 microseconds.
                    std::this_thread::sleep_for(gap);
                    if (!sendAll(reply.body.data() + i, 1)) break;
                }
            }
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Removed and closed under one lock: once closed, the number can be reused, and stop() must
    // not shut down another descriptor through it.
    m_openFds.erase(fd);
    ::close(fd);
}

}  // namespace testing_http
}  // namespace engine
