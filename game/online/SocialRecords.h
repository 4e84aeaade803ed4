// The records of the player's social lists, held by value in arrival order
// by CParseUserData: Facebook friends, friends who play, friends who can be
// invited, and promotions of other apps. All strings are byte strings.
#pragma once

#include <cstdint>
#include <string>

struct SFacebookFriend {
    std::string id;    // Facebook user id
    std::string name;  // full name
};

// A Facebook friend who plays the game.
struct SParseFriend {
    std::string objectId;  // the friend's backend user id
    std::string facebookId;
    std::string firstName;  // the Facebook name before its first space
    int32_t nBestPhase = 0;
};

// A friend who can be invited; the invited flag is set by the invite panel
// once a request went out, and is never cached.
struct SInviteFriend {
    std::string id;  // Facebook id
    std::string firstName;
    std::string pictureUrl;
    std::string pictureName;  // file name of the cached picture
    bool bInvited = false;
};

// One promotion: seven strings, in the order the backend sends them.
struct SPromo {
    static constexpr int FIELD_COUNT = 7;
    enum { KEY, CAPTION, PLATFORM, UNUSED_3, UNUSED_4, PACKAGE, ICON_URL };

    // [KEY] also names the cached icon; [PLATFORM] is "All" or contains
    // "Android"; [PACKAGE] is the promoted app's package; [ICON_URL] its icon.
    std::string astrField[FIELD_COUNT];
};
