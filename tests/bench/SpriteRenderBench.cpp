// N textured, rotated, tinted sprites of one atlas moving over a 720 x 1280
// frame, drawn by our renderer (through Sprite nodes and automatic
// batching) and, in the same run, by SDL2's own SDL_Renderer on the same
// Mesa GLES2, tinted like ours and untinted. Each frame ends with a one-pixel read-back so that both pay
// for the GPU work too. Counters: draw calls per frame (ours), sprites.
// EngineSpritesOverBackground is a play screen's shape: an opaque picture
// filling the frame, then N loose sprites over it; its time is mostly fill.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Mat4.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/bench/BenchGlWindow.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kAtlasSide = 256;
constexpr int kFrameSide = 64;  // a 4 x 4 grid of pictures

std::vector<uint8_t> atlasPixels() {
    std::vector<uint8_t> rgba(size_t(kAtlasSide) * kAtlasSide * 4);
    for (int y = 0; y < kAtlasSide; ++y) {
        for (int x = 0; x < kAtlasSide; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kAtlasSide + size_t(x)) * 4];
            const int cx = x % kFrameSide - kFrameSide / 2, cy = y % kFrameSide - kFrameSide / 2;
            const bool disc = cx * cx + cy * cy < (kFrameSide / 2 - 2) * (kFrameSide / 2 - 2);
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 200;
            p[3] = disc ? 255 : 0;
        }
    }
    return rgba;
}

// Where sprite i stands in frame f: a slow orbit around its home.
void placement(int i, int frame, float& x, float& y, float& degrees) {
    const float homeX = float((i * 37) % kWidth), homeY = float((i * 91) % kHeight);
    const float phase = float(frame) * 0.05f + float(i);
    x = homeX + 20.f * std::cos(phase);
    y = homeY + 20.f * std::sin(phase);
    degrees = float((i * 7 + frame) % 360);
}

std::vector<uint8_t> backgroundPixels() {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const size_t pixel = i / 4;
        rgba[i] = uint8_t(pixel % kWidth / 3);
        rgba[i + 1] = uint8_t(pixel / kWidth / 5);
        rgba[i + 2] = 90;
        rgba[i + 3] = 255;
    }
    return rgba;
}

// The sprites under a batch node, or loose under a plain node after an
// opaque picture that fills the frame.
void engineSprites(benchmark::State& state, bool overBackground) {
    const int count = int(state.range(0));
    BenchGlWindow gl(kWidth, kHeight);
    if (!gl.context) {
        state.SkipWithError("no GLES2 context");
        return;
    }
    {
        engine::Renderer renderer;
        const std::vector<uint8_t> pixels = atlasPixels();
        engine::Texture2D* atlas = engine::Texture2D::createWithRGBA(pixels.data(), kAtlasSide, kAtlasSide);
        engine::Node* root = nullptr;
        if (overBackground) {
            root = engine::Node::create();
            const std::vector<uint8_t> picture = backgroundPixels();
            engine::Sprite* background =
                engine::Sprite::createWithTexture(engine::Texture2D::createWithRGBA(picture.data(), kWidth, kHeight));
            background->setPosition(kWidth / 2.f, kHeight / 2.f);
            root->addChild(background);
        } else {
            root = engine::SpriteBatchNode::createWithTexture(atlas, count);
        }
        root->retain();
        std::vector<engine::Sprite*> sprites;
        for (int i = 0; i < count; ++i) {
            const int cell = i % 16;
            engine::Sprite* s = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
                atlas,
                engine::Rect(float(cell % 4 * kFrameSide), float(cell / 4 * kFrameSide), kFrameSide, kFrameSide)));
            s->setColor(engine::Color3B(uint8_t(128 + i % 128), 255, uint8_t(255 - i % 128)));
            root->addChild(s);
            sprites.push_back(s);
        }
        engine::AutoreleasePool::current().clear();
        const engine::Mat4 projection = engine::Mat4::orthographic(0, kWidth, 0, kHeight, -1024, 1024);
        int frame = 0;
        uint8_t probe[4];
        for (auto _ : state) {
            for (int i = 0; i < count; ++i) {
                float x, y, degrees;
                placement(i, frame, x, y, degrees);
                sprites[size_t(i)]->setPosition(x, y);
                sprites[size_t(i)]->setRotation(degrees);
            }
            renderer.beginFrame(projection, kWidth, kHeight);
            root->visit(renderer, engine::Mat4::IDENTITY, false);
            renderer.endFrame();
            glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
            benchmark::DoNotOptimize(probe);
            ++frame;
        }
        state.counters["draw_calls"] = renderer.getDrawCallCount();
        state.counters["sprites"] = count;
        root->release();
        engine::AutoreleasePool::current().clear();
    }
}

void EngineSprites(benchmark::State& state) { engineSprites(state, false); }
void EngineSpritesOverBackground(benchmark::State& state) { engineSprites(state, true); }

// tinted: each sprite its own colour modulation, as ours draw; SDL then
// cannot batch across sprites. Untinted is SDL's best case.
void sdlRendererSprites(benchmark::State& state, bool tinted) {
    const int count = int(state.range(0));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    const std::vector<uint8_t> pixels = atlasPixels();
    SDL_Texture* atlas =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlasSide, kAtlasSide);
    SDL_UpdateTexture(atlas, nullptr, pixels.data(), kAtlasSide * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    int frame = 0;
    uint32_t probe = 0;
    const SDL_Rect centre{kWidth / 2, kHeight / 2, 1, 1};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < count; ++i) {
            float x, y, degrees;
            placement(i, frame, x, y, degrees);
            const int cell = i % 16;
            const SDL_Rect source{cell % 4 * kFrameSide, cell / 4 * kFrameSide, kFrameSide, kFrameSide};
            // SDL's y runs down; the same spot measured from the top.
            const SDL_FRect target{x - kFrameSide / 2.f, float(kHeight) - y - kFrameSide / 2.f, kFrameSide, kFrameSide};
            if (tinted) SDL_SetTextureColorMod(atlas, uint8_t(128 + i % 128), 255, uint8_t(255 - i % 128));
            SDL_RenderCopyExF(sdl, atlas, &source, &target, degrees, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderReadPixels(sdl, &centre, SDL_PIXELFORMAT_ABGR8888, &probe, 4);
        benchmark::DoNotOptimize(probe);
        ++frame;
    }
    state.counters["sprites"] = count;
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}

void SdlRendererSprites(benchmark::State& state) { sdlRendererSprites(state, true); }
void SdlRendererSpritesUntinted(benchmark::State& state) { sdlRendererSprites(state, false); }

}  // namespace

BENCHMARK(EngineSprites)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineSpritesOverBackground)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRendererSprites)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRendererSpritesUntinted)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
