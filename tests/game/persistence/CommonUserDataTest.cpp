/*
 * Checks that the player's settings survive the trip through their sealed file, and what a load
 * gives when the file is missing, damaged or cut off by a kill. The fixture points the shared
 * writable path at a scratch directory, and most tests save with one object and load with a fresh
 * one, so values can only travel through the disk. Saving goes through a shared worker: tests load
 * straight after a save without waiting, so a load has to see the save made before it, while raw
 * reads of the file wait for the worker first.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bridges/GameCenterX.h"
#include "bridges/ViralX.h"
#include "config/PersistenceKeys.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "persistence/BinaryIO.h"
#include "persistence/CommonUserData.h"
#include "persistence/HashCheckInputStream.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "persistence/SaveWorker.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

using engine_test::LogCapture;

using engine::Value;

namespace {

// The writable path belongs to a process-wide singleton, so SetUp keeps the old one and TearDown
// puts it back. That happens before m_dir is destroyed, so the path does not go on pointing into
// the scratch directory.
class CommonUserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousPath = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(m_previousPath); }

    std::string SettingsPath() const { return m_dir.file("dat1.bin"); }

    std::vector<uint8_t> ReadSettingsFile() const {
        // Without this wait the bytes could be those from before a save that is still queued or
        // half done.
        CSaveWorker::Shared().WaitUntilIdle();
        std::vector<uint8_t> bytes;
        engine::FileUtils::getInstance()->getDataFromFile(SettingsPath(), bytes);
        return bytes;
    }

    // Writes plain bytes past the sealing streams, which is how the tests put a damaged file in
    // place. An empty vector leaves a file of zero length.
    void WriteSettingsFile(const std::vector<uint8_t>& bytes) const {
        std::FILE* file = std::fopen(SettingsPath().c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // The map must hold exactly these five keys. Scores, phases, play counts and the phase marks
    // have no key at first, and their getters answer 0 for that.
    static void ExpectDefaults(const CCommonUserData& data) {
        EXPECT_EQ(data.GetSettings(), (engine::ValueMap{{"GameCenterSignedIn", Value(false)},
                                                        {"ViralRated", Value(false)},
                                                        {"ViralLiked", Value(false)},
                                                        {"SettingBGM", Value(1)},
                                                        {"SettingSFX", Value(1)}}));
        EXPECT_EQ(data.GetSettingSFX(), 1);
        EXPECT_EQ(data.GetSettingPhaseMarks(), 0);
        EXPECT_EQ(data.GetTotalPlayGlobal(), 0);
        EXPECT_EQ(data.GetBestPhase(), 0);
        for (K_GAME_MODE mode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) EXPECT_EQ(data.GetBestScore(mode), 0);
        EXPECT_FALSE(data.IsGameCenterSignedIn());
    }

    ScratchDirectory m_dir;
    std::string m_previousPath;
};

}  // namespace

TEST_F(CommonUserDataTest, FirstLaunchHasTheDefaultsAndWritesNothing) {
    CCommonUserData data;
    data.LoadData();
    ExpectDefaults(data);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(SettingsPath()));
}

TEST_F(CommonUserDataTest, SaveThenLoadRestoresEveryKey) {
    CCommonUserData saved;
    saved.onGameCenterSignIn(true);  // saves by itself
    saved.SetBestScore(GAME_MODE_01, 0);
    saved.SetBestScore(GAME_MODE_02, 17);
    saved.SetBestScore(GAME_MODE_03, 123456);
    saved.SetBestPhase(13);
    // The argument is added to the count and does not replace it: 1 and then 4 load back as 5.
    saved.ModifyTotalPlayGlobal(1);
    saved.ModifyTotalPlayGlobal(4);
    saved.SetLastScore(99);
    saved.SaveData();

    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.GetSettings(), saved.GetSettings());
    EXPECT_TRUE(loaded.IsGameCenterSignedIn());
    EXPECT_EQ(loaded.GetBestScore(GAME_MODE_02), 17);
    EXPECT_EQ(loaded.GetTotalPlayGlobal(), 5);
    EXPECT_EQ(loaded.GetSettings().count("GameScore01"), 1u);  // an explicit zero stays a key
    EXPECT_EQ(loaded.GetLastScore(), 0);                       // the last game is never saved

    // The payload is one string holding the plist.
    const SHashCheckInfo info{256, SETTINGS_FILE_KEY, 32, nullptr};
    CInputHashCheckZipFileStream in;
    ASSERT_TRUE(in.Open(SettingsPath().c_str(), info));
    std::string xml;
    ASSERT_TRUE(ReadStringFromBinary(in, xml));
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist", 0), 0u);
}

// Files from before the phase marks' switch have no key for it: the marks
// are off there, and the switch's choice survives a save and a load.
TEST_F(CommonUserDataTest, ThePhaseMarksAreOffInOlderFilesAndKeptOnceChosen) {
    std::filesystem::copy_file(std::string(VELMO_SOURCE_DIR) + "/tests/data/stored/dat1.bin", SettingsPath());
    CCommonUserData older;
    older.LoadData();
    // Stops the test if another file was copied, since the 0 expected below would prove nothing
    // with it.
    ASSERT_EQ(older.GetBestPhase(), 13) << "not the stored settings file";
    EXPECT_EQ(older.GetSettingPhaseMarks(), 0);

    // 1 is tried first because 0 is also the answer for a missing key. Going from 1 back to 0
    // shows that switching off is really stored, and at() needs the key to be present.
    for (int chosen : {1, 0}) {
        older.SetSettingPhaseMarks(chosen);
        older.SaveData();
        CCommonUserData loaded;
        loaded.LoadData();
        EXPECT_EQ(loaded.GetSettingPhaseMarks(), chosen);
        // The key's name is the file format.
        EXPECT_EQ(loaded.GetSettings().at("SettingPhaseMarks"), Value(chosen));
        EXPECT_EQ(loaded.GetBestPhase(), 13) << "the rest of the file went with the save";
    }
}

TEST_F(CommonUserDataTest, LoadReplacesTheWholeMap) {
    CCommonUserData saved;
    saved.SetBestPhase(3);
    saved.SaveData();
    CCommonUserData loaded;
    loaded.SetBestScore(GAME_MODE_03, 50);  // not in the file: gone after the load
    loaded.LoadData();
    EXPECT_EQ(loaded.GetBestScore(GAME_MODE_03), 0);
    EXPECT_EQ(loaded.GetBestPhase(), 3);
}

// Every damaged form must end in the same defaults: one flipped bit near the start, in the middle
// or at the end, a missing last byte, a tag with no payload, and an empty file.
TEST_F(CommonUserDataTest, DamagedFilesGiveTheDefaults) {
    CCommonUserData saved;
    saved.SetBestScore(GAME_MODE_02, 42);
    saved.onViralRated();
    const std::vector<uint8_t> good = ReadSettingsFile();
    // Keeps the offsets below inside the file, the largest step back from the end being 33.
    ASSERT_GT(good.size(), 40u);

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // The tag is the last 32 bytes, so size - 33 is the last byte before it and size - 1 its own
    // last byte. In a file of 200 bytes the places are 0, 1, 100, 167 and 199.
    for (size_t at : {size_t{0}, size_t{1}, good.size() / 2, good.size() - 33, good.size() - 1}) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x40;
        cases.push_back({"byte " + std::to_string(at) + " changed", bytes});
    }
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"only a tag's worth", std::vector<uint8_t>(good.end() - 32, good.end())});
    cases.push_back({"empty", {}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsFile(c.bytes);
        LogCapture log;
        CCommonUserData loaded;
        // A value set before the load shows that a failed load resets the map; without it, a load
        // that did nothing could leave the object as it was and be missed.
        loaded.SetBestPhase(9);
        loaded.LoadData();
        ExpectDefaults(loaded);
        // The damaged file stays until the next save.
        EXPECT_EQ(ReadSettingsFile(), c.bytes);
    }
}

// The seal is valid here and only the text inside is wrong. That gives an empty map and not the
// defaults, so the effects setting reads 0 where a damaged file gives 1.
TEST_F(CommonUserDataTest, SealedTextThatIsNoPlistGivesAnEmptyMap) {
    {
        // The inner scope destroys the stream, and so finishes the file, before the load opens it.
        COutputHashCheckZipFileStreamT<CHmacSha256> out;
        ASSERT_TRUE(out.Open(SettingsPath().c_str(), SETTINGS_FILE_KEY, 32, 256, ZIP_COMPRESS_DEFAULT));
        ASSERT_TRUE(WriteStringToBinary(out, "this is not a property list"));
    }
    LogCapture log;
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_TRUE(loaded.GetSettings().empty());
    EXPECT_EQ(loaded.GetSettingSFX(), 0);
}

TEST_F(CommonUserDataTest, ModesOutsideTheThreeScoredOnesAreIgnored) {
    CCommonUserData data;
    data.SetBestScore(GAME_MODE_02, 5);
    // A copy of the whole map, compared at the end, so a key written under any name for one of
    // these modes would show.
    const engine::ValueMap before = data.GetSettings();
    for (K_GAME_MODE mode : {GAME_MODE_04, GAME_MODE_TUTORIAL, GAME_MODE_NONE, static_cast<K_GAME_MODE>(-1)}) {
        data.SetBestScore(mode, 77);
        EXPECT_EQ(data.GetBestScore(mode), 0);
        EXPECT_FALSE(data.RecordFinishedGame(mode, 500, 15, 3));
        const SModeStats stats = data.GetModeStats(mode);
        EXPECT_EQ(stats.nGamesPlayed, 0);
        EXPECT_EQ(stats.nHighestPhase, 0);
        EXPECT_EQ(stats.nRoundsCleared, 0);
    }
    EXPECT_EQ(data.GetSettings(), before);
}

TEST_F(CommonUserDataTest, BridgeCallbacksRecordAndSave) {
    CCommonUserData data;
    data.Establish();
    EXPECT_EQ(GameCenterX::sharedGameCenterX()->getDelegate(), static_cast<GameCenterXDelegate*>(&data));
    EXPECT_EQ(ViralX::sharedViralX()->getDelegate(), static_cast<ViralXDelegate*>(&data));

    // Passing false still records a sign-in: the callback itself is the news. Neither it nor
    // onViralLiked is followed by SaveData, so finding both in the loaded map proves that the
    // callbacks save.
    data.onGameCenterSignIn(false);  // the argument does not matter
    data.onViralLiked();
    CCommonUserData loaded;
    loaded.LoadData();
    EXPECT_TRUE(loaded.GetSettings().at("GameCenterSignedIn").asBool());
    EXPECT_TRUE(loaded.GetSettings().at("ViralLiked").asBool());
    EXPECT_FALSE(loaded.GetSettings().at("ViralRated").asBool());

    data.onGameCenterSignOut(true);
    EXPECT_FALSE(data.IsGameCenterSignedIn());
    loaded.LoadData();
    EXPECT_FALSE(loaded.IsGameCenterSignedIn());

    // Both bridges are singletons that outlive data, a local object, and would otherwise keep
    // pointers to it after the test.
    GameCenterX::sharedGameCenterX()->setDelegate(nullptr);
    ViralX::sharedViralX()->setDelegate(nullptr);
}

TEST_F(CommonUserDataTest, UnwritableLocationSkipsTheSave) {
    // A file stands where the directory should be.
    std::FILE* blocker = std::fopen(m_dir.file("not-a-dir").c_str(), "wb");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    LogCapture log;
    // A path through a plain file cannot be opened whatever the user's rights are, so this fails
    // for root too.
    engine::FileUtils::getInstance()->setWritablePath(m_dir.file("not-a-dir"));
    CCommonUserData data;
    data.SaveData();
    // SaveData reports nothing itself. The failure comes out as false from the wait, which also
    // makes sure that the log lines are written before they are looked for.
    EXPECT_FALSE(CSaveWorker::Shared().WaitUntilIdle());
    const std::string path = m_dir.file("not-a-dir/dat1.bin");
    EXPECT_TRUE(log.contains("[COutputHashCheckFileStreamT] Failed to open: " + path));
    EXPECT_TRUE(log.contains("[COutputHashCheckZipFileStreamT] Failed to open: " + path));
}

// A child saves in a loop and is killed at random moments. Every time, the
// file on disk must load, and hold the last finished save or the one before.
TEST_F(CommonUserDataTest, KilledSavesNeverLeaveABrokenFile) {
    // The fixed seed repeats the same delays on each run, though where a kill lands in a save
    // still depends on scheduling.
    std::mt19937 rng(2024);
    int lastSeen = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop. Only the kill ends it, so no teardown of the fixture
        // runs in the child and the scratch directory stays for the parent.
        if (child == 0) {
            engine::setLogSink([](const std::string&) {});
            CCommonUserData data;
            data.LoadData();
            // Each save raises the total by one and sets the score to three times the new total:
            // after a total of 7 comes n = 8, saved with 24. A file mixing two saves would break
            // that ratio, which the parent checks.
            for (int n = data.GetTotalPlayGlobal() + 1;; ++n) {
                data.ModifyTotalPlayGlobal(1);
                data.SetBestScore(GAME_MODE_03, n * 3);
                data.SaveData();
            }
        }
        usleep(rng() % 4000);
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the load, or it could still be writing the file being
        // judged.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        LogCapture log;
        CCommonUserData loaded;
        loaded.LoadData();
        const int total = loaded.GetTotalPlayGlobal();
        // The only line a load after a kill may write: the sweep of the killed save's temporary file.
        for (const std::string& line : log.lines()) {
            ASSERT_EQ(line.rfind("removed 1 unfinished saves beside ", 0), 0u) << "round " << round << ": " << line;
        }
        // The total may stay the same when the kill came before a save finished, but it must not
        // fall, as that would be a finished save lost.
        ASSERT_GE(total, lastSeen) << "round " << round;
        ASSERT_EQ(loaded.GetBestScore(GAME_MODE_03), total * 3) << "round " << round;
        lastSeen = total;
    }
    // If every kill came before the first save, all the checks above would hold with zeros.
    EXPECT_GT(lastSeen, 0) << "no save ever finished";
    // Returns how many files it removed, so 0 means that the loads had already swept up after
    // every killed save.
    EXPECT_EQ(engine::removeLeftoverTemporaries(SettingsPath()), 0) << "the loads left temporaries behind";
}
