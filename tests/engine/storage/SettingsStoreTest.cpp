// test-label: threads
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "support/ScratchDirectory.h"

namespace {

// Runs the settings store against real files. Each test gets its own scratch directory, which
// SetUp makes the engine's writable path before the first store call and TearDown swaps back for
// the saved path. The store and the path belong to process-wide instances, so tests are kept apart
// only by that switch of directory.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(m_previous); }
    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }

    ScratchDirectory m_dir;
    std::string m_previous;
};

}  // namespace

TEST_F(SettingsStoreTest, MissingKeysGiveTheFallback) {
    EXPECT_FALSE(store()->getBoolForKey("absent"));
    EXPECT_TRUE(store()->getBoolForKey("absent", true));
    EXPECT_EQ(store()->getIntegerForKey("absent", 7), 7);
    EXPECT_EQ(store()->getStringForKey("absent", "x"), "x");
}

TEST_F(SettingsStoreTest, EveryKindSurvivesAReloadFromDisk) {
    ASSERT_TRUE(store()->setBoolForKey("flag", false));
    ASSERT_TRUE(store()->setIntegerForKey("TUTORIAL_LATEST", 3));
    ASSERT_TRUE(store()->setFloatForKey("ratio", 0.3f));
    ASSERT_TRUE(store()->setDoubleForKey("MyDataLocalTime", 1703300000.25));
    ASSERT_TRUE(store()->setStringForKey("name", "Ann & <Lee>"));

    // Pointing the store somewhere else and back makes it read the file again.
    ScratchDirectory elsewhere;
    engine::FileUtils::getInstance()->setWritablePath(elsewhere.path());
    // Reading -1 here shows that the store has let go of the first directory's values, so the
    // checks after the switch back can't be met from memory.
    EXPECT_EQ(store()->getIntegerForKey("TUTORIAL_LATEST", -1), -1);
    engine::FileUtils::getInstance()->setWritablePath(m_dir.path());

    // The fallback is the opposite of the stored value; a lost key would give true and fail.
    EXPECT_FALSE(store()->getBoolForKey("flag", true));
    EXPECT_EQ(store()->getIntegerForKey("TUTORIAL_LATEST"), 3);
    // 0.3f has no exact binary form, so strict equality holds only if the saved text carries
    // enough digits to rebuild the same float.
    EXPECT_EQ(store()->getFloatForKey("ratio"), 0.3f);
    EXPECT_EQ(store()->getDoubleForKey("MyDataLocalTime"), 1703300000.25);
    EXPECT_EQ(store()->getStringForKey("name"), "Ann & <Lee>");

    ASSERT_TRUE(store()->deleteValueForKey("name"));
    EXPECT_EQ(store()->getStringForKey("name", "gone"), "gone");
}

TEST_F(SettingsStoreTest, AnUnreadableFileStartsEmpty) {
    // The text stops inside a key element, so the file exists but is not well-formed XML.
    std::FILE* file = std::fopen(m_dir.file(engine::SettingsStore::kFileName).c_str(), "wb");
    std::fputs("<plist><dict><key>broken", file);
    std::fclose(file);
    EXPECT_EQ(store()->getIntegerForKey("anything", 5), 5);
    // A failed parse must not leave the store refusing writes.
    ASSERT_TRUE(store()->setIntegerForKey("anything", 6));
    EXPECT_EQ(store()->getIntegerForKey("anything"), 6);
}

// Java threads write timestamps while the main thread reads.
TEST_F(SettingsStoreTest, ConcurrentUseKeepsEveryWrite) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while earlier threads are still
        // running.
        threads.emplace_back([t] {
            // Each thread owns one key and counts upward, so its last write is 9 however the
            // threads interleave. The read of key0 competes with thread 0's writes.
            for (int i = 0; i < 10; ++i) {
                store()->setIntegerForKey("key" + std::to_string(t), i);
                store()->getIntegerForKey("key0");
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    ScratchDirectory elsewhere;
    engine::FileUtils::getInstance()->setWritablePath(elsewhere.path());
    engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    for (int t = 0; t < 4; ++t) EXPECT_EQ(store()->getIntegerForKey("key" + std::to_string(t)), 9);
}
