// A copy of the online user's fields that the Java side may ask for from its
// own threads. The online holder publishes a fresh copy whenever one of them
// changes (on whichever thread changed it); the bridge queries read only
// this copy, so they never touch the live record, whose map would insert
// the keys it is asked for and which the main thread writes meanwhile.
#pragma once

#include <string>

struct SOnlineUserSnapshot {
    static constexpr int MODE_COUNT = 3;  // K_GAME_MODE values with a best score

    bool bMyDataLoaded = false;
    int anMyBestScore[MODE_COUNT] = {0, 0, 0};
    int nMyBestPhase = 0;
    std::string strObjectId;       // "MyUser"/"objectId"
    std::string strFacebookId;     // "MyUser"/"facebookId"
    bool bFacebookLinked = false;  // "MyUser"/"facebookLinked"
};

class COnlineUserSnapshot {
public:
    static void Publish(const SOnlineUserSnapshot& snapshot);
    // A copy of the last published snapshot (all empty before the first).
    static SOnlineUserSnapshot Read();
};
