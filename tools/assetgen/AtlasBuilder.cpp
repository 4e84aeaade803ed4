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
    // Sampling past the picture's edge reads the edge pixels extruded, so
    // the rectangle may reach it.
    int top = 0;
    for (int left = (w - 1) / 2; left >= 0; --left) {
        // Wider as left falls, so the top edge can only go down from here.
        while (top < (h + 1) / 2 && !clear(left, top)) ++top;
        if (top >= (h + 1) / 2) break;
        const int area = (w - 2 * left) * (h - 2 * top);
        if (area > best.width * best.height) best = Trim{left, top, w - 2 * left, h - 2 * top};
    }
    if (best.width * best.height * MIN_RECT_SHARE < w * h) return Trim{};
    return best;
}

// The largest centred rectangle whose samples are all opaque: whatever lies
// under it is hidden.
Trim opaqueRect(const Image& image, const Trim& trim) {
    return centredRect(image, trim, [](float alpha) { return alpha >= OPAQUE; });
}

// Octagons: a rectangle with the 45-degree triangles of these legs cut off
// its corners, in the order top-left, top-right, bottom-right, bottom-left.
struct Cuts {
    int leg[4] = {0, 0, 0, 0};
    bool any() const { return leg[0] || leg[1] || leg[2] || leg[3]; }
};

// (x, y) of a w x h picture counted from corner k's two sides.
void fromCorner(int k, int x, int y, int w, int h, int& cx, int& cy) {
    cx = (k == 1 || k == 2) ? w - 1 - x : x;
    cy = (k == 2 || k == 3) ? h - 1 - y : y;
}

// The outline's cuts: off each corner, as much as no visible pixel's
// filtered footprint (a pixel each way round its centre) reaches into.
Cuts outlineCuts(const Image& image, const Trim& trim) {
    int nearest[4] = {trim.width + trim.height, trim.width + trim.height, trim.width + trim.height,
                      trim.width + trim.height};
    for (int y = 0; y < trim.height; ++y) {
        for (int x = 0; x < trim.width; ++x) {
            if (image.alpha(trim.x + x, trim.y + y) < VISIBLE) continue;
            for (int k = 0; k < 4; ++k) {
                int cx, cy;
                fromCorner(k, x, y, trim.width, trim.height, cx, cy);
                nearest[k] = std::min(nearest[k], cx + cy);
            }
        }
    }
    Cuts cuts;
    if (nearest[0] == trim.width + trim.height) return cuts;  // nothing shows: a picture kept whole
    for (int k = 0; k < 4; ++k) cuts.leg[k] = std::max(0, nearest[k] - 1);
    return cuts;
}

struct Hole {
    Trim rect;  // the octagon's bounding box, in the trimmed picture
    Cuts cuts;
};

// Whether the point (px, py) of the trimmed picture lies in the octagon.
bool insideOctagon(float px, float py, const Trim& rect, const Cuts& cuts) {
    const float x0 = px - rect.x, y0 = py - rect.y;
    const float x1 = rect.x + rect.width - px, y1 = rect.y + rect.height - py;
    if (x0 < 0.f || y0 < 0.f || x1 < 0.f || y1 < 0.f) return false;
    return x0 + y0 >= cuts.leg[0] && x1 + y0 >= cuts.leg[1] && x1 + y1 >= cuts.leg[2] && x0 + y1 >= cuts.leg[3];
}

// The largest clear octagon centred in the trimmed picture that filtered
// sampling never reaches into: no pixel its area touches has a visible
// pixel within one pixel. Its rectangle is centred; a blocked pixel inside
// it is cut off with the corner of its quarter. Empty when too small to be
// worth it (a nine-slice's stretched centre is worth any size), or when it
// would stick out of the outline.
Hole clearOctagon(const Image& image, const Trim& trim, const Cuts& outline, bool nineSlice) {
    const int w = trim.width, h = trim.height;
    // The quarter of corner k, counted from that corner: the middle row and
    // column of an odd size belong to both halves.
    const int qw = (w + 1) / 2, qh = (h + 1) / 2;
    // farthest[k][L][T]: the largest cx + cy of a blocked pixel of quarter k
    // with cx >= L and cy >= T, or -1.
    std::vector<int> farthest[4];
    auto at = [&](int k, int l, int t) -> int& { return farthest[k][size_t(t) * size_t(qw + 1) + size_t(l)]; };
    auto visible = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && image.alpha(trim.x + x, trim.y + y) >= VISIBLE;
    };
    for (int k = 0; k < 4; ++k) {
        farthest[k].assign(size_t(qw + 1) * size_t(qh + 1), -1);
        for (int t = qh - 1; t >= 0; --t) {
            for (int l = qw - 1; l >= 0; --l) {
                // Back from corner coordinates to the picture's: the same flip.
                int x, y;
                fromCorner(k, l, t, w, h, x, y);
                bool blocked = false;
                for (int dy = -1; dy <= 1 && !blocked; ++dy) {
                    for (int dx = -1; dx <= 1 && !blocked; ++dx) blocked = visible(x + dx, y + dy);
                }
                at(k, l, t) = std::max({blocked ? l + t : -1, at(k, l + 1, t), at(k, l, t + 1)});
            }
        }
    }
    Hole best;
    long bestArea = 0;
    for (int top = 1; top < qh; ++top) {
        for (int left = 1; left < qw; ++left) {
            const int rw = w - 2 * left, rh = h - 2 * top;
            if (rw <= 0 || rh <= 0) continue;
            Cuts cuts;
            // A blocked pixel inside is cut off if the far corner of its area is.
            for (int k = 0; k < 4; ++k) cuts.leg[k] = std::max(0, at(k, left, top) + 2 - left - top);
            if (cuts.leg[0] + cuts.leg[1] > rw || cuts.leg[1] + cuts.leg[2] > rh || cuts.leg[2] + cuts.leg[3] > rw ||
                cuts.leg[3] + cuts.leg[0] > rh) {
                continue;
            }
            long area = 2L * rw * rh;  // twice the area, so half-pixel cuts stay whole
            for (int leg : cuts.leg) area -= long(leg) * leg;
            if (area > bestArea) {
                bestArea = area;
                best = Hole{Trim{left, top, rw, rh}, cuts};
            }
        }
    }
    if (bestArea == 0 || (!nineSlice && bestArea * MIN_RECT_SHARE < 2L * w * h)) return Hole{};
    // Every corner of it inside the outline, or the pieces between would cross.
    const Trim whole{0, 0, w, h};
    const Trim& r = best.rect;
    const int* c = best.cuts.leg;
    const float corners[8][2] = {
        {float(r.x + c[0]), float(r.y)},
        {float(r.x + r.width - c[1]), float(r.y)},
        {float(r.x + r.width), float(r.y + c[1])},
        {float(r.x + r.width), float(r.y + r.height - c[2])},
        {float(r.x + r.width - c[2]), float(r.y + r.height)},
        {float(r.x + c[3]), float(r.y + r.height)},
        {float(r.x), float(r.y + r.height - c[3])},
        {float(r.x), float(r.y + c[0])},
    };
    for (const auto& corner : corners) {
        if (!insideOctagon(corner[0], corner[1], whole, outline)) return Hole{};
    }
    return best;
}

engine::Value cutsValue(const Cuts& cuts) {
    engine::ValueVector legs;
    for (int leg : cuts.leg) legs.push_back(engine::Value(leg));
    return engine::Value(std::move(legs));
}

// Copies the trimmed picture to (px, py) and repeats its border pixels one
// pixel outward, so filtering at a frame's edge never reaches a neighbour.
void place(Image& texture, const Image& picture, const Trim& trim, int px, int py) {
    for (int y = -1; y <= trim.height; ++y) {
        for (int x = -1; x <= trim.width; ++x) {
            int tx = px + x, ty = py + y;
            // A frame on the texture's edge has no room for its repeated border there, so those
            // pixels are dropped.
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
        const Cuts outline = outlineCuts(pictures[i].image, t);
        if (outline.any()) frame["cuts"] = cutsValue(outline);
        const Hole hole = clearOctagon(pictures[i].image, t, outline, isNineSlice(pictures[i].name));
        if (hole.rect.width > 0) {
            frame["holeX"] = engine::Value(hole.rect.x);
            frame["holeY"] = engine::Value(hole.rect.y);
            frame["holeWidth"] = engine::Value(hole.rect.width);
            frame["holeHeight"] = engine::Value(hole.rect.height);
            if (hole.cuts.any()) frame["holeCuts"] = cutsValue(hole.cuts);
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
