// Atlas frame descriptions on hostile property lists: never a crash, and
// every accepted frame lies inside the texture; the texture name it gives
// is a plain file name. Raw XML half the time; otherwise the bytes fill a
// well-formed atlas with arbitrary values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/AtlasDescription.h"
#include "engine/render/PlainFileName.h"
#include "engine/storage/PropertyList.h"

namespace {

// Feeds property lists to the atlas parser and aborts when an accepted result breaks a promise. An
// odd first byte makes the remaining bytes choose fields and values, which are written as XML and
// read back; any other input is parsed as XML itself, as with text starting with '<' (0x3C, even).
// Both ways end in the same checks on the texture name and frames.
constexpr int kTextureSide = 256;
const char* const kFields[] = {"x",       "y",       "width",       "height",      "rotated",
                               "offsetX", "offsetY", "sourceWidth", "sourceHeight"};

// Takes a kind byte and, if one is left, a signed number byte, moving the caller's p past both.
// Numbers run from -384 to 381, so they fall on both sides of the 256 texture edge. Bytes 1 and
// 100 give 300 * 0.37, the double 111.
engine::Value valueFrom(const uint8_t*& p, const uint8_t* end) {
    if (p >= end) return engine::Value();
    const uint8_t kind = *p++;
    const int number = p < end ? int(int8_t(*p++)) * 3 : 0;
    switch (kind % 5) {
        case 0:
            return engine::Value(number);
        case 1:
            return engine::Value(double(number) * 0.37);
        case 2:
            return engine::Value(number > 0);
        case 3:
            return engine::Value(std::to_string(number));
        default:
            return engine::Value(engine::ValueMap());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::ValueMap atlas;
    if (size > 0 && (data[0] & 1)) {
        const uint8_t* p = data + 1;
        const uint8_t* end = data + size;
        engine::ValueMap frames;
        int n = 0;
        while (p < end && n < 32) {
            engine::ValueMap frame;
            for (const char* field : kFields) {
                // The selector byte is used up even when its low three bits are zero and the field
                // is left out, so frames with missing fields occur too.
                if (p < end && (*p++ & 7) != 0) frame[field] = valueFrom(p, end);
            }
            frames["frame" + std::to_string(n++)] = engine::Value(frame);
        }
        atlas["frames"] = engine::Value(frames);
        std::string xml;
        engine::writePropertyList(atlas, xml);
        atlas.clear();
        // The XML comes from the engine's own writer, so failing to read it is a bug and not a
        // rejected input.
        if (!engine::readPropertyList(xml, atlas)) std::abort();
    } else if (!engine::readPropertyList(std::string(reinterpret_cast<const char*>(data), size), atlas)) {
        return 0;
    }
    const std::string texture = engine::atlasTextureFileName(atlas);
    if (!texture.empty() && !engine::isPlainFileName(texture)) std::abort();
    std::vector<engine::AtlasFrame> frames;
    engine::parseAtlasFrames(atlas, kTextureSide, kTextureSide, frames);
    for (const engine::AtlasFrame& f : frames) {
        // A rotated frame covers the texture with its sides swapped: a 10 by 200 rect at x 100
        // reaches x 300 and aborts.
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.origin.x + w > kTextureSide ||
            f.rect.origin.y + h > kTextureSide || f.rect.size.width <= 0 || f.rect.size.height <= 0) {
            std::abort();
        }
    }
    return 0;
}
