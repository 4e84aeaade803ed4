// The web build's transport: each request is one fetch of the browser's,
// called off through its AbortController. The body is read as a stream and
// counted as it comes (after the browser's content decoding), so a body
// over the request's cap stops its transfer at once. The browser sets the
// user agent itself and checks TLS against its own store. Everything runs
// on the page's one thread: responses come from the page's promise jobs.
#include <emscripten/emscripten.h>

#include <map>
#include <string>

#include "engine/network/HttpTransport.h"

namespace engine {

namespace {

class FetchTransport : public HttpTransport {
public:
    explicit FetchTransport(Deliver deliver);
    ~FetchTransport() override;

    bool send(HttpJob job) override;
    void cancel(std::vector<uint64_t> ids) override;
    void stop() override;

    void finish(uint64_t id, long status, bool failed, std::vector<uint8_t> body, const char* error);

private:
    Deliver m_deliver;
    std::map<uint64_t, std::string> m_inFlight;  // id -> the tag its response carries
    bool m_stopped = false;
};

FetchTransport* liveTransport = nullptr;

const char* methodOf(HttpRequestType type) {
    switch (type) {
        case HttpRequestType::Get:
            return "GET";
        case HttpRequestType::Delete:
            return "DELETE";
        default:
            return "POST";
    }
}

}  // namespace

// The page's answer to request id: the status (0 when no server answered),
// whether it failed before a response, the body, and a reason on failure.
extern "C" EMSCRIPTEN_KEEPALIVE void velmo_fetch_done(double id, int status, int failed, const uint8_t* body,
                                                      int length, const char* error) {
    if (!liveTransport) return;
    std::vector<uint8_t> bytes(body, body + (length > 0 ? length : 0));
    liveTransport->finish(static_cast<uint64_t>(id), status, failed != 0, std::move(bytes), error);
}

FetchTransport::FetchTransport(Deliver deliver) : m_deliver(std::move(deliver)) {
    liveTransport = this;
    EM_ASM({ Module.velmoInstallFetch(); });
}

FetchTransport::~FetchTransport() {
    stop();
    if (liveTransport == this) liveTransport = nullptr;
}

bool FetchTransport::send(HttpJob job) {
    if (m_stopped) return false;
    const HttpRequest& r = job.request;
    m_inFlight.emplace(job.id, r.tag);
    const bool upload = r.type == HttpRequestType::Upload;
    EM_ASM(
        {
            Module.velmoFetch.start($0, UTF8ToString($1), UTF8ToString($2), UTF8ToString($3), UTF8ToString($4),
                                    UTF8ToString($5), $6);
        },
        static_cast<double>(job.id), methodOf(r.type), r.url.c_str(), r.body.c_str(),
        upload ? r.uploadPath.c_str() : "", r.uploadField.c_str(), static_cast<double>(r.maxBodyBytes));
    return true;
}

void FetchTransport::cancel(std::vector<uint64_t> ids) {
    for (const uint64_t id : ids) {
        if (m_inFlight.erase(id) == 0) continue;
        EM_ASM({ Module.velmoFetch.cancel($0); }, static_cast<double>(id));
    }
}

void FetchTransport::stop() {
    m_stopped = true;
    for (const auto& entry : m_inFlight) {
        EM_ASM({ Module.velmoFetch.cancel($0); }, static_cast<double>(entry.first));
    }
    m_inFlight.clear();
}

void FetchTransport::finish(uint64_t id, long status, bool failed, std::vector<uint8_t> body, const char* error) {
    const auto found = m_inFlight.find(id);
    if (found == m_inFlight.end()) return;  // cancelled
    HttpResponse response;
    response.tag = found->second;
    m_inFlight.erase(found);
    response.httpCode = status;
    response.succeeded = !failed && status >= 200 && status < 300;
    response.body = std::move(body);
    if (failed) {
        response.error = error;
    } else if (!response.succeeded) {
        response.error = "HTTP status " + std::to_string(status);
    }
    m_deliver(id, std::move(response));
}

std::unique_ptr<HttpTransport> HttpTransport::create(Deliver deliver) {
    return std::make_unique<FetchTransport>(std::move(deliver));
}

}  // namespace engine
