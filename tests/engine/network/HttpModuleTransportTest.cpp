// test-label: threads
// The desktop's transport opens libcurl's module on the first request: with
// the module there a request reaches libcurl (a closed port refuses it);
// with the module missing, every request fails at once, with its tag, and
// the log says so once.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/network/HttpTransport.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Checks a transport made by createModuleTransport() directly, without an HttpClient or a
// main-thread queue. Jobs go in through send(), and answers come back through the callback from
// Delivered, which stores them under its mutex and wakes the waiting test. That callback points
// back at the Delivered object, so each test declares it before the transport and thereby destroys
// it after.
struct Delivered {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<uint64_t, HttpResponse>> responses;

    HttpTransport::Deliver deliver() {
        return [this](uint64_t id, HttpResponse response) {
            std::lock_guard<std::mutex> lock(mutex);
            responses.emplace_back(id, std::move(response));
            changed.notify_all();
        };
    }
    bool waitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        // The count is checked under the lock before sleeping and after each wake, so answers that
        // came before the call are not missed. False means fewer than count after 20 seconds.
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return responses.size() >= count; });
    }
};

HttpJob Job(uint64_t id, const std::string& url, const std::string& tag) {
    HttpJob job{id, HttpRequest(), std::make_shared<HttpSettings>()};
    job.request.url = url;
    job.request.tag = tag;
    return job;
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 in the zeroed address lets the system choose; the chosen number is read back before
    // the socket is closed.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    close(s);
    return ntohs(address.sin_port);
}

TEST(HttpModuleTransport, AMissingModuleFailsEveryRequestWithItsTag) {
    engine_test::LogCapture log;
    Delivered delivered;
    std::unique_ptr<HttpTransport> transport = createModuleTransport("libengine_no_such_http.so", delivered.deliver());
    // True only means that the job was accepted. The failure itself comes through the callback, as
    // it would for any other failed request.
    EXPECT_TRUE(transport->send(Job(1, "http://127.0.0.1:1/a", "first")));
    EXPECT_TRUE(transport->send(Job(2, "http://127.0.0.1:1/b", "second")));
    ASSERT_TRUE(delivered.waitFor(2));
    for (size_t i = 0; i < 2; ++i) {
        const auto& [id, response] = delivered.responses[i];
        // Answers are expected in the order of sending: index 0 has id 1 and index 1 has id 2.
        EXPECT_EQ(id, i + 1);
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.httpCode, 0);
        EXPECT_EQ(response.tag, i == 0 ? "first" : "second");
        EXPECT_EQ(response.error, "no HTTP transport");
    }
    int said = 0;
    // Each comparison adds 1 when the whole line matches, so two failed requests must still give a
    // sum of 1.
    for (const std::string& line : log.lines()) said += line == "HttpClient: no HTTP transport; every request fails";
    EXPECT_EQ(said, 1);
    transport->stop();
    EXPECT_FALSE(transport->send(Job(3, "http://127.0.0.1:1/c", "late")));
}

TEST(HttpModuleTransport, TheModuleCarriesRequestsToLibcurl) {
    Delivered delivered;
    std::unique_ptr<HttpTransport> transport = createModuleTransport(HTTP_CURL_MODULE, delivered.deliver());
    ASSERT_TRUE(transport->send(Job(5, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", "refused")));
    ASSERT_TRUE(delivered.waitFor(1));
    const auto& [id, response] = delivered.responses[0];
    EXPECT_EQ(id, 5u);
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.tag, "refused");
    EXPECT_FALSE(response.error.empty());
    // Tells a refusal reported by libcurl from the answer given when the module cannot be opened;
    // the checks above would pass for both.
    EXPECT_NE(response.error, "no HTTP transport");
    transport->stop();
}

}  // namespace
}  // namespace engine
