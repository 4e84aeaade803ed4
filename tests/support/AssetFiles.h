// Reading the generated assets back for the asset tests: where they are,
// whole files, and an atlas with its frames and decoded texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/AssetNames.h"
#include "engine/render/AtlasDescription.h"

namespace asset_test {

// VELMO_ASSET_DIR, else the folder this build generated the assets into.
std::string assetDir();
std::string assetPath(const std::string& name);
bool readBytes(const std::string& path, std::vector<uint8_t>& out);

struct LoadedAtlas {
    std::string textureFileName;  // as the frame description names it
    std::vector<engine::AtlasFrame> frames;
    std::vector<uint8_t> rgba;  // the texture, straight alpha
    int width = 0, height = 0;

    const engine::AtlasFrame* frame(const std::string& name) const;
    // The frame's pixel at (x, y) of its stored rectangle.
    const uint8_t* pixel(const engine::AtlasFrame& f, int x, int y) const;
};

// False (with the reason in why) when the description or texture is missing
// or malformed.
bool loadAtlas(const SAssetAtlas& atlas, LoadedAtlas& out, std::string& why);

}  // namespace asset_test
