// "dat5.bin", the invitable friends, through the launch's reader (OnlineCacheFuzz.h).
#include "online/SocialCaches.h"
#include "support/fuzz/OnlineCacheFuzz.h"

// Gives the shared cache fuzzer three steps on one user-data type: load, save, and a walk that
// reads back the entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::fuzzOnlineCache(
        data, size, INVITE_FRIENDS_CACHE_NAME, [](CParseUserData& d) { d.LoadCacheInviteFriends(); },
        [](CParseUserData& d) { d.SaveCacheInviteFriends(); },
        [](CParseUserData& d) {
            size_t total = 0;
            for (int i = 0; i < d.GetInviteFriendsCount(); ++i) {
                const SInviteFriend* f = d.GetInviteFriend(i);
                // The pointer is used unchecked, so each index below the count must yield an
                // entry.
                total += f->id.size() + f->firstName.size() + f->pictureUrl.size() + f->pictureName.size();
            }
            return total;
        });
}
