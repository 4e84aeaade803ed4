// What the HTTP client is asked to do and what it answers: plain values that
// cross from the main thread to the client's worker and back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class HttpRequestType {
    Get,
    Post,  // body is form text: key=value pairs joined by '&'
    Delete,
    Upload,  // multipart form POST of one file
};

struct HttpResponse {
    bool succeeded = false;     // the transfer finished and the status was 2xx
    long httpCode = 0;          // 0 when no server answered
    std::vector<uint8_t> body;  // as it came, also on failure
    std::string tag;            // the request's tag
    std::string error;          // a short reason on failure; never the address
};

using HttpResponseCallback = std::function<void(const HttpResponse&)>;

struct HttpRequest {
    HttpRequestType type = HttpRequestType::Get;
    std::string url;
    std::string body;         // Post only
    std::string uploadPath;   // Upload only: the file sent
    std::string uploadField;  // Upload only: the form field that carries it
    std::string tag;
    // Runs on the main thread. The client moves it around and destroys it on
    // the main thread only, so it may hold reference-counted objects.
    HttpResponseCallback onResponse;
};

}  // namespace engine
