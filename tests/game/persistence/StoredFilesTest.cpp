// Every file the game keeps between launches, as an earlier build wrote it:
// tests/data/stored/ holds "dat0.bin", "dat1.bin", "dat3.bin" to "dat6.bin"
// and "round.bin" with the contents below. Each is loaded by today's
// loaders and every value is checked, so a renamed key or a changed layout
// fails here instead of silently dropping players' best scores on upgrade.
// A format change is a decision: add a new golden file beside the old one
// and keep the old one loading.
//
// The settings and online files are written again by
//     VELMO_GOLDEN_OUT=tests/data/stored build/tests/game_persistence_unit
//       --gtest_also_run_disabled_tests --gtest_filter='*WriteGoldenFiles'
// and "round.bin" is what the host leaves after
//     velmo --headless --fixed-step --frames 900 --autoplay linker --seed 1800000000
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board_model/TrackBoardRules.h"
#include "board_model/TrackUserData.h"
#include "engine/base/MainThread.h"
#include "engine/storage/FileUtils.h"
#include "online/ParseUserData.h"
#include "persistence/CommonUserData.h"
#include "resume/RoundSave.h"
#include "support/ScratchDirectory.h"

using engine::Value;

namespace {

const std::string GOLDEN_DIR = std::string(VELMO_SOURCE_DIR) + "/tests/data/stored/";

// The writable path is a scratch copy of the golden folder, so a loader
// that rewrites or deletes a file cannot touch the committed bytes.
class StoredFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_strPreviousPath = engine::FileUtils::getInstance()->getWritablePath();
        for (const auto& entry : std::filesystem::directory_iterator(GOLDEN_DIR)) {
            std::filesystem::copy_file(entry.path(), m_cDir.file(entry.path().filename().string()));
        }
        engine::FileUtils::getInstance()->setWritablePath(m_cDir.path());
    }
    void TearDown() override {
        engine::drainMainThreadQueue();
        engine::FileUtils::getInstance()->setWritablePath(m_strPreviousPath);
    }

    ScratchDirectory m_cDir;
    std::string m_strPreviousPath;
};

TEST_F(StoredFiles, SettingsAndBestScores) {
    CCommonUserData data;
    data.LoadData();
    // The raw keys, spelled out: these names are the file format.
    EXPECT_EQ(data.GetSettings(), (engine::ValueMap{{"GameCenterSignedIn", Value(true)},
                                                    {"ViralRated", Value(true)},
                                                    {"ViralLiked", Value(false)},
                                                    {"SettingBGM", Value(0)},
                                                    {"SettingSFX", Value(1)},
                                                    {"GameScore01", Value(12345)},
                                                    {"GameScore02", Value(37)},
                                                    {"GameScore03", Value(677144)},
                                                    {"BestPhase", Value(13)},
                                                    {"TotalPlayGlobal", Value(42)}}));
    EXPECT_EQ(data.GetBestScore(GAME_MODE_01), 12345);
    EXPECT_EQ(data.GetBestScore(GAME_MODE_02), 37);
    EXPECT_EQ(data.GetBestScore(GAME_MODE_03), 677144);
    EXPECT_EQ(data.GetBestPhase(), 13);
    EXPECT_EQ(data.GetTotalPlayGlobal(), 42);
    EXPECT_EQ(data.GetSettingSFX(), 1);
    EXPECT_TRUE(data.IsGameCenterSignedIn());
}

// The golden settings come from before the stats: every mode reads zeros
// beside the best it had.
TEST_F(StoredFiles, SettingsFromBeforeTheStatsReadZeros) {
    CCommonUserData data;
    data.LoadData();
    const int32_t anBest[3] = {12345, 37, 677144};
    for (K_GAME_MODE mode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        SCOPED_TRACE(mode);
        const SModeStats stats = data.GetModeStats(mode);
        EXPECT_EQ(stats.nGamesPlayed, 0);
        EXPECT_EQ(stats.nBestScore, anBest[mode]);
        EXPECT_EQ(stats.nHighestPhase, 0);
        EXPECT_EQ(stats.nRoundsCleared, 0);
    }
}

TEST_F(StoredFiles, OnlineRecord) {
    CParseUserData data;
    data.LoadMyDataLocal();
    EXPECT_TRUE(data.IsMyDataLoaded());
    EXPECT_EQ(data.GetMyObjectId(), "Kq7Zr2Lw9x");
    EXPECT_EQ(data.GetMyFacebookId(), "100004242");
    EXPECT_EQ(data.GetMyFacebookName(), "Ada Lovelace");
    EXPECT_TRUE(data.GetMyFacebookLinked());
    EXPECT_EQ(data.GetMyBestScore(GAME_MODE_01), 12345);
    EXPECT_EQ(data.GetMyBestScore(GAME_MODE_02), 37);
    EXPECT_EQ(data.GetMyBestScore(GAME_MODE_03), 677144);
    EXPECT_EQ(data.GetMyBestPhase(), 13);
    const engine::ValueMap& record = data.GetMyData();
    for (const char* section :
         {"MyStageScore", "MyPurchase", "MyStatistic", "MyWarehouse", "MyWardrobe", "MyMailbox", "MyBoard", "MyMisc"}) {
        ASSERT_TRUE(record.count(section)) << section;
        EXPECT_TRUE(record.at(section).asValueMap().empty()) << section;
    }
}

TEST_F(StoredFiles, SocialCaches) {
    CParseUserData data;
    data.LoadCacheFacebookFriends();  // "dat3.bin"
    ASSERT_EQ(data.GetFacebookFriendsCount(), 2);
    EXPECT_EQ(data.GetFacebookFriend(0)->id, "1001");
    EXPECT_EQ(data.GetFacebookFriend(0)->name, "Grace Hopper");
    EXPECT_EQ(data.GetFacebookFriend(1)->id, "1002");
    EXPECT_EQ(data.GetFacebookFriend(1)->name, "Émile Zola");

    data.LoadCacheParseFriends();  // "dat4.bin"
    ASSERT_EQ(data.GetParseFriendsCount(), 2);
    EXPECT_EQ(data.GetParseFriend(0)->objectId, "p1");
    EXPECT_EQ(data.GetParseFriend(0)->facebookId, "1001");
    EXPECT_EQ(data.GetParseFriend(0)->firstName, "Grace");
    EXPECT_EQ(data.GetParseFriend(0)->nBestPhase, 11);
    EXPECT_EQ(data.GetParseFriend(1)->objectId, "p2");
    EXPECT_EQ(data.GetParseFriend(1)->facebookId, "1002");
    EXPECT_EQ(data.GetParseFriend(1)->firstName, "Émile");
    EXPECT_EQ(data.GetParseFriend(1)->nBestPhase, 9);

    data.LoadCacheInviteFriends();  // "dat5.bin"
    ASSERT_EQ(data.GetInviteFriendsCount(), 2);
    EXPECT_EQ(data.GetInviteFriend(0)->id, "2001");
    EXPECT_EQ(data.GetInviteFriend(0)->firstName, "Alan");
    EXPECT_EQ(data.GetInviteFriend(0)->pictureUrl, "https://pictures.invalid/p/alan_n.jpg");
    EXPECT_EQ(data.GetInviteFriend(0)->pictureName, "alan_n");
    EXPECT_FALSE(data.GetInviteFriend(0)->bInvited);
    EXPECT_EQ(data.GetInviteFriend(1)->id, "2002");
    EXPECT_EQ(data.GetInviteFriend(1)->firstName, "Edsger");
    EXPECT_EQ(data.GetInviteFriend(1)->pictureUrl, "https://pictures.invalid/p/edsger_n.jpg");
    EXPECT_EQ(data.GetInviteFriend(1)->pictureName, "edsger_n");

    data.LoadCachePromos();  // "dat6.bin"
    ASSERT_EQ(data.GetPromosCount(), 2);
    const std::string aastrExpected[2][SPromo::FIELD_COUNT] = {
        {"tiles", "Tiles!", "All", "3", "4", "com.orvane.tiles", "https://icons.invalid/tiles.png"},
        {"dots", "", "Android", "", "", "com.orvane.dots", "https://icons.invalid/dots.png"}};
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < SPromo::FIELD_COUNT; ++f) {
            EXPECT_EQ(data.GetPromo(i)->astrField[f], aastrExpected[i][f]) << "promotion " << i << " field " << f;
        }
    }
}

// A Linker round the built-in player left mid-game on a pinned seed.
TEST_F(StoredFiles, RoundAtRest) {
    CTrackUserData model;
    CTrackBoardRules rules(model);
    ASSERT_EQ(LoadRound(model, rules, m_cDir.file("round.bin")), K_ROUND_LOAD::LOADED);
    EXPECT_EQ(model.m_nGameMode, GAME_MODE_03);
    EXPECT_EQ(model.m_nBoardWidth, 4);
    EXPECT_EQ(model.m_nBoardHeight, 5);
    EXPECT_EQ(model.m_vecBeadEntity.size(), 16u);
    EXPECT_EQ(model.m_sActiveData.GetScore(), 1678);
    EXPECT_EQ(model.m_sActiveData.GetTime(), 48);
    EXPECT_EQ(model.m_sActiveData.GetBonusPoints(), 152);
    EXPECT_EQ(model.m_sActiveData.GetBonusLevel(), 12);
    std::string strPhases;
    for (int y = 3; y >= 0; --y) {
        for (int x = 0; x < 4; ++x) {
            const SBoardGrid* pGrid = model.GetBoardGridMatrix(x, y);
            ASSERT_NE(pGrid, nullptr);
            ASSERT_NE(pGrid->pBeadEntity, nullptr) << x << "," << y;
            strPhases += std::to_string(pGrid->pBeadEntity->nPhase) + (x == 3 ? "\n" : " ");
        }
    }
    EXPECT_EQ(strPhases,
              "2 1 2 3\n"
              "1 2 3 1\n"
              "2 5 1 5\n"
              "9 7 2 6\n");
    EXPECT_EQ(lrand48(), 51381413) << "the generator's state comes back with the round";
}

// Writes the settings and online golden files (run by hand; see the top).
TEST(StoredFilesWriter, DISABLED_WriteGoldenFiles) {
    const char* out = std::getenv("VELMO_GOLDEN_OUT");
    ASSERT_NE(out, nullptr) << "set VELMO_GOLDEN_OUT to the folder to write";
    std::string strOut = out;
    if (strOut.back() != '/') strOut += '/';
    const std::string previous = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(strOut);

    CCommonUserData settings;
    settings.onGameCenterSignIn(true);
    settings.onViralRated();
    settings.SetSettingBGM(0);
    settings.SetBestScore(GAME_MODE_01, 12345);
    settings.SetBestScore(GAME_MODE_02, 37);
    settings.SetBestScore(GAME_MODE_03, 677144);
    settings.SetBestPhase(13);
    settings.ModifyTotalPlayGlobal(42);
    settings.SaveData();

    CParseUserData online;
    online.PerformCleanAllData(false);
    online.parseUserSetObjectId("Kq7Zr2Lw9x");
    online.facebookSetIdAndName("100004242", "Ada Lovelace");
    online.facebookSetLinked(true, true);
    online.SetMyBestScore(GAME_MODE_01, 12345);
    online.SetMyBestScore(GAME_MODE_02, 37);
    online.SetMyBestScore(GAME_MODE_03, 677144);
    online.SetMyBestPhase(13);
    engine::drainMainThreadQueue();  // the callbacks land on the main thread
    online.SaveMyDataLocal(false);
    online.socialSetFacebookFriend("1001", "Grace Hopper");
    online.socialSetFacebookFriend("1002", "Émile Zola");
    online.socialFacebookFriendsRefreshDone();
    online.socialSetParseFriend("p1", "1001", 11);
    online.socialSetParseFriend("p2", "1002", 9);
    online.socialParseFriendsRefreshDone();
    online.inviteSetFriend("2001", "Alan Turing", "https://pictures.invalid/p/alan_n.jpg");
    online.inviteSetFriend("2002", "Edsger", "https://pictures.invalid/p/edsger_n.jpg");
    online.inviteFriendsGetDone(true);
    online.promoSetBegin();
    online.promoSetData("tiles", "Tiles!", "All", "3", "4", "com.orvane.tiles", "https://icons.invalid/tiles.png");
    online.promoSetData("dots", "", "Android", "", "", "com.orvane.dots", "https://icons.invalid/dots.png");
    online.promoSetEnd(true);
    engine::drainMainThreadQueue();
    std::filesystem::remove(strOut + "settings.plist");  // the settings store's, not one of these
    engine::FileUtils::getInstance()->setWritablePath(previous);
}

}  // namespace
