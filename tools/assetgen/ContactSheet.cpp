// Contact sheet layout: the previews on top, then one labelled grid per
// group. Pictures larger than a cell are shown shrunk; every cell has a dark
// checkerboard behind it so white and transparent parts both show.
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Compose.h"
#include "Neon.h"
#include "Parallel.h"
#include "Text.h"
#include "engine/render/BMFontParser.h"

namespace assetgen {

namespace {

// The sheet's width is fixed and its height falls out of the layout, so changing these sizes needs
// no other edit. All are in sheet pixels. PICTURE_BOX and MIN_CELL_W are both 112, which makes
// every grid cell exactly 112 wide: a shown picture never exceeds the first, and a cell never
// drops below the second.
constexpr int SHEET_WIDTH = 1600;
constexpr int MARGIN = 16;
constexpr int PICTURE_BOX = 112;  // larger pictures are shown shrunk to this
constexpr int MIN_CELL_W = 112;
constexpr int GAP = 10;
constexpr int LABEL_LINE = 11;
constexpr float LABEL_SIZE = 10.f;

using Library = std::map<std::string, const Image*>;

// A name that isn't in the library yields a shared 1 × 1 picture instead of an error, so a preview
// still gets drawn when a piece is absent. The static is initialised once even if several preview
// tasks arrive here together. Otherwise the reference points into the caller's groups and lives as
// long as they do.
const Image& find(const Library& library, const std::string& name) {
    static const Image EMPTY(1, 1);
    auto it = library.find(name);
    return it == library.end() ? EMPTY : *it->second;
}

// The game's phase tints, for the bead previews.
const int PHASE_COLOR[18][3] = {{255, 0, 0},   {0, 0, 0},     {128, 128, 128}, {255, 128, 0}, {255, 231, 0},
                                {128, 215, 0}, {0, 255, 64},  {0, 255, 160},   {0, 255, 255}, {0, 128, 255},
                                {0, 0, 255},   {128, 0, 255}, {255, 0, 255},   {255, 0, 128}, {255, 0, 0},
                                {255, 0, 0},   {255, 0, 0},   {255, 0, 0}};

// phase indexes the table directly, so it must lie in 0..17.
Color phaseTint(int phase) { return rgb(PHASE_COLOR[phase][0], PHASE_COLOR[phase][1], PHASE_COLOR[phase][2]); }

// x is the left edge of the ink and y the text's baseline, not its top: subtracting baselineY
// lifts the ink so that its baseline lands on y.
void drawLabel(Image& sheet, const std::string& text, int x, int y, float size, Color color) {
    SetText set = setText(text, FontFace::REGULAR, size);
    sheet.paint(set.ink, color, x, y - set.baselineY);
}

// Splits a picture name at underscores into lines of about width pixels
// (the label face is close to 6 pixels a character at this size).
std::vector<std::string> wrapName(const std::string& name, int width) {
    // Integer division: a 112-pixel cell allows 18 characters.
    const size_t perLine = static_cast<size_t>(width / 6);
    std::vector<std::string> lines;
    std::string current;
    size_t start = 0;
    while (start < name.size()) {
        size_t cut = name.find('_', start);
        // The piece keeps its trailing underscore, so joining the lines gives back the exact name.
        std::string piece = name.substr(start, cut == std::string::npos ? std::string::npos : cut - start + 1);
        start = cut == std::string::npos ? name.size() : cut + 1;
        // The test for a non-empty line lets a piece longer than perLine stand whole on its own
        // line instead of pushing an empty one. At 18 characters,
        // ui_main_button_gameover_retry.png becomes "ui_main_button_" (adding "gameover_" would
        // make 24) and "gameover_retry.png" (exactly 18, which still fits).
        if (!current.empty() && current.size() + piece.size() > perLine) {
            lines.push_back(current);
            current.clear();
        }
        current += piece;
    }
    // The loop pushes a line only when the next piece overflows it, so the last one is still
    // pending here. An empty name gives no lines.
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// The squares are 8 pixels wide and start dark at the top left. The two masks split the rectangle
// between them, so a pixel is painted by exactly one of the two colours.
void checkerboard(Image& sheet, int x, int y, int w, int h) {
    Mask light(w, h), dark(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) (((i / 8) + (j / 8)) % 2 ? light : dark).at(i, j) = 1.f;
    }
    sheet.paint(dark, rgb(26, 28, 34), x, y);
    sheet.paint(light, rgb(40, 43, 50), x, y);
}

// A bead as the board stacks it; marked, with the colour-blind players' mark
// on its number.
void drawBead(Image& target, const Library& lib, float x, float y, int phase, float scale, bool marked = false) {
    // The two digits of %02d are part of the picture names, so phase 3 looks up
    // "..._phase_03.png".
    char main[64], glow[64], mark[64];
    std::snprintf(main, sizeof main, "tex_bead_body_main_phase_%02d.png", phase);
    std::snprintf(glow, sizeof glow, "tex_bead_body_glow_phase_%02d.png", phase);
    std::snprintf(mark, sizeof mark, "tex_bead_mark_phase_%02d.png", phase);
    Color tint = phaseTint(phase);
    const float OPACITY = 216.f / 255.f;
    drawSprite(target, find(lib, "tex_bead_surfacer_main.png"), x, y, 0.5f, 0.5f, scale, tint);
    // Phase 1 has a black tint, and a glow multiplied by black carries no light, so both glow
    // layers are left out for it. The draw order matters: surfacer at the bottom, then the frame's
    // glow and main, then the body's glow and main, and the mark last so that nothing covers it.
    if (phase != 1) drawSprite(target, find(lib, "tex_bead_frame_glow.png"), x, y, 0.5f, 0.5f, scale, tint);
    drawSprite(target, find(lib, "tex_bead_frame_main.png"), x, y, 0.5f, 0.5f, scale, grey(1.f, OPACITY));
    if (phase != 1) drawSprite(target, find(lib, glow), x, y, 0.5f, 0.5f, scale, tint);
    drawSprite(target, find(lib, main), x, y, 0.5f, 0.5f, scale, grey(1.f, OPACITY));
    // Phases without a mark picture are drawn plain.
    if (marked && lib.count(mark)) drawSprite(target, find(lib, mark), x, y, 0.5f, 0.5f, scale, grey(1.f, OPACITY));
}

// The picture as luminance alone: what is left when colour tells nothing.
Image withoutColour(const Image& picture) {
    Image grey = picture;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            float* p = grey.pixel(x, y);
            // The right side is computed before the three channels are overwritten. Alpha stays as
            // it is, and because the sum is linear, the result for premultiplied colours is still
            // correctly premultiplied.
            p[0] = p[1] = p[2] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        }
    }
    return grey;
}

void tileBackground(Image& target, const Image& tile) {
    // The 1 × 1 picture that find returns for an unknown name would otherwise be drawn once for
    // each pixel of the target.
    if (tile.width() < 2) return;
    for (int y = 0; y < target.height(); y += tile.height()) {
        for (int x = 0; x < target.width(); x += tile.width()) target.draw(tile, x, y);
    }
}

// A board of 4 × 4 cells (128 points) with its frame, built as the board
// layer builds it, and beads of 16 phases on the playable cells.
Image boardPreview(const Library& lib, const std::vector<std::pair<int, int>>& blocked) {
    constexpr float CELL = 128.f;
    // Six cells of 128: the four playable ones plus a ring one cell wide on every side, which
    // holds the frame.
    constexpr int SIZE = 768;
    Image board(SIZE, SIZE);
    tileBackground(board, find(lib, "tex_bg.pvr.ccz"));
    // Cells outside 0..3 count as not playable, so the outer ring and the blocked cells go through
    // the same frame logic below.
    auto playable = [&](int x, int y) {
        if (x < 0 || y < 0 || x > 3 || y > 3) return false;
        return std::find(blocked.begin(), blocked.end(), std::make_pair(x, y)) == blocked.end();
    };
    const float left = CELL, bottom = CELL;
    // Game coordinates grow upward; the picture's rows grow downward.
    auto at = [&](float gx, float gy) { return std::make_pair(gx, SIZE - gy); };
    struct Piece {
        std::string stem;  // "U" or "UL_03"
        float ax, ay, x, y;
    };
    std::vector<std::pair<int, int>> tiles;
    std::vector<Piece> pieces;
    // The range -1..4 includes the ring around the board. Playable cells are only collected, row
    // by row from the bottom; the others gather the frame pieces that face their playable
    // neighbours.
    for (int y = -1; y <= 4; ++y) {
        for (int x = -1; x <= 4; ++x) {
            if (playable(x, y)) {
                tiles.emplace_back(x, y);
                continue;
            }
            bool U = playable(x, y + 1), D = playable(x, y - 1), L = playable(x - 1, y), R = playable(x + 1, y);
            bool UL = playable(x - 1, y + 1), UR = playable(x + 1, y + 1), DL = playable(x - 1, y - 1),
                 DR = playable(x + 1, y - 1);
            float cx = left + CELL * 0.5f + x * CELL, cy = bottom + CELL * 0.5f + y * CELL;
            // An edge piece is anchored on the side it touches, so it lies inside this
            // non-playable cell, against the border with its neighbour. For U, the anchor (0.5, 1)
            // hangs the piece from the cell's top edge.
            if (U) pieces.push_back({"U", 0.5f, 1.f, cx, bottom + (y + 1) * CELL});
            if (D) pieces.push_back({"D", 0.5f, 0.f, cx, bottom + y * CELL});
            if (L) pieces.push_back({"L", 0.f, 0.5f, left + x * CELL, cy});
            if (R) pieces.push_back({"R", 1.f, 0.5f, left + (x + 1) * CELL, cy});
            // n is a three-bit picture number: 4 for the vertical neighbour, 2 for the diagonal
            // one, 1 for the horizontal one. Zero means that no playable cell touches this corner,
            // so nothing is drawn. On the full board, cell (-1, -1) has only its upper right
            // diagonal playable and gets just UR_02, while cell (0, -1) gets U, UL_04 and UR_06.
            auto corner = [&](const char* name, int n, float ax, float ay, float px, float py) {
                if (n == 0) return;
                char stem[16];
                std::snprintf(stem, sizeof stem, "%s_%02d", name, n);
                pieces.push_back({stem, ax, ay, px, py});
            };
            corner("UL", 4 * U + 2 * UL + L, 0.f, 1.f, left + x * CELL, bottom + (y + 1) * CELL);
            corner("UR", 4 * U + 2 * UR + R, 1.f, 1.f, left + (x + 1) * CELL, bottom + (y + 1) * CELL);
            corner("DL", 4 * D + 2 * DL + L, 0.f, 0.f, left + x * CELL, bottom + y * CELL);
            corner("DR", 4 * D + 2 * DR + R, 1.f, 0.f, left + (x + 1) * CELL, bottom + y * CELL);
        }
    }
    const Image& tilePicture = find(lib, "board_grid_normal_01.png");
    for (auto [x, y] : tiles) {
        auto [px, py] = at(left + CELL * 0.5f + x * CELL, bottom + CELL * 0.5f + y * CELL);
        // The scale comes from the picture's own width, so a tile fills its 128-point cell at
        // whatever size it was generated.
        drawSprite(board, tilePicture, px, py, 0.5f, 0.5f, CELL / tilePicture.width(), rgb(0, 0, 0));
    }
    const char* layers[] = {"surfacer", "frame_main", "frame_glow"};
    const Color tints[] = {rgb(0, 0, 0), rgb(255, 255, 255), rgb(0, 255, 255)};
    // The layer loop is the outer one so that all surfacers lie under all frame lines, and those
    // under all glows. With the loops swapped, the surfacer of one piece could cover its
    // neighbour's lines.
    for (int layer = 0; layer < 3; ++layer) {
        for (const Piece& piece : pieces) {
            const Image& picture = find(lib, std::string("board_grid_") + layers[layer] + "_" + piece.stem + ".png");
            // All three layers take their scale from the surfacer's width, which becomes a third
            // of a cell (about 42.7 points). Scaling a layer by its own width would put the layers
            // out of register if their pictures differ in size.
            float scale = CELL / 3.f / find(lib, "board_grid_surfacer_" + piece.stem + ".png").width();
            auto [px, py] = at(piece.x, piece.y);
            drawSprite(board, picture, px, py, piece.ax, piece.ay, scale, tints[layer]);
        }
    }
    int phase = 1;
    for (auto [x, y] : tiles) {
        auto [px, py] = at(left + CELL * 0.5f + x * CELL, bottom + CELL * 0.5f + y * CELL);
        drawBead(board, lib, px, py, phase, 108.f / 90.f);
        // Phases run 1 to 17 and then return to 1. The 16 tiles of a full board stop at 16, and a
        // board with two blocked cells stops at 14.
        phase = phase % 17 + 1;
    }
    // Two link arrows between the first beads, tinted as the board does.
    auto arrow = [&](const char* dir, float gx, float gy, int tintPhase) {
        auto [px, py] = at(gx, gy);
        std::string stem = std::string("tex_board_misc_arrow_") + dir;
        drawSprite(board, find(lib, stem + "_glow.png"), px, py, 0.5f, 0.5f, 1.f, phaseTint(tintPhase));
        drawSprite(board, find(lib, stem + "_main.png"), px, py, 0.5f, 0.5f, 1.f, grey(1.f, 216.f / 255.f));
    };
    // The arrows sit on the borders between cells: this one between (0, 0) and (1, 0), the next
    // between (2, 0) and (2, 1).
    arrow("r", left + CELL, bottom + CELL * 0.5f, 2);
    arrow("u", left + CELL * 2.5f, bottom + CELL, 3);
    return board;
}

// A bitmap-font label centred on (x, y), tinted.
void drawBitmapText(Image& target, const BuiltBitmapFont& font, const std::string& text, float x, float y, Color tint) {
    engine::BMFontDescription description;
    // A description that can't be parsed leaves the label out without reporting it.
    if (!engine::parseBMFont(font.description, description)) return;
    int width = 0;
    // The advances are summed before anything is drawn because the pen has to start half the total
    // width left of x.
    for (char c : text) width += description.glyphs[static_cast<uint32_t>(c)].xAdvance;
    float pen = x - width * 0.5f, top = y - description.lineHeight * 0.5f;
    for (char c : text) {
        const engine::BMFontGlyph& g = description.glyphs[static_cast<uint32_t>(c)];
        // drawSprite takes a whole picture, so the glyph's rectangle is first cut out of the font
        // page, four floats to a pixel.
        Image glyph(g.width, g.height);
        for (int j = 0; j < g.height; ++j) {
            for (int i = 0; i < g.width; ++i) {
                const float* p = font.page.pixel(g.x + i, g.y + j);
                std::copy(p, p + 4, glyph.pixel(i, j));
            }
        }
        // The anchor (0, 1) is the top left corner, since anchors count y upward while the offsets
        // are added in picture rows, downward.
        drawSprite(target, glyph, pen + g.xOffset, top + g.yOffset, 0.f, 1.f, 1.f, tint);
        pen += g.xAdvance;
    }
}

// A neon box of the HUD as it is built: the three nine-slice layers scaled
// by 128/99 and tinted, with the title pair above a bead that shows a number.
Image hudPreview(const Library& lib, const BuiltBitmapFont& font) {
    Image panel(760, 360);
    tileBackground(panel, find(lib, "tex_bg.pvr.ccz"));
    const float SCALE = 128.f / 99.f;
    // w and h are sizes before scaling: the slices are stretched first and enlarged by SCALE
    // afterwards, so the 21-pixel corners grow with the rest. A box of 111 × 68 has a surfacer of
    // 107 × 64, a main layer of 116 × 73 and a glow of 119 × 76, all centred on the same point. It
    // ends up about 144 pixels wide.
    auto box = [&](float cx, float cy, float w, float h, Color glow, const char* title, const char* titleGlow) {
        Image surfacer = nineSlice(find(lib, "ui_main_9parts_neon_roundrect_surfacer.png"), 21, 21, 21, 21,
                                   static_cast<int>(w - 4), static_cast<int>(h - 4));
        Image main = nineSlice(find(lib, "ui_main_9parts_neon_roundrect_main.png"), 21, 21, 21, 21,
                               static_cast<int>(w + 5), static_cast<int>(h + 5));
        Image halo = nineSlice(find(lib, "ui_main_9parts_neon_roundrect_glow.png"), 21, 21, 21, 21,
                               static_cast<int>(w + 8), static_cast<int>(h + 8));
        drawSprite(panel, surfacer, cx, cy, 0.5f, 0.5f, SCALE, rgb(0, 0, 0));
        drawSprite(panel, main, cx, cy, 0.5f, 0.5f, SCALE, WHITE);
        drawSprite(panel, halo, cx, cy, 0.5f, 0.5f, SCALE, glow);
        drawSprite(panel, find(lib, title), cx, cy - 19.f, 0.5f, 0.5f, 1.f, WHITE);
        drawSprite(panel, find(lib, titleGlow), cx, cy - 19.f, 0.5f, 0.5f, 1.f, glow);
    };
    box(110.f, 80.f, 111.f, 68.f, rgb(255, 128, 0), "ui_main_text_mode_main.png", "ui_main_text_mode_glow.png");
    drawSprite(panel, find(lib, "ui_main_text_playmode_linker.png"), 110.f, 96.f, 0.5f, 0.5f, 1.f, rgb(255, 192, 128));
    box(270.f, 80.f, 111.f, 68.f, rgb(0, 255, 255), "ui_main_text_score_main.png", "ui_main_text_score_glow.png");
    // 99 is the box's centre plus 19, mirroring the title's 19 above it. The "best" box below does
    // the same with 190 and 209.
    drawBitmapText(panel, font, "65536", 270.f, 99.f, rgb(223, 255, 255));
    box(110.f, 190.f, 111.f, 68.f, rgb(0, 255, 255), "ui_main_text_best_main.png", "ui_main_text_best_glow.png");
    drawBitmapText(panel, font, "---", 110.f, 209.f, rgb(223, 255, 255));
    drawBead(panel, lib, 270.f, 200.f, 17, 108.f / 90.f);
    drawBead(panel, lib, 400.f, 200.f, 14, 108.f / 90.f);
    drawSprite(panel, find(lib, "ui_main_button_playing_pause.png"), 440.f, 80.f, 0.5f, 0.5f, 1.f, WHITE);
    drawSprite(panel, find(lib, "ui_main_logo_title.png"), 620.f, 150.f, 0.5f, 0.5f, 1.f, WHITE);
    // Anchored at its top centre, the glove hangs down from a point right of and below the first
    // bead's centre.
    drawSprite(panel, find(lib, "ui_main_icon_glove.png"), 296.f, 222.f, 0.5f, 1.f, 1.f, WHITE);
    return panel;
}

// One placed picture of the grid. The pointer refers into the caller's groups, which must outlive
// the cell. x and y are the cell's top left corner on the sheet, width is that of the cell rather
// than the shown picture, and fit is the shrink factor, at most 1.
struct Cell {
    const NamedPicture* picture;
    int x, y, width;
    float fit;
    std::vector<std::string> label;
};

// The game-over panel (420 × 230 points) with its boxes, and the three
// buttons under it, as the game-over layer lays them out.
Image gameOverPreview(const Library& lib, const BuiltBitmapFont& font) {
    constexpr int W = 540, H = 400;
    Image canvas(W, H);
    canvas.fill(rgb(4, 6, 12));
    const float SCALE = 128.f / 99.f;
    const float left = W * 0.5f - 210.f, top = 40.f;
    // Panel points (y up from its bottom-left) to picture pixels.
    auto px = [&](float x) { return left + x; };
    // Panel height 230 maps to row 40 and height 0 to row 270, so in this function a larger y is
    // higher up, unlike in hudPreview.
    auto py = [&](float y) { return top + 230.f - y; };
    Image background(420, 230);
    tileBackground(background, find(lib, "tex_bg.pvr.ccz"));
    drawSprite(canvas, background, px(210.f), py(115.f), 0.5f, 0.5f, 1.f, grey(1.f, 240.f / 255.f));
    // Dividing by SCALE gives 324 × 177, which the later enlargement brings back to roughly the
    // panel's 420 × 230.
    int w = static_cast<int>(420.f / SCALE), h = static_cast<int>(230.f / SCALE);
    drawSprite(canvas, nineSlice(find(lib, "ui_main_9parts_neon_rect_main.png"), 21, 21, 21, 21, w + 5, h + 5),
               px(210.f), py(115.f), 0.5f, 0.5f, SCALE, WHITE);
    drawSprite(canvas, nineSlice(find(lib, "ui_main_9parts_neon_rect_glow.png"), 21, 21, 21, 21, w + 6, h + 6),
               px(210.f), py(115.f), 0.5f, 0.5f, SCALE, rgb(0, 255, 255));
    drawSprite(canvas, find(lib, "ui_main_logo_title.png"), px(128.f), py(142.f), 0.5f, 0.5f, 0.6f, WHITE);
    auto box = [&](float frameX, float y, const char* title, const char* text) {
        const char* layers[] = {"surfacer", "main", "glow"};
        const int grow[] = {-4, 5, 8};
        const Color tints[] = {rgb(0, 0, 0), WHITE, rgb(0, 255, 255)};
        for (int i = 0; i < 3; ++i) {
            Image slice = nineSlice(find(lib, std::string("ui_main_9parts_neon_roundrect_") + layers[i] + ".png"), 21,
                                    21, 21, 21, 111 + grow[i], 68 + grow[i]);
            drawSprite(canvas, slice, px(frameX), py(y), 0.5f, 0.5f, SCALE, tints[i]);
        }
        std::string stem = std::string("ui_main_text_") + title;
        // Title and number sit 19 points above and below the box's centre, as in the HUD, but with
        // the signs reversed because y grows upward here.
        drawSprite(canvas, find(lib, stem + "_main.png"), px(frameX), py(y + 19.f), 0.5f, 0.5f, 1.f, WHITE);
        drawSprite(canvas, find(lib, stem + "_glow.png"), px(frameX), py(y + 19.f), 0.5f, 0.5f, 1.f, rgb(0, 255, 255));
        drawBitmapText(canvas, font, text, px(frameX), py(y - 19.f), rgb(223, 255, 255));
    };
    // Half the scaled box width is added so that the box's left edge falls at 420 - 164 = 256,
    // whatever SCALE is.
    float frameX = 420.f - 164.f + 111.f * SCALE * 0.5f;
    box(frameX, 64.f, "score", "1024");
    box(frameX, 166.f, "best", "1024");
    Image plate = nineSlice(find(lib, "ui_main_9parts_neon_roundrect_surfacer.png"), 21, 21, 21, 21, 227, 37);
    drawSprite(canvas, plate, px(131.f), py(47.f), 0.5f, 0.5f, 1.f, rgb(0, 0, 0));
    drawSprite(canvas, find(lib, "ui_main_gameover_mode.png"), px(74.f), py(47.f), 0.5f, 0.5f, 1.f, WHITE);
    // The anchor's x of 0 makes the mode name start at 130 instead of being centred there, so a
    // longer name would grow to the right.
    drawSprite(canvas, find(lib, "ui_main_text_playmode_linker.png"), px(130.f), py(47.f), 0.f, 0.5f, 1.f,
               rgb(255, 192, 128));
    // Twelve points left of the boxes' left edge and level with the "best" title (166 + 19 = 185).
    drawSprite(canvas, find(lib, "ui_main_gameover_new.png"), px(420.f - 164.f - 12.f), py(185.f), 0.5f, 0.5f, 1.f,
               WHITE);
    const char* buttons[] = {"retry", "exit", "share"};
    for (int i = 0; i < 3; ++i) {
        // Centred on the canvas with a pitch of 172, the buttons land at x = 98, 270 and 442.
        drawSprite(canvas, find(lib, std::string("ui_main_button_gameover_") + buttons[i] + ".png"),
                   W * 0.5f + (i - 1) * 172.f, H - 56.f, 0.5f, 0.5f, 1.f, WHITE);
    }
    return canvas;
}

// The title screen of a 640 × 960 screen, laid out as the title layer
// places its pieces (the HUD is 760 high and centred).
Image titlePreview(const Library& lib) {
    constexpr int W = 640, H = 960;
    Image screen(W, H);
    tileBackground(screen, find(lib, "tex_bg.pvr.ccz"));
    const float SCALE = 128.f / 99.f;
    // Game coordinates of the HUD (origin 100 above the screen's bottom) to picture rows.
    auto sy = [](float hudY) { return H - (100.f + hudY); };
    auto frame = [&](const char* stem, int w, int h, Color tint, float x, float y) {
        int inset = 21;
        Image slice = nineSlice(find(lib, std::string("ui_main_9parts_neon_roundrect_") + stem + ".png"), inset, inset,
                                inset, inset, w, h);
        drawSprite(screen, slice, x, y, 0.5f, 0.5f, SCALE, tint);
    };
    // Undoes SCALE in advance, so that the framed logo box measures about 296 × 252 on the screen.
    float logoW = 296.f / SCALE, logoH = 252.f / SCALE;
    float logoY = sy(760.f - 198.f);
    frame("surfacer", static_cast<int>(logoW - 4), static_cast<int>(logoH - 4), rgb(0, 0, 0), 320.f, logoY);
    frame("main", static_cast<int>(logoW + 5), static_cast<int>(logoH + 5), WHITE, 320.f, logoY);
    frame("glow", static_cast<int>(logoW + 8), static_cast<int>(logoH + 8), rgb(0, 255, 255), 320.f, logoY);
    drawSprite(screen, find(lib, "ui_main_logo_title.png"), 320.f, logoY, 0.5f, 0.5f, 1.f, WHITE);
    float modeY = 760.f * 0.5f - 120.f;
    Image plate = nineSlice(find(lib, "ui_main_9parts_neon_roundrect_surfacer.png"), 21, 21, 21, 21, 250, 52);
    drawSprite(screen, plate, 284.f, sy(modeY + 46.f), 0.5f, 0.5f, 1.f, rgb(0, 0, 0));
    drawSprite(screen, find(lib, "ui_main_label_title_gamemode.png"), 284.f, sy(modeY + 48.f), 0.5f, 0.5f, 1.f, WHITE);
    drawSprite(screen, find(lib, "ui_main_button_gamemode_help.png"), 454.f, sy(modeY + 48.f), 0.5f, 0.5f, 1.f, WHITE);
    drawSprite(screen, find(lib, "ui_main_button_gamemode_rules.png"), 114.f, sy(modeY + 48.f), 0.5f, 0.5f, 1.f, WHITE);
    drawSprite(screen, find(lib, "ui_main_button_gamemode_relax.png"), 231.f, sy(modeY - 48.f), 0.5f, 0.5f, 1.f, WHITE);
    drawSprite(screen, find(lib, "ui_main_button_gamemode_linker.png"), 409.f, sy(modeY - 48.f), 0.5f, 0.5f, 1.f,
               WHITE);
    drawSprite(screen, find(lib, "ui_main_button_title_hiscore.png"), 62.f, H - 62.f, 0.5f, 0.5f, 1.f, WHITE);
    drawSprite(screen, find(lib, "ui_main_button_title_friendlist.png"), W - 62.f, H - 62.f, 0.5f, 0.5f, 1.f, WHITE);
    // The sound switches under the 100-high top banner, one on and one off.
    drawSprite(screen, find(lib, "ui_main_button_title_bgm_on.png"), 62.f, 162.f, 0.5f, 0.5f, 1.f, WHITE);
    drawSprite(screen, find(lib, "ui_main_button_title_sfx_off.png"), W - 62.f, 162.f, 0.5f, 0.5f, 1.f, WHITE);
    // The phase marks' switch under the effects switch, on.
    drawSprite(screen, find(lib, "ui_main_button_title_marks_on.png"), W - 62.f, 258.f, 0.5f, 0.5f, 1.f, WHITE);
    const Image& copyright = find(lib, "ui_main_label_title_copyright.png");
    // Adding half the height keeps the label's bottom edge 32 above the HUD's bottom, at row 828,
    // for a picture of any height.
    drawSprite(screen, copyright, 320.f, sy(copyright.height() * 0.5f + 32.f), 0.5f, 0.5f, 1.f, WHITE);
    return screen;
}

// Every phase from 1 to 17 in a row, as the board shows it (108 points in
// a 128-point cell): plain and with marks, in colour and without.
Image palettesPreview(const Library& lib) {
    constexpr int LABEL_WIDTH = 190, PITCH = 116, ROW = 124, FIRST = 1, LAST = 17;
    // The board's bead scale reduced to nine tenths, because the pitch of 116 is about nine tenths
    // of a 128-point cell.
    const float scale = 108.f / 90.f * 0.9f;
    // Seventeen beads make this 2162 wide. The 40 rows at the top stay free for the heading, which
    // is drawn only after the copy without colour has been made.
    Image rows(LABEL_WIDTH + PITCH * (LAST - FIRST + 1), ROW * 2 + 40);
    rows.fill(rgb(8, 10, 16));
    for (int marked = 0; marked < 2; ++marked) {
        // The bead centres of the two rows fall at 102 and 226.
        const float y = 40.f + ROW * (marked + 0.5f);
        drawLabel(rows, marked ? "with marks" : "plain", 14, static_cast<int>(y) + 6, 20.f, rgb(200, 205, 215));
        for (int phase = FIRST; phase <= LAST; ++phase) {
            drawBead(rows, lib, LABEL_WIDTH + PITCH * (phase - FIRST + 0.5f), y, phase, scale, marked != 0);
        }
    }
    Image sheet(rows.width(), rows.height() * 2);
    sheet.draw(rows, 0, 0);
    sheet.draw(withoutColour(rows), 0, rows.height());
    // The headings go straight onto the finished sheet. Drawn into rows, they would appear in both
    // halves, as the row labels do.
    drawLabel(sheet, "The bead palettes, in colour", 14, 28, 20.f, rgb(0, 255, 255));
    drawLabel(sheet, "The same without colour (luminance only)", 14, rows.height() + 28, 20.f, rgb(200, 205, 215));
    return sheet;
}

// The library holds pointers to the pictures, not copies, so groups must stay alive and unchanged
// while it is in use. If a name occurs twice, the later picture wins.
Library libraryOf(const std::vector<PictureGroup>& groups) {
    Library lib;
    for (const PictureGroup& g : groups) {
        for (const NamedPicture& p : g.pictures) lib[p.name] = &p.image;
    }
    return lib;
}

}  // namespace

// The palettes at full size; the contact sheet shows the same picture at 0.7.
Image drawBeadPalettes(const std::vector<PictureGroup>& groups) { return palettesPreview(libraryOf(groups)); }

// Works in three steps: the previews are built first because their heights decide where the grid
// starts, then the cells are laid out to find the sheet's height, and only then is the sheet
// allocated and painted.
Image drawContactSheet(const std::vector<PictureGroup>& groups, const BuiltBitmapFont& font) {
    Library lib = libraryOf(groups);
    Image board, irregular, title, hud, gameOver, palettes;
    // The tasks share the library and the font for reading only, and each writes its own picture.
    // All must be finished before the sizes are read below. The factor 0.7 brings the palettes to
    // about 1513 pixels, within the 1568 between the margins.
    runInParallel({[&] { board = scaled(boardPreview(lib, {}), 0.6f, 0.6f); },
                   [&] { palettes = scaled(palettesPreview(lib), 0.7f, 0.7f); },
                   [&] {
                       irregular = scaled(boardPreview(lib, {{1, 2}, {2, 1}}), 0.6f, 0.6f);
                   },
                   [&] { title = scaled(titlePreview(lib), 0.6f, 0.6f); }, [&] { hud = hudPreview(lib, font); },
                   [&] { gameOver = gameOverPreview(lib, font); }});

    // Flow layout: cells as wide as their picture (at least a label's width),
    // rows as tall as their tallest cell.
    std::vector<Cell> cells;
    std::vector<std::pair<std::string, int>> titles;
    // Repeats the vertical arithmetic of the preview drawing further down; changing one without
    // the other makes the previews overlap or leaves a gap.
    const int palettesTop = MARGIN + 28 + std::max(board.height(), title.height()) + MARGIN +
                            std::max(hud.height(), gameOver.height()) + MARGIN;
    int y = palettesTop + palettes.height() + MARGIN;
    for (const PictureGroup& g : groups) {
        y += 22;
        // The stored y is the title's baseline: 22 above it leave room for the letters, and 10
        // below separate it from the pictures.
        titles.emplace_back(g.title, y);
        y += 10;
        int x = MARGIN, rowHeight = 0;
        for (const NamedPicture& p : g.pictures) {
            // The longer side is brought down to 112, and the cap of 1 keeps small pictures from
            // being enlarged. A 224 × 56 picture gets 0.5 and is shown as 112 × 28.
            float fit = std::min(1.f, PICTURE_BOX / static_cast<float>(std::max(p.image.width(), p.image.height())));
            int shownW = static_cast<int>(std::lround(p.image.width() * fit));
            int shownH = static_cast<int>(std::lround(p.image.height() * fit));
            int width = std::max(shownW, MIN_CELL_W);
            // With 112-wide cells and a gap of 10, twelve fit in a row before this wraps.
            if (x + width > SHEET_WIDTH - MARGIN) {
                x = MARGIN;
                y += rowHeight + GAP;
                rowHeight = 0;
            }
            Cell cell{&p, x, y, width, fit, wrapName(p.name, width)};
            // Must come before the move below, which empties the label. The 6 covers the label's
            // offset under the picture and leaves 4 pixels below the last baseline for underscores
            // and descenders.
            rowHeight = std::max(rowHeight, shownH + 6 + LABEL_LINE * static_cast<int>(cell.label.size()));
            cells.push_back(std::move(cell));
            x += width + GAP;
        }
        // Adds the last row, which the wrapping above hasn't counted. A group without pictures
        // takes up only its title and the margin.
        y += rowHeight + MARGIN;
    }

    // y now lies below the last group and serves as the sheet's height.
    Image sheet(SHEET_WIDTH, y);
    sheet.fill(rgb(14, 15, 19));
    drawLabel(sheet, "Velmo generated assets: previews built as the game builds them, then every picture by atlas",
              MARGIN, MARGIN + 20, 18.f, WHITE);
    int top = MARGIN + 28;
    sheet.draw(board, MARGIN, top);
    sheet.draw(irregular, MARGIN + board.width() + MARGIN, top);
    sheet.draw(title, MARGIN + 2 * (board.width() + MARGIN), top);
    sheet.draw(hud, MARGIN, top + std::max(board.height(), title.height()) + MARGIN);
    sheet.draw(gameOver, MARGIN + hud.width() + MARGIN, top + std::max(board.height(), title.height()) + MARGIN);
    sheet.draw(palettes, MARGIN, palettesTop);
    for (const auto& [title, titleY] : titles) drawLabel(sheet, title, MARGIN, titleY, 17.f, rgb(0, 255, 255));

    // Cells cover disjoint pixels, so they can be drawn side by side.
    std::vector<std::function<void()>> tasks;
    for (const Cell& cell : cells) {
        // cell refers to the element inside cells, not to a loop copy, so capturing it by
        // reference holds as long as the vector isn't changed before the tasks have run.
        tasks.push_back([&sheet, &cell] {
            const Image& picture = cell.picture->image;
            Image shown = cell.fit < 1.f ? scaled(picture, cell.fit, cell.fit) : picture;
            // Centres the picture in its cell: one 40 wide starts 36 pixels in. The label below
            // starts at the cell's left edge instead.
            int px = cell.x + (cell.width - shown.width()) / 2;
            checkerboard(sheet, px, cell.y, shown.width(), shown.height());
            sheet.draw(shown, px, cell.y);
            int line = 0;
            for (const std::string& text : cell.label) {
                // line is raised before it is used, so the first baseline lies 13 pixels under the
                // picture and the following ones 11 apart.
                drawLabel(sheet, text, cell.x, cell.y + shown.height() + 4 + LABEL_LINE * ++line - 2, LABEL_SIZE,
                          rgb(200, 205, 215));
            }
        });
    }
    runInParallel(tasks);
    return sheet;
}

}  // namespace assetgen
