// The pictures that are not HUD or board art: the glow sprites of the
// ui_effect atlas, the particle textures (white; the particle colours tint
// them), the tileable background, the tutorial's darkening picture and its
// two stencil shapes.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Catalogue.h"
#include "Neon.h"

namespace assetgen {

namespace {

constexpr float PI = 3.14159265f;

// A radial profile: brightness by distance from the centre, 0..1 of radius.
Image radial(int size, const std::function<float(float)>& alphaOfRadius) {
    Mask mask(size, size);
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, so the picture is symmetrical. The distance reaches 1
            // at the middle of each side and about 1.4 in the corners, so a profile must cope with
            // values above 1.
            float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            mask.at(x, y) = std::clamp(alphaOfRadius(r), 0.f, 1.f);
        }
    }
    return painted(mask);
}

// The test also keeps a negative base away from pow, which would return NaN. Halfway out the
// brightness is about 0.33.
float softDot(float r) { return r >= 1.f ? 0.f : std::pow(1.f - r, 1.6f); }

Image flare(int size, int rays) {
    Mask mask(size, size);
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float r = std::hypot(dx, dy) / c;
            float angle = std::atan2(dy, dx);
            // The absolute cosine peaks as many times per turn as there are rays; with 4 they lie
            // along the axes. The power of 24 makes them narrow: brightness halves about 7 degrees
            // off a ray. The second factor fades them to nothing at the edge.
            float ray = std::pow(std::fabs(std::cos(angle * rays * 0.5f)), 24.f) * std::max(0.f, 1.f - r);
            mask.at(x, y) = std::clamp(softDot(r) * 0.9f + ray * 0.8f + (r < 0.18f ? 0.3f : 0.f), 0.f, 1.f);
        }
    }
    return painted(mask);
}

Image ring(int size) {
    return radial(size, [](float r) {
        // A bell curve around 0.72 of the radius, 23 pixels from the centre at size 64, with a
        // weak dot filling the inside.
        float t = (r - 0.72f) / 0.12f;
        return std::exp(-0.5f * t * t) + 0.15f * softDot(r);
    });
}

// Particles are square, so the streak is drawn down the middle of a square.
Image rainStreak() {
    constexpr int W = 32, H = 32;
    Mask mask(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The width is even, so the middle lies between two columns and the streak is equally
            // bright on both.
            float across = std::fabs(x + 0.5f - W * 0.5f) / 1.3f;
            float along = (y + 0.5f) / H;  // faint tail at the top, bright head below
            // Squaring makes the tail fade quickly, to a quarter at half height. Only the bottom
            // row exceeds 0.97 and is dimmed, which softens the head.
            mask.at(x, y) = std::exp(-0.5f * across * across) * along * along * (along > 0.97f ? 0.6f : 1.f);
        }
    }
    return painted(mask);
}

Image snowflake() {
    constexpr int SIZE = 64;
    std::vector<Shape> arms;
    // Six arms 60 degrees apart, each with a pair of side twigs at half and at three quarters of
    // its length, turned 45 degrees from the arm. Tips end 27 pixels from the centre, leaving room
    // in the 64 pixel square for the halo.
    for (int i = 0; i < 6; ++i) {
        float a = i * PI / 3.f;
        Point tip{32.f + 27.f * std::cos(a), 32.f + 27.f * std::sin(a)};
        arms.push_back(capsule({32.f, 32.f}, tip, 2.2f));
        for (float along : {0.5f, 0.75f}) {
            Point base{32.f + 27.f * along * std::cos(a), 32.f + 27.f * along * std::sin(a)};
            for (float side : {-1.f, 1.f}) {
                float b = a + side * PI / 4.f;
                arms.push_back(capsule(base, {base.x + 8.f * std::cos(b), base.y + 8.f * std::sin(b)}, 1.6f));
            }
        }
    }
    Mask core = rasterise(SIZE, SIZE, unite(std::move(arms)));
    Mask halo = blur(core, 2.f, 0.8f);
    // Blurring alone would soften the arms, so the sharp core is merged back into its own glow.
    halo.unite(core);
    return painted(halo);
}

// Integer hash noise on a lattice that wraps every `period` cells, so the
// background tiles without a seam.
float latticeNoise(int x, int y, int period, uint32_t seed) {
    // The remainder of a negative number is negative in C++, hence the second step: with period 8,
    // -1 becomes 7. This wrap is what makes opposite edges meet.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Wrapping unsigned arithmetic mixes position and seed, so each seed gives its own pattern and
    // the same cell always the same value. The low 16 bits are scaled to 0..1.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// Blends the four lattice values around the point.
float smoothNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Eases the blend so its slope is zero at the cell borders, where plain linear blending would
    // show creases: 0.25 becomes about 0.16.
    fx = fx * fx * (3.f - 2.f * fx);
    fy = fy * fy * (3.f - 2.f * fy);
    float a = latticeNoise(x0, y0, period, seed), b = latticeNoise(x0 + 1, y0, period, seed);
    float c = latticeNoise(x0, y0 + 1, period, seed), d = latticeNoise(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// A dark blue field with soft clouds and a faint grid of dots.
Image background() {
    constexpr int SIZE = 256;
    Image picture(SIZE, SIZE);
    picture.fill(rgb(7, 10, 20));
    Mask cloud(SIZE, SIZE);
    Mask dots(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Three layers of finer and finer cells, with weights that add up to 1. Each period
            // must equal the picture size divided by the cell size (256 / 32 = 8, 256 / 16 = 16,
            // 256 / 8 = 32); changing one without the other opens a seam.
            float n = 0.55f * smoothNoise(x / 32.f, y / 32.f, 8, 1) + 0.3f * smoothNoise(x / 16.f, y / 16.f, 16, 2) +
                      0.15f * smoothNoise(x / 8.f, y / 8.f, 32, 3);
            // Noise below 0.35 leaves the base colour bare, and the densest cloud covers only
            // about a third.
            cloud.at(x, y) = std::clamp((n - 0.35f) * 0.5f, 0.f, 1.f);
            // One dot in the middle of every 32 pixel cell; 256 is a multiple of 32, so the grid
            // tiles too. Only the four pixels nearest each centre are lit, at about 0.17.
            float gx = std::fmod(x + 0.5f, 32.f) - 16.f, gy = std::fmod(y + 0.5f, 32.f) - 16.f;
            dots.at(x, y) = std::clamp(1.2f - std::hypot(gx, gy), 0.f, 1.f) * 0.35f;
        }
    }
    picture.paint(cloud, rgb(30, 60, 110));
    picture.paint(dots, rgb(60, 140, 170));
    return picture;
}

Image solid(int size, Color color) {
    Image picture(size, size);
    picture.fill(color);
    return picture;
}

}  // namespace

// Each entry holds a function to be run later, so building the list draws nothing.
std::vector<PictureJob> effectPictures() {
    return {
        {"ui_effect_flare.png", [] { return flare(64, 4); }},
        {"ui_effect_ring.png", [] { return ring(64); }},
        {"ui_effect_dot.png", [] { return radial(32, softDot); }},
    };
}

// Painters without parameters are listed directly, the others are wrapped in a lambda that fixes
// size and shape. The ring and the flare are drawn with the same settings as in the atlas, so a
// change to either painter shows in both places.
std::vector<TextureJob> standaloneTextures() {
    return {
        {"tex_bg.pvr.ccz", background},
        {"par_firework.pvr.ccz",
         [] { return radial(32, [](float r) { return softDot(r) + (r < 0.25f ? 0.4f : 0.f); }); }},
        {"par_base_activated.pvr.ccz", [] { return ring(64); }},
        {"par_portal_pass.pvr.ccz", [] { return flare(64, 4); }},
        {"par_weather_rain.pvr.ccz", rainStreak},
        {"par_weather_snow.pvr.ccz", [] { return radial(32, softDot); }},
        {"par_weather_snow_storm.pvr.ccz", [] { return radial(16, softDot); }},
        {"par_weather_snow_ice.pvr.ccz", snowflake},
        {"tex_darken.png", [] { return solid(16, rgb(0, 0, 0)); }},
        {"tex_stencil_round_rect.png",
         [] { return shapePicture(64, 64, roundRect(32.f, 32.f, 32.f, 32.f, 16.f), WHITE); }},
        {"tex_stencil_rect.png", [] { return solid(64, WHITE); }},
    };
}

}  // namespace assetgen
