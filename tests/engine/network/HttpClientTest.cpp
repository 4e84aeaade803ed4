// test-label: threads
// The HTTP client against a server of our own on 127.0.0.1. The test thread
// plays the main thread: it drains the main-thread queue while it waits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/network/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"
#include "support/WaitUntil.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_http::CannedReply;
using testing_http::LocalHttpServer;
using testing_http::ReceivedRequest;

// Tests send requests through an HttpClient and check what its callbacks deliver and what the
// servers saw. The route() function picks the reply from the request's address, so the address a
// test uses sets the status, size, speed or encoding that comes back. Callbacks run while
// waitForResponses() drains the main-thread queue and append to m_responses, which the tests then
// read without a lock; without a drain no response shows up. The HTTPS tests also start
// SelfSignedHttpsServer, a child process beside the fixture's plain server.
const std::string kBinaryBody("velmo\0\x01\xff\x7f bytes", 16);

// count zero bytes as a gzip stream (what "Content-Encoding: gzip" carries),
// made a block at a time: a bomb costs the server only its small output.
std::string gzippedZeros(size_t count) {
    z_stream z{};
    // Window bits of 15 ask for the largest window, and the added 16 makes zlib write a gzip
    // header and trailer instead of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    static const unsigned char zeros[1 << 16] = {};
    std::string out;
    unsigned char buffer[1 << 14];
    int flush = Z_NO_FLUSH;
    // Feeds at most 65536 zeros a round and finishes the stream with the last block: 3000 takes
    // one round, 67108864 takes 1024. A count of 0 still runs once, with an empty block and
    // Z_FINISH, so the result is a complete stream.
    do {
        const size_t block = std::min(count, sizeof zeros);
        count -= block;
        flush = count == 0 ? Z_FINISH : Z_NO_FLUSH;
        // The same zero block is fed again each round, so next_in has to be set back to its start.
        // The cast is there because zlib's field is not const; deflate only reads from it.
        z.next_in = const_cast<Bytef*>(zeros);
        z.avail_in = uInt(block);
        // A full output buffer means deflate may have more to give, so it is called again until it
        // leaves room. Leaving earlier would lose output, or the stream's end under Z_FINISH.
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(reinterpret_cast<char*>(buffer), sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

// Comparing rfind(prefix, 0) with 0 tests for a prefix. So "/missing" also covers "/missing/req"
// and "/missing?access_token=...", while "/hello" must match whole. An address that matches
// nothing gets 200 with an empty body.
CannedReply route(const ReceivedRequest& r) {
    if (r.target == "/hello") return {200, kBinaryBody};
    if (r.target.rfind("/missing", 0) == 0) return {404, "nope"};
    if (r.target == "/broken") return {500, "down"};
    if (r.target == "/slow") return {200, "late", true};
    if (r.target.rfind("/item/", 0) == 0) return {200, r.target.substr(6)};
    if (r.target.rfind("/held/", 0) == 0) {
        // The body is the rest of the address, so a test can tell replies apart. The reply waits
        // until the test calls releaseHeld().
        CannedReply held(200, r.target.substr(6));
        held.holdUntilReleased = true;
        return held;
    }
    if (r.target.rfind("/plain/", 0) == 0) return {200, std::string(std::stoul(r.target.substr(7)), 'x')};
    if (r.target.rfind("/gzip/", 0) == 0) {
        // The number is the size after decoding, not the size sent: "/gzip/3000" decodes to 3000
        // zeros.
        CannedReply bomb(200, gzippedZeros(std::stoul(r.target.substr(6))));
        bomb.headers = "Content-Encoding: gzip\r\n";
        return bomb;
    }
    if (r.target.rfind("/trickle/", 0) == 0) {
        // /trickle/<bytes>/<bytes a second>
        const std::string spec = r.target.substr(9);
        // For "/trickle/1048576/200", spec is "1048576/200": stoul stops at the slash and gives
        // the size, and the part after the slash gives 200 bytes a second.
        CannedReply trickle(200, std::string(std::stoul(spec), 't'));
        trickle.bodyBytesPerSecond = std::stoi(spec.substr(spec.find('/') + 1));
        return trickle;
    }
    if (r.target == "/agent") return {200, r.headers.count("user-agent") ? r.headers.at("user-agent") : ""};
    return {200, ""};
}

// A port of 127.0.0.1 on which nothing listens.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to pick a free one at bind.
    // getsockname then reads the choice back, and closing the socket leaves that port without a
    // listener.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Makes a bare TCP connection and drops it, with no TLS handshake. This is enough to learn that a
// server has begun to listen.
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
    // servedDir empty: a status page for every address; otherwise each
    // address is the file of that name in servedDir, a whole HTTP response.
    bool start(const std::string& servedDir = "") {
        // Both paths are set before the fork, as the command below writes these files and the
        // child passes the same names to the server.
        m_cert = m_files.file("cert.pem");
        m_key = m_files.file("key.pem");
        const std::string make =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
            " -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            m_key + " -out " + m_cert + " >/dev/null 2>&1";
        // system() returns only when the tool has ended, so the key and certificate are complete
        // before the server is started with them.
        if (std::system(make.c_str()) != 0) return false;
        m_port = closedPort();
        // Built before the fork because making a string may allocate memory, which the child must
        // not do.
        const std::string accept = "127.0.0.1:" + std::to_string(m_port);
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only async-signal-safe calls here: other threads were running.
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            // With -HTTP the server looks up files relative to its working directory, so the child
            // moves there first. The exit codes tell the failures apart: 126 for the directory,
            // 127 for a tool that could not be run.
            if (!servedDir.empty() && ::chdir(servedDir.c_str()) != 0) ::_exit(126);
            ::execlp("openssl", "openssl", "s_server", "-quiet", servedDir.empty() ? "-www" : "-HTTP", "-accept",
                     accept.c_str(), "-cert", m_cert.c_str(), "-key", m_key.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // A failed fork gives -1 and start() returns false at once. Otherwise the port is tried
        // until the child accepts a connection, so a request sent after a true result finds a
        // listener. A child that ended early shows up as a false result after 5 seconds.
        return m_pid > 0 && engine_test::waitUntil([&] { return canConnect(m_port); }, 5s);
    }
    ~SelfSignedHttpsServer() {
        // The check matters: m_pid stays -1 if start() never forked, and kill(-1, ...) would
        // signal every process this one may signal. The waitpid reaps the child so that no zombie
        // stays behind.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // Valid only after start(), which picks the port; before that the address would carry port 0.
    std::string url(const std::string& target = "/") const {
        return "https://127.0.0.1:" + std::to_string(m_port) + target;
    }
    // Self-signed: the certificate is its own authority.
    const std::string& certificate() const { return m_cert; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    ScratchDirectory m_files;  // its own: other builds' servers run beside it
    std::string m_cert, m_key;
};

// Gives each test its own plain server and client, and collects the responses. The main-thread
// queue is not part of the fixture, so it is drained at both ends of a test to keep one test's
// callbacks out of the next.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        drainMainThreadQueue();
        ASSERT_TRUE(m_server.start());
    }
    void TearDown() override {
        // The client stops first, so nothing is added to the queue afterwards. The drain comes
        // last but still inside the fixture's life, because queued callbacks hold a pointer to it.
        m_client.shutdown();
        m_server.stop();
        drainMainThreadQueue();
    }

    // Sends a request whose responses are collected in m_responses.
    void send(HttpRequestType type, const std::string& url, const std::string& tag, const std::string& body = {}) {
        HttpRequest request = collecting(type, url, tag);
        request.body = body;
        m_client.send(std::move(request));
    }
    // A request whose response will be collected in m_responses.
    HttpRequest collecting(HttpRequestType type, const std::string& url, const std::string& tag) {
        // The callback captures this, so it must not run after the fixture is gone. It also counts
        // calls made on a thread other than the one that built the fixture. The caller may still
        // set an owner or a body cap before sending.
        HttpRequest request;
        request.type = type;
        request.url = url;
        request.tag = tag;
        request.onResponse = [this](const HttpResponse& r) {
            m_responses.push_back(r);
            if (std::this_thread::get_id() != m_mainThread) ++m_offMainThread;
        };
        return request;
    }
    std::vector<std::string> responseTags() const {
        std::vector<std::string> tags;
        for (const HttpResponse& r : m_responses) tags.push_back(r.tag);
        // Responses may arrive in any order, so the tags are sorted to let a test compare them
        // with a fixed list.
        std::sort(tags.begin(), tags.end());
        return tags;
    }

    // Drains the main-thread queue until n responses arrived or time ran out.
    bool waitForResponses(size_t n, std::chrono::milliseconds timeout = 10s) {
        // True means at least n in total since m_responses was last cleared, not n new ones. Extra
        // responses do not make it fail; a test that needs an exact number checks the size itself.
        return engine_test::waitUntil(
            [&] {
                drainMainThreadQueue();
                return m_responses.size() >= n;
            },
            timeout);
    }

    // Returns a copy of the first response without checking that it is the sole one. With none it
    // returns a default response, so a check after a missed wait does not read an empty vector.
    HttpResponse only() const { return m_responses.empty() ? HttpResponse{} : m_responses.front(); }

    // Declared before the client, so it is destroyed after it.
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
    // Both sides are built with explicit lengths. The body has a zero byte right after "velmo",
    // where a comparison of C strings would stop and miss the rest.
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

    // The two requests may reach the server in either order, so they are looked up by method
    // rather than by position.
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
    const ScratchDirectory scratch;
    const std::string path = scratch.file("upload.bin");
    // The length is given because the content holds a zero byte: 3 letters, the zero, one high
    // byte and 8 more characters make 13. Without it the string would end after "PNG".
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
    // A copy that is not const, since operator[] on its header map needs one.
    ReceivedRequest got = m_server.received()[0];
    EXPECT_EQ(got.method, "POST");
    // Only the start is compared, because a multipart type goes on with a boundary that the test
    // cannot know.
    EXPECT_EQ(got.headers["content-type"].rfind("multipart/form-data", 0), 0u);
    EXPECT_NE(got.body.find("name=\"picture\""), std::string::npos);
    EXPECT_NE(got.body.find(content), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(HttpClientTest, FailuresArriveOnceWithTheirTag) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
    // A code of 0 stands for a request that got no HTTP response. Error statuses keep their code
    // and also the body the server sent, so "nope" must arrive although the request failed.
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
    // Waiting stops as soon as enough responses are there. One more drain runs whatever else has
    // been queued by now, so that the exact count below can catch a second delivery.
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
    // Both requests must have reached the server before the shutdown; otherwise the test could end
    // up stopping a client that had not yet begun the transfer.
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
    // Neither response may show up: not "slow", which was cut off, nor "quick", which had finished
    // but was not yet drained.
    EXPECT_TRUE(m_responses.empty());
}

// A peer that sends slower than the low speed, or does not finish by the
// deadline, ends its transfer with the request's failure callback; one
// that finishes within both limits is delivered whole.
TEST_F(HttpClientTest, TricklingPeersEndInTheFailureCallback) {
    struct Case {
        const char* what;
        const char* target;
        HttpTimeLimits limits;  // connect, low speed, its seconds, deadline
        bool succeeds;
    };
    // Each failing case can hit just one limit. In the first, 2 bytes a second stays under 100 for
    // 1 second, far from the 600 second deadline. In the second, 200 is above the low speed of 1,
    // but 1048576 bytes would take about 87 minutes against a deadline of 2 seconds. The last
    // needs 20 / 100 = 0.2 seconds.
    const Case cases[] = {
        {"2 bytes a second of a 1 MiB picture", "/trickle/1048576/2", {5, 100, 1, 600}, false},
        {"fast enough, never done", "/trickle/1048576/200", {5, 1, 600, 2}, false},
        {"done within both", "/trickle/20/100", {5, 1, 600, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the wait and only() see this case's response and not the one before. The
        // limits are set before the request is sent.
        m_responses.clear();
        m_client.setTimeLimits(c.limits);
        send(HttpRequestType::Get, m_server.url(c.target), c.what);
        // Well past every limit above: with none, the first would take six days.
        ASSERT_TRUE(waitForResponses(1, 20s));
        EXPECT_EQ(only().tag, c.what);
        EXPECT_EQ(only().succeeded, c.succeeds) << only().error;
        if (c.succeeds) {
            EXPECT_EQ(only().body, std::vector<uint8_t>(20, 't'));
        } else {
            // Leaving out the first letter matches both "Timeout" and "timeout".
            EXPECT_NE(only().error.find("imeout"), std::string::npos) << only().error;
        }
    }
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
    // A duplicate among the hundred would either make the count reach 101 before "last" came,
    // which fails here, or leave a surplus that fails the size check below.
    ASSERT_EQ(m_responses.back().tag, "last");
    m_responses.pop_back();

    EXPECT_EQ(m_responses.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(m_offMainThread, 0);
    std::map<std::string, int> seen;
    for (const HttpResponse& r : m_responses) {
        ++seen[r.tag];
        EXPECT_TRUE(r.succeeded);
        // The server answers "/item/7" with "7", which is also the tag, so a body handed to the
        // wrong request is noticed.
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
    // The handshake fails before any HTTP is exchanged, so there is no status to report.
    EXPECT_EQ(only().httpCode, 0);
    EXPECT_NE(only().error.find("certificate"), std::string::npos) << only().error;
}

TEST_F(HttpClientTest, TokensInAddressesAndBodiesNeverReachTheLog) {
    engine_test::LogCapture log;
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    // Each token takes a different way to fail: an error status with the token in the address, one
    // with it in the body, a refused connection, an address that cannot be parsed and, further
    // down, a send after shutdown. The number in a leaked token tells which one it was.
    send(HttpRequestType::Delete, m_server.url("/missing?access_token=SECRET1"), "del");
    send(HttpRequestType::Post, m_server.url("/missing"), "post", "item=1&access_token=SECRET2");
    send(HttpRequestType::Get, refused + "/p?access_token=SECRET3", "get");
    send(HttpRequestType::Get, "http://[bad?access_token=SECRET4", "bad");
    const bool arrived = waitForResponses(4);
    m_client.shutdown();
    send(HttpRequestType::Get, m_server.url("/x?access_token=SECRET5"), "after");
    // Taken after the shutdown and the refused send, so the lines of those steps are searched too.
    const std::vector<std::string> lines = log.take();

    ASSERT_TRUE(arrived);
    // With no lines captured, the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

// Picture nodes die before their downloads land: a callback called off by
// tag, by owner, or by its owner's end never runs, however far it got.
TEST_F(HttpClientTest, CancelledAndOrphanedRequestsNeverCallBack) {
    auto released = std::make_unique<HttpRequestOwner>();
    HttpRequestOwner cancelled, alive;
    send(HttpRequestType::Get, m_server.url("/held/1"), "dropped");
    send(HttpRequestType::Get, m_server.url("/held/2"), "dropped");  // every request of the tag
    send(HttpRequestType::Get, m_server.url("/held/3"), "kept");
    struct {
        const HttpRequestOwner& owner;
        const char* tag;
    } owned[] = {{*released, "released"}, {cancelled, "cancelled"}, {alive, "alive"}};
    for (const auto& o : owned) {
        HttpRequest request = collecting(HttpRequestType::Get, m_server.url(std::string("/held/") + o.tag), o.tag);
        request.owner = o.owner.token();
        m_client.send(std::move(request));
    }
    // Three requests by tag and three by owner make six. Their replies are held back, so none can
    // have been delivered before the cancellations.
    ASSERT_TRUE(m_server.waitForRequests(6, 10s)) << "every transfer is in flight";
    m_client.cancel("dropped");
    // The first entry of owned refers to this owner, so the array must not be read from here on.
    released.reset();
    m_client.cancelAllFor(cancelled);
    m_server.releaseHeld();
    ASSERT_TRUE(waitForResponses(2));
    // The two survivors are in. The extra half second gives a cancelled request time to call back
    // wrongly.
    EXPECT_FALSE(waitForResponses(3, 500ms));
    EXPECT_EQ((std::vector<std::string>{"alive", "kept"}), responseTags());

    // A response already back (most likely queued for the main thread) when
    // its owner goes: still nothing.
    m_responses.clear();
    // The first round keeps the owner and must deliver "here", which shows that the second round's
    // silence comes from the owner's end and not from a request that never works.
    for (bool release : {false, true}) {
        auto owner = std::make_unique<HttpRequestOwner>();
        HttpRequest request = collecting(HttpRequestType::Get, m_server.url("/hello"), release ? "gone" : "here");
        request.owner = owner->token();
        m_client.send(std::move(request));
        // The server has already seen the six requests above, so this round's request is number 7,
        // then 8.
        ASSERT_TRUE(m_server.waitForRequests(7 + size_t(release), 10s));
        // Sleeping does not drain the queue, so a response that arrives now stays there until the
        // owner has or has not been destroyed.
        std::this_thread::sleep_for(200ms);
        if (release) owner.reset();
        // The result is not used. In the second round "here" already meets the count, but the
        // queue is drained before the count is looked at, so a queued "gone" would still get its
        // chance to run.
        waitForResponses(1, 300ms);
    }
    EXPECT_EQ((std::vector<std::string>{"here"}), responseTags());
}

// A body over the request's cap fails it and keeps nothing, also when a
// small gzip body inflates past the cap.
TEST_F(HttpClientTest, BodiesOverTheCapFailTheRequestAndKeepNothing) {
    // Sizes come in pairs around the cap: exactly at it passes, one byte over fails and leaves an
    // empty body.
    const struct {
        std::string target;
        size_t cap;
        bool succeeds;
        size_t bodySize;
    } cases[] = {
        {"/plain/1000", 1000, true, 1000},
        {"/plain/1001", 1000, false, 0},
        {"/gzip/3000", 3000, true, 3000},  // counted decoded: the stream is far smaller
        {"/gzip/3001", 3000, false, 0},
        {"/gzip/67108864", kDefaultMaxBodyBytes, false, 0},  // 64 MiB from about 64 KiB
    };
    // ru_maxrss is the peak of the whole process and never goes down, so the difference shows how
    // far these requests raised it.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (const auto& c : cases) {
        HttpRequest request = collecting(HttpRequestType::Get, m_server.url(c.target), c.target);
        request.maxBodyBytes = c.cap;
        m_client.send(std::move(request));
    }
    ASSERT_TRUE(waitForResponses(std::size(cases), 30s));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto r = std::find_if(m_responses.begin(), m_responses.end(),
                              [&](const HttpResponse& x) { return x.tag == c.target; });
        ASSERT_NE(r, m_responses.end());
        EXPECT_EQ(r->succeeded, c.succeeds) << r->error;
        EXPECT_EQ(r->body.size(), c.bodySize);
        if (!c.succeeds) {
            EXPECT_NE(r->error.find("larger than"), std::string::npos) << r->error;
        }
    }
    // The bomb was never inflated whole (the server holds its gzip stream, a
    // few dozen KiB; the client stops at the cap).
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 48 * 1024) << "KiB of peak memory grown";
}

// An https request carries tokens: a redirect may take it to https only.
TEST_F(HttpClientTest, HttpsFollowsRedirectsToHttpsOnly) {
    const ScratchDirectory site;
    const std::string& dir = site.path();
    SelfSignedHttpsServer tls;
    auto writeReply = [&](const std::string& name, const std::string& reply) {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a request can ask for it.
        std::ofstream(dir + name, std::ios::binary) << reply;
    };
    // Comes before the files are written because their Location lines need tls.url(), and the port
    // is known only after start().
    ASSERT_TRUE(tls.start(dir)) << "could not run openssl s_server";
    writeReply("page", "HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nsecret");
    writeReply("to-https", "HTTP/1.0 302 Found\r\nLocation: " + tls.url("/page") + "\r\nContent-Length: 0\r\n\r\n");
    writeReply("to-http",
               "HTTP/1.0 302 Found\r\nLocation: " + m_server.url("/hello") + "\r\nContent-Length: 0\r\n\r\n");
    // Without this both requests would fail on the certificate, and the refused redirect below
    // would prove nothing. The successful one shows that the certificate is accepted.
    m_client.setCertificateAuthorityFile(tls.certificate());

    send(HttpRequestType::Get, tls.url("/to-https"), "to-https");
    ASSERT_TRUE(waitForResponses(1));
    EXPECT_TRUE(only().succeeded) << only().error;
    const HttpResponse followed = only();
    EXPECT_EQ(std::string(followed.body.begin(), followed.body.end()), "secret");

    m_responses.clear();
    send(HttpRequestType::Get, tls.url("/to-http"), "to-http");
    ASSERT_TRUE(waitForResponses(1));
    EXPECT_FALSE(only().succeeded);
    EXPECT_TRUE(m_server.received().empty()) << "the plain server was never asked";
}

TEST_F(HttpClientTest, TheUserAgentNamesNoProductUnlessSet) {
    send(HttpRequestType::Get, m_server.url("/agent"), "default");
    ASSERT_TRUE(waitForResponses(1));
    const HttpResponse first = only();
    const std::string agent(first.body.begin(), first.body.end());
    EXPECT_FALSE(agent.empty());
    EXPECT_EQ(agent.find("Velmo"), std::string::npos) << agent;
    m_client.setUserAgent("Puzzle/2.1 (desktop)");
    send(HttpRequestType::Get, m_server.url("/agent"), "set");
    // The first response was not cleared, so the second request makes two, and its answer is at
    // index 1.
    ASSERT_TRUE(waitForResponses(2));
    EXPECT_EQ(std::string(m_responses[1].body.begin(), m_responses[1].body.end()), "Puzzle/2.1 (desktop)");
}

}  // namespace
}  // namespace engine
