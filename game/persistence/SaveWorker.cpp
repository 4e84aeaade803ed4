#include "persistence/SaveWorker.h"

#include <pthread.h>  // pthread_atfork

#include <algorithm>  // remove_if
#include <new>        // placement new, to remake the lock in a forked child
#include <utility>

#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"

CSaveWorker& CSaveWorker::Shared() {
    static CSaveWorker worker;
    static const bool forkable = (::pthread_atfork([] { worker.BeforeFork(); }, [] { worker.AfterForkInParent(); },
                                                   [] { worker.AfterForkInChild(); }),
                                  true);
    (void)forkable;
    return worker;
}

CSaveWorker::CSaveWorker() = default;

CSaveWorker::~CSaveWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

// A fork waits for what was handed over, so that the parent's saves never
// land after the child's; the lock is then held across it, the queue whole.
void CSaveWorker::BeforeFork() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_bBusy; });
    lock.release();
}

void CSaveWorker::AfterForkInParent() { m_mutex.unlock(); }

void CSaveWorker::AfterForkInChild() {
    // Only the forking thread lives on: the thread object names none, and
    // the lock and the wake-ups are made anew rather than released.
    new (&m_thread) std::thread();
    new (&m_mutex) std::mutex();
    new (&m_changed) std::condition_variable();
    m_queue.clear();
    m_bBusy = false;
    m_bStarted = false;
    m_bAllDone = true;
}

void CSaveWorker::SaveItem(const std::string& path, const uint8_t* key, uint32_t chunkSize, std::string item,
                           std::string announce, bool debugLevel) {
    Hand(SJob{path, key, chunkSize, std::move(item), std::move(announce), debugLevel});
}

void CSaveWorker::Delete(const std::string& path) { Hand(SJob{path, nullptr, 0, std::string(), std::string(), false}); }

void CSaveWorker::Hand(SJob job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                     [&job](const SJob& waiting) { return waiting.path == job.path; }),
                      m_queue.end());
        m_queue.push_back(std::move(job));
        if (!m_bStarted) {
            m_bStarted = true;
            m_thread = std::thread([this] { Run(); });
        }
    }
    m_changed.notify_all();
}

bool CSaveWorker::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_bBusy; });
    const bool bAllDone = m_bAllDone;
    m_bAllDone = true;
    return bAllDone;
}

void CSaveWorker::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bStopping || !m_queue.empty(); });
        // Stopping still carries out everything handed over.
        if (m_queue.empty()) return;
        const SJob job = std::move(m_queue.front());
        m_queue.pop_front();
        m_bBusy = true;
        lock.unlock();
        const bool bDone = Carry(job);
        lock.lock();
        m_bBusy = false;
        if (!bDone) m_bAllDone = false;
        m_changed.notify_all();
    }
}

bool CSaveWorker::Carry(const SJob& job) {
    if (!job.announce.empty()) {
        if (job.debugLevel) {
            engine::logDebug("%s", job.announce.c_str());
        } else {
            engine::log("%s", job.announce.c_str());
        }
    }
    return job.key == nullptr ? engine::removeFileDurably(job.path)
                              : WriteSealedItem(job.path, job.key, job.chunkSize, job.payload);
}

bool CSaveWorker::WriteSealedItem(const std::string& path, const uint8_t* key, uint32_t chunkSize,
                                  const std::string& item) {
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    if (!stream.Open(path.c_str(), key, PERSISTENCE_KEY_LENGTH, chunkSize, ZIP_COMPRESS_DEFAULT)) return false;
    // The item is binary (zeros and all): its length, then its bytes. A short
    // write fails the zlib stream, whose close then keeps the old file.
    const uint32_t nLength = static_cast<uint32_t>(item.size());
    if (!WriteIntToBinary(stream, static_cast<int32_t>(nLength)) || stream.Write(item.data(), nLength) != nLength) {
        engine::log("Failed to write %s", path.c_str());
    }
    return stream.Close();
}
