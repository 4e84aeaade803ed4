// The asset tests' file helpers.
#include "support/AssetFiles.h"

#include <algorithm>  // min
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/render/TextureContainer.h"
#include "engine/storage/PropertyList.h"

namespace asset_test {

std::string assetDir() {
    const char* dir = std::getenv("VELMO_ASSET_DIR");
    // A variable set to the empty string counts as unset.
    return dir && *dir ? dir : VELMO_BUILT_ASSETS;
}

std::string assetPath(const std::string& name) { return assetDir() + "/" + name; }

// An empty file still succeeds; when the file can't be opened, out keeps what it held.
bool readBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Points into frames, so it holds only while that vector is left unchanged; null when no name
// matches.
const engine::AtlasFrame* LoadedAtlas::frame(const std::string& name) const {
    for (const engine::AtlasFrame& f : frames) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// The rectangle's origin is added to x and y, so the caller must keep both inside it. At width 64,
// origin (10, 2) and (1, 3) give (5 * 64 + 11) * 4 = byte 1324.
const uint8_t* LoadedAtlas::pixel(const engine::AtlasFrame& f, int x, int y) const {
    size_t px = static_cast<size_t>(f.rect.origin.x) + x, py = static_cast<size_t>(f.rect.origin.y) + y;
    return &rgba[(py * static_cast<size_t>(width) + px) * 4];
}

bool loadAtlas(const SAssetAtlas& atlas, LoadedAtlas& out, std::string& why) {
    engine::ValueMap description;
    if (!engine::readPropertyListFile(assetPath(atlas.strSheet), description)) {
        why = atlas.strSheet + " is missing or not a property list";
        return false;
    }
    out.textureFileName = engine::atlasTextureFileName(description);
    std::vector<uint8_t> container;
    bool premultiplied = false;
    if (!readBytes(assetPath(atlas.strTexture), container) ||
        !engine::decodeTextureContainer(container.data(), container.size(), nullptr, out.rgba, out.width, out.height,
                                        &premultiplied)) {
        why = atlas.strTexture + " is missing or not a texture container";
        return false;
    }
    if (premultiplied) {
        // Back to straight colours, for checks of what was drawn.
        for (size_t i = 0; i < out.rgba.size(); i += 4) {
            const unsigned a = out.rgba[i + 3];
            for (size_t c = 0; c < 3 && a > 0; ++c) {
                // Divides by alpha, rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
                // 128. Alpha 0 is skipped to avoid dividing by zero, and min() holds a colour
                // above its alpha at 255.
                out.rgba[i + c] = uint8_t(std::min(255u, (out.rgba[i + c] * 255u + a / 2) / a));
            }
        }
    }
    // Takes the texture's size, so it has to follow the decoding.
    if (!engine::parseAtlasFrames(description, out.width, out.height, out.frames)) {
        why = atlas.strSheet + " has no frames";
        return false;
    }
    return true;
}

}  // namespace asset_test
