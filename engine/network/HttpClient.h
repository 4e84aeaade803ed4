// The asynchronous HTTP client. Requests are sent from the main thread; the
// platform's transport carries all of them at once (libcurl on a worker
// thread, the browser's fetch on the web) and every response comes back on
// the main thread through engine::runOnMainThread.
//
// A request can be called off by its tag or by its owner (HttpRequestOwner):
// its callback then never runs, even when its response is already queued for
// the main thread, and its transfer stops.
//
// TLS peers and host names are always verified; an https request follows
// redirects to https only. Addresses and bodies may carry access tokens, so
// neither is ever written to the log. All calls: main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/network/HttpRequest.h"

namespace engine {

struct HttpSettings;
class HttpTransport;

class HttpClient {
public:
    // The application's client; shut down at application end.
    static HttpClient& getInstance();

    HttpClient();
    ~HttpClient();  // shuts down
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; its response arrives on a later drain of the main
    // thread's queue. Refused, with a line in the log, after shutdown.
    void send(HttpRequest request);

    // Calls off every request sent with this tag / with this owner's token.
    void cancel(const std::string& tag);
    void cancelAllFor(const HttpRequestOwner& owner);

    // Sent with every later request; the default names no product.
    void setUserAgent(const std::string& userAgent);
    // A PEM file of the certificate authorities to trust instead of the
    // system's store (a phone has none where libcurl looks). Empty: the system's.
    void setCertificateAuthorityFile(const std::string& pemFile);

    // For every later request; below 1 a limit is taken as 1.
    void setTimeLimits(const HttpTimeLimits& limits);

    // Cancels everything in flight and waits for the transport to stop. No
    // response is delivered afterwards, even one already on its way.
    void shutdown();

private:
    struct Deliveries;

    std::shared_ptr<Deliveries> m_deliveries;  // shared with responses on their way
    std::unique_ptr<HttpTransport> m_transport;
    std::shared_ptr<const HttpSettings> m_settings;  // copied on change: requests keep theirs
    uint64_t m_nextId = 1;
};

}  // namespace engine
