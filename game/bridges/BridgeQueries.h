// The answers to the questions the Java side of the bridges asks the game:
// layout values for the ads, the sign-in flag, the online identity, device
// texts, screen-shot paths, app ids and the rate/like texts. They run on the
// Java caller's thread and only read values published for them.
//
// Direction: the bridges sit below the game's holders. persistence/ (the
// common data is a delegate of two bridges) and app/ (the ads delegate and
// launch) include the bridges; the bridges include neither. What the queries
// answer from those layers is handed down here: the ad layout by the screen
// geometry at launch, the sign-in flag by the common data whenever it
// changes, the online identity through COnlineUserSnapshot.
#pragma once

#include <string>

class CBridgeQueries {
public:
    // Handed down from above, on any thread.
    static void PublishAdLayout(float designPivotBottom, float adMobBannerHeight);
    static void PublishGameCenterSignedIn(bool signedIn);

    // AdMobXBridge
    static float GetDesignPivotBottom();
    static float GetDesignAdMobHeight();

    // GameCenterXBridge
    static bool IsGameCenterSignedIn();

    // ParseXBridge
    static bool IsMyDataLoaded();
    static int GetMyBestScore(int mode);  // 0 for a mode without a best score
    static int GetMyBestPhase();
    static std::string GetPlatform();
    static std::string GetModel();
    static std::string GetLanguage();
    static std::string GetUserObjectId();
    static std::string GetUserFacebookId();
    static bool IsUserLinkedToFacebook();

    // ViralXBridge
    static std::string GetScreenShotPanelScore();
    static std::string GetScreenShotPanelTitle();
    static std::string GetAndroidAppId();
    static std::string GetFacebookPageToLike();
    static std::string GetPrivacyPolicyUrl();
    static std::string GetRateTitleMsg();
    static std::string GetRateContentMsg();
    static std::string GetLikeTitleMsg();
    static std::string GetLikeContentMsg();
};
