/*
 * Checks that shifting interleaved 16-bit samples divides their length by the pitch and fills new
 * frames by linear interpolation, one channel at a time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/PitchShift.h"

namespace engine {
namespace {

TEST(PitchShift, LengthFollowsThePitch) {
    const std::vector<int16_t> in(1000 * 2, 100);  // stereo
    // A part frame rounds up: 1000 / 3 = 333.3 gives 334, and 1000 / 0.3 = 3333.3 gives 3334.
    const struct {
        float pitch;
        size_t frames;
    } cases[] = {
        {1.f, 1000}, {2.f, 500}, {0.5f, 2000}, {3.f, 334}, {0.3f, 3334},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        const auto out = pitchShift(in.data(), 1000, 2, c.pitch);
        EXPECT_EQ(out.size(), c.frames * 2);
    }
}

TEST(PitchShift, InterpolatesBetweenFramesPerChannel) {
    // Left rises 0, 100, 200; right falls 0, -100, -200.
    const std::vector<int16_t> in = {0, 0, 100, -100, 200, -200};
    const auto out = pitchShift(in.data(), 3, 2, 0.5f);
    // Half pitch reads at 0, 0.5, 1, 1.5, 2 and 2.5; nothing follows frame 2, so the last read
    // repeats it.
    const std::vector<int16_t> expected = {0, 0, 50, -50, 100, -100, 150, -150, 200, -200, 200, -200};
    EXPECT_EQ(out, expected);
}

TEST(PitchShift, NothingToShift) {
    const int16_t one = 7;
    EXPECT_TRUE(pitchShift(&one, 0, 1, 2.f).empty());
    EXPECT_TRUE(pitchShift(&one, 1, 1, 0.f).empty());
    EXPECT_TRUE(pitchShift(&one, 1, 0, 1.f).empty());
}

}  // namespace
}  // namespace engine
