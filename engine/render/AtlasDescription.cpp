/*
 * Turns a parsed property list into checked atlas frames and a texture file name. parseAtlasFrames
 * tests the whole description first, then passes each entry to readFrame, which checks the
 * required fields and the fit in the texture before it reads the optional extras. A bad required
 * field or offset costs the frame, while a bad hole, cut or opaque rectangle is only left out. The
 * caller supplies the texture's size, so it must be known before the frames are parsed.
 */
#include "engine/render/AtlasDescription.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/PlainFileName.h"

namespace engine {

namespace {

const Value* find(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

bool isNumber(const Value* v) {
    // Numbers written as strings are refused, and a null v (an absent key) counts as no number.
    return v && (v->getType() == Value::Type::INTEGER || v->getType() == Value::Type::FLOAT ||
                 v->getType() == Value::Type::DOUBLE);
}

// A finite number within +-1e6, so later float arithmetic stays sane.
bool readNumber(const ValueMap& map, const char* key, double& out) {
    const Value* v = find(map, key);
    if (!isNumber(v)) return false;
    // Written before the range test, so out may hold a refused value; callers must go by the
    // result.
    out = v->asDouble();
    return std::isfinite(out) && std::fabs(out) <= 1e6;
}

// The optional rectangle <key>X, <key>Y, <key>Width, <key>Height inside a
// frame of w x h pixels; empty (with a log line when given but not inside).
Rect readInnerRect(const std::string& name, const ValueMap& entry, const std::string& key, double w, double h) {
    // The Width key alone decides whether the rectangle was given: without it the other three keys
    // are ignored and nothing is logged.
    if (!find(entry, (key + "Width").c_str())) return Rect();
    double x = 0, y = 0, width = 0, height = 0;
    // Touching the edge is allowed: in a picture 60 pixels wide, X 10 with Width 50 fits and Width
    // 51 does not.
    if (!readNumber(entry, (key + "X").c_str(), x) || !readNumber(entry, (key + "Y").c_str(), y) ||
        !readNumber(entry, (key + "Width").c_str(), width) || !readNumber(entry, (key + "Height").c_str(), height) ||
        x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > w || y + height > h) {
        log("Atlas frame %s: its %s rectangle is not inside it, left out", name.c_str(), key.c_str());
        return Rect();
    }
    return Rect(float(x), float(y), float(width), float(height));
}

// Four corner legs that fit a w x h rectangle (the two at each side
// together no longer than it); none, with a log line, otherwise.
CornerCuts readCuts(const std::string& name, const ValueMap& entry, const char* key, float w, float h) {
    const Value* v = find(entry, key);
    if (!v) return CornerCuts();
    CornerCuts cuts;
    bool good = v->getType() == Value::Type::VECTOR && v->asValueVector().size() == 4;
    for (size_t k = 0; good && k < 4; ++k) {
        const Value& leg = v->asValueVector()[k];
        // A NaN leg fails the first comparison, so it is refused without a separate test.
        good = isNumber(&leg) && leg.asDouble() >= 0.0 && leg.asDouble() <= 1e6;
        if (good) cuts.leg[k] = float(leg.asDouble());
    }
    const float* c = cuts.leg;
    // Legs run clockwise from the top-left, so the sums are the top, right, bottom and left sides.
    // In a 20 x 10 rectangle four legs of 5 just fit (10 <= 10 on the right), while four of 6 fail
    // there.
    good = good && c[0] + c[1] <= w && c[1] + c[2] <= h && c[2] + c[3] <= w && c[3] + c[0] <= h;
    if (!good) {
        log("Atlas frame %s: its %s do not fit it, left out", name.c_str(), key);
        return CornerCuts();
    }
    return cuts;
}

bool readFrame(const std::string& name, const ValueMap& entry, int textureWidth, int textureHeight, AtlasFrame& frame) {
    // Left unset because the chain below returns at the first failed read, before any of them is
    // used.
    double x, y, w, h, sourceW, sourceH;
    if (!readNumber(entry, "x", x) || !readNumber(entry, "y", y) || !readNumber(entry, "width", w) ||
        !readNumber(entry, "height", h) || !readNumber(entry, "sourceWidth", sourceW) ||
        !readNumber(entry, "sourceHeight", sourceH)) {
        log("Atlas frame %s skipped: a field is missing or not a number", name.c_str());
        return false;
    }
    double offsetX = 0, offsetY = 0;
    // An absent offset stays 0, but one that is present and unreadable drops the frame, since the
    // picture would be drawn out of place.
    if ((find(entry, "offsetX") && !readNumber(entry, "offsetX", offsetX)) ||
        (find(entry, "offsetY") && !readNumber(entry, "offsetY", offsetY))) {
        log("Atlas frame %s skipped: bad offset", name.c_str());
        return false;
    }
    const Value* rotated = find(entry, "rotated");
    frame.rotated = rotated && rotated->asBool();
    // A turned picture swaps its sides in the texture: 30 x 50 covers 50 across and 30 down. At x
    // 980 in a 1024 wide texture it would end at 1030 and be skipped, though unturned it would end
    // at 1010 and fit.
    const double coveredW = frame.rotated ? h : w;
    const double coveredH = frame.rotated ? w : h;
    if (w <= 0 || h <= 0 || sourceW <= 0 || sourceH <= 0 || x < 0 || y < 0 || x + coveredW > textureWidth ||
        y + coveredH > textureHeight) {
        log("Atlas frame %s skipped: rectangle outside the %dx%d texture", name.c_str(), textureWidth, textureHeight);
        return false;
    }
    frame.name = name;
    frame.rect = Rect(float(x), float(y), float(w), float(h));
    frame.offset = Vec2(float(offsetX), float(offsetY));
    frame.sourceSize = Size(float(sourceW), float(sourceH));
    // The extras are measured in the unturned picture, so they are checked against w and h, not
    // the covered size.
    frame.hole = readInnerRect(name, entry, "hole", w, h);
    frame.cuts = readCuts(name, entry, "cuts", float(w), float(h));
    // Hole cuts are fitted to the hole's own size, so they are read only once a valid hole is
    // known.
    if (frame.hole.size.width > 0.f) {
        frame.holeCuts = readCuts(name, entry, "holeCuts", frame.hole.size.width, frame.hole.size.height);
    }
    frame.opaque = readInnerRect(name, entry, "opaque", w, h);
    return true;
}

}  // namespace

std::string atlasTextureFileName(const ValueMap& atlas) {
    const Value* metadata = find(atlas, "metadata");
    if (!metadata || metadata->getType() != Value::Type::MAP) return std::string();
    const Value* file = find(metadata->asValueMap(), "textureFileName");
    if (!file || file->getType() != Value::Type::STRING) return std::string();
    const std::string name = file->asString();
    if (!isPlainFileName(name)) {
        log("Atlas texture name refused: %s is not a plain file name", name.c_str());
        return std::string();
    }
    return name;
}

bool parseAtlasFrames(const ValueMap& atlas, int textureWidth, int textureHeight, std::vector<AtlasFrame>& out) {
    // Cleared before any check, so a rejected description leaves no frames from an earlier call.
    out.clear();
    const Value* frames = find(atlas, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        log("Atlas rejected: no frames dict");
        return false;
    }
    const Value* metadata = find(atlas, "metadata");
    if (metadata && metadata->getType() == Value::Type::MAP) {
        const Value* format = find(metadata->asValueMap(), "format");
        // A description without metadata or without a format is accepted; only a format that is
        // present and different is rejected.
        if (format && format->asInt() != ATLAS_FORMAT) {
            log("Atlas rejected: format %d, expected %d", format->asInt(), ATLAS_FORMAT);
            return false;
        }
    }
    for (const auto& [name, entry] : frames->asValueMap()) {
        if (entry.getType() != Value::Type::MAP) {
            log("Atlas frame %s skipped: not a dict", name.c_str());
            continue;
        }
        AtlasFrame frame;
        // A skipped frame does not change the result, so true can come with an empty out.
        if (readFrame(name, entry.asValueMap(), textureWidth, textureHeight, frame)) out.push_back(frame);
    }
    return true;
}

}  // namespace engine
