// One worker thread drives a libcurl multi handle, so every request is in
// flight at once and shutdown can cancel them all without waiting on any.
//
// Callbacks stay on the main thread, in a table of pending requests; the
// worker carries only the request and posts back (id, response). Delivery
// looks the id up in the table on the main thread, so a request cancelled
// there, an owner released there, or a client shut down there delivers
// nothing, even from a closure already queued.
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/network/HttpTransfer.h"

namespace engine {

namespace {

constexpr int kIdleWaitMs = 1000;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A weak pointer never set, as opposed to one whose owner has died.
bool isUnset(const std::weak_ptr<const void>& owner) {
    const std::weak_ptr<const void> none;
    return !owner.owner_before(none) && !none.owner_before(owner);
}

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

struct Job {
    uint64_t id;
    HttpRequest request;  // without its callback
    std::shared_ptr<const HttpSettings> settings;
};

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

struct HttpClient::Worker {
    explicit Worker(std::shared_ptr<Deliveries> deliveries);
    ~Worker();

    bool send(Job job);
    void cancel(std::vector<uint64_t> ids);
    void stop();

private:
    void run();
    void start(Job job);
    void dropCancelled(std::deque<Job>& batch, std::vector<uint64_t>& cancelled);
    void collectFinished();
    void deliver(uint64_t id, HttpResponse response);

    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<Job> m_incoming;                                  // guarded by m_mutex
    std::vector<uint64_t> m_cancelled;                           // guarded by m_mutex
    bool m_stopping = false;                                     // guarded by m_mutex
    std::shared_ptr<Deliveries> m_deliveries;                    // only copied off the main thread
    std::map<CURL*, std::unique_ptr<HttpTransfer>> m_transfers;  // worker thread only
};

HttpClient::Worker::Worker(std::shared_ptr<Deliveries> deliveries) : m_deliveries(std::move(deliveries)) {
    initCurlOnce();
    m_multi = curl_multi_init();
}

HttpClient::Worker::~Worker() {
    stop();
    if (m_multi) curl_multi_cleanup(m_multi);
}

bool HttpClient::Worker::send(Job job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || !m_multi) return false;
    m_incoming.push_back(std::move(job));
    if (!m_thread.joinable()) m_thread = std::thread(&Worker::run, this);
    curl_multi_wakeup(m_multi);
    return true;
}

void HttpClient::Worker::cancel(std::vector<uint64_t> ids) {
    if (ids.empty()) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || !m_multi) return;
    m_cancelled.insert(m_cancelled.end(), ids.begin(), ids.end());
    curl_multi_wakeup(m_multi);
}

void HttpClient::Worker::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) return;
        m_stopping = true;
    }
    if (m_thread.joinable()) {
        curl_multi_wakeup(m_multi);
        m_thread.join();
    }
    for (auto& entry : m_transfers) curl_multi_remove_handle(m_multi, entry.first);
    m_transfers.clear();
    m_incoming.clear();
}

void HttpClient::Worker::run() {
    std::deque<Job> batch;
    std::vector<uint64_t> cancelled;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            batch.swap(m_incoming);
            cancelled.swap(m_cancelled);
        }
        dropCancelled(batch, cancelled);
        while (!batch.empty()) {
            start(std::move(batch.front()));
            batch.pop_front();
        }
        int running = 0;
        curl_multi_perform(m_multi, &running);
        collectFinished();
        curl_multi_poll(m_multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

void HttpClient::Worker::dropCancelled(std::deque<Job>& batch, std::vector<uint64_t>& cancelled) {
    if (cancelled.empty()) return;
    auto isCancelled = [&](uint64_t id) {
        return std::find(cancelled.begin(), cancelled.end(), id) != cancelled.end();
    };
    batch.erase(std::remove_if(batch.begin(), batch.end(), [&](const Job& job) { return isCancelled(job.id); }),
                batch.end());
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        if (isCancelled(it->second->id())) {
            curl_multi_remove_handle(m_multi, it->first);
            it = m_transfers.erase(it);
        } else {
            ++it;
        }
    }
    cancelled.clear();
}

void HttpClient::Worker::start(Job job) {
    auto transfer = std::make_unique<HttpTransfer>(job.id, std::move(job.request), std::move(job.settings));
    if (!transfer->prepare()) {
        deliver(job.id, transfer->failedResponse());
        return;
    }
    CURL* handle = transfer->handle();
    if (curl_multi_add_handle(m_multi, handle) != CURLM_OK) {
        deliver(job.id, transfer->failedResponse());
        return;
    }
    m_transfers.emplace(handle, std::move(transfer));
}

void HttpClient::Worker::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = m_transfers.find(message->easy_handle);
        if (found == m_transfers.end()) continue;
        curl_multi_remove_handle(m_multi, found->first);
        HttpTransfer& transfer = *found->second;
        deliver(transfer.id(), transfer.finishedResponse(message->data.result));
        m_transfers.erase(found);
    }
}

void HttpClient::Worker::deliver(uint64_t id, HttpResponse response) {
    // Only the tag and the reason: the address and the body may hold a token.
    if (!response.succeeded) {
        log("HttpClient: request '%s' failed, %s", response.tag.c_str(), response.error.c_str());
    }
    runOnMainThread(
        [deliveries = m_deliveries, id, response = std::move(response)]() { deliveries->deliver(id, response); });
}

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
    : m_deliveries(std::make_shared<Deliveries>()),
      m_worker(std::make_unique<Worker>(m_deliveries)),
      m_settings(std::make_shared<HttpSettings>()) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest request) {
    // Owners released since the last send: their transfers can stop now.
    m_worker->cancel(m_deliveries->remove([](const Deliveries::Pending& p) { return p.owned && p.owner.expired(); }));
    const uint64_t id = m_nextId++;
    Deliveries::Pending pending{id, request.tag, !isUnset(request.owner), request.owner, std::move(request.onResponse)};
    request.onResponse = nullptr;
    if (!m_deliveries->open || !m_worker->send(Job{id, std::move(request), m_settings})) {
        log("HttpClient: shut down, request '%s' dropped", pending.tag.c_str());
        return;
    }
    m_deliveries->pending.push_back(std::move(pending));
}

void HttpClient::cancel(const std::string& tag) {
    m_worker->cancel(m_deliveries->remove([&tag](const Deliveries::Pending& p) { return p.tag == tag; }));
}

void HttpClient::cancelAllFor(const HttpRequestOwner& owner) {
    const std::weak_ptr<const void> token = owner.token();
    m_worker->cancel(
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
    m_worker->stop();
    // The callbacks die here, on the main thread.
    m_deliveries->open = false;
    std::vector<Deliveries::Pending> dying;
    dying.swap(m_deliveries->pending);
}

}  // namespace engine
