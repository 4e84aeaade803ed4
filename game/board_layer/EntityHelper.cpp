/*
 * Builds the pictures a bead is drawn from, and the parts of neon frames, out of named sprite
 * frames. A holder is made first; the bead methods then hang surfacer, frame, number and glow
 * pictures on it as children, whose layer number serves as both z-order and tag. Phases are
 * clamped before they index a colour or picture table. A missing picture or a null holder leaves
 * that part out and the rest is still built. The neon methods attach nothing: they hand their
 * sprites back through reference parameters, and the caller places them in the scene.
 */
#include "board_layer/EntityHelper.h"

#include <cstdio>

#include "app/AppDataAccessHelper.h"
#include "board_model/BoardTables.h"
#include "config/AssetNames.h"
#include "engine/platform/Application.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "persistence/CommonUserData.h"

using engine::Color3B;
using engine::NineSliceSprite;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Indexed by phase, so the position of a row matters: phase 3 is (255, 128, 0). Lookups here go
// through ClampPhase first, which keeps an odd phase from reading outside the table.
const Color3B PHASE_COLOR[PHASE_COUNT] = {
    {255, 0, 0},   {0, 0, 0},     {128, 128, 128}, {255, 128, 0}, {255, 231, 0}, {128, 215, 0},
    {0, 255, 64},  {0, 255, 160}, {0, 255, 255},   {0, 128, 255}, {0, 0, 255},   {128, 0, 255},
    {255, 0, 255}, {255, 0, 128}, {255, 0, 0},     {255, 0, 0},   {255, 0, 0},   {255, 0, 0},
};

namespace {

constexpr const char* SURFACER_PICTURE = "tex_bead_surfacer_main.png";
constexpr const char* FRAME_MAIN_PICTURE = "tex_bead_frame_main.png";
constexpr const char* FRAME_GLOW_PICTURE = "tex_bead_frame_glow.png";
constexpr const char* X2_MAIN_PICTURE = "tex_bead_body_main_bonus_x2_main.png";
constexpr const char* X2_GLOW_PICTURE = "tex_bead_body_main_bonus_x2_glow.png";
// The black bead of phase 1 has no glow.
constexpr int GLOWLESS_PHASE = 1;

CEntityHelper* s_pcInstance = nullptr;

// One picture in the holder at z-order and tag z; null when it is missing.
Sprite* AddPicture(Node* holder, const char* name, int z) {
    // A null holder is accepted, so the result of CreateBeadHolder can be passed on unchecked.
    if (holder == nullptr) {
        return nullptr;
    }
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    if (sprite != nullptr) {
        holder->addChild(sprite, z, z);
    }
    return sprite;
}

void AddTinted(Node* holder, const char* name, int z, const Color3B& colour) {
    if (Sprite* sprite = AddPicture(holder, name, z)) {
        sprite->setColor(colour);
    }
}

Sprite* AddSeeThrough(Node* holder, const char* name, int z) {
    Sprite* sprite = AddPicture(holder, name, z);
    if (sprite != nullptr) {
        sprite->setOpacity(BEAD_MAIN_OPACITY);
    }
    return sprite;
}

// Read each time a number picture is made: a bead already built keeps its look when the setting
// changes. Without user data no marks are shown.
bool PhaseMarksShown() {
    const CCommonUserData* pcCommon = CAppDataAccessHelper::m_pcCommonUserData;
    return pcCommon != nullptr && pcCommon->GetSettingPhaseMarks() != 0;
}

// The mark rides on the number picture, so it moves, fades and hides with it.
void AddPhaseMark(Sprite* number, int phase) {
    if (number == nullptr || phase < ASSET_FIRST_MARKED_PHASE || !PhaseMarksShown()) {
        return;
    }
    char name[64];
    std::snprintf(name, sizeof name, ASSET_BEAD_MARK_PHASE_FORMAT, phase);
    Sprite* mark = Sprite::createWithSpriteFrameName(name);
    if (mark == nullptr) {
        return;
    }
    // Both pictures are drawn on the bead's whole canvas, centred.
    const Size size = number->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the size is the
    // centre.
    mark->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Without this the mark would stay at full strength while the number under it is see-through
    // or fading.
    number->setCascadeOpacityEnabled(true);
    number->addChild(mark, CEntityHelper::BEAD_MARK_TAG, CEntityHelper::BEAD_MARK_TAG);
}

float ScaleFactor() { return engine::Application::getInstance()->getContentScaleFactor(); }

// The neon frame insets, (21, 21, 1, 1) design pixels.
engine::Rect NeonInsets() {
    // The tables of pixels are divided by the content scale: at a factor of 2 the insets become
    // (10.5, 10.5, 0.5, 0.5). Only the tiny middle stretches, so corners keep their shape at any
    // preferred size.
    const float s = ScaleFactor();
    return engine::Rect(21.f / s, 21.f / s, 1.f / s, 1.f / s);
}

NineSliceSprite* CreateNeonPart(const char* name, const Size& size, const Vec2& position) {
    NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrameName(name, NeonInsets());
    if (sprite != nullptr) {
        sprite->setPreferredSize(size);
        sprite->setPosition(position);
    }
    return sprite;
}

// The pixels are added to the whole width and height, not to each side: at a scale factor of 2, 8
// px makes both 4 units larger. A negative px shrinks.
Size Grown(const Size& size, float px) {
    const float d = px / ScaleFactor();
    return Size(size.width + d, size.height + d);
}

}  // namespace

CEntityHelper* CEntityHelper::getInstance() {
    if (s_pcInstance == nullptr) {
        s_pcInstance = new CEntityHelper();
    }
    return s_pcInstance;
}

// Pointers kept from getInstance are dead after this; the next getInstance makes a new helper.
void CEntityHelper::purgeInstance() {
    delete s_pcInstance;
    s_pcInstance = nullptr;
}

Sprite* CEntityHelper::CreateBeadHolder() {
    Sprite* holder = Sprite::createWithSpriteFrameName(BEAD_HOLDER_PICTURE);
    if (holder == nullptr) return nullptr;
    // Both cascades let a tint or fade put on the holder reach the pictures added to it.
    holder->setCascadeColorEnabled(true);
    holder->setCascadeOpacityEnabled(true);
    return holder;
}

void CEntityHelper::CreateBeadSurfacerMainForHolder(int phase, Node* holder) {
    AddTinted(holder, SURFACER_PICTURE, BEAD_LAYER_SURFACER, PHASE_COLOR[ClampPhase(phase)]);
}

// The phase goes unused, since the frame line is the same picture, untinted, for every bead.
void CEntityHelper::CreateBeadFrameMainForHolder(int, Node* holder) {
    AddSeeThrough(holder, FRAME_MAIN_PICTURE, BEAD_LAYER_FRAME_MAIN);
}

void CEntityHelper::CreateBeadBodyMainForHolder(int phase, Node* holder) {
    const int p = ClampPhase(phase);
    AddPhaseMark(AddSeeThrough(holder, BEAD_BODY_MAIN_PHASE_PNG_ARR[p], BEAD_LAYER_BODY_MAIN), p);
}

void CEntityHelper::CreateBeadFrameGlowForHolder(int phase, Node* holder) {
    if (phase != GLOWLESS_PHASE) {
        AddTinted(holder, FRAME_GLOW_PICTURE, BEAD_LAYER_FRAME_GLOW, PHASE_COLOR[ClampPhase(phase)]);
    }
}

void CEntityHelper::CreateBeadBodyGlowForHolder(int phase, Node* holder) {
    if (phase != GLOWLESS_PHASE) {
        const int p = ClampPhase(phase);
        AddTinted(holder, BEAD_BODY_GLOW_PHASE_PNG_ARR[p], BEAD_LAYER_BODY_GLOW, PHASE_COLOR[p]);
    }
}

// Without colourPhase the bead has its own colour and usual layers, and phase 1 gets no glow. With
// it, phase picks only the number pictures: phase 3 with colour phase 5 shows the number of phase
// 3 in (128, 215, 0).
void CEntityHelper::CreateBeadCompleteSetForHolder(int phase, Node* holder, const int* colourPhase) {
    const int p = ClampPhase(phase);
    if (colourPhase == nullptr) {
        CreateBeadSurfacerMainForHolder(p, holder);
        CreateBeadFrameMainForHolder(p, holder);
        CreateBeadBodyMainForHolder(p, holder);
        CreateBeadFrameGlowForHolder(p, holder);
        CreateBeadBodyGlowForHolder(p, holder);
        return;
    }
    // Tinted by another phase: glows always, each over its line.
    const Color3B& colour = PHASE_COLOR[ClampPhase(*colourPhase)];
    // Tags here are the plain numbers 1 to 5, so a search by tag must use these and not the
    // BEAD_LAYER values.
    AddTinted(holder, SURFACER_PICTURE, 1, colour);
    AddSeeThrough(holder, FRAME_MAIN_PICTURE, 2);
    AddTinted(holder, FRAME_GLOW_PICTURE, 3, colour);
    AddPhaseMark(AddSeeThrough(holder, BEAD_BODY_MAIN_PHASE_PNG_ARR[p], 4), p);
    AddTinted(holder, BEAD_BODY_GLOW_PHASE_PNG_ARR[p], 5, colour);
}

// The x2 picture stands in for the number and carries no phase mark. numberOut is overwritten in
// any case, with null when the picture or holder is missing. Both glows are added even for phase
// 1.
void CEntityHelper::CreateBeadX2ForHolder(int phase, Node* holder, Sprite*& numberOut) {
    const Color3B& colour = PHASE_COLOR[ClampPhase(phase)];
    AddTinted(holder, SURFACER_PICTURE, BEAD_LAYER_SURFACER, colour);
    AddSeeThrough(holder, FRAME_MAIN_PICTURE, BEAD_LAYER_FRAME_MAIN);
    numberOut = AddPicture(holder, X2_MAIN_PICTURE, BEAD_LAYER_BODY_MAIN);
    if (numberOut != nullptr) {
        numberOut->setOpacity(BEAD_MAIN_OPACITY);
    }
    AddTinted(holder, FRAME_GLOW_PICTURE, BEAD_LAYER_FRAME_GLOW, colour);
    AddTinted(holder, X2_GLOW_PICTURE, BEAD_LAYER_BODY_GLOW, colour);
}

// Each part is sized from the same rectangle: at a scale factor of 1, a width of 200 gives a
// surfacer of 196, a line of 205 and a glow of 208. Any of the three may come back null.
void CEntityHelper::CreateNeonRoundRectForHolder(const Size& size, const Vec2& position, NineSliceSprite*& surfacer,
                                                 NineSliceSprite*& glow, NineSliceSprite*& main) {
    surfacer = CreateNeonPart("ui_main_9parts_neon_roundrect_surfacer.png", Grown(size, -4.f), position);
    main = CreateNeonPart("ui_main_9parts_neon_roundrect_main.png", Grown(size, 5.f), position);
    glow = CreateNeonPart("ui_main_9parts_neon_roundrect_glow.png", Grown(size, 8.f), position);
}

// Unlike the rounded frame, the surfacer keeps the full size: a width of 100 gives 100, 105 for
// the line and 106 for the glow at a scale factor of 1.
void CEntityHelper::CreateNeonRectangleForHolder(const Size& size, const Vec2& position, NineSliceSprite*& surfacer,
                                                 NineSliceSprite*& glow, NineSliceSprite*& main) {
    surfacer = CreateNeonPart("ui_main_9parts_neon_rect_surfacer.png", size, position);
    main = CreateNeonPart("ui_main_9parts_neon_rect_main.png", Grown(size, 5.f), position);
    glow = CreateNeonPart("ui_main_9parts_neon_rect_glow.png", Grown(size, 6.f), position);
}

// The surfacer alone takes the size as given, without the 4 px taken off in the full rounded
// frame.
void CEntityHelper::CreateSurfacerRoundRectForHolder(const Size& size, const Vec2& position,
                                                     NineSliceSprite*& surfacer) {
    surfacer = CreateNeonPart("ui_main_9parts_neon_roundrect_surfacer.png", size, position);
}
