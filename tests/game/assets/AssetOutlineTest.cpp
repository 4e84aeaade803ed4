// What the atlases say of each picture's shape holds for its pixels: every
// sample that is not clear (a texel's filtered reach, one texel each way
// round its centre) lies inside the octagon the frame is cut to and outside
// its clear hole, and every sample of its opaque rectangle reads only
// opaque texels (the texture repeats a frame's edge texels past its edge).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/AtlasDescription.h"
#include "support/AssetFiles.h"

namespace {

// Whether (px, py) lies in the rectangle r with the corners cut off (legs
// top-left, top-right, bottom-right, bottom-left; y down).
bool inside(float px, float py, const engine::Rect& r, const engine::CornerCuts& cuts, bool open) {
    const float x0 = px - r.getMinX(), y0 = py - r.getMinY(), x1 = r.getMaxX() - px, y1 = r.getMaxY() - py;
    const float* c = cuts.leg;
    if (open) {
        return x0 > 0.f && y0 > 0.f && x1 > 0.f && y1 > 0.f && x0 + y0 > c[0] && x1 + y0 > c[1] && x1 + y1 > c[2] &&
               x0 + y1 > c[3];
    }
    return x0 >= 0.f && y0 >= 0.f && x1 >= 0.f && y1 >= 0.f && x0 + y0 >= c[0] && x1 + y0 >= c[1] && x1 + y1 >= c[2] &&
           x0 + y1 >= c[3];
}

}  // namespace

TEST(AssetOutline, CutsHolesAndOpaqueRectanglesMatchThePixels) {
    int cutFrames = 0, holedFrames = 0, opaqueFrames = 0;
    for (const SAssetAtlas& atlas : GetAssetAtlases()) {
        asset_test::LoadedAtlas loaded;
        std::string why;
        ASSERT_TRUE(asset_test::loadAtlas(atlas, loaded, why)) << why;
        for (const engine::AtlasFrame& f : loaded.frames) {
            const int w = int(f.rect.size.width), h = int(f.rect.size.height);
            const engine::Rect whole(0.f, 0.f, float(w), float(h));
            cutFrames += f.cuts.any() ? 1 : 0;
            holedFrames += f.hole.size.width > 0.f ? 1 : 0;
            opaqueFrames += f.opaque.size.width > 0.f ? 1 : 0;
            int faults = 0;
            for (int y = 0; y < h && faults < 3; ++y) {
                for (int x = 0; x < w && faults < 3; ++x) {
                    const uint8_t alpha = loaded.pixel(f, x, y)[3];
                    const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                    if (alpha > 0) {
                        // The reach's corners inside the outline (both convex).
                        for (float dx : {-1.f, 1.f}) {
                            for (float dy : {-1.f, 1.f}) {
                                if (inside(cx + dx, cy + dy, whole, f.cuts, false)) continue;
                                // Past the frame's own edge the texture repeats the edge, so
                                // only the cut corners count there.
                                const float ex = std::clamp(cx + dx, 0.f, float(w)),
                                            ey = std::clamp(cy + dy, 0.f, float(h));
                                if (inside(ex, ey, whole, f.cuts, false)) continue;
                                ADD_FAILURE()
                                    << f.name << ": texel " << x << ", " << y << " reaches past its cut corner";
                                ++faults;
                            }
                        }
                        // No point of the open reach in the hole.
                        if (f.hole.size.width > 0.f) {
                            for (int i = -3; i <= 3; ++i) {
                                for (int j = -3; j <= 3; ++j) {
                                    const float px = cx + 0.32f * float(i), py = cy + 0.32f * float(j);
                                    if (!inside(px, py, f.hole, f.holeCuts, true)) continue;
                                    ADD_FAILURE() << f.name << ": texel " << x << ", " << y << " reaches into the hole";
                                    ++faults;
                                    i = j = 4;
                                }
                            }
                        }
                    }
                    // Every texel within reach of the opaque rectangle is opaque.
                    const engine::Rect& o = f.opaque;
                    if (o.size.width > 0.f && cx + 1.f > o.getMinX() && cx - 1.f < o.getMaxX() &&
                        cy + 1.f > o.getMinY() && cy - 1.f < o.getMaxY() && alpha != 255) {
                        ADD_FAILURE() << f.name << ": texel " << x << ", " << y << " under its opaque rectangle is "
                                      << int(alpha);
                        ++faults;
                    }
                }
            }
        }
    }
    // The shapes are there to be checked at all: beads, rings and frames.
    EXPECT_GT(cutFrames, 20);
    EXPECT_GT(holedFrames, 3);
    EXPECT_GT(opaqueFrames, 3);
}
