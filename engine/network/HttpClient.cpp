// Callbacks stay on the main thread, in a table of pending requests; the
// transport carries only the request and reports (id, response). Delivery
// looks the id up in the table on the main thread, so a request cancelled
// there, an owner released there, or a client shut down there delivers
// nothing, even from a closure already queued.
#include "engine/network/HttpClient.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/network/HttpTransport.h"

namespace engine {

namespace {

// A weak pointer never set, as opposed to one whose owner has died.
bool isUnset(const std::weak_ptr<const void>& owner) {
    const std::weak_ptr<const void> none;
    return !owner.owner_before(none) && !none.owner_before(owner);
}

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// The main thread's side: requests whose callbacks may still run.
struct HttpClient::Deliveries {
    struct Pending {
        uint64_t id;
        std::string tag;
        bool owned;
        std::weak_ptr<const void> owner;
        HttpResponseCallback callback;
    };

    bool open = true;
    std::vector<Pending> pending;

    void deliver(uint64_t id, const HttpResponse& response) {
        if (!open) return;
        auto at = std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
        if (at == pending.end()) return;  // cancelled
        // Out of the table before it runs: the callback may send or cancel.
        Pending done = std::move(*at);
        pending.erase(at);
        if (done.owned && done.owner.expired()) return;
        if (done.callback) done.callback(response);
    }

    // Takes out the matching requests (their callbacks die here, on the main
    // thread) and gives their ids.
    template <class Match>
    std::vector<uint64_t> remove(Match match) {
        std::vector<uint64_t> ids;
        std::vector<Pending> removed;
        for (auto it = pending.begin(); it != pending.end();) {
            if (match(*it)) {
                ids.push_back(it->id);
                removed.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        return ids;
    }
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
    : m_deliveries(std::make_shared<Deliveries>()),
      m_transport(HttpTransport::create([deliveries = m_deliveries](uint64_t id, HttpResponse response) {
          // Only the tag and the reason: the address and the body may hold a token.
          if (!response.succeeded) {
              log("HttpClient: request '%s' failed, %s", response.tag.c_str(), response.error.c_str());
          }
          runOnMainThread([deliveries, id, response = std::move(response)]() { deliveries->deliver(id, response); });
      })),
      m_settings(std::make_shared<HttpSettings>()) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest request) {
    // Owners released since the last send: their transfers can stop now.
    m_transport->cancel(
        m_deliveries->remove([](const Deliveries::Pending& p) { return p.owned && p.owner.expired(); }));
    const uint64_t id = m_nextId++;
    Deliveries::Pending pending{id, request.tag, !isUnset(request.owner), request.owner, std::move(request.onResponse)};
    request.onResponse = nullptr;
    if (!m_deliveries->open || !m_transport->send(HttpJob{id, std::move(request), m_settings})) {
        log("HttpClient: shut down, request '%s' dropped", pending.tag.c_str());
        return;
    }
    m_deliveries->pending.push_back(std::move(pending));
}

void HttpClient::cancel(const std::string& tag) {
    m_transport->cancel(m_deliveries->remove([&tag](const Deliveries::Pending& p) { return p.tag == tag; }));
}

void HttpClient::cancelAllFor(const HttpRequestOwner& owner) {
    const std::weak_ptr<const void> token = owner.token();
    m_transport->cancel(
        m_deliveries->remove([&token](const Deliveries::Pending& p) { return p.owned && sameOwner(p.owner, token); }));
}

void HttpClient::setUserAgent(const std::string& userAgent) {
    auto settings = std::make_shared<HttpSettings>(*m_settings);
    settings->userAgent = userAgent;
    m_settings = std::move(settings);
}

void HttpClient::setCertificateAuthorityFile(const std::string& pemFile) {
    auto settings = std::make_shared<HttpSettings>(*m_settings);
    settings->certificateAuthorityFile = pemFile;
    m_settings = std::move(settings);
}

void HttpClient::setTimeLimits(const HttpTimeLimits& limits) {
    auto settings = std::make_shared<HttpSettings>(*m_settings);
    // libcurl reads 0 as no limit at all.
    const auto atLeastOne = [](long value) { return value < 1 ? 1L : value; };
    settings->limits = {atLeastOne(limits.connectSeconds), atLeastOne(limits.lowSpeedBytesPerSecond),
                        atLeastOne(limits.lowSpeedSeconds), atLeastOne(limits.deadlineSeconds)};
    m_settings = std::move(settings);
}

void HttpClient::shutdown() {
    m_transport->stop();
    // The callbacks die here, on the main thread.
    m_deliveries->open = false;
    std::vector<Deliveries::Pending> dying;
    dying.swap(m_deliveries->pending);
}

}  // namespace engine
