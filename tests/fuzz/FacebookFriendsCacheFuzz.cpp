// "dat3.bin", the Facebook friends, through the launch's reader (OnlineCacheFuzz.h).
#include "online/SocialCaches.h"
#include "support/fuzz/OnlineCacheFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::fuzzOnlineCache(
        data, size, FACEBOOK_FRIENDS_CACHE_NAME, [](CParseUserData& d) { d.LoadCacheFacebookFriends(); },
        [](CParseUserData& d) { d.SaveCacheFacebookFriends(); },
        [](CParseUserData& d) {
            // Reads each friend by index, then looks the same one up by id. A seven-letter name
            // whose id is found adds 8, so the returned total depends on all of these reads.
            size_t total = 0;
            for (int i = 0; i < d.GetFacebookFriendsCount(); ++i) {
                total +=
                    d.GetFacebookFriend(i)->name.size() + (d.GetFacebookFriend(d.GetFacebookFriendId(i)) != nullptr);
            }
            return total;
        });
}
