// test-label: threads
// The HTTP client against a server of our own on 127.0.0.1. The test thread
// plays the main thread: it drains the main-thread queue while it waits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/network/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/WaitUntil.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_http::CannedReply;
using testing_http::LocalHttpServer;
using testing_http::ReceivedRequest;

const std::string kBinaryBody("velmo\0\x01\xff\x7f bytes", 16);

CannedReply route(const ReceivedRequest& r) {
    if (r.target == "/hello") return {200, kBinaryBody};
    if (r.target.rfind("/missing", 0) == 0) return {404, "nope"};
    if (r.target == "/broken") return {500, "down"};
    if (r.target == "/slow") return {200, "late", true};
    if (r.target.rfind("/item/", 0) == 0) return {200, r.target.substr(6)};
    return {200, ""};
}

// A port of 127.0.0.1 on which nothing listens.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

bool canConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// An HTTPS server with a self-signed certificate for 127.0.0.1, run by the
// openssl tool; no client that verifies certificates may accept it.
class SelfSignedHttpsServer {
public:
    bool start() {
        const std::string dir = ::testing::TempDir();
        m_cert = dir + "velmo_tls_cert.pem";
        m_key = dir + "velmo_tls_key.pem";
        const std::string make =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
            " -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            m_key + " -out " + m_cert + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return false;
        m_port = closedPort();
        const std::string accept = "127.0.0.1:" + std::to_string(m_port);
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only async-signal-safe calls here: other threads were running.
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
                     m_cert.c_str(), "-key", m_key.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return m_pid > 0 && engine_test::waitUntil([&] { return canConnect(m_port); }, 5s);
    }
    ~SelfSignedHttpsServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::remove(m_cert.c_str());
        std::remove(m_key.c_str());
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_cert, m_key;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        drainMainThreadQueue();
        ASSERT_TRUE(m_server.start());
    }
    void TearDown() override {
        m_client.shutdown();
        m_server.stop();
        drainMainThreadQueue();
    }

    // Sends a request whose responses are collected in m_responses.
    void send(HttpRequestType type, const std::string& url, const std::string& tag, const std::string& body = {}) {
        HttpRequest request;
        request.type = type;
        request.url = url;
        request.tag = tag;
        request.body = body;
        request.onResponse = [this](const HttpResponse& r) {
            m_responses.push_back(r);
            if (std::this_thread::get_id() != m_mainThread) ++m_offMainThread;
        };
        m_client.send(std::move(request));
    }

    // Drains the main-thread queue until n responses arrived or time ran out.
    bool waitForResponses(size_t n, std::chrono::milliseconds timeout = 10s) {
        return engine_test::waitUntil(
            [&] {
                drainMainThreadQueue();
                return m_responses.size() >= n;
            },
            timeout);
    }

    HttpResponse only() const { return m_responses.empty() ? HttpResponse{} : m_responses.front(); }

    LocalHttpServer m_server{route};
    HttpClient m_client;
    std::vector<HttpResponse> m_responses;
    std::thread::id m_mainThread = std::this_thread::get_id();
    int m_offMainThread = 0;
};

TEST_F(HttpClientTest, GetReturnsTheBodyBytes) {
    send(HttpRequestType::Get, m_server.url("/hello"), "greeting");
    ASSERT_TRUE(waitForResponses(1));
    const HttpResponse r = only();
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.httpCode, 200);
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), kBinaryBody);
    EXPECT_EQ(r.tag, "greeting");
    ASSERT_EQ(m_server.received().size(), 1u);
    EXPECT_EQ(m_server.received()[0].method, "GET");
}

TEST_F(HttpClientTest, ServerReceivesThePostBodyAndTheDelete) {
    send(HttpRequestType::Post, m_server.url("/me/give"), "post", "item=123&access_token=abc");
    send(HttpRequestType::Delete, m_server.url("/request_7?access_token=abc"), "");
    ASSERT_TRUE(waitForResponses(2));
    for (const HttpResponse& r : m_responses) EXPECT_TRUE(r.succeeded) << r.tag << ": " << r.error;

    std::map<std::string, ReceivedRequest> byMethod;
    for (const ReceivedRequest& r : m_server.received()) byMethod[r.method] = r;
    ASSERT_EQ(byMethod.count("POST"), 1u);
    EXPECT_EQ(byMethod["POST"].target, "/me/give");
    EXPECT_EQ(byMethod["POST"].body, "item=123&access_token=abc");
    EXPECT_EQ(byMethod["POST"].headers["content-type"], "application/x-www-form-urlencoded");
    ASSERT_EQ(byMethod.count("DELETE"), 1u);
    EXPECT_EQ(byMethod["DELETE"].target, "/request_7?access_token=abc");
    EXPECT_TRUE(byMethod["DELETE"].body.empty());
}

TEST_F(HttpClientTest, UploadSendsTheFileAsAFormField) {
    const std::string path = ::testing::TempDir() + "velmo_upload_test.bin";
    const std::string content("PNG\0\x89 picture", 13);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);

    HttpRequest request;
    request.type = HttpRequestType::Upload;
    request.url = m_server.url("/upload");
    request.uploadPath = path;
    request.uploadField = "picture";
    request.tag = "up";
    request.onResponse = [this](const HttpResponse& r) { m_responses.push_back(r); };
    m_client.send(std::move(request));
    ASSERT_TRUE(waitForResponses(1));
    EXPECT_TRUE(only().succeeded) << only().error;

    ASSERT_EQ(m_server.received().size(), 1u);
    ReceivedRequest got = m_server.received()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.headers["content-type"].rfind("multipart/form-data", 0), 0u);
    EXPECT_NE(got.body.find("name=\"picture\""), std::string::npos);
    EXPECT_NE(got.body.find(content), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(HttpClientTest, FailuresArriveOnceWithTheirTag) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
    const struct {
        HttpRequestType type;
        std::string url;
        long code;
        std::string body;
    } cases[] = {
        {HttpRequestType::Get, m_server.url("/missing"), 404, "nope"},
        {HttpRequestType::Post, m_server.url("/broken"), 500, "down"},
        {HttpRequestType::Delete, m_server.url("/missing/req"), 404, "nope"},
        {HttpRequestType::Get, refused, 0, ""},
        {HttpRequestType::Get, "not a url at all", 0, ""},
        // Addresses come from outside: only http and https are followed.
        {HttpRequestType::Get, "file:///etc/passwd", 0, ""},
        {HttpRequestType::Upload, m_server.url("/upload"), 0, ""},  // no such file
    };
    int i = 0;
    for (const auto& c : cases) send(c.type, c.url, "case" + std::to_string(i++));
    ASSERT_TRUE(waitForResponses(std::size(cases)));
    drainMainThreadQueue();
    ASSERT_EQ(m_responses.size(), std::size(cases));

    std::map<std::string, HttpResponse> byTag;
    for (const HttpResponse& r : m_responses) byTag[r.tag] = r;
    i = 0;
    for (const auto& c : cases) {
        const std::string tag = "case" + std::to_string(i++);
        SCOPED_TRACE(tag + " " + c.url);
        ASSERT_EQ(byTag.count(tag), 1u);
        const HttpResponse& r = byTag[tag];
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.httpCode, c.code);
        EXPECT_EQ(std::string(r.body.begin(), r.body.end()), c.body);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpClientTest, ShutdownDuringASlowRequestDeliversNothingAndReturns) {
    engine_test::LogCapture log;
    send(HttpRequestType::Get, m_server.url("/slow"), "slow");
    send(HttpRequestType::Get, m_server.url("/missing"), "quick");
    ASSERT_TRUE(m_server.waitForRequests(2, 10s));
    // The worker logs a failed response just before queueing it for the main
    // thread: once the line is there, the response is on its way, undrained.
    ASSERT_TRUE(engine_test::waitUntil(
        [&] {
            for (const std::string& line : log.lines()) {
                if (line.find("'quick'") != std::string::npos) return true;
            }
            return false;
        },
        10s));

    const auto before = std::chrono::steady_clock::now();
    m_client.shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);

    // The worker has ended: whatever it queued is queued now.
    drainMainThreadQueue();
    EXPECT_FALSE(waitForResponses(1, 0ms));
    EXPECT_TRUE(m_responses.empty());
}

TEST_F(HttpClientTest, SendAfterShutdownIsRefused) {
    m_client.shutdown();
    send(HttpRequestType::Get, m_server.url("/hello"), "late");
    // No worker is left to answer later.
    EXPECT_FALSE(waitForResponses(1, 0ms));
    EXPECT_TRUE(m_server.received().empty());
}

TEST_F(HttpClientTest, AHundredRequestsAtOnceAreEachDeliveredOnceOnTheMainThread) {
    constexpr int kCount = 100;
    for (int i = 0; i < kCount; ++i)
        send(HttpRequestType::Get, m_server.url("/item/" + std::to_string(i)), std::to_string(i));
    ASSERT_TRUE(waitForResponses(kCount, 30s));
    // Nothing more may follow: a last request's response comes after
    // anything the worker queued before it.
    send(HttpRequestType::Get, m_server.url("/item/last"), "last");
    ASSERT_TRUE(waitForResponses(kCount + 1, 10s));
    ASSERT_EQ(m_responses.back().tag, "last");
    m_responses.pop_back();

    EXPECT_EQ(m_responses.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(m_offMainThread, 0);
    std::map<std::string, int> seen;
    for (const HttpResponse& r : m_responses) {
        ++seen[r.tag];
        EXPECT_TRUE(r.succeeded);
        EXPECT_EQ(std::string(r.body.begin(), r.body.end()), r.tag);
    }
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(seen[std::to_string(i)], 1) << "tag " << i;
}

TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
    SelfSignedHttpsServer tls;
    ASSERT_TRUE(tls.start()) << "could not run openssl s_server";
    send(HttpRequestType::Get, tls.url(), "tls");
    ASSERT_TRUE(waitForResponses(1));
    EXPECT_FALSE(only().succeeded);
    EXPECT_EQ(only().httpCode, 0);
    EXPECT_NE(only().error.find("certificate"), std::string::npos) << only().error;
}

TEST_F(HttpClientTest, TokensInAddressesAndBodiesNeverReachTheLog) {
    engine_test::LogCapture log;
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    send(HttpRequestType::Delete, m_server.url("/missing?access_token=SECRET1"), "del");
    send(HttpRequestType::Post, m_server.url("/missing"), "post", "item=1&access_token=SECRET2");
    send(HttpRequestType::Get, refused + "/p?access_token=SECRET3", "get");
    send(HttpRequestType::Get, "http://[bad?access_token=SECRET4", "bad");
    const bool arrived = waitForResponses(4);
    m_client.shutdown();
    send(HttpRequestType::Get, m_server.url("/x?access_token=SECRET5"), "after");
    const std::vector<std::string> lines = log.take();

    ASSERT_TRUE(arrived);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

}  // namespace
}  // namespace engine
