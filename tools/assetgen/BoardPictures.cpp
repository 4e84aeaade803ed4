// The board atlases. tex_board_grid: the cell tile and the three-layer
// frame pieces (dark surfacer, white line, halo the game tints cyan) that sit
// on the thirds of a non-playable position next to playable cells: edges on
// the middle thirds, corner variants 01..07 on the corner thirds. Every
// piece computes its pixels from the distance to the playable cells around
// it, so neighbouring pieces join without a seam. tex_board_misc: the link
// arrows drawn on the border between two beads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Catalogue.h"
#include "Neon.h"

namespace assetgen {

namespace {

// A piece is one third of a cell; the game fits it to a third of the cell.
constexpr int PIECE = 48;
constexpr float S = static_cast<float>(PIECE);
constexpr float LINE_OFFSET = 6.f;  // from the cell border into the non-playable side
constexpr float LINE_HALF_WIDTH = 1.7f;
constexpr float SURFACER_REACH = 13.f;
constexpr float GLOW_SIGMA = 4.5f;

struct Box {
    float left, top, right, bottom;
};

// Distance from a point outside to an axis-aligned box.
float distanceToBox(float x, float y, const Box& b) {
    float dx = std::max({b.left - x, 0.f, x - b.right});
    float dy = std::max({b.top - y, 0.f, y - b.bottom});
    return std::hypot(dx, dy);
}

// The non-playable position spans [0, 3S]² (y down); its neighbours lie
// around it. Index order: U, D, L, R, UL, UR, DL, DR.
enum Neighbour { U, D, L, R, UL, UR, DL, DR, NEIGHBOURS };
const Box NEIGHBOUR_BOX[NEIGHBOURS] = {
    {0, -3 * S, 3 * S, 0},  {0, 3 * S, 3 * S, 6 * S},  {-3 * S, 0, 0, 3 * S},     {3 * S, 0, 6 * S, 3 * S},
    {-3 * S, -3 * S, 0, 0}, {3 * S, -3 * S, 6 * S, 0}, {-3 * S, 3 * S, 0, 6 * S}, {3 * S, 3 * S, 6 * S, 6 * S},
};

struct PieceLayout {
    float originX, originY;  // the piece's top-left corner inside the position
    bool playable[NEIGHBOURS] = {};
};

enum class Layer { SURFACER, MAIN, GLOW };

Image drawPiece(const PieceLayout& piece, Layer layer) {
    Image picture(PIECE, PIECE);
    Mask coverage(PIECE, PIECE);
    for (int y = 0; y < PIECE; ++y) {
        for (int x = 0; x < PIECE; ++x) {
            float px = piece.originX + x + 0.5f, py = piece.originY + y + 0.5f;
            float d = 1e9f;
            for (int n = 0; n < NEIGHBOURS; ++n) {
                if (piece.playable[n]) d = std::min(d, distanceToBox(px, py, NEIGHBOUR_BOX[n]));
            }
            float lineCover = std::clamp(0.5f - (std::fabs(d - LINE_OFFSET) - LINE_HALF_WIDTH), 0.f, 1.f);
            float value = 0.f;
            switch (layer) {
                case Layer::SURFACER:
                    value = std::clamp(0.5f - (d - SURFACER_REACH), 0.f, 1.f);
                    break;
                case Layer::MAIN:
                    value = lineCover;
                    break;
                case Layer::GLOW: {
                    float t = (d - LINE_OFFSET) / GLOW_SIGMA;
                    // Hollow on the line itself, which the glow layer covers.
                    value = 0.95f * std::exp(-0.5f * t * t) * (1.f - 0.65f * lineCover);
                    break;
                }
            }
            coverage.at(x, y) = value;
        }
    }
    picture.paint(coverage, WHITE);
    return picture;
}

const char* layerName(Layer layer) {
    switch (layer) {
        case Layer::SURFACER:
            return "surfacer";
        case Layer::MAIN:
            return "frame_main";
        case Layer::GLOW:
            return "frame_glow";
    }
    return "";
}

// The edge pieces: the middle third of the side facing one playable cell.
struct EdgeSpec {
    const char* side;
    Neighbour neighbour;
    float originX, originY;
};
const EdgeSpec EDGES[] = {{"U", U, S, 0}, {"D", D, S, 2 * S}, {"L", L, 0, S}, {"R", R, 2 * S, S}};

// The corner pieces: variant n = 4 × straight (above or below) + 2 × diagonal
// + 1 × straight to the side.
struct CornerSpec {
    const char* corner;
    Neighbour vertical, diagonal, side;
    float originX, originY;
};
const CornerSpec CORNERS[] = {
    {"UL", U, UL, L, 0, 0},
    {"UR", U, UR, R, 2 * S, 0},
    {"DL", D, DL, L, 0, 2 * S},
    {"DR", D, DR, R, 2 * S, 2 * S},
};

Image tile() {
    constexpr int SIZE = 128;
    return shapePicture(SIZE, SIZE, roundRect(SIZE * 0.5f, SIZE * 0.5f, SIZE * 0.5f - 3.f, SIZE * 0.5f - 3.f, 14.f),
                        WHITE);
}

Mask boardArrowMask(char direction) {
    constexpr int SIZE = 48;
    float c = SIZE * 0.5f;
    // Drawn pointing left, then turned.
    Shape head = offset(polygon({{c + 8.f, c - 13.f}, {c - 9.f, c}, {c + 8.f, c + 13.f}}), 1.5f);
    float angle = 0.f;
    if (direction == 'r') angle = 3.14159265f;
    if (direction == 'u') angle = 1.5707963f;  // y grows downward: a quarter turn clockwise points up
    if (direction == 'd') angle = -1.5707963f;
    return rasterise(SIZE, SIZE, rotate(head, c, c, angle));
}

}  // namespace

std::vector<PictureJob> boardGridPictures() {
    std::vector<PictureJob> jobs;
    jobs.push_back({"board_grid_normal_01.png", tile});
    for (Layer layer : {Layer::SURFACER, Layer::MAIN, Layer::GLOW}) {
        for (const EdgeSpec& edge : EDGES) {
            PieceLayout piece{edge.originX, edge.originY};
            piece.playable[edge.neighbour] = true;
            jobs.push_back({std::string("board_grid_") + layerName(layer) + "_" + edge.side + ".png",
                            [piece, layer] { return drawPiece(piece, layer); }});
        }
        for (const CornerSpec& corner : CORNERS) {
            for (int variant = 1; variant <= 7; ++variant) {
                PieceLayout piece{corner.originX, corner.originY};
                piece.playable[corner.vertical] = (variant & 4) != 0;
                piece.playable[corner.diagonal] = (variant & 2) != 0;
                piece.playable[corner.side] = (variant & 1) != 0;
                char name[64];
                std::snprintf(name, sizeof name, "board_grid_%s_%s_%02d.png", layerName(layer), corner.corner, variant);
                jobs.push_back({name, [piece, layer] { return drawPiece(piece, layer); }});
            }
        }
    }
    return jobs;
}

std::vector<PictureJob> boardMiscPictures() {
    std::vector<PictureJob> jobs;
    const Halo halo{3.5f, 1.9f, 0.3f};
    for (char direction : {'l', 'r', 'u', 'd'}) {
        std::string stem = std::string("tex_board_misc_arrow_") + direction;
        jobs.push_back({stem + "_main.png", [direction] { return painted(boardArrowMask(direction)); }});
        jobs.push_back({stem + "_glow.png", [direction, halo] { return haloOf(boardArrowMask(direction), halo); }});
    }
    return jobs;
}

}  // namespace assetgen
