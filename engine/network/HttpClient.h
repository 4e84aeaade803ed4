// The asynchronous HTTP client over libcurl. Requests are sent from the main
// thread; one worker thread carries all of them at once and every response
// comes back on the main thread through engine::runOnMainThread.
//
// TLS peers and host names are always verified. Addresses and bodies may
// carry access tokens, so neither is ever written to the log.
#pragma once

#include <memory>

#include "engine/network/HttpRequest.h"

namespace engine {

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

    // Cancels everything in flight and waits for the worker to end. No
    // response is delivered afterwards, even one already on its way.
    void shutdown();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace engine
