// The ui_main atlas, toolkit half: the nine-slice frames (drawn so that any
// corner inset up to the one noted fits, with a plain middle to stretch),
// the check box, the portraits, the loading spinner, the empty hit-area
// holder and the widget pictures of the online toasts and panels.
//
// Nine-slice pictures and the corner insets they are drawn for:
//   ui_main_9parts_neon_roundrect_*, ui_main_9parts_neon_rect_*  43 × 43, 21
//   ui_main_9parts_neon_line_v_main 5 × 5, 2; _glow 13 × 5, 6 across, 2 along
//   ui_main_bubble_box 53 × 53, 26;   ui_main_9parts_avatar_panel 43 × 43, 21
//   ui_common_9parts_button_frame 37 × 37, 18;  _beveled_down 33 × 33, 16
//   ui_common_9parts_scrollbar_*_frame 7 × 7, _content 5 × 5, 2 or 3
//   ui_common_editbox, _selected 43 × 43, 21
#include <algorithm>
#include <cmath>

#include "Catalogue.h"
#include "Icons.h"
#include "Neon.h"

namespace assetgen {

namespace {

// Builds pictures from distance functions: a Shape gives the signed distance to an outline,
// negative inside, and rasterise or profile turns it into a coverage mask that is painted in a
// colour. Layers are painted from back to front, so the order of the paint calls decides what
// shows. commonUiPictures draws nothing itself; it returns names paired with functions that draw
// when called. Those functions share only constants, so the jobs may run in a different order.
const Color CYAN = rgb(0, 255, 255);
const Color PANEL_FILL = rgb(14, 22, 34, 0.95f);

// A coverage computed per pixel from a distance function.
Mask profile(int width, int height, const Shape& shape, const std::function<float(float)>& valueOfDistance) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y) {
        // Samples the shape at the pixel's centre. The clamp lets a value function run past 0 or
        // 1, as the plain line in verticalLine does with 0.5 - d.
        for (int x = 0; x < width; ++x)
            mask.at(x, y) = std::clamp(valueOfDistance(shape(x + 0.5f, y + 0.5f)), 0.f, 1.f);
    }
    return mask;
}

// Full inside the line, with a ramp one pixel wide centred on its edge. For a half width of 1.5, a
// distance of 1 gives 1, 1.5 gives 0.5 and 2 gives 0, on either side of the line.
float lineCoverage(float d, float halfWidth) { return std::clamp(0.5f - (std::fabs(d) - halfWidth), 0.f, 1.f); }

// The glow of a neon rim, strongest on the rim and fading faster outward than
// inward; hollow on the line, which the glow is drawn over. Inside, its last
// faint tail (under a tenth) fades out before the picture's middle, so the
// stretched centre of a frame is clear and need not be drawn at all.
float rimGlow(float d, float sigmaOut, float sigmaIn, float halfWidth) {
    constexpr float TAIL_START = 12.5f, TAIL_END = 15.5f;  // inside the line, pixels
    float sigma = d > 0.f ? sigmaOut : sigmaIn;
    float t = d / sigma;
    float tail = std::clamp((TAIL_END + d) / (TAIL_END - TAIL_START), 0.f, 1.f);
    tail = tail * tail * (3.f - 2.f * tail);
    return 0.95f * std::exp(-0.5f * t * t) * (1.f - 0.65f * lineCoverage(d, halfWidth)) * tail;
}

// The three layers of a neon frame, each on its own picture size; the game
// draws them at box − 4 (round surfacer) or box (square surfacer), box + 5
// (line) and box + 8 or box + 6 (glow), so the line sits on the box edge.
enum class NeonLayer { SURFACER, MAIN, GLOW };

// The side is odd, so corner insets of 21 leave exactly one middle pixel to stretch: 43 - 2 * 21 =
// 1.
Image neonFrame(bool rounded, NeonLayer layer) {
    constexpr int SIZE = 43;
    constexpr float C = SIZE * 0.5f;
    const float lineRadius = rounded ? 13.f : 2.f;
    const float halfWidth = 1.5f;
    switch (layer) {
        case NeonLayer::SURFACER:
            return shapePicture(SIZE, SIZE, roundRect(C, C, C, C, rounded ? 11.5f : 1.f), WHITE);
        case NeonLayer::MAIN: {
            // Set in by 3 pixels, the line keeps its half width of 1.5 and its soft edge within
            // the picture.
            Shape line = roundRect(C, C, C - 3.f, C - 3.f, lineRadius);
            return painted(profile(SIZE, SIZE, line, [=](float d) { return lineCoverage(d, halfWidth); }));
        }
        case NeonLayer::GLOW: {
            // Drawn at box + 8, a line set in by 4.5 on each side spans box - 1, the same as the
            // main line drawn at box + 5 and set in by 3. Changing one inset alone would pull the
            // glow off its line.
            float inset = rounded ? 4.5f : 3.f;
            Shape line = roundRect(C, C, C - inset, C - inset, lineRadius + (rounded ? 1.5f : 0.f));
            return painted(profile(SIZE, SIZE, line, [=](float d) { return rimGlow(d, 1.7f, 6.f, halfWidth); }));
        }
    }
    // Reached only by a value outside the enum, since each case above returns.
    return Image();
}

Image verticalLine(bool glow) {
    int width = glow ? 13 : 5;
    constexpr int HEIGHT = 5;
    float c = width * 0.5f;
    // A band 3 pixels wide that ignores y, so the rows are identical and the picture can be
    // stretched along its height.
    Shape line = [c](float x, float) { return std::fabs(x - c) - 1.5f; };
    if (!glow) return painted(profile(width, HEIGHT, line, [](float d) { return 0.5f - d; }));
    return painted(profile(width, HEIGHT, line, [](float d) {
        // Adding 1.5 turns d back into the distance from the band's centre, so the fall-off starts
        // there. The outermost pixels, 6 away from it, still get about 0.07.
        float t = std::max(0.f, d + 1.5f) / 2.6f;
        // Inside the band the glow drops to 0.35 of its strength, hollow like rimGlow but with a
        // hard step.
        return 0.95f * std::exp(-0.5f * t * t) * (d < 0.f ? 0.35f : 1.f);
    }));
}

// A plate with a border: fill colour, border colour, optional inner glow.
Image plate(int size, float radius, Color fill, Color border, float borderHalfWidth, Color innerGlow) {
    float c = size * 0.5f;
    // The half pixel left free on each side gives the soft edge room inside the picture.
    Shape shape = roundRect(c, c, c - 0.5f, c - 0.5f, radius);
    Image picture(size, size);
    picture.paint(rasterise(size, size, shape), fill);
    // A glow colour with alpha 0 is how callers ask for a plate without inner glow.
    if (innerGlow.a > 0.f) {
        picture.paint(profile(size, size, shape,
                              [](float d) {
                                  // Peaks one pixel inside the edge and fades towards the middle,
                                  // to about 0.61 at 6 pixels in. Outside the plate it is 0, so
                                  // the glow cannot spill over the edge.
                                  float t = (d + 1.f) / 5.f;
                                  return d < 0.f ? std::exp(-0.5f * t * t) : 0.f;
                              }),
                      innerGlow);
    }
    // Pulls the border's centre line inward so that its outer side stays half a pixel within the
    // plate's edge: a half width of 1.5 puts the centre 2 pixels in and the border from 0.5 to
    // 3.5.
    Shape rim = offset(shape, -borderHalfWidth - 0.5f);
    picture.paint(rasterise(size, size, outline(rim, borderHalfWidth)), border);
    return picture;
}

Image beveledWell() {
    constexpr int SIZE = 33;
    constexpr float C = SIZE * 0.5f;
    Shape shape = roundRect(C, C, C - 0.5f, C - 0.5f, 10.f);
    Image picture(SIZE, SIZE);
    picture.paint(rasterise(SIZE, SIZE, shape), rgb(6, 10, 16, 0.9f));
    // Shadow along the top and left, light along the bottom and right: sunk in.
    picture.paint(profile(SIZE, SIZE, shape, [](float d) { return d < 0.f ? std::exp(d / 2.5f) : 0.f; }),
                  [](float x, float y) {
                      // The diagonal from bottom left to top right divides the rim; a sum above 33
                      // lies on the bottom right side.
                      bool lit = x + y > SIZE;
                      return lit ? rgb(90, 130, 150, 0.6f) : rgb(0, 0, 0, 0.8f);
                  });
    return picture;
}

Image scrollbarPart(bool frame) {
    int size = frame ? 7 : 5;
    float c = size * 0.5f;
    // The corner radius is almost half the side, so the part is close to a circle: the frame has
    // half extent 3.25 and radius 3.
    Shape shape = roundRect(c, c, c - 0.25f, c - 0.25f, c - 0.5f);
    if (!frame) return shapePicture(size, size, shape, rgb(200, 245, 255));
    Image picture(size, size);
    picture.paint(rasterise(size, size, shape), rgb(10, 16, 24, 0.85f));
    // Moving the outline in by its own half width keeps the whole line within the shape.
    picture.paint(rasterise(size, size, outline(offset(shape, -0.6f), 0.6f)), rgb(90, 140, 160));
    return picture;
}

Image checkboxFrame() {
    constexpr int SIZE = 44;
    Shape box = roundRect(22.f, 22.f, 17.f, 17.f, 6.f);
    Image picture(SIZE, SIZE);
    // The glow is painted before the fill, which then hides its inner half and leaves it showing
    // around the box.
    picture.paint(blur(rasterise(SIZE, SIZE, outline(box, 1.5f)), 2.5f, 1.8f), CYAN);
    picture.paint(rasterise(SIZE, SIZE, box), rgb(8, 14, 22, 0.95f));
    picture.paint(rasterise(SIZE, SIZE, outline(box, 1.6f)), WHITE);
    return picture;
}

// Uses the same 44-pixel canvas as checkboxFrame, so the tick falls inside the box when the two
// pictures are centred on each other.
Image checkboxTick() {
    constexpr int SIZE = 44;
    Shape tick = checkSymbol(22.f, 21.f, 30.f, 3.6f);
    Image picture(SIZE, SIZE);
    // The same tick grown by 1.8 pixels goes underneath as a dark rim.
    picture.paint(rasterise(SIZE, SIZE, offset(tick, 1.8f)), rgb(10, 40, 20));
    picture.paint(rasterise(SIZE, SIZE, tick), rgb(90, 255, 140));
    return picture;
}

Image portraitDefault() {
    constexpr int SIZE = 68;
    Image picture(SIZE, SIZE);
    picture.paint(rasterise(SIZE, SIZE, roundRect(34.f, 34.f, 34.f, 34.f, 4.f)),
                  [](float, float y) { return grey(0.42f - 0.12f * y / SIZE); });
    // The figure is centred 6 pixels below the middle, and the intersection cuts off whatever
    // would pass the plate's rounded outline.
    Shape person = intersect(personSymbol(34.f, 40.f, 50.f), roundRect(34.f, 34.f, 34.f, 34.f, 4.f));
    picture.paint(rasterise(SIZE, SIZE, person), grey(0.78f));
    return picture;
}

Image portraitBorder() {
    constexpr int SIZE = 72;
    Image picture(SIZE, SIZE);
    // The canvas is 4 pixels larger than the one in portraitDefault. With the centres aligned,
    // this line runs 34.5 from the middle and so covers the portrait's edge at 34.
    Shape frame = outline(roundRect(36.f, 36.f, 34.5f, 34.5f, 5.f), 1.8f);
    picture.paint(rasterise(SIZE, SIZE, offset(frame, 1.f)), rgb(0, 0, 0, 0.6f));
    picture.paint(rasterise(SIZE, SIZE, frame), rgb(235, 245, 255));
    return picture;
}

// Eight dots on a ring, fading round it: turned in 45-degree steps it spins.
Image loadingSpinner() {
    constexpr int SIZE = 80;
    constexpr float PI = 3.14159265f;
    Image picture(SIZE, SIZE);
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and goes clockwise, because y grows downward: dot 2 has angle 0 and
        // sits on the right.
        float angle = -0.5f * PI + i * PI / 4.f;
        float x = 40.f + 30.f * std::cos(angle), y = 40.f + 30.f * std::sin(angle);
        // The level falls from 1 for the first dot to 0.23 for the last, while the radius below
        // shrinks from 6.5 to 4.05.
        float level = 1.f - i * 0.11f;
        Mask dot = rasterise(SIZE, SIZE, disc(x, y, 6.5f - i * 0.35f));
        picture.paint(blur(dot, 2.f, 1.2f), rgb(0, 255, 255, 0.6f * level));
        picture.paint(dot, grey(1.f, level));
    }
    return picture;
}

// The toast's pictures share a 64-pixel canvas centred in the 96-pixel box.
constexpr int TOAST_ICON = 64;

// The colour reaches only the blurred glow, with its own alpha replaced by 0.8; the symbol on top
// is white.
Image toastIcon(const Shape& symbol, Color color) {
    Mask core = rasterise(TOAST_ICON, TOAST_ICON, symbol);
    Image picture(TOAST_ICON, TOAST_ICON);
    picture.paint(blur(core, 2.5f, 1.4f), Color{color.r, color.g, color.b, 0.8f});
    picture.paint(core, WHITE);
    return picture;
}

Image cloudWithArrow(bool up) {
    float c = TOAST_ICON * 0.5f;
    Shape cloud = cloudSymbol(c, c - 4.f, 52.f);
    Shape arrow = arrowUpSymbol(c + 1.f, c + 6.f, 22.f, 2.6f);
    // A half turn about the arrow's own centre points it down without moving it.
    if (!up) arrow = rotate(arrow, c + 1.f, c + 6.f, 3.14159265f);
    // The arrow is not painted but cut out of the cloud, widened by 3 pixels so that the gap stays
    // readable at this size.
    return toastIcon(subtract(cloud, offset(arrow, 3.f)), CYAN);
}

// The dark disc is 2 pixels larger than the ball and remains visible as a rim; its radius of 23
// fits the half canvas of 26.
Image statusBadge(bool ok) {
    constexpr int SIZE = 52;
    Image picture(SIZE, SIZE);
    Shape ball = disc(26.f, 26.f, 21.f);
    picture.paint(rasterise(SIZE, SIZE, offset(ball, 2.f)), rgb(0, 0, 0, 0.5f));
    picture.paint(rasterise(SIZE, SIZE, ball), ok ? rgb(30, 190, 90) : rgb(220, 40, 50));
    picture.paint(rasterise(SIZE, SIZE, outline(ball, 1.4f)), WHITE);
    Shape mark = ok ? checkSymbol(26.f, 26.f, 24.f, 3.4f) : crossSymbol(26.f, 26.f, 18.f, 3.4f);
    picture.paint(rasterise(SIZE, SIZE, mark), WHITE);
    return picture;
}

// Does not go through toastIcon, which would paint the symbol white; here the square keeps its own
// fill and only the letter is white.
Image facebookMark() {
    constexpr int SIZE = TOAST_ICON;
    Image picture(SIZE, SIZE);
    Shape square = roundRect(32.f, 32.f, 24.f, 24.f, 8.f);
    picture.paint(rasterise(SIZE, SIZE, square), rgb(59, 89, 152));
    picture.paint(rasterise(SIZE, SIZE, outline(square, 1.2f)), rgb(200, 215, 255));
    picture.paint(rasterise(SIZE, SIZE, letterF(35.f, 34.f, 36.f)), WHITE);
    return picture;
}

}  // namespace

// The names matter beyond lookup: isNineSlice keeps a picture untrimmed by its name. A new picture
// meant for stretching needs "_9parts_" in its name or must be covered there in another way, or
// trimming could shift its corner insets.
std::vector<PictureJob> commonUiPictures() {
    std::vector<PictureJob> jobs;
    // The order must match NeonLayer, since the same index picks the name and is cast to the
    // layer: 1 gives "main" and MAIN.
    const char* layers[] = {"surfacer", "main", "glow"};
    for (int i = 0; i < 3; ++i) {
        NeonLayer layer = static_cast<NeonLayer>(i);
        // The lambda copies layer, because it runs after this loop has ended.
        jobs.push_back({std::string("ui_main_9parts_neon_roundrect_") + layers[i] + ".png",
                        [layer] { return neonFrame(true, layer); }});
        jobs.push_back({std::string("ui_main_9parts_neon_rect_") + layers[i] + ".png",
                        [layer] { return neonFrame(false, layer); }});
    }
    jobs.push_back({"ui_main_9parts_neon_line_v_main.png", [] { return verticalLine(false); }});
    jobs.push_back({"ui_main_9parts_neon_line_v_glow.png", [] { return verticalLine(true); }});
    jobs.push_back({"ui_main_9parts_avatar_panel.png", [] {
                        return plate(43, 12.f, rgb(28, 38, 54, 0.95f), rgb(120, 190, 215), 1.f, Color{0, 0, 0, 0});
                    }});
    jobs.push_back({"ui_main_bubble_box.png",
                    [] { return plate(53, 18.f, PANEL_FILL, rgb(225, 255, 255), 1.5f, rgb(0, 200, 220, 0.55f)); }});
    jobs.push_back(
        {"ui_common_9parts_button_frame.png",
         [] { return plate(37, 13.f, rgb(16, 34, 46, 0.95f), rgb(200, 255, 255), 1.3f, rgb(0, 220, 255, 0.6f)); }});
    jobs.push_back({"ui_common_9parts_beveled_down.png", beveledWell});
    // Horizontal and vertical bars get identical pictures under separate names, so a change in
    // scrollbarPart alters both.
    jobs.push_back({"ui_common_9parts_scrollbar_horz_frame.png", [] { return scrollbarPart(true); }});
    jobs.push_back({"ui_common_9parts_scrollbar_horz_content.png", [] { return scrollbarPart(false); }});
    jobs.push_back({"ui_common_9parts_scrollbar_vert_frame.png", [] { return scrollbarPart(true); }});
    jobs.push_back({"ui_common_9parts_scrollbar_vert_content.png", [] { return scrollbarPart(false); }});
    jobs.push_back({"ui_common_editbox.png", [] {
                        return plate(43, 8.f, rgb(8, 14, 22, 0.95f), rgb(110, 150, 170), 1.f, Color{0, 0, 0, 0});
                    }});
    jobs.push_back({"ui_common_editbox_selected.png", [] {
                        return plate(43, 8.f, rgb(10, 20, 30, 0.95f), rgb(200, 255, 255), 1.4f, rgb(0, 220, 255, 0.5f));
                    }});
    jobs.push_back({"ui_common_checkbox_frame.png", checkboxFrame});
    jobs.push_back({"ui_common_checkbox_tick.png", checkboxTick});
    jobs.push_back({"ui_common_portrait_default.png", portraitDefault});
    jobs.push_back({"ui_common_portrait_border.png", portraitBorder});
    jobs.push_back({"ui_main_loading.png", loadingSpinner});
    // Nothing is painted on it, so symmetricTrim finds no visible pixel and the frame keeps its
    // full 8 by 8 size.
    jobs.push_back({"ui_main_holder.png", [] { return Image(8, 8); }});

    jobs.push_back(
        {"ui_main_widget_background.png",
         [] { return plate(96, 20.f, rgb(12, 20, 30, 0.92f), rgb(210, 255, 255), 1.5f, rgb(0, 200, 230, 0.5f)); }});
    jobs.push_back({"ui_main_widget_ok.png", [] { return statusBadge(true); }});
    jobs.push_back({"ui_main_widget_fail.png", [] { return statusBadge(false); }});
    jobs.push_back({"ui_main_widget_facebook.png", facebookMark});
    jobs.push_back(
        {"ui_main_widget_friends.png", [] { return toastIcon(friendsSymbol(32.f, 33.f, 46.f), rgb(40, 170, 255)); }});
    jobs.push_back({"ui_common_widget_save_to_server.png", [] { return cloudWithArrow(true); }});
    jobs.push_back({"ui_common_widget_refresh_from_server.png", [] { return cloudWithArrow(false); }});
    jobs.push_back({"ui_common_widget_requests.png",
                    [] { return toastIcon(envelopeOutline(32.f, 32.f, 46.f, 2.6f), rgb(255, 200, 60)); }});
    return jobs;
}

}  // namespace assetgen
