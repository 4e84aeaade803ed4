// What the generator makes: every picture of every atlas, the standalone
// textures and the sound effects, each as a name and the function that
// draws or synthesises it. The picture modules fill these lists; the
// generator runs the functions (on several threads) and writes the files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

struct PictureJob {
    std::string name;  // the sprite frame name, "tex_bead_frame_main.png"
    std::function<Image()> draw;
};

struct AtlasJob {
    std::string name;  // "tex_bead": written as tex_bead.plist and tex_bead.pvr.ccz
    std::vector<PictureJob> pictures;
};

// A texture of its own file: ".png" or ".pvr.ccz" by its name.
struct TextureJob {
    std::string fileName;
    std::function<Image()> draw;
};

// Mono 16-bit samples at SAMPLE_RATE.
constexpr int SAMPLE_RATE = 44100;
using Samples = std::vector<int16_t>;

struct SoundJob {
    std::string fileName;
    std::function<Samples()> synthesise;
};

// The picture modules.
std::vector<PictureJob> beadPictures();
std::vector<PictureJob> boardGridPictures();
std::vector<PictureJob> boardMiscPictures();
std::vector<PictureJob> hudPictures();
std::vector<PictureJob> commonUiPictures();
std::vector<PictureJob> effectPictures();
std::vector<TextureJob> standaloneTextures();
std::vector<SoundJob> soundEffects();

// The five atlases in the order the game loads them.
std::vector<AtlasJob> atlases();

}  // namespace assetgen
