// test-label: render
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/Texture2D.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

Quad quadAt(float x, float y, float w, float h, Color4B color = Color4B(255, 255, 255, 255)) {
    Quad q;
    q.bl = Vertex{x, y, color, 0.f, 1.f};
    q.br = Vertex{x + w, y, color, 1.f, 1.f};
    q.tl = Vertex{x, y + h, color, 0.f, 0.f};
    q.tr = Vertex{x + w, y + h, color, 1.f, 0.f};
    return q;
}

Texture2D* solidTexture(Color4B c) {
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    Texture2D* t = Texture2D::createWithRGBA(rgba, 1, 1);
    t->retain();
    return t;
}

}  // namespace

TEST(Renderer, BatchesConsecutiveQuadsOfOneTextureBlendAndShader) {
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
        {"blend change splits",
         [&](Renderer& r) {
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
             const Vec2 triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
             r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, 4, 4), Color4B(9, 9, 9, 255), premultiplied);
             r.drawSolidPolygon(Mat4::IDENTITY, triangle, 3, Color4B(9, 9, 9, 255), premultiplied);
         },
         1},
        {"more quads than one index buffer holds",
         [&](Renderer& r) {
             std::vector<Quad> many(20000, q);
             r.drawQuads(a, many.data(), int(many.size()), premultiplied);
         },
         2},
    };
    for (const Case& c : cases) {
        context.beginFrame();
        c.draw(context.renderer());
        context.endFrame();
        EXPECT_EQ(context.renderer().getDrawCallCount(), c.calls) << c.name;
    }
    a->release();
    b->release();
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
        EXPECT_PRED3(near, RenderTestContext::pixel(5, 5), Color4B(128, 128, 128, 255), 1);
    }
    halfRed->release();
}

TEST(Renderer, FillsConcavePolygons) {
    ASSERT_RENDER_CONTEXT();
    // An L: the notch at the top right stays empty.
    const Vec2 shape[6] = {{10, 10}, {110, 10}, {110, 50}, {50, 50}, {50, 110}, {10, 110}};
    for (bool clockwise : {false, true}) {
        std::vector<Vec2> points(shape, shape + 6);
        if (clockwise) std::reverse(points.begin(), points.end());
        context.beginFrame();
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
        r.beginClipMask(inverted, 1.f);
        r.drawSolidRect(Mat4::IDENTITY, Rect(50, 50, 100, 100), Color4B(0, 0, 255, 255), blend);
        r.beginClipContent();
        r.drawSolidRect(Mat4::IDENTITY, window, red, blend);
        r.endClip();
        // After the clip, drawing is unclipped again.
        r.drawSolidRect(Mat4::IDENTITY, Rect(0, 240, 16, 16), red, blend);
        context.endFrame();
        EXPECT_PRED3(near, RenderTestContext::pixel(100, 100), inverted ? black : red, 1) << inverted;
        EXPECT_PRED3(near, RenderTestContext::pixel(51, 149), inverted ? black : red, 1) << inverted;
        EXPECT_PRED3(near, RenderTestContext::pixel(48, 100), inverted ? red : black, 1) << inverted;
        EXPECT_PRED3(near, RenderTestContext::pixel(152, 152), inverted ? red : black, 1) << inverted;
        EXPECT_PRED3(near, RenderTestContext::pixel(5, 250), red, 1);
    }

    // Nested: inside the outer square but outside the inner one.
    context.beginFrame();
    r.beginClipMask(false, 1.f);
    r.drawSolidRect(Mat4::IDENTITY, Rect(20, 20, 200, 200), red, blend);
    r.beginClipContent();
    r.beginClipMask(true, 1.f);
    r.drawSolidRect(Mat4::IDENTITY, Rect(100, 100, 50, 50), red, blend);
    r.beginClipContent();
    r.drawSolidRect(Mat4::IDENTITY, window, red, blend);
    r.endClip();
    r.endClip();
    context.endFrame();
    EXPECT_PRED3(near, RenderTestContext::pixel(30, 30), red, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(120, 120), black, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(10, 10), black, 1);

    // Alpha threshold: a stencil texture whose left half is transparent.
    const uint8_t halves[8] = {255, 255, 255, 0, 255, 255, 255, 255};
    Texture2D* stencil = Texture2D::createWithRGBA(halves, 2, 1);
    stencil->setFilters(Texture2D::Filter::NEAREST, Texture2D::Filter::NEAREST);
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
