// One request on its way: the libcurl handle set up for it, the body bytes as
// they arrive (up to the request's cap), and the response built when it ends.
// Lives on the HTTP client's worker thread; the callback never comes here.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/network/HttpTransport.h"

namespace engine {

class HttpTransfer {
public:
    HttpTransfer(uint64_t id, HttpRequest request, std::shared_ptr<const HttpSettings> settings);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets the handle up; false (with failedResponse() ready) when libcurl
    // refuses the request, for instance a malformed address.
    bool prepare();
    CURL* handle() const { return m_easy; }
    uint64_t id() const { return m_id; }

    HttpResponse finishedResponse(CURLcode result);
    HttpResponse failedResponse() const;

private:
    static size_t appendBody(char* data, size_t size, size_t count, void* self);

    uint64_t m_id;
    HttpRequest m_request;
    std::shared_ptr<const HttpSettings> m_settings;
    CURL* m_easy = nullptr;
    curl_mime* m_form = nullptr;
    curl_slist* m_headers = nullptr;
    CURLcode m_setupError = CURLE_OK;
    std::vector<uint8_t> m_body;
    bool m_bodyTooLarge = false;
};

}  // namespace engine
