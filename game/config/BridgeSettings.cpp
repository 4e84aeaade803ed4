#include "config/BridgeSettings.h"

const char* const ADMOB_AD_UNIT_ID_BANNER = "placeholder-admob-unit-banner";
const char* const ADMOB_AD_UNIT_ID_BOX_PAUSE = "placeholder-admob-unit-box-pause";
const char* const ADMOB_AD_UNIT_ID_BOX_EXIT = "placeholder-admob-unit-box-exit";
const char* const ADMOB_AD_UNIT_ID_INTERSTITIAL = "placeholder-admob-unit-interstitial";

const char* const PARSE_APPLICATION_ID = "placeholder-parse-application-id";
const char* const PARSE_CLIENT_KEY = "placeholder-parse-client-key";
const char* const FACEBOOK_APP_ID = "placeholder-facebook-app-id";

const char* const EVERYPLAY_CLIENT_ID = "placeholder-everyplay-client-id";
const char* const EVERYPLAY_CLIENT_SECRET = "placeholder-everyplay-client-secret";

const char* const GAME_CENTER_LEADERBOARD_IDS[GAME_CENTER_LEADERBOARD_COUNT] = {
    "placeholder-leaderboard-relay",
    "placeholder-leaderboard-relax",
    "placeholder-leaderboard-linker",
};
const char* const GAME_CENTER_ACHIEVEMENT_IDS[GAME_CENTER_ACHIEVEMENT_COUNT] = {
    "placeholder-achievement-phase-13", "placeholder-achievement-phase-14", "placeholder-achievement-phase-15",
    "placeholder-achievement-phase-16", "placeholder-achievement-phase-17",
};

const char* const ANDROID_APP_ID = "com.mosswick.velmo";
const char* const STORE_LINK_IOS = "placeholder-ios-store-link";
const char* const STORE_LINK_ANDROID = "https://play.google.com/store/apps/details?id=com.mosswick.velmo";
// Placeholders in the form the Java side needs: it opens the page by its
// numeric id and the policy as an https address (example.com is reserved,
// so the placeholder is nobody's page).
const char* const FACEBOOK_PAGE_ID = "000000000000000";
const char* const PRIVACY_POLICY_URL = "https://example.com/privacy-policy";
