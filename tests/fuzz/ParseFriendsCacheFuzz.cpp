// "dat4.bin", the friends who play, through the launch's reader (OnlineCacheFuzz.h).
#include "online/SocialCaches.h"
#include "support/fuzz/OnlineCacheFuzz.h"

// Supplies the load, the save and a walk over the entries that also exercises the lookup by
// Facebook id.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::fuzzOnlineCache(
        data, size, PARSE_FRIENDS_CACHE_NAME, [](CParseUserData& d) { d.LoadCacheParseFriends(); },
        [](CParseUserData& d) { d.SaveCacheParseFriends(); },
        [](CParseUserData& d) {
            size_t total = 0;
            for (int i = 0; i < d.GetParseFriendsCount(); ++i) {
                const SParseFriend* f = d.GetParseFriend(i);
                // Masking keeps the phase's share at 0 or 1, even for a negative value; the lookup
                // adds 1 if found, and a miss is no failure.
                total += f->objectId.size() + f->firstName.size() + size_t(f->nBestPhase & 1) +
                         (d.GetParseFriend(d.GetParseFriendFacebookId(i)) != nullptr);
            }
            return total;
        });
}
