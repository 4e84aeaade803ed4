// What the HTTP client is asked to do and what it answers: plain values that
// cross from the main thread to the client's worker and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class HttpRequestType {
    Get,
    Post,  // body is form text: key=value pairs joined by '&'
    Delete,
    Upload,  // multipart form POST of one file
};

// The default cap on a response body: a picture or a JSON reply is far below.
constexpr size_t kDefaultMaxBodyBytes = size_t(4) << 20;

struct HttpResponse {
    bool succeeded = false;     // the transfer finished and the status was 2xx
    long httpCode = 0;          // 0 when no server answered
    std::vector<uint8_t> body;  // as it came, also on failure; empty when over the cap
    std::string tag;            // the request's tag
    std::string error;          // a short reason on failure; never the address
};

using HttpResponseCallback = std::function<void(const HttpResponse&)>;

// How long a transfer may take: a peer that does not connect, that sends
// slower than the low speed for that long, or that is not done by the
// deadline ends it, and its request's callback reports the failure.
struct HttpTimeLimits {
    long connectSeconds = 15;
    long lowSpeedBytesPerSecond = 256;
    long lowSpeedSeconds = 20;
    long deadlineSeconds = 120;
};

struct HttpRequest {
    HttpRequestType type = HttpRequestType::Get;
    std::string url;
    std::string body;         // Post only
    std::string uploadPath;   // Upload only: the file sent
    std::string uploadField;  // Upload only: the form field that carries it
    std::string tag;
    // The most body bytes the response may bring, counted after any content
    // decoding (a small gzip body can inflate to any size). A larger body
    // fails the request and nothing of it is kept.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // When set (from HttpRequestOwner::token()), the callback runs only while
    // that owner lives.
    std::weak_ptr<const void> owner;
    // Runs on the main thread, and is kept and destroyed there only (it never
    // crosses to the worker), so it may hold reference-counted objects.
    HttpResponseCallback onResponse;
};

// Ties requests to the object whose state their callbacks touch (a picture
// node that may die before its download lands). Hold one as a member and set
// request.owner = m_requests.token(): once the member is destroyed, none of
// those callbacks runs.
class HttpRequestOwner {
public:
    HttpRequestOwner() : m_token(std::make_shared<char>(0)) {}
    HttpRequestOwner(const HttpRequestOwner&) = delete;
    HttpRequestOwner& operator=(const HttpRequestOwner&) = delete;

    std::weak_ptr<const void> token() const { return m_token; }

private:
    std::shared_ptr<const char> m_token;
};

}  // namespace engine
