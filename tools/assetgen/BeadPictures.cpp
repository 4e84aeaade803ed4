// The bead atlas: a bead is drawn for 90 points (the board shows it at 108
// in a 128-point cell) as five stacked pictures on one 128-pixel canvas: a
// grey disc (the game tints it with the phase colour, so it reads as a dark
// coloured disc), a white frame ring, the ring's white halo, the number and
// the number's halo. Also the phase marks drawn under the number for
// colour-blind players, the x2 bonus number, the link arrow, the chain line
// and the empty holder sprite the pieces are parented to.
#include "BeadPictures.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "BeadMarks.h"
#include "Catalogue.h"
#include "Neon.h"

namespace assetgen {

namespace {

constexpr int CANVAS = BEAD_CANVAS;
constexpr float CENTRE = BEAD_CENTRE;
constexpr float DISC_RADIUS = BEAD_DISC_RADIUS;
constexpr float RING_RADIUS = 42.f;
constexpr float RING_HALF_WIDTH = 1.9f;

const Halo RING_HALO{4.5f, 2.2f, 0.3f};
const Halo NUMBER_HALO{3.2f, 1.7f, 0.3f};

int phaseValue(int phase) { return phase == 0 ? 0 : 1 << (phase - 1); }

// The box a number of so many digits may fill: every corner of it stays
// inside the ring (radius 42), so even "65536" sits within the bead.
struct NumberBox {
    float width, height;
};
NumberBox numberBox(size_t digits) {
    static const NumberBox BOXES[] = {{62.f, 44.f}, {62.f, 44.f}, {62.f, 40.f},
                                      {64.f, 34.f}, {66.f, 29.f}, {70.f, 25.f}};
    return BOXES[digits < 6 ? digits : 5];
}

Mask numberMask(const std::string& text) {
    const char* face = text.size() >= 4 ? FontFace::CONDENSED_BOLD : FontFace::BOLD;
    NumberBox box = numberBox(text.size());
    SetText set = setText(text, face, fitTextSize(text, face, 64.f, box.width, box.height));
    return centredIn(set.ink, CANVAS, CANVAS);
}

Image surfacer() {
    Image picture(CANVAS, CANVAS);
    Mask disc = rasterise(CANVAS, CANVAS, assetgen::disc(CENTRE, CENTRE, DISC_RADIUS));
    // Brighter towards the rim, so the tinted disc has depth.
    picture.paint(disc, [](float x, float y) {
        float r = std::hypot(x - CENTRE, y - CENTRE) / DISC_RADIUS;
        return grey(0.2f + 0.2f * r * r);
    });
    return picture;
}

Mask ringMask() { return rasterise(CANVAS, CANVAS, outline(disc(CENTRE, CENTRE, RING_RADIUS), RING_HALF_WIDTH)); }

Mask arrowMask(int width, int height) {
    float cx = width * 0.5f, cy = height * 0.5f;
    Shape head = polygon({{cx - 7.f, cy - 11.f}, {cx + 8.f, cy}, {cx - 7.f, cy + 11.f}});
    return rasterise(width, height, offset(head, 1.5f));
}

Mask chainLineMask() { return rasterise(32, 24, capsule({4.f, 12.f}, {28.f, 12.f}, 1.8f)); }

}  // namespace

Mask beadNumberMask(int phase) { return numberMask(std::to_string(phaseValue(phase))); }

std::vector<PictureJob> beadPictures() {
    std::vector<PictureJob> jobs;
    jobs.push_back({"tex_bead_holder.png", [] { return Image(2, 2); }});
    jobs.push_back({"tex_bead_surfacer_main.png", surfacer});
    jobs.push_back({"tex_bead_frame_main.png", [] { return painted(ringMask()); }});
    jobs.push_back({"tex_bead_frame_glow.png", [] { return haloOf(ringMask(), RING_HALO); }});
    for (int phase = 0; phase <= 17; ++phase) {
        char mainName[64], glowName[64];
        std::snprintf(mainName, sizeof mainName, "tex_bead_body_main_phase_%02d.png", phase);
        std::snprintf(glowName, sizeof glowName, "tex_bead_body_glow_phase_%02d.png", phase);
        jobs.push_back({mainName, [phase] { return painted(beadNumberMask(phase)); }});
        jobs.push_back({glowName, [phase] { return haloOf(beadNumberMask(phase), NUMBER_HALO); }});
    }
    for (int phase = FIRST_MARKED_PHASE; phase <= LAST_MARKED_PHASE; ++phase) {
        char markName[64];
        std::snprintf(markName, sizeof markName, "tex_bead_mark_phase_%02d.png", phase);
        jobs.push_back({markName, [phase] { return painted(beadMarkMask(phase)); }});
    }
    auto x2 = [] {
        SetText set = setText("\u00d72", FontFace::BOLD, fitTextSize("\u00d72", FontFace::BOLD, 64.f, 56.f, 38.f));
        return centredIn(set.ink, CANVAS, CANVAS);
    };
    jobs.push_back({"tex_bead_body_main_bonus_x2_main.png", [x2] { return painted(x2()); }});
    jobs.push_back({"tex_bead_body_main_bonus_x2_glow.png", [x2] { return haloOf(x2(), NUMBER_HALO); }});
    const Halo arrowHalo{3.f, 1.8f, 0.3f};
    jobs.push_back({"tex_bead_arrow_r_main.png", [] { return painted(arrowMask(40, 40)); }});
    jobs.push_back({"tex_bead_arrow_r_glow.png", [arrowHalo] { return haloOf(arrowMask(40, 40), arrowHalo); }});
    const Halo lineHalo{3.f, 2.f, 0.3f};
    jobs.push_back({"tex_bead_neon_line_h_main.png", [] { return painted(chainLineMask()); }});
    jobs.push_back({"tex_bead_neon_line_h_glow.png", [lineHalo] { return haloOf(chainLineMask(), lineHalo); }});
    return jobs;
}

}  // namespace assetgen
