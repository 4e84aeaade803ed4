// Power cuts, simulated from the file steps of a real save sequence. A kill
// leaves what the process wrote; a cut also loses what was not yet durable:
// writes after a file's last sync may be gone or torn, and renames and
// deletions may be undone until their folder is synced. The sequence saves
// the settings, a round at rest, a social cache, and at game over the best
// score and then the round's deletion (each settings save waited for on
// the save worker, as a frame would not). Its steps are recorded through the
// atomic writer's listener; every state a cut after any step can leave is
// built in a folder of its own and loaded with the game's own loaders. Each
// must load as the last save that had finished or the one under way: never
// a lost best, a torn file or a finished round come back.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "online/SocialCaches.h"
#include "persistence/CommonUserData.h"
#include "persistence/SaveWorker.h"
#include "resume/RoundSave.h"
#include "support/ScratchDirectory.h"
#include "support/resume/ResumeRounds.h"

namespace {

using namespace resume_test;
using Files = std::map<std::string, std::string>;  // name in the folder -> bytes

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Files FilesIn(const std::string& folder) {
    Files files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') files[entry->d_name] = ReadBytes(folder + entry->d_name);
        }
        closedir(dir);
    }
    return files;
}

void Materialise(const std::string& folder, const Files& files) {
    for (const auto& [name, bytes] : FilesIn(folder)) std::remove((folder + name).c_str());
    for (const auto& [name, bytes] : files) std::ofstream(folder + name, std::ios::binary) << bytes;
}

// What the game's loaders make of a folder, in words.
std::string Loaded(const std::string& folder) {
    engine::FileUtils::getInstance()->setWritablePath(folder);
    CCommonUserData settings;
    settings.LoadData();
    std::string view = "best " + std::to_string(settings.GetBestScore(GAME_MODE_03)) + ", music " +
                       std::to_string(settings.GetSettingBGM());
    SRound round;
    switch (LoadRound(round.model, round.driver.Rules(), folder + ROUND_FILE_NAME)) {
        case K_ROUND_LOAD::LOADED: {
            char check[16];
            std::snprintf(check, sizeof check, "%08x", GetRoundCheck(round.model, round.driver.Rules()));
            view += ", round " + std::string(check);
            break;
        }
        case K_ROUND_LOAD::NO_FILE:
            view += ", no round";
            break;
        case K_ROUND_LOAD::REFUSED:
            view += ", a refused round";
            break;
    }
    std::vector<SFacebookFriend> friends;
    LoadSocialCache(folder + FACEBOOK_FRIENDS_CACHE_NAME, friends);
    view += ", " + std::to_string(friends.size()) + " friends";
    return view;
}

// The disk as a cut may leave it: files are inodes that folder entries name.
struct SInode {
    std::string durable;                 // as of its last sync
    std::vector<std::string> vecWrites;  // since then, in order
};

struct SDisk {
    std::vector<SInode> vecInodes;
    std::map<std::string, size_t> mapDurable;  // the folder as of its last sync
    std::map<std::string, size_t> mapNow;
    std::vector<std::map<std::string, size_t>> vecUnsynced;  // the folder after each step since
};

// Every state a cut can leave of the disk as it stands: a prefix of the
// folder's unsynced changes, and for each file a prefix of its unsynced
// writes, whole or with its last write torn in half.
std::vector<Files> CutStates(const SDisk& disk) {
    std::vector<Files> states;
    std::vector<std::map<std::string, size_t>> folders = {disk.mapDurable};
    folders.insert(folders.end(), disk.vecUnsynced.begin(), disk.vecUnsynced.end());
    for (const auto& folder : folders) {
        std::vector<Files> partial = {Files()};
        for (const auto& [name, inode] : folder) {
            const SInode& file = disk.vecInodes[inode];
            std::vector<std::string> contents;
            std::string content = file.durable;
            contents.push_back(content);
            for (const std::string& write : file.vecWrites) {
                if (write.size() > 1) contents.push_back(content + write.substr(0, write.size() / 2));
                content += write;
                contents.push_back(content);
            }
            // A temporary file is swept unread at load: one form of it is enough.
            if (name.find(".tmp") != std::string::npos) contents = {content};
            std::vector<Files> grown;
            for (const Files& files : partial) {
                for (const std::string& bytes : contents) {
                    grown.push_back(files);
                    grown.back()[name] = bytes;
                }
            }
            partial.swap(grown);
        }
        states.insert(states.end(), partial.begin(), partial.end());
    }
    return states;
}

void Apply(SDisk& disk, const engine::FileStep& step) {
    const std::string name = BaseName(step.path);
    switch (step.kind) {
        case engine::FileStep::CREATE:
            disk.vecInodes.push_back(SInode());
            disk.mapNow[name] = disk.vecInodes.size() - 1;
            break;
        case engine::FileStep::WRITE:
            disk.vecInodes[disk.mapNow.at(name)].vecWrites.push_back(step.bytes);
            return;
        case engine::FileStep::SYNC: {
            SInode& inode = disk.vecInodes[disk.mapNow.at(name)];
            for (const std::string& write : inode.vecWrites) inode.durable += write;
            inode.vecWrites.clear();
            return;
        }
        case engine::FileStep::RENAME:
            disk.mapNow[BaseName(step.other)] = disk.mapNow.at(name);
            disk.mapNow.erase(name);
            break;
        case engine::FileStep::REMOVE:
            disk.mapNow.erase(name);
            break;
        case engine::FileStep::SYNC_FOLDER:
            disk.mapDurable = disk.mapNow;
            disk.vecUnsynced.clear();
            return;
    }
    disk.vecUnsynced.push_back(disk.mapNow);
}

// A drag settled at once, the board left waiting for the next.
void PlayMove(SRound& round, int nMove) {
    DragSomething(round, nMove);
    round.driver.Rules().SettleStepped(FIXED_FRAME_TIME, 6000);
    round.driver.ShowGoals();
}

}  // namespace

TEST(PowerCut, EveryCutLeavesTheLastFinishedSaveOrTheOneUnderWay) {
    ScratchDirectory recorded, cut;
    const std::string previous = engine::FileUtils::getInstance()->getWritablePath();
    const std::string folder = recorded.path();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    srand48(31);

    // The old good save: settings with a best, a round at rest, a cache.
    CCommonUserData settings;
    settings.SetBestScore(GAME_MODE_03, 677144);
    ASSERT_TRUE(settings.SaveData() && CSaveWorker::Shared().WaitUntilIdle());
    SRound round;
    StartGame(round, GAME_MODE_03);
    ASSERT_TRUE(SaveRound(round.model, round.driver.Rules(), folder + ROUND_FILE_NAME));
    std::vector<SFacebookFriend> friends = {{"100001", "Ann"}};
    ASSERT_TRUE(SaveSocialCache(folder + FACEBOOK_FRIENDS_CACHE_NAME, friends));

    SDisk disk;
    for (const auto& [name, bytes] : FilesIn(folder)) {
        disk.vecInodes.push_back({bytes, {}});
        disk.mapNow[name] = disk.mapDurable[name] = disk.vecInodes.size() - 1;
    }
    std::vector<engine::FileStep> vecSteps;
    engine::setFileStepListener([&vecSteps](const engine::FileStep& step) {
        vecSteps.push_back(step);
        return true;
    });
    // Each save of the sequence, and the folder once it returned.
    std::vector<size_t> vecEnds;
    std::vector<Files> vecAfter = {FilesIn(folder)};
    const auto saved = [&](bool bDone) {
        ASSERT_TRUE(bDone);
        vecEnds.push_back(vecSteps.size());
        vecAfter.push_back(FilesIn(folder));
    };
    settings.SetSettingBGM(0);
    saved(settings.SaveData() && CSaveWorker::Shared().WaitUntilIdle());
    PlayMove(round, 0);
    ASSERT_TRUE(round.Resting());
    saved(SaveRound(round.model, round.driver.Rules(), folder + ROUND_FILE_NAME));
    friends.push_back({"100002", "Budi"});
    saved(SaveSocialCache(folder + FACEBOOK_FRIENDS_CACHE_NAME, friends));
    // Game over with a new best: the best first, then the round goes.
    settings.SetBestScore(GAME_MODE_03, 700001);
    saved(settings.SaveData() && CSaveWorker::Shared().WaitUntilIdle());
    saved(DeleteRound(folder + ROUND_FILE_NAME));
    engine::setFileStepListener(nullptr);

    std::vector<std::string> vecGood;
    for (const Files& files : vecAfter) {
        Materialise(cut.path(), files);
        vecGood.push_back(Loaded(cut.path()));
    }
    // The sequence itself changes what loads at each save.
    ASSERT_EQ(std::set<std::string>(vecGood.begin(), vecGood.end()).size(), vecGood.size());

    int nStates = 0, nBad = 0;
    std::set<std::string> setSeen;
    for (size_t nTaken = 0; nTaken <= vecSteps.size(); ++nTaken) {
        if (nTaken > 0) Apply(disk, vecSteps[nTaken - 1]);
        // The saves that had returned, and the one under way.
        size_t nDone = 0;
        while (nDone < vecEnds.size() && vecEnds[nDone] <= nTaken) ++nDone;
        std::set<std::string> setAllowed = {vecGood[nDone]};
        if (nDone < vecEnds.size()) setAllowed.insert(vecGood[nDone + 1]);
        for (const Files& files : CutStates(disk)) {
            Materialise(cut.path(), files);
            const std::string view = Loaded(cut.path());
            ++nStates;
            setSeen.insert(view);
            if (setAllowed.count(view) == 0) {
                ++nBad;
                ADD_FAILURE() << "a cut after step " << nTaken << " of " << vecSteps.size() << " (save " << nDone + 1
                              << ") loads as: " << view << "\nexpected: " << *setAllowed.begin()
                              << (setAllowed.size() > 1 ? "\n      or: " + *setAllowed.rbegin() : "");
            }
        }
    }
    std::printf("power cuts: %d states after %zu steps checked, %d bad\n", nStates, vecSteps.size(), nBad);
    EXPECT_EQ(nBad, 0);
    // Not a test of the saves: the enumeration reached every save's two sides.
    EXPECT_EQ(setSeen.size(), vecGood.size());
    engine::FileUtils::getInstance()->setWritablePath(previous);
}
