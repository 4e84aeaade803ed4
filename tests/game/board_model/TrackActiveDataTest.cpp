/*
 * Exercises the guarded game values through their accessors: sums, how they lie in memory, the
 * reaction to a changed byte and the limits of the integer range. The memory tests work on the
 * object's raw bytes, so they depend on its layout as well as on its methods.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board_model/TrackActiveData.h"

namespace {

TEST(TrackActiveData, ChangesAddUpWhileTheGuardHolds) {
    STrackActiveData data;
    EXPECT_TRUE(data.IsIntact());
    EXPECT_TRUE(data.SetTime(12));
    // Negative amounts are ordinary changes: 12 - 1 leaves 11 seconds, and 300 - 100 leaves 200
    // points.
    EXPECT_TRUE(data.ModifyTime(-1));
    EXPECT_TRUE(data.AddScore(300));
    EXPECT_TRUE(data.AddScore(-100));
    EXPECT_TRUE(data.AddBonusPoints(6));
    EXPECT_TRUE(data.SetBonusLevel(3));
    EXPECT_EQ(data.GetTime(), 11);
    EXPECT_EQ(data.GetScore(), 200);
    EXPECT_EQ(data.GetBonusPoints(), 6);
    EXPECT_EQ(data.GetBonusLevel(), 3);
}

TEST(TrackActiveData, PlainValueIsNotInMemory) {
    STrackActiveData data;
    const int32_t nScore = 0x1234567;
    data.AddScore(nScore);
    unsigned char bytes[sizeof data];
    std::memcpy(bytes, &data, sizeof data);
    // Every offset is tried, aligned or not, and memcpy makes the unaligned reads legal.
    for (size_t i = 0; i + sizeof nScore <= sizeof bytes; ++i) {
        int32_t nWord;
        std::memcpy(&nWord, bytes + i, sizeof nWord);
        EXPECT_NE(nWord, nScore) << "at byte " << i;
    }
}

// Any byte of any stored value changed from outside is noticed, and from
// then on no change is applied.
TEST(TrackActiveData, EditedMemoryIsDetectedAndFreezesTheValues) {
    STrackActiveData clean;
    clean.AddScore(480);
    clean.SetTime(30);
    const size_t nGuarded = sizeof clean - sizeof(uint32_t);  // the salt state follows the values
    for (size_t i = 0; i < nGuarded; ++i) {
        // A fresh copy each time, so exactly one byte differs from an intact object.
        STrackActiveData data = clean;
        unsigned char* pBytes = reinterpret_cast<unsigned char*>(&data);
        pBytes[i] ^= 0x10;
        ASSERT_FALSE(data.IsIntact()) << "byte " << i;
        // The damaged score may read as anything, so later reads are compared with this one and
        // not with 480.
        const int32_t nScore = data.GetScore();
        EXPECT_FALSE(data.AddScore(100));
        EXPECT_FALSE(data.ModifyTime(5));
        EXPECT_FALSE(data.AddBonusPoints(1));
        EXPECT_EQ(data.GetScore(), nScore);
        data.Reset();
        EXPECT_TRUE(data.IsIntact());
        EXPECT_EQ(data.GetScore(), 0);
    }
}

TEST(TrackActiveData, AddsSaturateInsteadOfOverflowing) {
    STrackActiveData data;
    data.AddScore(INT32_MAX);
    data.AddScore(10);
    EXPECT_EQ(data.GetScore(), INT32_MAX);
    data.ModifyTime(INT32_MIN);
    data.ModifyTime(-5);
    EXPECT_EQ(data.GetTime(), INT32_MIN);
}

}  // namespace
