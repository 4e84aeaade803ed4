// The polling step the picture nodes share: the picture in the cache file,
// fitted inside a size and centred on its owner, or nothing yet.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A sprite of the file at path, added to pcOwner at z-order 1 (under a
// border), scaled to fit inside fit and centred; null while the file is
// missing or cannot be read as a picture.
engine::Sprite* ShowCachedPicture(engine::Node* pcOwner, const std::string& strPath, const engine::Size& fit);

// The scale that fits size inside fit (the smaller ratio); 1 for an empty size.
float FitScale(const engine::Size& size, const engine::Size& fit);
