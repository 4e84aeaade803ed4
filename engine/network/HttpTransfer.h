// One request on its way: the libcurl handle set up for it, the body bytes as
// they arrive, and the response built when it ends. Lives on the HTTP
// client's worker thread.
#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/network/HttpRequest.h"

namespace engine {

class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets the handle up; false (with failedResponse() ready) when libcurl
    // refuses the request, for instance a malformed address.
    bool prepare();
    CURL* handle() const { return m_easy; }

    HttpResponse finishedResponse(CURLcode result);
    HttpResponse failedResponse() const;
    HttpResponseCallback takeCallback() { return std::move(m_request.onResponse); }

private:
    static size_t appendBody(char* data, size_t size, size_t count, void* self);

    HttpRequest m_request;
    CURL* m_easy = nullptr;
    curl_mime* m_form = nullptr;
    curl_slist* m_headers = nullptr;
    CURLcode m_setupError = CURLE_OK;
    std::vector<uint8_t> m_body;
};

}  // namespace engine
