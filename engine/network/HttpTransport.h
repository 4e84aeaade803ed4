// What carries the HTTP client's requests: libcurl on a worker thread on the
// desktop (HttpCurlTransport.cpp, a shared module that HttpModuleTransport.cpp
// opens on the first request), the browser's fetch in the web build
// (network/fetch). The build links exactly one; the client above keeps
// the callbacks, tags and owners on the main thread, so a transport only
// moves bytes and reports each request once through deliver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace engine {

// What the client sets for every request.
struct HttpSettings {
    std::string userAgent = "engine-http/1";
    std::string certificateAuthorityFile;  // empty: the system's store
    HttpTimeLimits limits;
};

struct HttpJob {
    uint64_t id;
    HttpRequest request;  // without its callback
    std::shared_ptr<const HttpSettings> settings;
};

class HttpTransport {
public:
    // Called once per request that was not cancelled, from any thread; the
    // client takes it to the main thread.
    using Deliver = std::function<void(uint64_t id, HttpResponse response)>;
    static std::unique_ptr<HttpTransport> create(Deliver deliver);

    virtual ~HttpTransport() = default;
    // False once stopped.
    virtual bool send(HttpJob job) = 0;
    // Stops the transfers of these ids; what they would deliver is dropped.
    virtual void cancel(std::vector<uint64_t> ids) = 0;
    // Stops everything and waits until nothing more is delivered.
    virtual void stop() = 0;
};

#ifndef __EMSCRIPTEN__
// libcurl's module and its entry, a new transport the caller owns.
constexpr const char* HTTP_CURL_MODULE = "libengine_http_curl.so";
constexpr const char* HTTP_CURL_ENTRY = "engine_http_curl_create";
// The module file's transport (HTTP_CURL_MODULE's for create); a file that
// is missing fails every request.
std::unique_ptr<HttpTransport> createModuleTransport(const std::string& moduleFile, HttpTransport::Deliver deliver);
#endif

}  // namespace engine
