// The goal panel's frame: a neon box with the mini logo, the clock (or
// Relax's infinity sign) and, in Linker, the link bar whose arrows light up
// as bonus points come in and whose x2 bead bursts when the bar is full.
#include "scene/TrackHUDGoalPanel.h"

#include <algorithm>
#include <cstdio>

#include "board_layer/EntityHelper.h"
#include "board_model/TrackUserData.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "scene/HUDLayout.h"
#include "scene/HUDNeonBox.h"
#include "scene/HUDScene.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

// Seconds the link bar waits in PerformPlaying before it is shown; the fade that follows has its
// own length.
constexpr float PROMPT_FADE = 0.1333f;
// Resting opacity of a newly lit main arrow, about 85% of 255; its glow goes up to the full 255.
constexpr uint8_t ARROW_OPACITY = 216;

// Runs beside whatever the node is already doing, since nothing is stopped here. The node ends
// hidden with opacity 0, so showing it again takes both setVisible and a new opacity.
void FadeOutAndHide(Node* node, float delay, float duration) {
    node->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(duration, 0), Hide::create()));
}

// Returns null, with nothing added to the parent, when the sprite can't be made, so callers test
// the result before they use it.
Sprite* AddPicture(Node* parent, const char* name, const Vec2& position, int z = 0) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

// Walks the live child list, so step must not add or remove children of the batch. A null batch is
// skipped.
void ForEachChild(Node* batch, void (Node::*step)()) {
    if (!batch) return;
    for (Node* child : batch->getChildren()) (child->*step)();
}

}  // namespace

// Gives back an autoreleased panel, which the caller has to add to a parent or retain to keep. If
// the setup fails the half-built panel is deleted and the result is null.
CTrackHUDGoalPanel* CTrackHUDGoalPanel::create(CTrackUserData* pcTrackUserData, const Size& hudSize) {
    auto* panel = new CTrackHUDGoalPanel();
    if (!panel->initGoalPanel(pcTrackUserData, hudSize)) {
        delete panel;
        return nullptr;
    }
    return autoreleased(panel);
}

bool CTrackHUDGoalPanel::initGoalPanel(CTrackUserData* pcTrackUserData, const Size& hudSize) {
    m_pcTrackUserData = pcTrackUserData;
    m_fHUDHeight = hudSize.height;
    // Colour and opacity set on the panel reach its children, so the whole panel can fade as one.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The origin is the left end of a 544-wide panel at mid-height, and the frame is centred 272
    // to its right. Taking Px as 1:1, a HUD 1000 wide gives x = 500 - 272 - 1 = 227, with the
    // frame's centre at 499.
    setPosition(hudSize.width * 0.5f - Px(544.f) * 0.5f - Px(1.f), hudSize.height - Px(124.f));

    m_pcFrameSurfacer =
        hud::AddNeonFrame(this, Size(Px(422.f), Px(100.f)), Vec2(Px(272.f), 0.f), NEON_SCALE, hud::CYAN);
    const CCustomUI* ui = CCustomUI::getInstance();
    NineSliceSprite* line =
        NineSliceSprite::createWithSpriteFrameName("ui_main_9parts_neon_line_v_main.png", ui->m_acCapInsets[7]);
    NineSliceSprite* lineGlow =
        NineSliceSprite::createWithSpriteFrameName("ui_main_9parts_neon_line_v_glow.png", ui->m_acCapInsets[8]);
    // The divider is decoration: if either half is missing, both are left out and the setup goes
    // on.
    if (line && lineGlow) {
        line->setPreferredSize(Size(Px(4.f), Px(94.f)));
        // Eight wider than the line itself, so the glow spills 4 over each side.
        lineGlow->setPreferredSize(Size(Px(4.f) + Px(8.f), Px(94.f)));
        lineGlow->setColor(hud::CYAN);
        for (NineSliceSprite* part : {line, lineGlow}) {
            part->setPosition(Px(124.f), 0.f);
            part->setScale(NEON_SCALE);
        }
        addChild(line, -1);
        addChild(lineGlow, 0);
    }
    if (Sprite* logo = Sprite::createWithSpriteFrameName("ui_main_logo_mini.png")) {
        logo->setPosition(logo->getContentSize().width * 0.5f + Px(15.f), Px(17.f));
        addChild(logo);
    }
    m_pcTimeIconMain = AddPicture(this, "ui_main_icon_time_main.png", Vec2(Px(32.f), -Px(34.f)));
    m_pcTimeIconGlow = AddPicture(this, "ui_main_icon_time_glow.png", Vec2(Px(32.f), -Px(34.f)));
    m_pcInfiniteIconMain = AddPicture(this, "ui_main_icon_infinite_main.png", Vec2(Px(84.f), -Px(38.f)));
    m_pcInfiniteIconGlow = AddPicture(this, "ui_main_icon_infinite_glow.png", Vec2(Px(84.f), -Px(38.f)));
    m_pcTimeLabel = BitmapLabel::create("000", hud::FONT_NUMBERS);
    // These five are required because later methods, such as PrepareToPlay and ShowTimeLabel, use
    // them without a null check. The round label and the logo may be missing.
    if (!m_pcTimeIconMain || !m_pcTimeIconGlow || !m_pcInfiniteIconMain || !m_pcInfiniteIconGlow || !m_pcTimeLabel) {
        return false;
    }
    m_pcTimeIconMain->setScale(0.8f);
    m_pcTimeIconGlow->setScale(0.8f);
    m_pcTimeIconGlow->setColor(hud::ORANGE);
    m_pcInfiniteIconMain->setScale(0.55f);
    m_pcInfiniteIconGlow->setScale(0.55f);
    m_pcInfiniteIconGlow->setColor(hud::ORANGE);
    m_pcTimeLabel->setColor(hud::TIME_TINT);
    m_pcTimeLabel->setPosition(Px(89.f), -Px(42.f));
    // A copy, so that halving the size leaves the shared hint font as it is.
    SFontDefinition roundFont = CCustomUI::getInstance()->m_sFontHint;
    roundFont.fFontSize *= 0.5f;
    m_pcRelaxRound = CCustomUI::CreateLabel(" ", roundFont);
    if (m_pcRelaxRound) {
        // Just above the frame's top edge, flush with its right end.
        m_pcRelaxRound->setAnchorPoint(Vec2(1.f, 0.f));
        m_pcRelaxRound->setPosition(Px(544.f) - Px(10.f), Px(50.f) + Px(12.f));
        m_pcRelaxRound->setVisible(false);
        addChild(m_pcRelaxRound, 3);
    }
    // Above the link bar and the goal effects, so that the panel's pictures
    // and the bar's share one draw call.
    addChild(m_pcTimeLabel, 3);

    CreateLinkBar();
    CreateGoalEffectsHolder();
    return true;
}

void CTrackHUDGoalPanel::CreateLinkBar() {
    m_pcLinkBar = Node::create();
    m_pcLinkBar->setCascadeColorEnabled(true);
    m_pcLinkBar->setCascadeOpacityEnabled(true);
    m_pcLinkBar->setContentSize(Size(Px(376.f), 0.f));
    m_pcLinkBar->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The bar is 376 wide with its anchor in the middle, so a centre at 145 + 188 puts its left
    // end at 145. Its children are placed from that left end, with y = 0 on the panel's centre
    // line.
    m_pcLinkBar->setPosition(Px(145.f) + Px(188.f), 0.f);
    addChild(m_pcLinkBar, 1);

    hud::CreateNeonBoxDetailInfo(m_pcLinkBar, "ui_main_text_link_main.png", "ui_main_text_link_glow.png", hud::CYAN);
    // The detail pictures sit at the box's frame offset; the bar has its own place for them.
    for (Node* child : m_pcLinkBar->getChildren()) child->setPosition(Px(40.f), Px(18.f));
    m_pcLinkSurfacer =
        hud::AddNeonFrame(m_pcLinkBar, Size(Px(346.f), Px(42.f)), Vec2(Px(184.f), Px(18.f)), 0.6f, hud::CYAN);
    for (int k = 0; k < ARROW_COUNT; ++k) {
        // Arrow centres start at 93 and step by 14, so arrow 3 sits at 93 + 42 = 135.
        const Vec2 at(Px(87.f) + Px(6.f) + Px(14.f) * static_cast<float>(k), Px(18.f));
        // The bead sheet's pictures go after every picture of the HUD sheet.
        m_apcArrowGlow[k] = AddPicture(m_pcLinkBar, hud::ARROW_GLOW, at, 5);
        m_apcArrowMain[k] = AddPicture(m_pcLinkBar, hud::ARROW_MAIN, at, 6);
        if (!m_apcArrowGlow[k] || !m_apcArrowMain[k]) continue;
        m_apcArrowGlow[k]->setScale(0.5f);
        // The colour table is read one entry ahead: arrow 0 takes entry 1. LightArrows uses the
        // same shift for its highlight copy.
        m_apcArrowGlow[k]->setColor(PHASE_COLOR[k + 1]);
        m_apcArrowMain[k]->setScale(0.5f);
        m_apcArrowMain[k]->setOpacity(ARROW_OPACITY);
        m_apcArrowGlow[k]->setVisible(false);
        m_apcArrowMain[k]->setVisible(false);
    }
    Sprite* bonusMain = AddPicture(m_pcLinkBar, "ui_main_text_bonus_main.png", Vec2(Px(238.f), -Px(18.f)), 1);
    Sprite* bonusGlow = AddPicture(m_pcLinkBar, "ui_main_text_bonus_glow.png", Vec2(Px(238.f), -Px(18.f)), 2);
    if (bonusMain && bonusGlow) bonusGlow->setColor(hud::CYAN);
    if (Sprite* holder = CEntityHelper::CreateBeadHolder()) {
        hud::FitBeadHolder(holder, Px(82.f));
        // Centred half of 82 in from the bar's end, so a bead 82 wide finishes flush with it.
        holder->setPosition(Px(376.f) - Px(41.f), 0.f);
        m_pcLinkBar->addChild(holder, 7);
        CEntityHelper::getInstance()->CreateBeadX2ForHolder(14, holder, m_pcX2Number);
        m_pcX2Bead = holder;
    }
}

// --- screen steps --------------------------------------------------------------------------------

void CTrackHUDGoalPanel::PrepareToPlay(K_GAME_MODE mode) {
    stopAllActions();
    setOpacity(255);
    setVisible(true);
    m_pcGoalEffects->setOpacity(255);
    PokeGoalTimeDisplay(m_pcTrackUserData->m_sActiveData.GetTime());
    // A show or fade still waiting from PerformPlaying would otherwise bring the bar back after it
    // is hidden here.
    m_pcLinkBar->stopAllActions();
    m_pcLinkBar->setOpacity(0);
    m_pcLinkBar->setVisible(false);
    const bool relax = mode == GAME_MODE_02;
    m_pcInfiniteIconMain->setVisible(relax);
    m_pcInfiniteIconGlow->setVisible(relax);
    m_pcTimeLabel->setVisible(!relax);
    if (m_pcRelaxRound) m_pcRelaxRound->setVisible(relax);
    ShowRelaxRound(m_pcTrackUserData->m_nCurrentRound);
}

void CTrackHUDGoalPanel::ShowRelaxRound(int round) {
    if (!m_pcRelaxRound) return;
    // Before the first goals arrive the round to play is the first.
    const int shown = std::min(std::max(round, 1), static_cast<int>(FINAL_ROUND));
    char text[64];
    // The message is used as the format string, so its text must take exactly two ints: the round,
    // then the final round. Output longer than 63 characters is cut.
    std::snprintf(text, sizeof text, CMessageData::Get(MSG_RELAX_ROUND), shown, static_cast<int>(FINAL_ROUND));
    m_pcRelaxRound->setString(text);
}

void CTrackHUDGoalPanel::PerformPlaying(K_GAME_MODE mode) {
    if (mode != GAME_MODE_03) return;
    // Show comes after the wait and before the fade, because PrepareToPlay left the bar invisible
    // and a fade alone would not be seen. The bar is fully up after about 0.23 s.
    m_pcLinkBar->runAction(Sequence::create(DelayTime::create(PROMPT_FADE), Show::create(), FadeTo::create(0.1f, 255)));
}

// Puts a round in progress on screen at once, without the bar's delayed fade.
void CTrackHUDGoalPanel::DisplayResumedRound(K_GAME_MODE mode) {
    if (mode == GAME_MODE_03) {
        m_pcLinkBar->setOpacity(255);
        m_pcLinkBar->setVisible(true);
        const int level = std::min(m_pcTrackUserData->m_sActiveData.GetBonusLevel(), ARROW_COUNT);
        // With both bounds equal nothing counts as new, so the arrows already earned appear at
        // full opacity with no fade or highlight. Arrows past level are not touched and must
        // already be hidden.
        LightArrows(level, level);
    }
    GoalContentPanelRefresh(true);
    PlaceGoalsInSlots();
    ShowRelaxRound(m_pcTrackUserData->m_nCurrentRound);
}

void CTrackHUDGoalPanel::DestroyContent() {
    for (Node* batch : GoalPictureBatches()) {
        if (batch) batch->removeAllChildren();
    }
    // The loop variable is a reference to the pointer, so this clears the array's own entries and
    // no slot keeps an old picture.
    for (Node*& slot : m_apcGoalSlot) slot = nullptr;
    m_nPendingAddTime = 0;
    for (int k = 0; k < ARROW_COUNT; ++k) {
        // Fades still running on an arrow can't bring it back: they change opacity or hide, and
        // only LightArrows makes arrows visible.
        m_apcArrowMain[k]->setVisible(false);
        m_apcArrowGlow[k]->setVisible(false);
    }
    m_nLitArrows = 0;
}

void CTrackHUDGoalPanel::PauseEffects() {
    // The pause goes to each direct child of the batches, not to the batch nodes, and
    // ResumeEffects must walk the same two batches to undo it.
    ForEachChild(m_pcGoalBeadBatch, &Node::pause);
    ForEachChild(m_pcGoalParticleBatch, &Node::pause);
}

void CTrackHUDGoalPanel::ResumeEffects() {
    ForEachChild(m_pcGoalBeadBatch, &Node::resume);
    ForEachChild(m_pcGoalParticleBatch, &Node::resume);
}

// --- the time ------------------------------------------------------------------------------------

void CTrackHUDGoalPanel::ShowTimeLabel(int seconds, float left) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", seconds);
    // Told every frame the clock runs: lay the glyphs out only when they change.
    if (m_pcTimeLabel->getString() != text) m_pcTimeLabel->setString(text);
    // Recomputed on each call from the current width, so the text's left edge stays at left while
    // digits of different widths come and go. With left 55 and a width of 68 the centre is at 89.
    m_pcTimeLabel->setPositionX(left + m_pcTimeLabel->getContentSize().width * 0.5f);
}

void CTrackHUDGoalPanel::PokeGoalTimeDisplay(int seconds) {
    ShowTimeLabel(seconds, Px(55.f));
    // From ten seconds down, ten included, each call also flashes the clock icon.
    if (seconds <= 10) PokeGoalTimeFlash();
}

// Flashes a throwaway copy laid over the clock's glow, so the icon itself keeps its scale and
// opacity. The copy is not given the glow's orange.
void CTrackHUDGoalPanel::PokeGoalTimeFlash() {
    Sprite* copy = Sprite::createWithSpriteFrame(m_pcTimeIconGlow->getSpriteFrame());
    copy->setAnchorPoint(m_pcTimeIconGlow->getAnchorPoint());
    copy->setPosition(m_pcTimeIconGlow->getPosition());
    copy->setScale(m_pcTimeIconGlow->getScaleX(), m_pcTimeIconGlow->getScaleY());
    addChild(copy, m_pcTimeIconGlow->getLocalZOrder());
    copy->runAction(CCustomAction::CreateHighlight(2, 0.16f, 2.f, true, 0.f));
}

void CTrackHUDGoalPanel::PokeGoalAddTime(const Vec2& position, int seconds, float scale) {
    // The board has added the seconds already; this is the pop-up and the label.
    Node* popUp = Node::create();
    popUp->setCascadeColorEnabled(true);
    popUp->setCascadeOpacityEnabled(true);
    popUp->setPosition(position);
    popUp->setScale(scale);
    BitmapLabel* label = BitmapLabel::create("", hud::FONT_NUMBERS);
    Sprite* icon = Sprite::createWithSpriteFrameName("ui_main_icon_time_main.png");
    Sprite* glow = Sprite::createWithSpriteFrameName("ui_main_icon_time_glow.png");
    if (label && icon && glow) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", seconds);
        label->setString(text);
        label->setColor(hud::ADD_TIME_TINT);
        // The icon's 42-wide cell and the number are centred together on the pop-up's origin. For
        // a number 58 wide, w is 100: the icon is centred at -29 and the number at 21, filling -8
        // to 50.
        const float w = Px(42.f) + label->getContentSize().width;
        for (Sprite* part : {icon, glow}) {
            part->setScale(0.8f);
            part->setPosition(-w * 0.5f + Px(21.f), 0.f);
            popUp->addChild(part);
        }
        glow->setColor(hud::ORANGE);
        label->setPosition(w * 0.5f - label->getContentSize().width * 0.5f, -Px(8.f));
        popUp->addChild(label);
    }
    popUp->setVisible(false);
    m_pcGoalEffects->addChild(popUp, 103);
    // Hidden for 0.1 s, full for 0.43 s, then faded over 0.33 s and removed at 0.86 s. The fade on
    // the bare node reaches its pictures through the cascade set above.
    popUp->runAction(Sequence::create(DelayTime::create(0.1f), Show::create(), DelayTime::create(0.43f),
                                      FadeTo::create(0.33f, 0), RemoveSelf::create()));
    PokeGoalTimeFlash();
    // Shows the model's total, not the seconds added. The left edge is 2 less than in
    // PokeGoalTimeDisplay, whose next call moves the label back.
    ShowTimeLabel(m_pcTrackUserData->m_sActiveData.GetTime(), Px(53.f));
    hud::Boink(m_pcTimeLabel);
}

// --- the link bar ------------------------------------------------------------------------------

void CTrackHUDGoalPanel::LightArrows(int from, int to) {
    for (int k = 0; k < from; ++k) {
        for (Sprite* arrow : {m_apcArrowMain[k], m_apcArrowGlow[k]}) {
            // Cancels a fade-out that EmptyArrows may have queued, which would otherwise hide the
            // arrow again after it is lit.
            arrow->stopAllActions();
            arrow->setOpacity(255);  // already lit: full, where a new arrow fades to ARROW_OPACITY
            arrow->setVisible(true);
        }
    }
    for (int k = from; k < to; ++k) {
        m_apcArrowMain[k]->stopAllActions();
        m_apcArrowMain[k]->setOpacity(0);
        m_apcArrowMain[k]->setVisible(true);
        m_apcArrowMain[k]->runAction(FadeTo::create(0.167f, ARROW_OPACITY));
        m_apcArrowGlow[k]->stopAllActions();
        m_apcArrowGlow[k]->setOpacity(0);
        m_apcArrowGlow[k]->setVisible(true);
        m_apcArrowGlow[k]->runAction(FadeTo::create(0.167f, 255));
        // Only arrows 0 to 12 get the expanding highlight copy; later ones just fade in.
        if (k > 12) continue;
        Sprite* copy = Sprite::createWithSpriteFrame(m_apcArrowGlow[k]->getSpriteFrame());
        copy->setPosition(m_apcArrowGlow[k]->getPosition());
        copy->setScale(m_apcArrowGlow[k]->getScale());
        copy->setColor(PHASE_COLOR[k + 1]);
        // One layer below the glow, so the highlight grows from behind the arrow.
        m_pcLinkBar->addChild(copy, m_apcArrowGlow[k]->getLocalZOrder() - 1);
        copy->runAction(CCustomAction::CreateHighlight(1, 0.5f, 3.f, true, 0.f));
    }
    // Lighting never lowers the count; EmptyArrows and DestroyContent do that.
    m_nLitArrows = std::max(m_nLitArrows, to);
}

void CTrackHUDGoalPanel::EmptyArrows(int from) {
    // The bar empties from its right end.
    for (int k = ARROW_COUNT - 1; k >= from; --k) {
        // The last arrow waits 0.14 s, the one before it 0.18 s, and so on, 0.04 s more per arrow
        // leftwards.
        const float delay = static_cast<float>(ARROW_COUNT - k) * 0.04f + 0.1f;
        FadeOutAndHide(m_apcArrowMain[k], delay, 0.167f);
        FadeOutAndHide(m_apcArrowGlow[k], delay, 0.167f);
    }
    // Set at once, while the arrows are still fading, so points arriving meanwhile light arrows
    // from the right place.
    m_nLitArrows = from;
}

// The argument is ignored and the level is read from the model, so the model must be updated
// first. If the level adds no arrow, only the frame flashes.
void CTrackHUDGoalPanel::PokeGoalBonus(int) {
    // The model has added the points; a bar that filled comes back through PokeGoalBonusDouble.
    const int level = std::min(m_pcTrackUserData->m_sActiveData.GetBonusLevel(), ARROW_COUNT);
    if (level > m_nLitArrows) LightArrows(m_nLitArrows, level);
    hud::FlashSurfacer(m_pcLinkSurfacer);
}

void CTrackHUDGoalPanel::PokeGoalBonusDouble() {
    // The bar is shown full first, then emptied down to what the model holds after the doubling.
    // With a level of 3 left, the first three arrows stay lit and the rest go out from the right.
    LightArrows(m_nLitArrows, ARROW_COUNT);
    // The link bar and the goal effects holder share their place and size.
    if (m_pcX2Bead) BurstParticles(m_pcX2Bead->getPosition());
    hud::PlaySfx(hud::SFX_TELEPORT);
    EmptyArrows(std::min(m_pcTrackUserData->m_sActiveData.GetBonusLevel(), ARROW_COUNT));
    hud::FlashSurfacer(m_pcLinkSurfacer);
}

// Gives the text on the label as last laid out, not the model's time. It is a reference, so copy
// it if it must outlast the next change.
const std::string& CTrackHUDGoalPanel::GetTimeText() const { return m_pcTimeLabel->getString(); }
