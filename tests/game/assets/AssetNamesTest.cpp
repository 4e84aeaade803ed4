// Every asset name the game can ask for exists in the generated assets: each
// picture as a frame of its own atlas, every other file on disk in a form
// its reader takes; the pictures keep the contracts the game's drawing
// relies on; and generating again gives the same bytes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "config/AssetNames.h"
#include "engine/render/BMFontParser.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureContainer.h"
#include "support/AssetFiles.h"

// POSIX leaves it to the program to declare this; the generator is started with the same
// environment as the test.
extern char** environ;

using asset_test::assetDir;
using asset_test::assetPath;
using asset_test::LoadedAtlas;

namespace {

// n & (n - 1) clears the lowest set bit, leaving 0 only when there was just one: 64 & 63 is 0, but
// 96 & 95 is 64. Zero would pass that step too, hence the first condition.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

bool endsWith(const std::string& s, const std::string& tail) {
    // The length comes first because the unsigned subtraction would wrap for a name shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The ending of the name picks the decoder, and whatever is not .png is read as a texture
// container. The pixels are dropped; callers want only the size and whether decoding worked.
bool decodeTexture(const std::string& name, int& width, int& height) {
    std::vector<uint8_t> bytes, rgba;
    if (!asset_test::readBytes(assetPath(name), bytes)) return false;
    if (endsWith(name, ".png")) return engine::decodePng(bytes.data(), bytes.size(), rgba, width, height);
    return engine::decodeTextureContainer(bytes.data(), bytes.size(), nullptr, rgba, width, height);
}

}  // namespace

TEST(AssetNames, EveryAtlasHoldsExactlyItsPicturesWithoutOverlaps) {
    ASSERT_FALSE(assetDir().empty()) << "VELMO_ASSET_DIR must name the generated assets";
    for (const SAssetAtlas& atlas : GetAssetAtlases()) {
        SCOPED_TRACE(atlas.strSheet);
        LoadedAtlas loaded;
        std::string why;
        ASSERT_TRUE(asset_test::loadAtlas(atlas, loaded, why)) << why;
        EXPECT_EQ(loaded.textureFileName, atlas.strTexture);
        // Mipmapped and repeat-wrapped on GLES2 (ui_main, ui_effect): powers of two.
        EXPECT_TRUE(isPowerOfTwo(loaded.width) && isPowerOfTwo(loaded.height)) << loaded.width << "x" << loaded.height;

        std::set<std::string> listed(atlas.vecPictures.begin(), atlas.vecPictures.end());
        std::set<std::string> present;
        for (const engine::AtlasFrame& f : loaded.frames) present.insert(f.name);
        // The two loops compare in both directions, so the failure names the picture that is
        // missing or the frame that is extra.
        for (const std::string& name : listed) EXPECT_TRUE(present.count(name)) << "missing frame " << name;
        for (const std::string& name : present) EXPECT_TRUE(listed.count(name)) << "frame no list names " << name;

        for (size_t i = 0; i < loaded.frames.size(); ++i) {
            // Starting at i + 1 tests each pair once and never a frame against itself.
            for (size_t j = i + 1; j < loaded.frames.size(); ++j) {
                EXPECT_FALSE(loaded.frames[i].rect.intersectsRect(loaded.frames[j].rect))
                    << loaded.frames[i].name << " overlaps " << loaded.frames[j].name;
            }
        }
    }
}

TEST(AssetNames, StandaloneTexturesDecodeAtTheSizesTheGameAssumes) {
    for (const std::string& name : GetAssetStandaloneTextures()) {
        // Declared inside the loop so that no size carries over from the previous texture.
        int width = 0, height = 0;
        EXPECT_TRUE(decodeTexture(name, width, height)) << name;
        // Particle textures and the repeat-wrapped background must be powers of two on GLES2.
        if (endsWith(name, ".pvr.ccz")) {
            EXPECT_TRUE(isPowerOfTwo(width) && isPowerOfTwo(height)) << name << " " << width << "x" << height;
        }
    }
    int width = 0, height = 0;
    ASSERT_TRUE(decodeTexture("tex_stencil_round_rect.png", width, height));
    EXPECT_EQ(width, 64);  // the tutorial's hole layout assumes 64 pixels
    EXPECT_EQ(height, 64);
}

TEST(AssetNames, SoundEffectsAndMusicLoadInTheMixer) {
    // The audio subsystem has to be up before the mixer opens a device, and the device has to be
    // open before effects load, because Mix_LoadWAV converts them to the device's format. The end
    // of the test undoes these steps in reverse.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const std::string& name : GetAssetSoundEffects()) {
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(name).c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        // Effects are short: at most two seconds of 16-bit stereo at 44.1 kHz.
        EXPECT_GT(chunk->alen, 0u) << name;
        // alen counts bytes after conversion: 2 seconds of 44100 frames, each 2 channels of 2
        // bytes, is 352800.
        EXPECT_LE(chunk->alen, 2u * 44100u * 4u) << name;
        Mix_FreeChunk(chunk);
    }
    Mix_Music* music = Mix_LoadMUS(assetPath(ASSET_MUSIC).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    // -1 repeats the music until it is halted, so it is stopped and freed before the device
    // closes.
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AssetNames, BitmapFontHoldsEveryGlyphTheGamePrints) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(asset_test::readBytes(assetPath(ASSET_BITMAP_FONT), bytes));
    engine::BMFontDescription font;
    ASSERT_TRUE(engine::parseBMFont(std::string(bytes.begin(), bytes.end()), font));
    // Scores, times ("%03d"), rounds and the "---" of an empty best.
    for (char c : std::string("0123456789-")) EXPECT_TRUE(font.glyphs.count(static_cast<uint32_t>(c))) << c;
    // One page is required because only pages[0] is measured below.
    ASSERT_EQ(font.pages.size(), 1u);
    int width = 0, height = 0;
    ASSERT_TRUE(decodeTexture(font.pages[0], width, height)) << font.pages[0];
    // Glyph positions are in pixels of a scaleW by scaleH page, so a picture of another size would
    // cut every glyph from the wrong place.
    EXPECT_EQ(width, font.scaleW);
    EXPECT_EQ(height, font.scaleH);
}

TEST(AssetNames, TrueTypeFontsAreFontFiles) {
    for (const std::string& name : GetAssetTrueTypeFonts()) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(asset_test::readBytes(assetPath(name), bytes)) << name;
        // Taking begin() + 4 below would run past the end of a shorter file.
        ASSERT_GE(bytes.size(), 4u) << name;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0, 1, 0, 0})) << name;
    }
}

// A bead is drawn for 90 points inside a ring of radius 42 on a 128-point
// canvas: every number, 65536 included, must stay inside the ring.
TEST(AssetLook, NumbersStayInsideTheBeadRing) {
    LoadedAtlas bead;
    std::string why;
    // The bead pictures are looked up in the first atlas, so this test depends on the order of
    // GetAssetAtlases.
    ASSERT_TRUE(asset_test::loadAtlas(GetAssetAtlases()[0], bead, why)) << why;
    for (int phase = 0; phase <= 17; ++phase) {
        char name[64];
        std::snprintf(name, sizeof name, ASSET_BEAD_BODY_MAIN_PHASE_FORMAT, phase);
        const engine::AtlasFrame* f = bead.frame(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->sourceSize.width, 128.f) << name;
        // Distances are taken from the middle of the packed rectangle, not of the 128-point
        // canvas.
        float cx = f->rect.size.width * 0.5f, cy = f->rect.size.height * 0.5f;
        float farthest = 0.f;
        for (int y = 0; y < static_cast<int>(f->rect.size.height); ++y) {
            for (int x = 0; x < static_cast<int>(f->rect.size.width); ++x) {
                // Nearly transparent pixels, with alpha below 32 of 255, do not count as part of
                // the number.
                if (bead.pixel(*f, x, y)[3] < 32) continue;
                // The 0.5 measures from the pixel's centre: in a 20 by 20 rectangle, pixel (0, 0)
                // lies hypot(9.5, 9.5), about 13.4, from the middle.
                farthest = std::max(farthest, std::hypot(x + 0.5f - cx, y + 0.5f - cy));
            }
        }
        // farthest stays 0 when no pixel is opaque enough, so this bound catches an empty picture;
        // the one below leaves 2 points before the ring at 42.
        EXPECT_GT(farthest, 5.f) << name << " shows no number";
        EXPECT_LT(farthest, 40.f) << name << " reaches the ring";
    }
}

// The game colours these pictures by tinting, which only works on white
// (glows) or neutral grey (the bead's disc).
TEST(AssetLook, TintedPicturesAreNeutralAndGlowsWhite) {
    struct Rule {
        const char* contains;
        int minimumLevel;
    };
    // Tinting multiplies, so a picture's own level caps the result: at 200 a full tint still shows
    // at about 78 percent. Rules match any part of a frame's name.
    const Rule rules[] = {{"_glow", 200}, {"surfacer", 40}};
    for (const SAssetAtlas& atlas : GetAssetAtlases()) {
        LoadedAtlas loaded;
        std::string why;
        ASSERT_TRUE(asset_test::loadAtlas(atlas, loaded, why)) << why;
        for (const engine::AtlasFrame& f : loaded.frames) {
            for (const Rule& rule : rules) {
                if (f.name.find(rule.contains) == std::string::npos) continue;
                // worst is the darkest channel met in the picture, spread the widest gap between
                // channels within one pixel. A pixel of (200, 201, 203) gives 200 and 3, and so
                // fails as coloured.
                int worst = 255, spread = 0;
                for (int y = 0; y < static_cast<int>(f.rect.size.height); ++y) {
                    for (int x = 0; x < static_cast<int>(f.rect.size.width); ++x) {
                        const uint8_t* p = loaded.pixel(f, x, y);
                        if (p[3] < 16) continue;
                        worst = std::min<int>(worst, std::min({p[0], p[1], p[2]}));
                        spread = std::max(spread, std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
                    }
                }
                EXPECT_LE(spread, 2) << f.name << " is coloured";
                EXPECT_GE(worst, rule.minimumLevel) << f.name << " is too dark to tint";
            }
        }
    }
}

TEST(AssetGenerator, TwoGenerationsGiveIdenticalBytes) {
    namespace fs = std::filesystem;
    const fs::path built = assetDir();
    // The generator is found relative to the assets: for build/assets it is
    // build/tools/assetgen/velmo_assetgen.
    const fs::path generator = built.parent_path() / "tools" / "assetgen" / "velmo_assetgen";
    ASSERT_TRUE(fs::exists(generator)) << generator;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path again = fs::temp_directory_path() / ("velmo_assets_again_" + std::to_string(getpid()));
    // Files left under a reused process id would otherwise be listed as newly generated.
    fs::remove_all(again);

    std::string program = generator.string(), output = again.string();
    // argv takes writable char pointers and must end in null; the two strings own the text and
    // have to live until the spawn returns.
    char* argv[] = {program.data(), output.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    // Waiting for the generator to end ensures that its files are complete before they are
    // compared.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit, so WIFEXITED is asked first; death
    // by a signal counts as failure.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the generator failed";

    std::set<std::string> builtNames, againNames;
    for (const auto& entry : fs::directory_iterator(built)) builtNames.insert(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(again)) againNames.insert(entry.path().filename().string());
    EXPECT_EQ(againNames, builtNames);
    for (const std::string& name : againNames) {
        std::vector<uint8_t> first, second;
        ASSERT_TRUE(asset_test::readBytes((built / name).string(), first)) << name;
        ASSERT_TRUE(asset_test::readBytes((again / name).string(), second)) << name;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both files.
        EXPECT_TRUE(first == second) << name << " differs between two generations";
    }
    fs::remove_all(again);
}
