// The colour-blind players' marks: every phase from 2 to 65536 has one that
// no other phase shares (compared as drawn, pixel by pixel, also against
// every other phase's mark moved a little, so that two marks that differ
// only by a shift do not pass), each stays on its disc and off its number.
#include "BeadMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BeadPictures.h"

namespace {

using assetgen::BEAD_CANVAS;
using assetgen::FIRST_MARKED_PHASE;
using assetgen::LAST_MARKED_PHASE;
using assetgen::Mask;

// Pixels where one mask shows ink and the other does not, with b moved by (dx, dy).
int DifferingPixels(const Mask& a, const Mask& b, int dx, int dy) {
    int differing = 0;
    for (int y = 0; y < BEAD_CANVAS; ++y) {
        for (int x = 0; x < BEAD_CANVAS; ++x) {
            if ((a.at(x, y) > 0.5f) != (b.sample(x - dx, y - dy) > 0.5f)) ++differing;
        }
    }
    return differing;
}

int InkPixels(const Mask& mask) { return DifferingPixels(mask, Mask(BEAD_CANVAS, BEAD_CANVAS), 0, 0); }

std::vector<Mask> MarkedPhaseMasks() {
    std::vector<Mask> masks;
    for (int phase = FIRST_MARKED_PHASE; phase <= LAST_MARKED_PHASE; ++phase) {
        masks.push_back(assetgen::beadMarkMask(phase));
    }
    return masks;
}

}  // namespace

TEST(BeadMarks, EveryPhaseFromTwoTo65536HasAMarkNoOtherPhaseShares) {
    EXPECT_EQ(LAST_MARKED_PHASE - FIRST_MARKED_PHASE + 1, 16) << "2, 4, 8 ... 65536";
    const std::vector<Mask> masks = MarkedPhaseMasks();
    // The smallest glyph (a tick) covers about 9.5 x 3.6 pixels: two marks
    // differ by at least a good part of one glyph wherever one is laid on the other.
    constexpr int APART = 20;
    for (size_t i = 0; i < masks.size(); ++i) {
        const int phase = FIRST_MARKED_PHASE + static_cast<int>(i);
        EXPECT_GT(InkPixels(masks[i]), APART) << "phase " << phase << " has no mark to see";
        for (size_t j = i + 1; j < masks.size(); ++j) {
            int closest = BEAD_CANVAS * BEAD_CANVAS;
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx)
                    closest = std::min(closest, DifferingPixels(masks[i], masks[j], dx, dy));
            }
            EXPECT_GT(closest, APART) << "phases " << phase << " and " << FIRST_MARKED_PHASE + j << " look alike";
        }
    }
    // The empty phase and the glowless black bead have none.
    EXPECT_EQ(InkPixels(assetgen::beadMarkMask(0)), 0);
    EXPECT_EQ(InkPixels(assetgen::beadMarkMask(1)), 0);
}

TEST(BeadMarks, AMarkStaysOnItsDiscAndOffItsNumber) {
    const float centre = BEAD_CANVAS * 0.5f;
    for (int phase = FIRST_MARKED_PHASE; phase <= LAST_MARKED_PHASE; ++phase) {
        SCOPED_TRACE(phase);
        const Mask mark = assetgen::beadMarkMask(phase);
        const Mask number = assetgen::beadNumberMask(phase);
        float shared = 0.f, outside = 0.f;
        for (int y = 0; y < BEAD_CANVAS; ++y) {
            for (int x = 0; x < BEAD_CANVAS; ++x) {
                // One pixel of air between the mark and the number's ink.
                float near = 0.f;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) near = std::max(near, number.sample(x + dx, y + dy));
                }
                shared += std::min(mark.at(x, y), near);
                // Two pixels inside the disc's rim, clear of the frame line over it.
                if (std::hypot(x + 0.5f - centre, y + 0.5f - centre) > assetgen::BEAD_DISC_RADIUS - 2.f) {
                    outside += mark.at(x, y);
                }
            }
        }
        EXPECT_LT(shared, 0.5f) << "the mark touches the number";
        EXPECT_LT(outside, 0.5f) << "the mark runs onto the rim";
    }
}
