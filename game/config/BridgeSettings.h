// Settings the bridges are handed: the identifiers and keys of the ad
// network, the game service, the backend, the social network and the video
// service, and the addresses the Java side asks for. Values marked
// placeholder (the page id and the policy address too, which are written in
// their real form) must be replaced by the real ones before a release.
#pragma once

// Ad unit ids (issued by the ad network).
extern const char* const ADMOB_AD_UNIT_ID_BANNER;
extern const char* const ADMOB_AD_UNIT_ID_BOX_PAUSE;
extern const char* const ADMOB_AD_UNIT_ID_BOX_EXIT;
extern const char* const ADMOB_AD_UNIT_ID_INTERSTITIAL;

// The online backend's application id and client key, and the social
// network's application id.
extern const char* const PARSE_APPLICATION_ID;
extern const char* const PARSE_CLIENT_KEY;
extern const char* const FACEBOOK_APP_ID;

// The gameplay-video service's client (unused on this platform).
extern const char* const EVERYPLAY_CLIENT_ID;
extern const char* const EVERYPLAY_CLIENT_SECRET;

// Game-service leaderboards by K_GAME_MODE value 0 to 2, and the
// achievements for reaching bead phases 13 to 17.
constexpr int GAME_CENTER_LEADERBOARD_COUNT = 3;
extern const char* const GAME_CENTER_LEADERBOARD_IDS[GAME_CENTER_LEADERBOARD_COUNT];
constexpr int GAME_CENTER_ACHIEVEMENT_COUNT = 5;
// Achievement i is for the first bead of this phase + i.
constexpr int GAME_CENTER_ACHIEVEMENT_FIRST_PHASE = 13;
extern const char* const GAME_CENTER_ACHIEVEMENT_IDS[GAME_CENTER_ACHIEVEMENT_COUNT];

// What the rate/like/share bridge shows or opens.
extern const char* const ANDROID_APP_ID;
extern const char* const STORE_LINK_IOS;
extern const char* const STORE_LINK_ANDROID;
// The publisher's page as its numeric id, in a string.
extern const char* const FACEBOOK_PAGE_ID;
// An https address.
extern const char* const PRIVACY_POLICY_URL;
