// test-label: render
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

// Draws small scenes through the renderer and checks them in two ways: by single pixels read back,
// and by the renderer's own counts of draw calls and filled screens. Each check follows the
// endFrame that closes the drawing, and many tests run a table of cases with one frame or more per
// row. The input is mostly made by quadAt, whose quad shows its texture once with v running from 0
// at the top to 1 at the bottom, and by solidTexture. Clips are drawn in three steps that must
// keep their order: beginClipMask, beginClipContent, endClip.
Quad quadAt(float x, float y, float w, float h, Color4B color = Color4B(255, 255, 255, 255)) {
    Quad q;
    q.bl = Vertex{x, y, color, 0.f, 1.f};
    q.br = Vertex{x + w, y, color, 1.f, 1.f};
    q.tl = Vertex{x, y + h, color, 0.f, 0.f};
    q.tr = Vertex{x + w, y + h, color, 1.f, 0.f};
    return q;
}

// Takes straight alpha and returns a texture that holds a reference for the caller, who must
// release it after the last frame that uses it. With a single texel, all texture coordinates give
// the same colour, so filtering plays no part in the expected values.
Texture2D* solidTexture(Color4B c) {
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    Texture2D* t = Texture2D::createWithRGBA(rgba, 1, 1);
    t->retain();
    return t;
}

}  // namespace

TEST(Renderer, BatchesConsecutiveQuadsOfOneTextureBlendAndShader) {
    // Has to come first: the macro also provides the name context that the rest of the test uses.
    ASSERT_RENDER_CONTEXT();
    Texture2D* a = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* b = solidTexture(Color4B(0, 255, 0, 255));
    const Quad q = quadAt(0, 0, 2, 2);
    const BlendFunc premultiplied = BlendFunc::ALPHA_PREMULTIPLIED;
    struct Case {
        const char* name;
        std::function<void(Renderer&)> draw;
        int calls;
    };
    // Most rows draw the same quad q again and again. Those draws cover each other, so none may be
    // moved ahead of another, and the count shows exactly where a batch had to end.
    const std::vector<Case> cases = {
        {"nothing", [](Renderer&) {}, 0},
        {"1000 quads, one texture",
         [&](Renderer& r) {
             for (int i = 0; i < 1000; ++i) r.drawQuads(a, &q, 1, premultiplied);
         },
         1},
        {"alternating textures",
         [&](Renderer& r) {
             for (int i = 0; i < 10; ++i) r.drawQuads(i % 2 ? a : b, &q, 1, premultiplied);
         },
         10},
        // Drawing a draw earlier changes nothing when nothing between covers it.
        {"alternating textures side by side",
         [&](Renderer& r) {
             // Quads 2 wide at steps of 3 leave a gap of 1 between them. Nothing overlaps, so the
             // five draws of each texture gather into one batch each.
             for (int i = 0; i < 10; ++i) {
                 const Quad side = quadAt(float(i) * 3.f, 0, 2, 2);
                 r.drawQuads(i % 2 ? a : b, &side, 1, premultiplied);
             }
         },
         2},
        {"alternating textures, each over the last",
         [&](Renderer& r) {
             // Quads 2 wide at steps of 1: quad 2 (x 2 to 4) overlaps quad 1 (x 1 to 3), so it
             // cannot move back past it to join quad 0, which has the same texture. The same holds
             // down the row, and all ten stay apart.
             for (int i = 0; i < 10; ++i) {
                 const Quad over = quadAt(float(i), 0, 2, 2);
                 r.drawQuads(i % 2 ? a : b, &over, 1, premultiplied);
             }
         },
         10},
        {"blend change splits",
         [&](Renderer& r) {
             // The first draw stands alone and the two additive ones share a call.
             r.drawQuads(a, &q, 1, premultiplied);
             r.drawQuads(a, &q, 1, BlendFunc::ADDITIVE);
             r.drawQuads(a, &q, 1, BlendFunc::ADDITIVE);
         },
         2},
        {"shader change splits",
         [&](Renderer& r) {
             r.drawQuads(a, &q, 1, premultiplied);
             r.drawQuads(a, &q, 1, premultiplied, ShaderKind::TEXTURE_COLOR_ALPHA_TEST);
         },
         2},
        {"solid shapes batch with each other",
         [&](Renderer& r) {
             // Neither shape is given a texture, and their blend is the same, so a rectangle and a
             // triangle can share one call although their vertex counts differ.
             const Vec2 triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
             r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, 4, 4), Color4B(9, 9, 9, 255), premultiplied);
             r.drawSolidPolygon(Mat4::IDENTITY, triangle, 3, Color4B(9, 9, 9, 255), premultiplied);
         },
         1},
        {"more quads than one index buffer holds",
         [&](Renderer& r) {
             // 20000 quads have 80000 vertices, more than the 65536 that a 16-bit index can name.
             // One call of that kind reaches 16384 quads, which leaves 3616 for a second.
             std::vector<Quad> many(20000, q);
             r.drawQuads(a, many.data(), int(many.size()), premultiplied);
         },
         2},
    };
    for (const Case& c : cases) {
        context.beginFrame();
        c.draw(context.renderer());
        context.endFrame();
        // The count is that of the frame just ended and starts again from zero with each frame, so
        // the rows do not add up.
        EXPECT_EQ(context.renderer().getDrawCallCount(), c.calls) << c.name;
    }
    a->release();
    b->release();
}

// A draw joins an earlier batch of its texture only past draws it does not
// overlap: whatever overlaps keeps its order on screen.
TEST(Renderer, JoiningAnEarlierBatchKeepsWhatOverlapsInOrder) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* green = solidTexture(Color4B(0, 255, 0, 255));
    Renderer& r = context.renderer();
    context.beginFrame();
    // Along x the quads cover 0 to 4, 2 to 6, 10 to 14 and 4 to 8. The third touches nothing and
    // may move back to the first; the fourth meets the green between 4 and 6 and may not. That
    // leaves three calls: two reds, the green, the last red.
    const Quad first = quadAt(0, 0, 4, 4), over = quadAt(2, 0, 4, 4), aside = quadAt(10, 0, 4, 4),
               overAgain = quadAt(4, 0, 4, 4);
    r.drawQuads(red, &first, 1, BlendFunc::ALPHA_PREMULTIPLIED);
    r.drawQuads(green, &over, 1, BlendFunc::ALPHA_PREMULTIPLIED);
    r.drawQuads(red, &aside, 1, BlendFunc::ALPHA_PREMULTIPLIED);      // joins the first red
    r.drawQuads(red, &overAgain, 1, BlendFunc::ALPHA_PREMULTIPLIED);  // over the green: after it
    context.endFrame();
    EXPECT_EQ(r.getDrawCallCount(), 3);
    // The probes at x 3 and 5 lie where two quads overlap, so they show which was drawn later;
    // those at 1 and 11 show that both quads of the joined batch were drawn.
    EXPECT_PRED3(near, RenderTestContext::pixel(1, 1), Color4B(255, 0, 0, 255), 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(3, 1), Color4B(0, 255, 0, 255), 1) << "green over the first red";
    EXPECT_PRED3(near, RenderTestContext::pixel(5, 1), Color4B(255, 0, 0, 255), 1) << "the last red over green";
    EXPECT_PRED3(near, RenderTestContext::pixel(11, 1), Color4B(255, 0, 0, 255), 1);
    red->release();
    green->release();
}

TEST(Renderer, BlendFunctionsMixAsGLSays) {
    ASSERT_RENDER_CONTEXT();
    // Straight-alpha half red over a grey clear colour.
    Texture2D* halfRed = solidTexture(Color4B(255, 0, 0, 128));  // premultiplied on upload to (128, 0, 0, 128)
    const Color4F grey(0.5f, 0.5f, 0.5f, 1.f);
    struct Case {
        BlendFunc blend;
        Color4B expected;
    };
    // ADDITIVE scales the source by its alpha once more: the stored 128 becomes 64, and 64 + 128
    // gives 192. With factors one and one the 128 goes in whole, and 128 + 128 is held at 255.
    // DISABLE replaces the background along with its alpha, so 128 is read back there too.
    const std::vector<Case> cases = {
        {BlendFunc::ALPHA_PREMULTIPLIED, Color4B(192, 64, 64, 255)},  // 128 + 128*(1-0.5)
        {BlendFunc::ADDITIVE, Color4B(192, 128, 128, 255)},           // 128*0.5 + 128
        {BlendFunc::DISABLE, Color4B(128, 0, 0, 128)},
        {BlendFunc{1, 1}, Color4B(255, 128, 128, 255)},  // one, one: a glow
        {BlendFunc{0x0306, 0}, Color4B(64, 0, 0, 128)},  // dst-colour, zero: multiply
    };
    for (const Case& c : cases) {
        context.beginFrame(grey);
        const Quad q = quadAt(10, 10, 20, 20);
        context.renderer().drawQuads(halfRed, &q, 1, c.blend);
        context.endFrame();
        EXPECT_PRED3(near, RenderTestContext::pixel(20, 20), c.expected, 2) << c.blend.src << "," << c.blend.dst;
        // This pixel lies outside the quad (10 to 30), so no blend function may change it.
        EXPECT_PRED3(near, RenderTestContext::pixel(5, 5), Color4B(128, 128, 128, 255), 1);
    }
    halfRed->release();
}

TEST(Renderer, FillsConcavePolygons) {
    ASSERT_RENDER_CONTEXT();
    // An L: the notch at the top right stays empty.
    const Vec2 shape[6] = {{10, 10}, {110, 10}, {110, 50}, {50, 50}, {50, 110}, {10, 110}};
    // Runs the outline in both directions, since the fill must not depend on the winding of the
    // points.
    for (bool clockwise : {false, true}) {
        std::vector<Vec2> points(shape, shape + 6);
        if (clockwise) std::reverse(points.begin(), points.end());
        context.beginFrame();
        // The points are local and the matrix moves them 5 to the right, so the shape covers x 15
        // to 115. The probe at x 12 would be yellow if the matrix were ignored.
        context.renderer().drawSolidPolygon(Mat4::translation(5, 0), points.data(), 6, Color4B(255, 255, 0, 255),
                                            BlendFunc::ALPHA_NON_PREMULTIPLIED);
        context.endFrame();
        const Color4B yellow(255, 255, 0, 255), black(0, 0, 0, 255);
        EXPECT_PRED3(near, RenderTestContext::pixel(30, 100), yellow, 1);
        EXPECT_PRED3(near, RenderTestContext::pixel(100, 30), yellow, 1);
        EXPECT_PRED3(near, RenderTestContext::pixel(90, 90), black, 1) << "the notch";
        EXPECT_PRED3(near, RenderTestContext::pixel(12, 30), black, 1) << "left of the translated shape";
    }
}

TEST(Renderer, ClippingMasksPlainInvertedNestedAndByAlpha) {
    ASSERT_RENDER_CONTEXT();
    Renderer& r = context.renderer();
    const Color4B red(255, 0, 0, 255), black(0, 0, 0, 255);
    const BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const Rect window(0, 0, 256, 256);

    for (bool inverted : {false, true}) {
        context.beginFrame();
        // Until beginClipContent, draws only shape the mask and do not reach the screen. With
        // inverted set, the content shows outside that shape instead of inside it.
        r.beginClipMask(inverted, 1.f);
        // Blue, so that a mask that was drawn to the screen would be noticed: the inverted run
        // expects black at (100, 100), where the content is kept out.
        r.drawSolidRect(Mat4::IDENTITY, Rect(50, 50, 100, 100), Color4B(0, 0, 255, 255), blend);
        r.beginClipContent();
        r.drawSolidRect(Mat4::IDENTITY, window, red, blend);
        r.endClip();
        // After the clip, drawing is unclipped again.
        r.drawSolidRect(Mat4::IDENTITY, Rect(0, 240, 16, 16), red, blend);
        context.endFrame();
        EXPECT_PRED3(near, RenderTestContext::pixel(100, 100), inverted ? black : red, 1) << inverted;
        // This probe and the next two sit within 2 pixels of the mask's edges at 50 and 150, so a
        // mask that is slightly off fails as well.
        EXPECT_PRED3(near, RenderTestContext::pixel(51, 149), inverted ? black : red, 1) << inverted;
        EXPECT_PRED3(near, RenderTestContext::pixel(48, 100), inverted ? red : black, 1) << inverted;
        EXPECT_PRED3(near, RenderTestContext::pixel(152, 152), inverted ? red : black, 1) << inverted;
        // In the plain run this pixel is outside the mask, so it turns red only if endClip really
        // lifted the clip.
        EXPECT_PRED3(near, RenderTestContext::pixel(5, 250), red, 1);
    }

    // Nested: inside the outer square but outside the inner one.
    context.beginFrame();
    r.beginClipMask(false, 1.f);
    r.drawSolidRect(Mat4::IDENTITY, Rect(20, 20, 200, 200), red, blend);
    r.beginClipContent();
    // The inner mask narrows the outer one and does not replace it. (10, 10) passes the inverted
    // inner mask, being outside its square, and stays black only because the outer square (20 to
    // 220) still holds.
    r.beginClipMask(true, 1.f);
    r.drawSolidRect(Mat4::IDENTITY, Rect(100, 100, 50, 50), red, blend);
    r.beginClipContent();
    r.drawSolidRect(Mat4::IDENTITY, window, red, blend);
    // Each level needs an endClip of its own: this one returns to the outer clip, the next to
    // unclipped drawing.
    r.endClip();
    r.endClip();
    context.endFrame();
    EXPECT_PRED3(near, RenderTestContext::pixel(30, 30), red, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(120, 120), black, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(10, 10), black, 1);

    // Alpha threshold: a stencil texture whose left half is transparent.
    const uint8_t halves[8] = {255, 255, 255, 0, 255, 255, 255, 255};
    Texture2D* stencil = Texture2D::createWithRGBA(halves, 2, 1);
    // Linear filtering would spread the step in alpha over a good part of the 200 wide quad. With
    // nearest, the edge is sharp at x 100, and the probes at 50 and 150 each read one texel.
    stencil->setFilters(Texture2D::Filter::NEAREST, Texture2D::Filter::NEAREST);
    // At 1 the texture's alpha is not looked at, so even the transparent half counts as mask and
    // both probes are red. At 0.5 the texels with alpha 0 drop out of the mask, and the left probe
    // stays black.
    for (float threshold : {1.f, 0.5f}) {
        context.beginFrame();
        r.beginClipMask(false, threshold);
        const Quad q = quadAt(0, 0, 200, 100);
        r.drawQuads(stencil, &q, 1, BlendFunc::ALPHA_PREMULTIPLIED);
        r.beginClipContent();
        r.drawSolidRect(Mat4::IDENTITY, window, red, blend);
        r.endClip();
        context.endFrame();
        EXPECT_PRED3(near, RenderTestContext::pixel(50, 50), threshold < 1.f ? black : red, 1) << threshold;
        EXPECT_PRED3(near, RenderTestContext::pixel(150, 50), red, 1) << threshold;
    }
}

// The context itself stays alive here; only the renderer's own objects are made again, between two
// frames. The next frame must draw as usual and count its one call.
TEST(Renderer, DrawsAgainAfterItsGLObjectsWereMadeAnew) {
    ASSERT_RENDER_CONTEXT();
    Renderer& r = context.renderer();
    // What a lost context leaves: the old names mean nothing.
    r.recreateGLObjects();
    context.beginFrame();
    r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, 64, 64), Color4B(0, 255, 0, 255), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    context.endFrame();
    EXPECT_PRED3(near, RenderTestContext::pixel(32, 32), Color4B(0, 255, 0, 255), 1);
    EXPECT_EQ(r.getDrawCallCount(), 1);
}

// The frame's clear is left out only when its first quad hides every pixel;
// anything else drawn first must land on the clear colour, not on the last
// frame (red here).
TEST(Renderer, ClearsTheFrameUnlessItsFirstQuadHidesAllOfIt) {
    ASSERT_RENDER_CONTEXT();
    Renderer& r = context.renderer();
    Texture2D* halfAlpha = solidTexture(Color4B(255, 255, 0, 128));
    Texture2D* opaque = solidTexture(Color4B(255, 255, 0, 255));
    const Color4B yellow(255, 255, 0, 255), blue(0, 0, 255, 255);
    const Color4F blueClear(0.f, 0.f, 1.f, 1.f);
    const BlendFunc straight = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const float w = float(RenderTestContext::WIDTH), h = float(RenderTestContext::HEIGHT);
    struct Case {
        const char* name;
        std::function<void()> draw;
        Color4B expected;  // at the window's corners and centre
    };
    const std::vector<Case> cases = {
        {"opaque, covering", [&] { r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, w, h), yellow, straight); }, yellow},
        {"opaque texture, mirrored and larger",
         [&] {
             // Starts 10 past the right edge and has a negative width, so it runs back to x -10,
             // and it reaches 10 past the top and bottom too. Whether it covers the window has to
             // be judged by its extent, not by which corner is called left.
             const Quad q = quadAt(w + 10, -10, -w - 20, h + 20);
             r.drawQuads(opaque, &q, 1, BlendFunc::ALPHA_PREMULTIPLIED);
         },
         yellow},
        {"translucent vertices",
         [&] { r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, w, h), Color4B(255, 255, 0, 128), straight); },
         Color4B(128, 128, 127, 191)},  // straight alpha blends alpha too: a*a + (1 - a)
        {"translucent texture",
         [&] {
             // The vertices are opaque white and only the texture is translucent, so looking at
             // vertex colours alone would wrongly skip the clear. Premultiplied blending brings
             // alpha back to 255: 128 + 255 * (1 - 0.5).
             const Quad q = quadAt(0, 0, w, h);
             r.drawQuads(halfAlpha, &q, 1, BlendFunc::ALPHA_PREMULTIPLIED);
         },
         Color4B(128, 128, 127, 255)},
        {"additive", [&] { r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, w, h), yellow, BlendFunc::ADDITIVE); },
         Color4B(255, 255, 255, 255)},
        {"nothing drawn", [] {}, blue},
        {"a render target first",
         [&] {
             // The target is begun and ended before anything is drawn to the window, and the
             // window must still receive its own clear.
             RenderTexture* target = RenderTexture::create(Size(8, 8));
             target->begin(r);
             target->end(r);
         },
         blue},
    };
    for (const Case& c : cases) {
        context.beginFrame();
        // Leaves red for a skipped clear to reveal. The translucent rows would then read about
        // (255, 128, 0) in place of (128, 128, 127), and additive yellow would stay yellow and not
        // turn white.
        r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, w, h), Color4B(255, 0, 0, 255), straight);
        context.endFrame();
        context.beginFrame(blueClear);
        c.draw();
        context.endFrame();
        for (const Vec2& at : {Vec2(0, 0), Vec2(w - 1, h - 1), Vec2(w / 2, h / 2)}) {
            EXPECT_PRED3(near, RenderTestContext::pixel(int(at.x), int(at.y)), c.expected, 1) << c.name;
        }
    }
    // One pixel short of covering: that column shows the clear colour.
    context.beginFrame(blueClear);
    r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, w - 1, h), yellow, straight);
    context.endFrame();
    EXPECT_PRED3(near, RenderTestContext::pixel(int(w) - 1, 10), blue, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(10, 10), yellow, 1);
    halfAlpha->release();
    opaque->release();
}

// Opaque draws go without blending, but a translucent draw that joins
// their batch must still blend, whichever comes first, and neither splits it.
TEST(Renderer, TranslucentDrawsInABatchWithOpaqueOnesStillBlend) {
    ASSERT_RENDER_CONTEXT();
    Renderer& r = context.renderer();
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    // The half colour scales the red texel to (128, 0, 0, 128). Over the grey 128 that gives 128 +
    // 128 * 0.5 = 192 in red and 64 in the other channels.
    const Color4B opaqueColor(255, 255, 255, 255), halfColor(128, 128, 128, 128);  // premultiplied
    // Both orders are needed: if the first draw alone decided about blending for the batch, the
    // translucent quad would come out as plain (128, 0, 0) when the opaque one leads.
    for (bool opaqueFirst : {true, false}) {
        context.beginFrame(Color4F(0.5f, 0.5f, 0.5f, 1.f));
        const Quad solid = quadAt(10, 10, 20, 20, opaqueColor);
        const Quad half = quadAt(50, 10, 20, 20, halfColor);
        r.drawQuads(red, opaqueFirst ? &solid : &half, 1, BlendFunc::ALPHA_PREMULTIPLIED);
        r.drawQuads(red, opaqueFirst ? &half : &solid, 1, BlendFunc::ALPHA_PREMULTIPLIED);
        context.endFrame();
        // The quads share texture and blend and lie apart, so one call has to serve both.
        EXPECT_EQ(r.getDrawCallCount(), 1) << opaqueFirst;
        EXPECT_PRED3(near, RenderTestContext::pixel(20, 20), Color4B(255, 0, 0, 255), 1) << opaqueFirst;
        EXPECT_PRED3(near, RenderTestContext::pixel(60, 20), Color4B(192, 64, 64, 255), 2) << opaqueFirst;
    }
    red->release();
}

// The stencil is cleared only when a clip is about to use it: every clip,
// in this frame or after an earlier one, still starts from an empty mask.
// Each scenario first masks the left half, then clips a red fill to the
// right half; the left half must stay black.
TEST(Renderer, EveryClipStartsFromAnEmptyMask) {
    ASSERT_RENDER_CONTEXT();
    Renderer& r = context.renderer();
    const BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const Color4B red(255, 0, 0, 255), black(0, 0, 0, 255);
    const Rect window(0, 0, 256, 256), left(0, 0, 128, 256), right(128, 0, 128, 256);
    // With fill false the clip shows nothing at all; what it may leave behind is its mask, which
    // the next clip must not inherit.
    auto clip = [&](const Rect& mask, bool fill) {
        r.beginClipMask(false, 1.f);
        r.drawSolidRect(Mat4::IDENTITY, mask, red, blend);
        r.beginClipContent();
        if (fill) r.drawSolidRect(Mat4::IDENTITY, window, red, blend);
        r.endClip();
    };
    // Inside a clip to the whole window, so that the inner clips are nested.
    auto nested = [&](const std::function<void()>& inner) {
        r.beginClipMask(false, 1.f);
        r.drawSolidRect(Mat4::IDENTITY, window, red, blend);
        r.beginClipContent();
        inner();
        r.endClip();
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const std::vector<Case> cases = {
        {"two clips in one frame",
         [&] {
             // If the left mask were still there, the red fill of the second clip would pass on
             // both halves and (64, 128) would be red.
             clip(left, false);
             clip(right, true);
         }},
        {"a clip in the frame before",
         [&] {
             clip(left, false);
             // Closes the frame that the loop began and opens another for the loop to close, so
             // the calls stay paired and the two clips fall in different frames.
             context.endFrame();
             context.beginFrame();
             clip(right, true);
         }},
        {"two nested clips in one outer clip",
         [&] {
             // The inner masks have to be emptied between the two clips without losing the outer
             // one, which is still in force around both.
             nested([&] {
                 clip(left, false);
                 clip(right, true);
             });
         }},
        {"nested clips in two outer clips",
         [&] {
             // Here the outer clip ends and begins again in between, so the second inner clip must
             // find neither the old outer mask nor the old inner one.
             nested([&] { clip(left, false); });
             nested([&] { clip(right, true); });
         }},
        {"a nested clip after a plain one",
         [&] {
             clip(left, false);
             nested([&] { clip(right, true); });
         }},
        {"a plain clip after nested ones",
         [&] {
             nested([&] {
                 // Used twice at the nested level, then followed by a clip at the outermost one:
                 // what the deeper level left must not show through there.
                 clip(left, false);
                 clip(left, false);
             });
             clip(right, true);
         }},
    };
    for (const Case& c : cases) {
        context.beginFrame();
        c.draw();
        context.endFrame();
        EXPECT_PRED3(near, RenderTestContext::pixel(64, 128), black, 1) << c.name;
        EXPECT_PRED3(near, RenderTestContext::pixel(192, 128), red, 1) << c.name;
    }
}

// Warming up draws into the bound framebuffer: nothing of it may show, and
// clipping and batching must work as before. Inside a frame it would spoil
// the frame, so there it does nothing.
TEST(Renderer, WarmUpLeavesNoMarkAndDrawingAsBefore) {
    ASSERT_RENDER_CONTEXT();
    Renderer& r = context.renderer();
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    const BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Set before the warm-up because outside a frame warmUp leaves the framebuffer in the clear
    // colour: blue is what the next check reads.
    r.setClearColor(Color4F(0.f, 0.f, 1.f, 1.f));
    r.warmUp();
    EXPECT_PRED3(near, RenderTestContext::pixel(0, 0), blue, 1);

    context.beginFrame(Color4F(0.f, 0.f, 1.f, 1.f));
    {
        // Captured in a scope of its own, so that the earlier log sink is back before drawing goes
        // on. The call inside a frame is refused with a log line, which is all that is asked of it
        // here.
        engine_test::LogCapture log;
        r.warmUp();
        EXPECT_FALSE(log.empty());
    }
    r.beginClipMask(false, 1.f);
    r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, 128, 256), red, blend);
    r.beginClipContent();
    r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, 256, 256), red, blend);
    r.endClip();
    context.endFrame();
    // One call for the mask and one for the content; anything drawn by the refused warm-up would
    // raise the count or spoil the pixels below.
    EXPECT_EQ(r.getDrawCallCount(), 2);
    EXPECT_PRED3(near, RenderTestContext::pixel(0, 0), red, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(64, 128), red, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(192, 128), blue, 1);
}

TEST(Renderer, CountsTheFrameFillInScreens) {
    ASSERT_RENDER_CONTEXT();
    constexpr float W = float(RenderTestContext::WIDTH), H = float(RenderTestContext::HEIGHT);
    Texture2D* t = solidTexture(Color4B(255, 255, 255, 255));
    const BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    // Takes the quad by value, so that a temporary from quadAt has an address to hand to
    // drawQuads.
    auto quad = [t](Renderer& r, Quad q, const BlendFunc& b) { r.drawQuads(t, &q, 1, b); };
    struct Case {
        const char* name;
        std::function<void(Renderer&)> draw;
        double screens;
    };
    // A draw counts by its area inside the frame, divided by W * H. The quad from W / 2 to 3W / 2
    // counts half its width, and one of nine screens that reaches past every edge counts 1.
    // Covering the same pixels twice counts twice.
    const std::vector<Case> cases = {
        {"nothing", [](Renderer&) {}, 0.0},
        {"the whole frame", [&](Renderer& r) { quad(r, quadAt(0, 0, W, H), blend); }, 1.0},
        {"the whole frame twice, split by a blend",
         [&](Renderer& r) {
             quad(r, quadAt(0, 0, W, H), blend);
             quad(r, quadAt(0, 0, W, H), BlendFunc::ADDITIVE);
         },
         2.0},
        {"half past the right edge", [&](Renderer& r) { quad(r, quadAt(W / 2, 0, W, H), blend); }, 0.5},
        {"past every edge", [&](Renderer& r) { quad(r, quadAt(-W, -H, 3 * W, 3 * H), blend); }, 1.0},
        {"off the frame", [&](Renderer& r) { quad(r, quadAt(W, 0, 10, 10), blend); }, 0.0},
        {"a quarter, as a triangle of half the frame's sides squared",
         [&](Renderer& r) {
             // Half of W times H / 2 is a quarter of W * H. A triangle counts by its own area and
             // not by the box around it, which would give 0.5.
             const Vec2 triangle[3] = {{0, 0}, {W, 0}, {0, H / 2}};
             r.drawSolidPolygon(Mat4::IDENTITY, triangle, 3, Color4B(9, 9, 9, 255), blend);
         },
         0.25},
        {"a clip's mask and its content",
         [&](Renderer& r) {
             // The mask adds 0.5 although it is never seen, and the content adds a full 1.0
             // although the mask lets only half of it through.
             r.beginClipMask(false, 1.f);
             quad(r, quadAt(0, 0, W / 2, H), blend);
             r.beginClipContent();
             quad(r, quadAt(0, 0, W, H), blend);
             r.endClip();
         },
         1.5},
    };
    for (const Case& c : cases) {
        context.beginFrame();
        c.draw(context.renderer());
        context.endFrame();
        EXPECT_NEAR(context.renderer().getFilledScreens(), c.screens, 1e-3) << c.name;
    }
    t->release();
}
