// "dat6.bin", the promotions, through the launch's reader (OnlineCacheFuzz.h).
#include "online/SocialCaches.h"
#include "support/fuzz/OnlineCacheFuzz.h"

// Passes the shared cache fuzzer the promotions' load and save, plus a walk that sums their text
// lengths.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::fuzzOnlineCache(
        data, size, PROMOS_CACHE_NAME, [](CParseUserData& d) { d.LoadCachePromos(); },
        [](CParseUserData& d) { d.SaveCachePromos(); },
        [](CParseUserData& d) {
            size_t total = 0;
            for (int i = 0; i < d.GetPromosCount(); ++i) {
                // Ranging over the whole array reads every string's size, whatever the number of
                // fields.
                for (const std::string& field : d.GetPromo(i)->astrField) total += field.size();
            }
            return total;
        });
}
