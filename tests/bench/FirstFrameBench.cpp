// The first frame of a fresh renderer on llvmpipe, which builds machine code
// for every shader and GL state (blend, stencil, texture sampling) the first
// time a draw meets it. The frame holds what a play screen draws: a tiled
// opaque background, mipmapped atlas sprites, a loose picture, a dimming
// layer, an additive glow and two clips (by a picture's alpha and by a
// rectangle). "cold" draws it on a new context straight away; "warm" calls
// Renderer::warmUp() first, as the boot scene does; "second" times the frame
// after it, the floor warm aims for. Each iteration is a new context; only
// the frame is timed. Counter warm_up_ms: what warmUp() took. Mesa's disk
// cache of built code stays off, as on a player's first run.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Mat4.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/bench/BenchGlWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

Texture2D* texture(int width, int height, bool opaque) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(i * 7);
        rgba[i + 1] = uint8_t(i / 5);
        rgba[i + 2] = 120;
        rgba[i + 3] = opaque ? 255 : uint8_t(i / 4 % 256);
    }
    return Texture2D::createWithRGBA(rgba.data(), width, height);
}

Sprite* spriteOf(Texture2D* t, const Rect& rect, float x, float y) {
    Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(t, rect));
    s->setPosition(x, y);
    return s;
}

Node* playScreen() {
    Node* root = Node::create();
    Texture2D* tile = texture(256, 256, true);
    tile->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
    root->addChild(spriteOf(tile, Rect(0, 0, kWidth, kHeight), kWidth / 2.f, kHeight / 2.f));
    Texture2D* atlas = texture(512, 512, false);
    atlas->setFilters(Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR);
    atlas->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
    atlas->generateMipmap();
    for (int i = 0; i < 40; ++i) root->addChild(spriteOf(atlas, Rect(0, 0, 64, 64), float(i * 17), float(i * 31)));
    root->addChild(spriteOf(texture(300, 90, false), Rect(0, 0, 300, 90), 360, 1100));
    root->addChild(LayerColor::create(Color4B(0, 0, 0, 120), kWidth, kHeight));
    Sprite* glow = spriteOf(atlas, Rect(64, 0, 64, 64), 360, 640);
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    root->addChild(glow);

    ClippingNode* byAlpha = ClippingNode::create(spriteOf(atlas, Rect(0, 64, 128, 128), 200, 300));
    byAlpha->setAlphaThreshold(0.5f);
    byAlpha->addChild(spriteOf(atlas, Rect(0, 0, 256, 256), 200, 300));
    root->addChild(byAlpha);
    LayerColor* window = LayerColor::create(Color4B(255, 255, 255, 255), 400, 300);
    window->setPosition(100, 700);
    ClippingNode* byRect = ClippingNode::create(window);
    byRect->addChild(spriteOf(atlas, Rect(0, 0, 256, 256), 300, 800));
    root->addChild(byRect);
    return root;
}

enum class Start { COLD, WARM, SECOND };

void drawFrame(Renderer& renderer, Node* root) {
    const Mat4 projection = Mat4::orthographic(0, kWidth, 0, kHeight, -1024, 1024);
    renderer.beginFrame(projection, kWidth, kHeight);
    root->visit(renderer, Mat4::IDENTITY, false);
    renderer.endFrame();
    uint8_t probe[4];
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
    benchmark::DoNotOptimize(probe);
}

void FirstFrame(benchmark::State& state, Start start) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    double warmUpSeconds = 0;
    for (auto _ : state) {
        BenchGlWindow gl(kWidth, kHeight);
        if (!gl.context) {
            state.SkipWithError("no GLES2 context");
            return;
        }
        {
            Renderer renderer;
            Node* root = playScreen();
            root->retain();
            AutoreleasePool::current().clear();
            if (start == Start::WARM) {
                const auto a = Clock::now();
                renderer.warmUp();
                glFinish();
                warmUpSeconds += std::chrono::duration<double>(Clock::now() - a).count();
            }
            if (start == Start::SECOND) drawFrame(renderer, root);
            const auto a = Clock::now();
            drawFrame(renderer, root);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - a).count());
            root->release();
            AutoreleasePool::current().clear();
        }
    }
    state.counters["warm_up_ms"] = warmUpSeconds * 1e3 / double(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(FirstFrame, cold, Start::COLD)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, warm, Start::WARM)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, second, Start::SECOND)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
