// How much memory loading a social cache commits for a forged file: the
// seal keys ship with the game, so anyone can seal a payload whose count
// promises millions of records. A cache costs no more than its payload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "online/OnlineFiles.h"
#include "online/SocialCaches.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "support/ScratchDirectory.h"
#include "support/engine/AllocationMeter.h"

namespace {

// count, then nRecords records of nFields empty strings.
void WriteForged(const std::string& path, int32_t count, int nRecords, int nFields) {
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    ASSERT_TRUE(stream.Open(path.c_str(), ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, ONLINE_FILE_CHUNK_SIZE,
                            ZIP_COMPRESS_DEFAULT));
    ASSERT_TRUE(WriteIntToBinary(stream, count));
    for (int i = 0; i < nRecords * nFields; ++i) ASSERT_TRUE(WriteIntToBinary(stream, 0));
    ASSERT_TRUE(WriteIntToBinary(stream, 1));  // no empty string ends the stream
    ASSERT_TRUE(stream.Close());
}

}  // namespace

// 50,000 promotions of seven empty strings are 1.4 MB of payload (a few
// KiB of file), held as 50,000 x 7 std::strings of 32 bytes: 11 MB, and
// more as the list grows. A count that promises more records than the
// payload's bytes can hold (seven 4-byte lengths each) is refused before
// any record is built; so is a payload past the cache's bound (2 MiB).
TEST(SocialCacheMemory, AForgedCountBuysNoRecords) {
    ScratchDirectory dir;
    const std::string path = dir.file(PROMOS_CACHE_NAME);
    struct Case {
        const char* what;
        int32_t count;
        int nRecords;
    };
    const Case cases[] = {
        {"a count past the records", INT32_MAX, 50000},
        {"a payload past the bound", 200000, 200000},
        {"a count past a small payload", INT32_MAX, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteForged(path, c.count, c.nRecords, SPromo::FIELD_COUNT);
        std::vector<SPromo> list(1);
        engine_test::AllocationMeter meter;
        LoadSocialCache(path, list);
        EXPECT_TRUE(list.empty());
        // At most the payload itself while it grows: under 2 MiB, plus the
        // half it held before its last doubling.
        EXPECT_LT(meter.peakGrowth(), size_t(4) << 20);
    }
}

// The bound leaves real caches alone: 5,000 friends with names load whole.
TEST(SocialCacheMemory, ARealCacheStillLoads) {
    ScratchDirectory dir;
    const std::string path = dir.file(FACEBOOK_FRIENDS_CACHE_NAME);
    std::vector<SFacebookFriend> friends;
    for (int i = 0; i < 5000; ++i)
        friends.push_back({std::to_string(100000000000000LL + i), "Friend " + std::to_string(i)});
    SaveSocialCache(path, friends);
    std::vector<SFacebookFriend> loaded;
    LoadSocialCache(path, loaded);
    ASSERT_EQ(loaded.size(), 5000u);
    EXPECT_EQ(loaded[4999].id, "100000000004999");
    EXPECT_EQ(loaded[4999].name, "Friend 4999");
}
