// Trimming to the visible pixels, packing, edge extrusion and the frame dictionary.
#include "AtlasBuilder.h"

#include <algorithm>
#include <vector>

#include "RectPacker.h"
#include "engine/render/AtlasDescription.h"

namespace assetgen {

namespace {

constexpr int SPACING = 2;                    // one extruded pixel of each neighbour fits in it
constexpr int MAX_SIDE = 2048;                // what every GLES2 phone takes
constexpr float VISIBLE = 1.f / 512.f;        // alpha below this rounds to 0 in 8 bits
constexpr float OPAQUE = 1.f - 1.f / 1024.f;  // alpha at or above this rounds to 255
constexpr int MIN_RECT_SHARE = 8;             // a hole or opaque part under an eighth of the frame saves too little

struct Trim {
    int x = 0, y = 0, width = 0, height = 0;
};

Trim visibleTrim(const Image& image, bool keepWhole) {
    Trim trim{0, 0, image.width(), image.height()};
    if (keepWhole) return trim;
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.alpha(x, y) < VISIBLE) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return trim;  // nothing visible: keep the whole (empty) picture
    return Trim{left, top, right - left + 1, bottom - top + 1};
}

// The largest rectangle centred in the trimmed picture whose pixels and
// their neighbours all pass keep, so filtered sampling inside it reads only
// such pixels. Empty when it would be too small to be worth cutting a quad
// for.
template <class Keep>
Trim centredRect(const Image& image, const Trim& trim, Keep keep) {
    const int w = trim.width, h = trim.height;
    // blocked(x, y): a pixel within one pixel of (x, y) fails keep; as sums.
    std::vector<int> sums(size_t(w + 1) * size_t(h + 1), 0);
    auto sum = [&](int x, int y) -> int& { return sums[size_t(y) * size_t(w + 1) + size_t(x)]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool blocked = false;
            for (int dy = -1; dy <= 1 && !blocked; ++dy) {
                for (int dx = -1; dx <= 1 && !blocked; ++dx) {
                    const int px = std::clamp(x + dx, 0, w - 1), py = std::clamp(y + dy, 0, h - 1);
                    blocked = !keep(image.alpha(trim.x + px, trim.y + py));
                }
            }
            sum(x + 1, y + 1) = sum(x, y + 1) + sum(x + 1, y) - sum(x, y) + (blocked ? 1 : 0);
        }
    }
    auto clear = [&](int left, int top) {  // the centred rectangle left..w-left x top..h-top
        return sum(w - left, h - top) - sum(left, h - top) - sum(w - left, top) + sum(left, top) == 0;
    };
    Trim best;
    int top = 1;
    for (int left = (w - 1) / 2; left >= 1; --left) {
        // Wider as left falls, so the top edge can only go down from here.
        while (top < (h + 1) / 2 && !clear(left, top)) ++top;
        if (top >= (h + 1) / 2) break;
        const int area = (w - 2 * left) * (h - 2 * top);
        if (area > best.width * best.height) best = Trim{left, top, w - 2 * left, h - 2 * top};
    }
    if (best.width * best.height * MIN_RECT_SHARE < w * h) return Trim{};
    return best;
}

// Clear: nothing needs to draw there.
Trim clearHole(const Image& image, const Trim& trim) {
    return centredRect(image, trim, [](float alpha) { return alpha < VISIBLE; });
}

// Opaque: whatever lies under it is hidden.
Trim opaqueRect(const Image& image, const Trim& trim) {
    return centredRect(image, trim, [](float alpha) { return alpha >= OPAQUE; });
}

// Copies the trimmed picture to (px, py) and repeats its border pixels one
// pixel outward, so filtering at a frame's edge never reaches a neighbour.
void place(Image& texture, const Image& picture, const Trim& trim, int px, int py) {
    for (int y = -1; y <= trim.height; ++y) {
        for (int x = -1; x <= trim.width; ++x) {
            int tx = px + x, ty = py + y;
            if (tx < 0 || ty < 0 || tx >= texture.width() || ty >= texture.height()) continue;
            const float* from =
                picture.pixel(trim.x + std::clamp(x, 0, trim.width - 1), trim.y + std::clamp(y, 0, trim.height - 1));
            std::copy(from, from + 4, texture.pixel(tx, ty));
        }
    }
}

}  // namespace

bool isNineSlice(const std::string& name) {
    return name.find("_9parts_") != std::string::npos || name == "ui_main_bubble_box.png" ||
           name.rfind("ui_common_editbox", 0) == 0;
}

bool buildAtlas(const std::string& textureFileName, const std::vector<NamedPicture>& pictures, BuiltAtlas& out) {
    std::vector<Trim> trims;
    std::vector<PackSize> sizes;
    for (const NamedPicture& p : pictures) {
        trims.push_back(visibleTrim(p.image, isNineSlice(p.name)));
        sizes.push_back({trims.back().width, trims.back().height});
    }
    PackResult pack = packRectangles(sizes, SPACING, MAX_SIDE);
    if (pack.width == 0) return false;

    out.texture = Image(pack.width, pack.height);
    engine::ValueMap frames;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Trim& t = trims[i];
        const PackPlace& at = pack.places[i];
        place(out.texture, pictures[i].image, t, at.x, at.y);
        engine::ValueMap frame;
        frame["x"] = engine::Value(at.x);
        frame["y"] = engine::Value(at.y);
        frame["width"] = engine::Value(t.width);
        frame["height"] = engine::Value(t.height);
        frame["rotated"] = engine::Value(false);
        // Centre of the kept pixels minus the picture's centre, y up.
        const int width = pictures[i].image.width(), height = pictures[i].image.height();
        frame["offsetX"] = engine::Value((2.0 * t.x + t.width - width) * 0.5);
        frame["offsetY"] = engine::Value((height - (2.0 * t.y + t.height)) * 0.5);
        const Trim hole = clearHole(pictures[i].image, t);
        if (hole.width > 0) {
            frame["holeX"] = engine::Value(hole.x);
            frame["holeY"] = engine::Value(hole.y);
            frame["holeWidth"] = engine::Value(hole.width);
            frame["holeHeight"] = engine::Value(hole.height);
        }
        const Trim opaque = opaqueRect(pictures[i].image, t);
        if (opaque.width > 0) {
            frame["opaqueX"] = engine::Value(opaque.x);
            frame["opaqueY"] = engine::Value(opaque.y);
            frame["opaqueWidth"] = engine::Value(opaque.width);
            frame["opaqueHeight"] = engine::Value(opaque.height);
        }
        frame["sourceWidth"] = engine::Value(pictures[i].image.width());
        frame["sourceHeight"] = engine::Value(pictures[i].image.height());
        frames[pictures[i].name] = engine::Value(std::move(frame));
    }
    engine::ValueMap metadata;
    metadata["textureFileName"] = engine::Value(textureFileName);
    metadata["format"] = engine::Value(engine::ATLAS_FORMAT);
    out.description.clear();
    out.description["frames"] = engine::Value(std::move(frames));
    out.description["metadata"] = engine::Value(std::move(metadata));
    return true;
}

}  // namespace assetgen
