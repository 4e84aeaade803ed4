// The desktop's transport: one worker thread drives a libcurl multi handle,
// so every request is in flight at once and stop can cancel them all
// without waiting on any. Built as its own shared module with libcurl
// (HttpModuleTransport.cpp opens it on the first request).
#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/network/HttpTransfer.h"
#include "engine/network/HttpTransport.h"

namespace engine {

namespace {

// The longest the worker sleeps when nothing happens; socket activity, a libcurl timer or a wakeup
// ends the wait sooner.
constexpr int kIdleWaitMs = 1000;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Callers only fill the two queues under m_mutex and wake the worker, which does all the transfer
// work. curl_multi_wakeup is the one multi call made while the worker may be inside another, as
// libcurl allows that from any thread.
class CurlTransport : public HttpTransport {
public:
    explicit CurlTransport(Deliver deliver);
    ~CurlTransport() override;

    bool send(HttpJob job) override;
    void cancel(std::vector<uint64_t> ids) override;
    void stop() override;

private:
    void run();
    void start(HttpJob job);
    void dropCancelled(std::deque<HttpJob>& batch, std::vector<uint64_t>& cancelled);
    void collectFinished();

    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<HttpJob> m_incoming;     // guarded by m_mutex
    std::vector<uint64_t> m_cancelled;  // guarded by m_mutex
    bool m_stopping = false;            // guarded by m_mutex
    Deliver m_deliver;
    // Keyed by easy handle, since that is how libcurl names a finished transfer.
    std::map<CURL*, std::unique_ptr<HttpTransfer>> m_transfers;  // worker thread only
};

CurlTransport::CurlTransport(Deliver deliver) : m_deliver(std::move(deliver)) {
    initCurlOnce();
    m_multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    stop();
    if (m_multi) curl_multi_cleanup(m_multi);
}

bool CurlTransport::send(HttpJob job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || !m_multi) return false;
    m_incoming.push_back(std::move(job));
    // The worker starts with the first job. Doing this under the mutex means stop either sees the
    // thread or makes this send return false.
    if (!m_thread.joinable()) m_thread = std::thread(&CurlTransport::run, this);
    // A wakeup sent before the worker reaches its poll is not lost: the next poll returns at once.
    curl_multi_wakeup(m_multi);
    return true;
}

void CurlTransport::cancel(std::vector<uint64_t> ids) {
    if (ids.empty()) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || !m_multi) return;
    m_cancelled.insert(m_cancelled.end(), ids.begin(), ids.end());
    curl_multi_wakeup(m_multi);
}

void CurlTransport::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) return;
        m_stopping = true;
    }
    // Joined without the mutex, because run needs it to see m_stopping. No send can start a thread
    // any more, so m_thread can be read here. The join also means stop must not be called from
    // m_deliver, which runs on the worker.
    if (m_thread.joinable()) {
        curl_multi_wakeup(m_multi);
        m_thread.join();
    }
    // With the worker gone, this thread may touch m_transfers. What is left is dropped without a
    // response.
    for (auto& entry : m_transfers) curl_multi_remove_handle(m_multi, entry.first);
    m_transfers.clear();
    m_incoming.clear();
}

void CurlTransport::run() {
    std::deque<HttpJob> batch;
    std::vector<uint64_t> cancelled;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            // Both lists are empty at this point in each round, so the swaps also clear the shared
            // queues and keep the lock short.
            batch.swap(m_incoming);
            cancelled.swap(m_cancelled);
        }
        // Cancellations go before starts: if job 7 is sent and cancelled within one round, it
        // leaves the batch and never reaches the network.
        dropCancelled(batch, cancelled);
        while (!batch.empty()) {
            start(std::move(batch.front()));
            batch.pop_front();
        }
        int running = 0;
        curl_multi_perform(m_multi, &running);
        // Collected before the poll, or a response already complete could wait up to kIdleWaitMs.
        collectFinished();
        curl_multi_poll(m_multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

void CurlTransport::dropCancelled(std::deque<HttpJob>& batch, std::vector<uint64_t>& cancelled) {
    if (cancelled.empty()) return;
    auto isCancelled = [&](uint64_t id) {
        return std::find(cancelled.begin(), cancelled.end(), id) != cancelled.end();
    };
    batch.erase(std::remove_if(batch.begin(), batch.end(), [&](const HttpJob& job) { return isCancelled(job.id); }),
                batch.end());
    // An id found in neither the batch nor m_transfers has already finished and is ignored.
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        if (isCancelled(it->second->id())) {
            curl_multi_remove_handle(m_multi, it->first);
            it = m_transfers.erase(it);
        } else {
            ++it;
        }
    }
    // Left uncleared, these ids would be swapped back into m_cancelled on the next round.
    cancelled.clear();
}

void CurlTransport::start(HttpJob job) {
    auto transfer = std::make_unique<HttpTransfer>(job.id, std::move(job.request), std::move(job.settings));
    if (!transfer->prepare()) {
        // A job that cannot start still gets its one response, from the worker thread. The id is a
        // plain number, so it is still good after the request and settings were moved out.
        m_deliver(job.id, transfer->failedResponse());
        return;
    }
    CURL* handle = transfer->handle();
    if (curl_multi_add_handle(m_multi, handle) != CURLM_OK) {
        m_deliver(job.id, transfer->failedResponse());
        return;
    }
    m_transfers.emplace(handle, std::move(transfer));
}

void CurlTransport::collectFinished() {
    int queued = 0;
    // One perform can finish several transfers, so messages are read until none is left.
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = m_transfers.find(message->easy_handle);
        if (found == m_transfers.end()) continue;
        curl_multi_remove_handle(m_multi, found->first);
        HttpTransfer& transfer = *found->second;
        m_deliver(transfer.id(), transfer.finishedResponse(message->data.result));
        m_transfers.erase(found);
    }
}

}  // namespace

}  // namespace engine

// C linkage keeps the name unmangled, so it can be found by name in the loaded module. The
// callback is copied, so the pointer need only last for this call; the caller owns the returned
// transport.
extern "C" engine::HttpTransport* engine_http_curl_create(const engine::HttpTransport::Deliver* deliver) {
    return new engine::CurlTransport(*deliver);
}
