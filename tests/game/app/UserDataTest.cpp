/*
 * Checks the order in which CUserData drives its holders, that settings come back from disk with
 * or without an online holder, and that CAppDataAccessHelper's static pointers follow the
 * CUserData it is given. Each test writes into its own scratch directory, while the bridges are
 * process-wide singletons whose delegates the fixture has to reset.
 */
#include "app/UserData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "bridges/EveryplayX.h"
#include "bridges/GameCenterX.h"
#include "bridges/ViralX.h"
#include "engine/storage/FileUtils.h"
#include "support/ScratchDirectory.h"

namespace {

// Stands for the online holder: records when its steps run, and what the
// settings holder showed at that moment.
class CRecordingHolder : public IUserDataHolder {
public:
    explicit CRecordingHolder(CUserData& userData) : m_rcUserData(userData) {}
    // A set GameCenterX delegate is the sign that the settings holder was established first. This
    // only tells the order if the delegate was null before the test, which TearDown sees to.
    void Establish() override {
        m_vecSteps.push_back(GameCenterX::sharedGameCenterX()->getDelegate() ? "establish after common"
                                                                             : "establish before common");
    }
    void PrepareToShutdown() override { m_vecSteps.push_back("shutdown"); }
    // Best phase 0 here means the settings file has not been read yet; once it has,
    // HoldersRunInTheirOrder would record 12.
    void LoadAllData() override {
        m_vecSteps.push_back("load, best phase " + std::to_string(m_rcUserData.GetCommonUserData()->GetBestPhase()));
    }
    std::vector<std::string> m_vecSteps;

private:
    CUserData& m_rcUserData;
};

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousPath = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    }
    // Runs after the test body's CUserData is destroyed, so a delegate left in a singleton would
    // point at a dead holder. The path is restored while m_dir still exists, since members go
    // after TearDown.
    void TearDown() override {
        GameCenterX::sharedGameCenterX()->setDelegate(nullptr);
        ViralX::sharedViralX()->setDelegate(nullptr);
        engine::FileUtils::getInstance()->setWritablePath(m_previousPath);
    }
    ScratchDirectory m_dir;
    std::string m_previousPath;
};

}  // namespace

// The earlier holder is gone before userData is made, so the 12 can only arrive through the saved
// file.
TEST_F(UserDataTest, HoldersRunInTheirOrder) {
    {
        CCommonUserData earlier;
        earlier.SetBestPhase(12);
        earlier.SaveData();
    }
    CUserData userData;
    CRecordingHolder online(userData);
    userData.SetOnlineUserData(nullptr, &online);

    userData.Establish();
    EXPECT_EQ(GameCenterX::sharedGameCenterX()->getDelegate(),
              static_cast<GameCenterXDelegate*>(userData.GetCommonUserData()));
    EXPECT_EQ(EveryplayX::sharedEveryplayX()->getDelegate(),
              static_cast<EveryplayXDelegate*>(userData.GetTrackUserData()));
    userData.LoadAllData();
    userData.PrepareToShutdown();
    EXPECT_EQ(EveryplayX::sharedEveryplayX()->getDelegate(), nullptr) << "the holders outlive no bridge";

    // The online caches load before the settings file, which then holds 12.
    EXPECT_EQ(online.m_vecSteps,
              (std::vector<std::string>{"establish after common", "load, best phase 0", "shutdown"}));
    EXPECT_EQ(userData.GetCommonUserData()->GetBestPhase(), 12);
}

// SetOnlineUserData is left out on purpose: establishing and loading must both cope with no online
// holder.
TEST_F(UserDataTest, WithoutAnOnlineHolderTheSettingsStillLoad) {
    {
        CCommonUserData earlier;
        earlier.ModifyTotalPlayGlobal(3);
        earlier.SaveData();
    }
    CUserData userData;
    userData.Establish();
    userData.LoadAllData();
    EXPECT_EQ(userData.GetCommonUserData()->GetTotalPlayGlobal(), 3);
}

TEST_F(UserDataTest, AccessHelperPointsIntoTheHolders) {
    CUserData userData;
    CRecordingHolder online(userData);
    CParseUserData* const parse = reinterpret_cast<CParseUserData*>(&online);  // only compared, never used
    userData.SetOnlineUserData(parse, &online);
    CAppDataAccessHelper::Establish(nullptr, nullptr, &userData, nullptr);
    EXPECT_EQ(CAppDataAccessHelper::m_pcUserData, &userData);
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData, userData.GetCommonUserData());
    EXPECT_EQ(CAppDataAccessHelper::m_pcTrackUserData, userData.GetTrackUserData());
    EXPECT_EQ(CAppDataAccessHelper::m_pcAdsDelegate, userData.GetAdsDelegate());
    EXPECT_EQ(CAppDataAccessHelper::m_pcParseUserData, parse);
    // The helper's pointers are static and would outlive this test's userData; a null CUserData
    // clears them.
    CAppDataAccessHelper::Establish(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData, nullptr);
}
