#include "bridges/BridgeQueries.h"

#include <atomic>

#include "bridges/OnlineUserSnapshot.h"
#include "config/BridgeSettings.h"
#include "engine/storage/FileUtils.h"
#include "util/MessageData.h"
#include "util/Utility.h"

namespace {

// Until launch publishes the scaled layout: no offset and the design's
// 100-pixel banner, the values the screen geometry starts with too.
std::atomic<float> g_fDesignPivotBottom{0.f};
std::atomic<float> g_fDesignAdMobHeight{100.f};
std::atomic<bool> g_bGameCenterSignedIn{false};

// The screen shots live where the game-over layer writes them: in the cache
// directory, the writable path's parent followed by "cache/". The parent is
// cut as at launch: after the last separator strictly between the first and
// the last character, the path left whole when there is none.
std::string ScreenShotPath(const char* fileName) {
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    const size_t cut = path.size() > 2 ? path.find_last_of("/\\", path.size() - 2) : std::string::npos;
    if (cut != std::string::npos && cut > 0) {
        path.erase(cut + 1);
    }
    return path + "cache/screen_shot/" + fileName;
}

}  // namespace

void CBridgeQueries::PublishAdLayout(float designPivotBottom, float adMobBannerHeight) {
    g_fDesignPivotBottom.store(designPivotBottom);
    g_fDesignAdMobHeight.store(adMobBannerHeight);
}

void CBridgeQueries::PublishGameCenterSignedIn(bool signedIn) { g_bGameCenterSignedIn.store(signedIn); }

float CBridgeQueries::GetDesignPivotBottom() { return g_fDesignPivotBottom.load(); }

float CBridgeQueries::GetDesignAdMobHeight() { return g_fDesignAdMobHeight.load(); }

bool CBridgeQueries::IsGameCenterSignedIn() { return g_bGameCenterSignedIn.load(); }

bool CBridgeQueries::IsMyDataLoaded() { return COnlineUserSnapshot::Read().bMyDataLoaded; }

int CBridgeQueries::GetMyBestScore(int mode) {
    if (mode < 0 || mode >= SOnlineUserSnapshot::MODE_COUNT) {
        return 0;
    }
    return COnlineUserSnapshot::Read().anMyBestScore[mode];
}

int CBridgeQueries::GetMyBestPhase() { return COnlineUserSnapshot::Read().nMyBestPhase; }

std::string CBridgeQueries::GetPlatform() { return GetTargetPlatformString(); }

std::string CBridgeQueries::GetModel() { return GetDeviceModelString(); }

std::string CBridgeQueries::GetLanguage() { return GetCurrentLanguageString(); }

std::string CBridgeQueries::GetUserObjectId() { return COnlineUserSnapshot::Read().strObjectId; }

std::string CBridgeQueries::GetUserFacebookId() { return COnlineUserSnapshot::Read().strFacebookId; }

bool CBridgeQueries::IsUserLinkedToFacebook() { return COnlineUserSnapshot::Read().bFacebookLinked; }

std::string CBridgeQueries::GetScreenShotPanelScore() { return ScreenShotPath("panel_score.png"); }

std::string CBridgeQueries::GetScreenShotPanelTitle() { return ScreenShotPath("panel_title.png"); }

std::string CBridgeQueries::GetAndroidAppId() { return ANDROID_APP_ID; }

std::string CBridgeQueries::GetFacebookPageToLike() { return FACEBOOK_PAGE_ID; }

std::string CBridgeQueries::GetPrivacyPolicyUrl() { return PRIVACY_POLICY_URL; }

std::string CBridgeQueries::GetRateTitleMsg() { return CMessageData::Get(MSG_RATE_TITLE); }

std::string CBridgeQueries::GetRateContentMsg() { return CMessageData::Get(MSG_RATE_CONTENT); }

std::string CBridgeQueries::GetLikeTitleMsg() { return CMessageData::Get(MSG_LIKE_TITLE); }

std::string CBridgeQueries::GetLikeContentMsg() { return CMessageData::Get(MSG_LIKE_CONTENT); }
