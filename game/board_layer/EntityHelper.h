// CEntityHelper: the one place that knows how a bead looks. A bead of phase
// p is five stacked pictures (coloured disc, frame line, coloured frame
// glow, number, coloured number glow) put into holders the caller owns:
// the board keeps each kind in its own holder and batch, the HUD builds a
// whole bead in one node. With the phase-marks setting on, the number also
// carries a mark of its phase, for players who cannot tell the colours
// apart. Also the x2 bonus bead and the three-layer neon frames of the HUD
// panels.
#pragma once

#include "board_model/BoardTypes.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
class NineSliceSprite;
class Sprite;
}  // namespace engine

// The tint of each phase: discs, glows and link arrows.
extern const engine::Color3B PHASE_COLOR[PHASE_COUNT];
// Frame lines and numbers are drawn a little see-through.
constexpr uint8_t BEAD_MAIN_OPACITY = 216;

class CEntityHelper {
public:
    // Picture z-order (and tag) inside a holder, one per kind.
    enum K_BEAD_LAYER {
        BEAD_LAYER_SURFACER = 1,
        BEAD_LAYER_FRAME_GLOW = 2,
        BEAD_LAYER_FRAME_MAIN = 3,
        BEAD_LAYER_BODY_GLOW = 4,
        BEAD_LAYER_BODY_MAIN = 5,
    };

    // With the phase marks on (the title's switch), each number picture
    // of phases 2 to 17 carries its phase's mark as a child with this tag.
    static constexpr int BEAD_MARK_TAG = 1;

    static constexpr const char* BEAD_HOLDER_PICTURE = "tex_bead_holder.png";

    static CEntityHelper* getInstance();
    static void purgeInstance();

    // The holder picture, its colour and opacity passed on to the bead drawn
    // on it (so a holder fades and tints as one bead); null without it.
    static engine::Sprite* CreateBeadHolder();

    // One picture each; the glows add nothing for phase 1 (the black bead).
    void CreateBeadSurfacerMainForHolder(int phase, engine::Node* holder);
    void CreateBeadFrameMainForHolder(int phase, engine::Node* holder);
    void CreateBeadBodyMainForHolder(int phase, engine::Node* holder);
    void CreateBeadFrameGlowForHolder(int phase, engine::Node* holder);
    void CreateBeadBodyGlowForHolder(int phase, engine::Node* holder);
    // A whole bead in one node, the phase clamped into 0..17. With a colour
    // phase every tint is that phase's and the glows are drawn over their
    // lines, also for phase 1.
    void CreateBeadCompleteSetForHolder(int phase, engine::Node* holder, const int* colourPhase);
    // The x2 bonus bead; its number picture comes back for the caller to animate.
    void CreateBeadX2ForHolder(int phase, engine::Node* holder, engine::Sprite*& numberOut);

    // Neon frames of the given size at the position, for the caller to add.
    void CreateNeonRoundRectForHolder(const engine::Size& size, const engine::Vec2& position,
                                      engine::NineSliceSprite*& surfacer, engine::NineSliceSprite*& glow,
                                      engine::NineSliceSprite*& main);
    void CreateNeonRectangleForHolder(const engine::Size& size, const engine::Vec2& position,
                                      engine::NineSliceSprite*& surfacer, engine::NineSliceSprite*& glow,
                                      engine::NineSliceSprite*& main);
    void CreateSurfacerRoundRectForHolder(const engine::Size& size, const engine::Vec2& position,
                                          engine::NineSliceSprite*& surfacer);

private:
    CEntityHelper() = default;
};
