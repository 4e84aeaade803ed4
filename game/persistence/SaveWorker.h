// CSaveWorker: the sealed saves' writes and syncs, off the frame. The frame
// that saves only takes its snapshot (the payload's bytes) and hands it
// over; one worker thread seals, compresses, writes and syncs the saves in
// the order they were asked. A save or deletion of a path still waiting is
// dropped for the later one, which joins the end of the line: the last one
// wins, and no file is written out of the order asked.
//
// Loading a file, going to the background and the application's end wait
// for the worker first (WaitUntilIdle), so nothing handed over is lost and
// no load reads a file a save is about to replace.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class CSaveWorker {
public:
    // The application's worker.
    static CSaveWorker& Shared();

    CSaveWorker();
    // Carries out what was handed over, then ends the thread.
    ~CSaveWorker();
    CSaveWorker(const CSaveWorker&) = delete;
    CSaveWorker& operator=(const CSaveWorker&) = delete;

    // Saves one item (its 4-byte length, then its bytes, the form of the
    // settings' and the round's payloads) sealed with key, 32 bytes that
    // live for the whole run (the built-in file keys).
    // announce, when not empty, goes to the log as the worker starts the
    // write (at the debug level when debugLevel): a save that a later one
    // replaced while it waited is never announced.
    void SaveItem(const std::string& path, const uint8_t* key, uint32_t chunkSize, std::string item,
                  std::string announce = std::string(), bool debugLevel = false);
    // Deletes path for good (its folder synced).
    void Delete(const std::string& path);
    // Returns once everything handed over is on disk; false when any save
    // or deletion since the last wait failed (each failure is logged).
    bool WaitUntilIdle();

    // What the worker does with a save, done at once: the item sealed into
    // path; true when the new file is in place, the old one kept otherwise.
    static bool WriteSealedItem(const std::string& path, const uint8_t* key, uint32_t chunkSize,
                                const std::string& item);

private:
    // A fork (the kill tests' savers) first waits for the shared worker to
    // be idle; the child has no worker thread, so it starts one afresh.
    void BeforeFork();
    void AfterForkInParent();
    void AfterForkInChild();

    struct SJob {
        std::string path;
        const uint8_t* key = nullptr;  // null: a deletion
        uint32_t chunkSize = 0;
        std::string payload;
        std::string announce;
        bool debugLevel = false;
    };
    void Hand(SJob job);
    void Run();
    static bool Carry(const SJob& job);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SJob> m_queue;  // all guarded by m_mutex
    bool m_bBusy = false;
    bool m_bStopping = false;
    bool m_bAllDone = true;
    bool m_bStarted = false;  // the thread runs from the first hand-over
    std::thread m_thread;
};
