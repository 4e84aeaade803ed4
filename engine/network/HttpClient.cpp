// One worker thread drives a libcurl multi handle, so every request is in
// flight at once and shutdown can cancel them all without waiting on any.
//
// Responses reach the main thread as closures behind a shared gate: shutdown
// closes the gate on the main thread, so even closures already queued there
// deliver nothing.
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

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

}  // namespace

struct HttpClient::Worker {
    Worker();
    ~Worker();

    void send(HttpRequest request);
    void stop();

private:
    void run();
    void start(HttpRequest request);
    void collectFinished();
    void deliver(HttpResponse response, HttpResponseCallback callback);

    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<HttpRequest> m_incoming;  // guarded by m_mutex
    bool m_stopping = false;             // guarded by m_mutex
    std::shared_ptr<std::atomic<bool>> m_gate = std::make_shared<std::atomic<bool>>(true);
    std::map<CURL*, std::unique_ptr<HttpTransfer>> m_transfers;  // worker thread only
};

HttpClient::Worker::Worker() {
    initCurlOnce();
    m_multi = curl_multi_init();
}

HttpClient::Worker::~Worker() {
    stop();
    if (m_multi) curl_multi_cleanup(m_multi);
}

void HttpClient::Worker::send(HttpRequest request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || !m_multi) {
        log("HttpClient: shut down, request '%s' dropped", request.tag.c_str());
        return;
    }
    m_incoming.push_back(std::move(request));
    if (!m_thread.joinable()) m_thread = std::thread(&Worker::run, this);
    curl_multi_wakeup(m_multi);
}

void HttpClient::Worker::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) return;
        m_stopping = true;
    }
    m_gate->store(false);
    if (m_thread.joinable()) {
        curl_multi_wakeup(m_multi);
        m_thread.join();
    }
    // The worker has ended; what it left behind is freed here, on the
    // caller's (main) thread, callbacks included.
    for (auto& entry : m_transfers) curl_multi_remove_handle(m_multi, entry.first);
    m_transfers.clear();
    m_incoming.clear();
}

void HttpClient::Worker::run() {
    std::deque<HttpRequest> batch;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            batch.swap(m_incoming);
        }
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

void HttpClient::Worker::start(HttpRequest request) {
    auto transfer = std::make_unique<HttpTransfer>(std::move(request));
    if (!transfer->prepare()) {
        deliver(transfer->failedResponse(), transfer->takeCallback());
        return;
    }
    CURL* handle = transfer->handle();
    if (curl_multi_add_handle(m_multi, handle) != CURLM_OK) {
        deliver(transfer->failedResponse(), transfer->takeCallback());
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
        deliver(transfer.finishedResponse(message->data.result), transfer.takeCallback());
        m_transfers.erase(found);
    }
}

void HttpClient::Worker::deliver(HttpResponse response, HttpResponseCallback callback) {
    // Only the tag and the reason: the address and the body may hold a token.
    if (!response.succeeded) {
        log("HttpClient: request '%s' failed, %s", response.tag.c_str(), response.error.c_str());
    }
    runOnMainThread([gate = m_gate, callback = std::move(callback), response = std::move(response)]() {
        if (gate->load() && callback) callback(response);
    });
}

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : m_worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request) { m_worker->send(std::move(request)); }

void HttpClient::shutdown() { m_worker->stop(); }

}  // namespace engine
