// A process saving the settings, the key-value store and a social cache
// over and over is killed at random moments; the temporaries its cut-short
// saves leave must not pile up: the next launch's load sweeps every one.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>

#include "app/UserData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "online/OnlineFiles.h"
#include "online/SocialCaches.h"
#include "support/ScratchDirectory.h"

namespace {

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') names.insert(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

[[noreturn]] void SaveForever() {
    CCommonUserData settings;
    std::vector<SFacebookFriend> friends(40, SFacebookFriend{"100000000000001", "A friend with a long name"});
    for (int n = 0;; ++n) {
        settings.SetBestScore(GAME_MODE_03, n);
        settings.SaveData();
        engine::SettingsStore::getInstance()->setIntegerForKey("Saves", n);
        SaveSocialCache(OnlineFilePath(FACEBOOK_FRIENDS_CACHE_NAME), friends);
    }
}

}  // namespace

TEST(UserDataKill, KilledSavesLeaveNoTemporariesAfterTheNextLoad) {
    ScratchDirectory dir;
    const std::string previous = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    std::mt19937 random(31);
    size_t nMostLeft = 0;
    for (int nKill = 0; nKill < 120; ++nKill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever();
        usleep(static_cast<useconds_t>(2000 + random() % 15000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        nMostLeft = std::max(nMostLeft, FilesIn(dir.path()).size());
    }
    CUserData userData;
    userData.LoadAllData();
    const std::set<std::string> left = FilesIn(dir.path());
    for (const char* name : {"dat1.bin", "dat3.bin", engine::SettingsStore::kFileName}) {
        EXPECT_EQ(left.count(name), 1u) << name;
    }
    for (const std::string& name : left) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    // Not a test of the killing, only that there was something to sweep.
    EXPECT_GT(nMostLeft, left.size()) << "no kill ever cut a save short";
    engine::FileUtils::getInstance()->setWritablePath(previous);
}
