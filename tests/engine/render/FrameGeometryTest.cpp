// test-label: render
#include "engine/render/FrameGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "support/RenderTestContext.h"

using namespace engine;

namespace {
// The texture is twice as wide as it is high, so a uv divided by the wrong side gives a wrong
// number.
Texture2D* texture32x16() {
    static std::vector<uint8_t> pixels(32 * 16 * 4, 255);
    return Texture2D::createWithRGBA(pixels.data(), 32, 16);
}
}  // namespace

TEST(FrameGeometry, PlacesTrimmedPicturesInTheirBoxAndUndoesRotation) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* texture = texture32x16();
    // Trimmed: a 10 x 16 picture in a 20 x 20 box, 2 px right of centre; at scale 2.
    SpriteFrame* plain = SpriteFrame::create(texture, Rect(0, 0, 10, 16), false, Vec2(2, 0), Size(20, 20));
    // The left edge is (20 - 10) / 2 + 2 = 7 pixels and the bottom (20 - 16) / 2 = 2; halved by
    // the scale they give 3.5 and 1.
    const LocalQuad a = spriteQuad(*plain, 2.f);
    EXPECT_EQ(a.bl, Vec2(3.5f, 1.f));
    EXPECT_EQ(a.tr, Vec2(8.5f, 9.f));
    EXPECT_EQ(a.uvTl, Vec2(0.f, 0.f));
    EXPECT_EQ(a.uvBr, Vec2(10.f / 32.f, 1.f));
    // Mirroring happens inside the 10-point box, not about the picture's own middle, so the offset
    // changes side: 3.5 becomes 6.5 and bl ends up right of br.
    const LocalQuad flipped = spriteQuad(*plain, 2.f, true, false);
    EXPECT_EQ(flipped.bl.x, 10.f - 3.5f);
    EXPECT_EQ(flipped.uvBl, a.uvBl) << "flipping moves corners, not texels";

    // A 16 x 8 picture stored turned clockwise: it covers 8 x 16 at (10, 0).
    SpriteFrame* rotated = SpriteFrame::create(texture, Rect(10, 0, 16, 8), true);
    // The quad is upright again, 16 x 8, while its uvs span the stored 8 x 16 area: x from 10 to
    // 18 of 32, y from 0 to 16 of 16.
    const LocalQuad b = spriteQuad(*rotated, 1.f);
    EXPECT_EQ(b.tr, Vec2(16.f, 8.f));
    EXPECT_EQ(b.uvTl, Vec2(18.f / 32.f, 0.f));  // stored top-right
    EXPECT_EQ(b.uvTr, Vec2(18.f / 32.f, 1.f));  // stored bottom-right
    EXPECT_EQ(b.uvBr, Vec2(10.f / 32.f, 1.f));  // stored bottom-left
    EXPECT_EQ(b.uvBl, Vec2(10.f / 32.f, 0.f));  // stored top-left
}

TEST(FrameGeometry, NineSliceKeepsCapsAndShrinksThemOnlyWhenTheyCannotFit) {
    ASSERT_RENDER_CONTEXT();
    static std::vector<uint8_t> pixels(43 * 43 * 4, 255);
    SpriteFrame* frame = SpriteFrame::create(Texture2D::createWithRGBA(pixels.data(), 43, 43), Rect(0, 0, 43, 43));
    LocalQuad patches[9];
    struct Case {
        Size size;
        float capWidth, capHeight;
    };
    // The caps are 21 pixels on each side, as 43 - 21 - 1 = 21. A width of 30 cannot hold 42, so
    // each side cap gets 15, while the height of 100 still leaves the full 21.
    for (const Case& c :
         {Case{Size(200, 60), 21.f, 21.f}, Case{Size(43, 43), 21.f, 21.f}, Case{Size(30, 100), 15.f, 21.f}}) {
        const int n = nineSliceQuads(*frame, 1.f, Rect(21, 21, 1, 1), c.size, patches);
        ASSERT_GE(n, 4);
        // Top-left corner first; bottom-right corner last.
        EXPECT_EQ(patches[0].tl, Vec2(0.f, c.size.height));
        EXPECT_FLOAT_EQ(patches[0].br.x, c.capWidth);
        EXPECT_FLOAT_EQ(c.size.height - patches[0].br.y, c.capHeight);
        EXPECT_EQ(patches[0].uvTl, Vec2(0.f, 0.f));
        // A shrunken cap is squeezed, not cropped: its uvs stay at 21 / 43 even when it is only 15
        // wide.
        EXPECT_EQ(patches[0].uvBr, Vec2(21.f / 43.f, 21.f / 43.f))
            << "the corner shows the whole corner of the picture";
        EXPECT_EQ(patches[n - 1].br, Vec2(c.size.width, 0.f));
        EXPECT_EQ(patches[n - 1].uvBr, Vec2(1.f, 1.f));
    }
    EXPECT_EQ(nineSliceQuads(*frame, 1.f, Rect(21, 21, 1, 1), Size(200, 60), patches), 9);
    // The two side caps use up the whole width of 30, so the empty middle patches are left out: 2
    // columns by 3 rows.
    EXPECT_EQ(nineSliceQuads(*frame, 1.f, Rect(21, 21, 1, 1), Size(30, 100), patches), 6) << "no centre column";
}

// A picture cut to its octagon, or drawn without its clear hole: the quads
// cover the octagon (less the hole) exactly, and every corner shows the
// texel under it.
TEST(FrameGeometry, SpriteQuadsCoverTheOctagonLessItsHole) {
    ASSERT_RENDER_CONTEXT();
    CornerCuts four;
    for (float& leg : four.leg) leg = 4.f;
    CornerCuts topLeft;
    topLeft.leg[0] = 4.f;
    struct Case {
        const char* name;
        CornerCuts outline;
        Rect hole;
        int quads;
        double area;  // of the 16 x 16 picture: a corner cut with legs 4 takes 8
    };
    const Case cases[] = {
        {"plain", CornerCuts(), Rect(), 1, 256.0},
        {"octagon", four, Rect(), 3, 256.0 - 4 * 8.0},
        {"top-left corner cut", topLeft, Rect(), 3, 256.0 - 8.0},
        {"square ring", CornerCuts(), Rect(4, 4, 8, 8), 4, 256.0 - 64.0},
        {"octagon ring", four, Rect(4, 4, 8, 8), 8, 256.0 - 4 * 8.0 - 64.0},
    };
    for (const Case& c : cases) {
        SpriteFrame* frame = SpriteFrame::create(texture32x16(), Rect(0, 0, 16, 16));
        frame->setOutlineCuts(c.outline);
        frame->setClearHoleInPixels(c.hole);
        LocalQuad quads[8];
        const int n = spriteQuads(*frame, 1.f, false, false, quads);
        ASSERT_EQ(n, c.quads) << c.name;
        double area = 0.0;
        for (int i = 0; i < n; ++i) {
            const Vec2 ring[4] = {quads[i].bl, quads[i].br, quads[i].tr, quads[i].tl};
            const Vec2 uv[4] = {quads[i].uvBl, quads[i].uvBr, quads[i].uvTr, quads[i].uvTl};
            double twice = 0.0;
            for (int k = 0; k < 4; ++k) {
                const Vec2 &p = ring[k], &q = ring[(k + 1) % 4];
                twice += double(p.x) * q.y - double(q.x) * p.y;
                // The frame sits at the texture's top-left at scale 1: node
                // (x, y up) shows texel (x, 16 - y) of the 32 x 16 texture.
                EXPECT_FLOAT_EQ(uv[k].x, p.x / 32.f) << c.name;
                EXPECT_FLOAT_EQ(uv[k].y, (16.f - p.y) / 16.f) << c.name;
                // No corner inside a cut: legs from the top-left, clockwise.
                const float* leg = c.outline.leg;
                EXPECT_GE(p.x + (16.f - p.y), leg[0]) << c.name;
                EXPECT_GE((16.f - p.x) + (16.f - p.y), leg[1]) << c.name;
                EXPECT_GE((16.f - p.x) + p.y, leg[2]) << c.name;
                EXPECT_GE(p.x + p.y, leg[3]) << c.name;
            }
            area += std::fabs(twice) * 0.5;  // either way round
        }
        EXPECT_DOUBLE_EQ(area, c.area) << c.name;
    }
}
