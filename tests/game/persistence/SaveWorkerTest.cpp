// test-label: threads
// The save worker: saves land in the order asked, a later save or deletion
// of a path still waiting replaces it (and joins the end of the line), and
// nothing handed over is lost when the worker ends. The worker is held on
// its first save (through the atomic writer's step listener) while the
// rest are handed over, so the line it then works through is known.
#include "persistence/SaveWorker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "engine/storage/AtomicFile.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckInputStream.h"
#include "support/ScratchDirectory.h"

namespace {

// The item a sealed file holds, "" when it holds none.
std::string ItemIn(const std::string& path) {
    SHashCheckInfo info{256, SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH, nullptr};
    CInputHashCheckZipFileStream stream;
    std::string item;
    if (!stream.Open(path.c_str(), info) || !ReadStringFromBinary(stream, item)) item.clear();
    stream.Close();
    return item;
}

std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Records the worker's renames and deletions; holds it at its first step
// until let go.
class CHeldDisk {
public:
    CHeldDisk() {
        engine::setFileStepListener([this](const engine::FileStep& step) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_bReached = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_bGo; });
            if (step.kind == engine::FileStep::RENAME) m_vecDone.push_back("saved " + Name(step.other));
            if (step.kind == engine::FileStep::REMOVE && step.path.find(".tmp") == std::string::npos) {
                m_vecDone.push_back("deleted " + Name(step.path));
            }
            return true;
        });
    }
    ~CHeldDisk() { engine::setFileStepListener(nullptr); }
    void WaitUntilReached() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_bReached; });
    }
    void Go() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bGo = true;
        m_changed.notify_all();
    }
    std::vector<std::string> Done() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecDone;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bReached = false;
    bool m_bGo = false;
    std::vector<std::string> m_vecDone;
};

}  // namespace

TEST(SaveWorker, SavesLandInTheOrderAskedAndTheLastOneForAPathWins) {
    ScratchDirectory dir;
    const std::string first = dir.file("first.bin"), round = dir.file("round.bin"), settings = dir.file("dat1.bin");
    std::ofstream(round) << "an earlier rest";
    std::vector<std::string> vecDone;
    {
        CSaveWorker worker;
        CHeldDisk disk;
        worker.SaveItem(first, SETTINGS_FILE_KEY, 256, "held");
        disk.WaitUntilReached();
        // Waiting behind it: the round twice, the settings, the round's deletion, the settings again.
        worker.SaveItem(round, SETTINGS_FILE_KEY, 256, "rest 1");
        worker.SaveItem(settings, SETTINGS_FILE_KEY, 256, "best 10");
        worker.SaveItem(round, SETTINGS_FILE_KEY, 256, "rest 2");
        worker.Delete(round);
        worker.SaveItem(settings, SETTINGS_FILE_KEY, 256, "best 20");
        disk.Go();
        EXPECT_TRUE(worker.WaitUntilIdle());
        vecDone = disk.Done();
    }
    // The round's saves give way to its deletion; the settings' first save
    // to its second, which then comes after the deletion, as asked.
    EXPECT_EQ(vecDone, (std::vector<std::string>{"saved first.bin", "deleted round.bin", "saved dat1.bin"}));
    EXPECT_EQ(ItemIn(first), "held");
    EXPECT_EQ(ItemIn(settings), "best 20");
    EXPECT_NE(::access(round.c_str(), F_OK), 0);
}

TEST(SaveWorker, NothingHandedOverIsLostWhenTheWorkerEnds) {
    ScratchDirectory dir;
    {
        CSaveWorker worker;
        for (int i = 0; i < 20; ++i) {
            worker.SaveItem(dir.file("file" + std::to_string(i)), SETTINGS_FILE_KEY, 256, "item " + std::to_string(i));
        }
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ItemIn(dir.file("file" + std::to_string(i))), "item " + std::to_string(i));
}

TEST(SaveWorker, AFailedSaveIsReportedByTheNextWait) {
    ScratchDirectory dir;
    CSaveWorker worker;
    worker.SaveItem(dir.file("no-such-folder/dat1.bin"), SETTINGS_FILE_KEY, 256, "lost");
    EXPECT_FALSE(worker.WaitUntilIdle());
    worker.SaveItem(dir.file("dat1.bin"), SETTINGS_FILE_KEY, 256, "kept");
    EXPECT_TRUE(worker.WaitUntilIdle()) << "each wait reports the saves since the last";
    EXPECT_EQ(ItemIn(dir.file("dat1.bin")), "kept");
}
