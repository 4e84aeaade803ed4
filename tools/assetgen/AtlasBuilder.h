// Turns the pictures of one atlas into its packed texture and its frame
// description (the property-list layout of engine/render/AtlasDescription.h).
// Transparent margins are trimmed to the visible pixels, and the frame's
// offset says where the kept rectangle sits in the picture, so a sprite's
// quad covers only what shows; nine-slice pictures are kept whole so their
// cap insets still hold.
#pragma once

#include <string>
#include <vector>

#include "Image.h"
#include "engine/base/Value.h"

namespace assetgen {

struct NamedPicture {
    std::string name;
    Image image;
};

struct BuiltAtlas {
    Image texture;
    engine::ValueMap description;
};

// False when the pictures do not fit the largest texture allowed.
bool buildAtlas(const std::string& textureFileName, const std::vector<NamedPicture>& pictures, BuiltAtlas& out);

// Pictures drawn to be stretched as nine-slice frames.
bool isNineSlice(const std::string& pictureName);

}  // namespace assetgen
