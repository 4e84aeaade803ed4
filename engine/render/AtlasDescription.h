// The atlas frame description: a property list that names every picture of
// a packed texture and where it lies. The asset generator writes it, the
// sprite-frame cache reads it. Layout (a plist whose top element is a dict):
//
//   "frames"    dict: picture name -> dict with
//       "x", "y"                  integer  top-left of the picture's pixels in
//                                          the texture (origin top-left, y down)
//       "width", "height"         integer  the picture's size as it stands
//       "rotated"                 bool     stored turned 90 degrees clockwise:
//                                          it then covers height x width pixels
//       "offsetX", "offsetY"      real     centre of the trimmed picture minus
//                                          centre of the untrimmed one, y up
//       "sourceWidth",
//       "sourceHeight"            integer  the untrimmed picture's size
//       "holeX", "holeY",
//       "holeWidth", "holeHeight" integer  optional: a clear rectangle (pixels
//                                          from the picture's top-left) that
//                                          sampling never reaches into
//       "cuts"                    array    optional: four integers, the legs of
//                                          the corners cut off the rectangle
//                                          (top-left, top-right, bottom-right,
//                                          bottom-left) where nothing shows
//       "holeCuts"                array    optional: the same for the hole, an
//                                          octagon in its rectangle
//       "opaqueX", "opaqueY",
//       "opaqueWidth",
//       "opaqueHeight"            integer  optional: the same for a rectangle
//                                          whose samples are all opaque
//   "metadata"  dict with
//       "textureFileName"         string   the texture, beside the plist
//       "format"                  integer  1
//
// A frame that is missing fields, has a non-positive size, or does not fit
// inside the texture is skipped with a log line; the rest still load.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

struct AtlasFrame {
    std::string name;
    Rect rect;  // pixels, origin top-left, unrotated size
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    // A fully clear rectangle inside rect (pixels from its top-left, y down)
    // that sampling never reaches into; empty when the picture has none.
    Rect hole;
    CornerCuts holeCuts;
    // The visible pixels' octagon within rect.
    CornerCuts cuts;
    // The same for a rectangle that samples only fully opaque pixels.
    Rect opaque;
};

constexpr int ATLAS_FORMAT = 1;

// The texture file the description names: "" when absent, not a string, or
// not a plain file name (see PlainFileName.h; refused with a log line).
std::string atlasTextureFileName(const ValueMap& atlas);

// Reads the frames that fit a texture of textureWidth x textureHeight pixels.
// False with a log line when the description has no frames dict or a wrong
// format; out then holds nothing.
bool parseAtlasFrames(const ValueMap& atlas, int textureWidth, int textureHeight, std::vector<AtlasFrame>& out);

}  // namespace engine
