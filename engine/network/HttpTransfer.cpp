// How each request type maps onto libcurl options, and the options every
// request shares: verified TLS, redirects limited to http and https (picture
// addresses come from outside) and to https alone from https, a cap on the
// body, and time limits (a connect timeout, a low speed and an overall
// deadline) so neither a dead peer nor a trickling one holds a transfer.
#include "engine/network/HttpTransfer.h"

#include <strings.h>  // strncasecmp, for the scheme

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;

}  // namespace

HttpTransfer::HttpTransfer(uint64_t id, HttpRequest request, std::shared_ptr<const HttpSettings> settings)
    : m_id(id), m_request(std::move(request)), m_settings(std::move(settings)) {}

HttpTransfer::~HttpTransfer() {
    if (m_easy) curl_easy_cleanup(m_easy);
    if (m_form) curl_mime_free(m_form);
    if (m_headers) curl_slist_free_all(m_headers);
}

size_t HttpTransfer::appendBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    // libcurl hands over decoded bytes, so an inflating body is counted as it grows.
    if (bytes > transfer->m_request.maxBodyBytes - transfer->m_body.size()) {
        transfer->m_bodyTooLarge = true;
        std::vector<uint8_t>().swap(transfer->m_body);
        return 0;  // ends the transfer
    }
    transfer->m_body.insert(transfer->m_body.end(), data, data + bytes);
    return bytes;
}

bool HttpTransfer::prepare() {
    m_easy = curl_easy_init();
    if (!m_easy) {
        m_setupError = CURLE_OUT_OF_MEMORY;
        return false;
    }
    // Each option is checked: a refused one must not send a different request.
    auto set = [this](CURLcode rc) {
        if (rc != CURLE_OK && m_setupError == CURLE_OK) m_setupError = rc;
    };
    set(curl_easy_setopt(m_easy, CURLOPT_URL, m_request.url.c_str()));
    set(curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this));
    set(curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::appendBody));
    set(curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this));
    set(curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    // A redirect must not take an https request (and its token) to plain http.
    const bool secure = m_request.url.size() >= 8 && strncasecmp(m_request.url.c_str(), "https://", 8) == 0;
    set(curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https"));
    set(curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, kMaxRedirects));
    set(curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L));
    // A trickle of bytes must not hold a transfer forever: below the low
    // speed for its time, or past the deadline, the transfer fails.
    const HttpTimeLimits& limits = m_settings->limits;
    set(curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds));
    set(curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond));
    set(curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds));
    set(curl_easy_setopt(m_easy, CURLOPT_TIMEOUT, limits.deadlineSeconds));
    set(curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, ""));
    set(curl_easy_setopt(m_easy, CURLOPT_USERAGENT, m_settings->userAgent.c_str()));
    if (!m_settings->certificateAuthorityFile.empty()) {
        set(curl_easy_setopt(m_easy, CURLOPT_CAINFO, m_settings->certificateAuthorityFile.c_str()));
    }
    // No "Expect: 100-continue" round trip before a body.
    m_headers = curl_slist_append(nullptr, "Expect:");
    set(curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers));

    switch (m_request.type) {
        case HttpRequestType::Get:
            set(curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L));
            break;
        case HttpRequestType::Post:
            set(curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_request.body.size())));
            set(curl_easy_setopt(m_easy, CURLOPT_COPYPOSTFIELDS, m_request.body.c_str()));
            break;
        case HttpRequestType::Delete:
            set(curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, "DELETE"));
            break;
        case HttpRequestType::Upload: {
            m_form = curl_mime_init(m_easy);
            curl_mimepart* part = curl_mime_addpart(m_form);
            set(curl_mime_name(part, m_request.uploadField.empty() ? "file" : m_request.uploadField.c_str()));
            set(curl_mime_filedata(part, m_request.uploadPath.c_str()));
            set(curl_easy_setopt(m_easy, CURLOPT_MIMEPOST, m_form));
            break;
        }
    }
    return m_setupError == CURLE_OK;
}

HttpResponse HttpTransfer::finishedResponse(CURLcode result) {
    HttpResponse response;
    response.tag = m_request.tag;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &response.httpCode);
    response.body = std::move(m_body);
    if (m_bodyTooLarge) {
        response.error = "body larger than " + std::to_string(m_request.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
    } else if (response.httpCode < 200 || response.httpCode >= 300) {
        response.error = "HTTP " + std::to_string(response.httpCode);
    } else {
        response.succeeded = true;
    }
    return response;
}

HttpResponse HttpTransfer::failedResponse() const {
    HttpResponse response;
    response.tag = m_request.tag;
    response.error = curl_easy_strerror(m_setupError);
    return response;
}

}  // namespace engine
