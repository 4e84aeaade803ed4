// The playing layer: the boxes along the top (mode, score and best, or
// moves and best moves), the goal panel's frame with the time and the
// Linker link bar, the ready and tap prompts, pause and exit, and the
// Poke displays the board calls while a round runs.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/ScreenGeometry.h"
#include "board_layer/EntityHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "bridges/EveryplayX.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintActions.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "persistence/CommonUserData.h"
#include "scene/HUDLayout.h"
#include "scene/TrackHUDMainMenu.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// Also the wait before the link bar appears, so that the ready prompt over the goal panel is gone
// by then.
constexpr float PROMPT_FADE = 0.1333f;
constexpr float FLASH_TIME = 0.33f;
// Full strength for an arrow's main picture, while its glow goes to 255. Code that shows an arrow
// again has to restore the two values separately.
constexpr uint8_t ARROW_OPACITY = 216;

// The y of the top boxes' centre, above the HUD's own top edge. Half the height left over by the
// HUD and two banners is added. With a screen of 1136, banners of 100 and a HUD of 900, 36 is left
// and the margin is 18; a HUD of 960 would give -12, which is raised to 0.
float TopRowY(float hudHeight) {
    const float margin = std::max(0.f, (SCREEN_SIZE_HEIGHT - 2.f * ADMOB_BANNER_HEIGHT - HUD_MAINMENU_HEIGHT) * 0.5f);
    return hudHeight + Px(20.f) + margin;
}

// Shows a picture (or node) at once with a fade, or fades it out and hides it.
void FadeOutAndHide(Node* node, float delay, float duration) {
    // The node ends hidden with opacity 0, so showing it again takes both setVisible and
    // setOpacity, as PrepareToPlay and LightArrows do.
    node->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(duration, 0), Hide::create()));
}

// Returns null and adds nothing if the picture is missing; the caller decides whether it can do
// without it.
Sprite* AddPicture(Node* parent, const char* name, const Vec2& position, int z = 0) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

// --- building ---------------------------------------------------------------------------------

bool CTrackHUDMainMenu::CreatePlayingLayer() {
    // Returns false as soon as a picture or label that later code uses unchecked is missing.
    // Boxes, prompts, underlay and menu share the default z order, so the order of creation below
    // is also the drawing order.
    const Size size = getContentSize();
    m_pcPlayingLayer = Layer::create();
    m_pcPlayingLayer->setContentSize(size);
    addChild(m_pcPlayingLayer, PLAYING_LAYER_Z);
    const float yTop = TopRowY(size.height);
    // The width of a box on screen; the 111 has to match BOX_WIDTH in TrackHUDNeonBox.cpp or the
    // boxes' spacing goes wrong.
    const float step = Px(111.f) * NEON_SCALE;

    // Takes the surfacers of the mode and moves boxes, which are never flashed and so need no
    // member.
    Node* surfacer = nullptr;
    m_pcModeBox = CreateNeonBoxHolder(m_pcPlayingLayer, surfacer, hud::ORANGE);
    m_pcModeBox->setPosition(Px(141.f), yTop);
    CreateNeonBoxDetailInfo(m_pcModeBox, "ui_main_text_mode_main.png", "ui_main_text_mode_glow.png", hud::ORANGE);
    m_pcModeText = CreateNeonBoxDetailSprite(m_pcModeBox);

    // A cyan box with a word's title pair over a number.
    auto valueBox = [&](Node*& box, Node*& boxSurfacer, const std::string& word, float x) {
        box = CreateNeonBoxHolder(m_pcPlayingLayer, boxSurfacer, hud::CYAN);
        box->setPosition(x, yTop);
        // The word picks both pictures: "score" gives ui_main_text_score_main.png and
        // ui_main_text_score_glow.png.
        const std::string title = "ui_main_text_" + word;
        CreateNeonBoxDetailInfo(box, (title + "_main.png").c_str(), (title + "_glow.png").c_str(), hud::CYAN);
        return CreateNeonBoxDetailBMFont(box, hud::NUMBER_TINT);
    };
    // Worked out from the right, since a box's x is its left edge: the score box ends 36 design
    // pixels before the HUD's right edge, and the best box ends 16 before the score box starts.
    const float scoreX = size.width - step - Px(36.f);
    const float bestX = scoreX - step - Px(16.f);
    m_pcScoreLabel = valueBox(m_pcScoreBox, m_pcScoreSurfacer, "score", scoreX);
    m_pcBestLabel = valueBox(m_pcBestBox, m_pcBestSurfacer, "best", bestX);
    // The moves pair takes the same two places as score and best. PrepareToPlay must therefore
    // never show both pairs at once.
    m_pcMovesLabel = valueBox(m_pcMovesBox, surfacer, "move", scoreX);
    m_pcBestMovesLabel = valueBox(m_pcBestMovesBox, surfacer, "best", bestX);
    if (!m_pcModeText || !m_pcScoreLabel || !m_pcBestLabel || !m_pcMovesLabel || !m_pcBestMovesLabel) return false;

    CreateGoalPanel();
    m_pcReadyPrompt = AddPicture(m_pcPlayingLayer, "ui_main_label_ready.png",
                                 Vec2(size.width * 0.5f + Px(60.f), size.height - Px(129.f)));
    m_pcTapPrompt =
        AddPicture(m_pcPlayingLayer, "ui_main_label_tap.png", Vec2(size.width * 0.5f, size.height * 0.5f - Px(92.f)));
    // A null goal panel is how CreateGoalPanel reports that it failed.
    if (!m_pcGoalPanel || !m_pcReadyPrompt || !m_pcTapPrompt) return false;
    m_pcReadyPrompt->setScale(1.2f);
    m_pcTapPrompt->setScale(1.4f);

    // Covers the whole screen although its parent is just as tall as the HUD, so it is moved down
    // by half the difference. With a screen of 1136 and a HUD of 960 it starts at -88 and reaches
    // 1048, 88 beyond each end. It is added after the boxes, panel and prompts but before the
    // menu, so it can darken those and leave the buttons bright.
    m_pcDarkenUnderlay = LayerColor::create(Color4B(0, 0, 0, 0), SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT);
    m_pcDarkenUnderlay->setPosition(0.f, -(SCREEN_SIZE_HEIGHT - size.height) * 0.5f);
    m_pcDarkenUnderlay->setVisible(false);  // a clear layer would still cost a draw call
    m_pcPlayingLayer->addChild(m_pcDarkenUnderlay);

    Sprite* pause = Sprite::createWithSpriteFrameName("ui_main_button_playing_pause.png");
    Sprite* exit = Sprite::createWithSpriteFrameName("ui_main_button_playing_exit.png");
    if (!pause || !exit) return false;
    // The callbacks hold the HUD by a bare pointer, so the two buttons must not outlive it.
    m_pcPauseButton = CCMenuItemSpriteBounce::create(
        pause, [this](Ref* sender) { MCB_PlayPause(sender); }, 1.f, 1.f);
    m_pcExitButton = CCMenuItemSpriteBounce::create(
        exit, [this](Ref* sender) { MCB_PlayExit(sender); }, 1.f, 1.f);
    m_pcPauseButton->setPosition(Px(81.f), yTop);
    m_pcExitButton->setPosition(Px(213.f), yTop);
    Menu* menu = Menu::createWithItems({m_pcPauseButton, m_pcExitButton});
    menu->setPosition(0.f, 0.f);
    m_pcPlayingLayer->addChild(menu);
    return true;
}

// Builds the frame, the divider, the logo and the time display, then the parts that hang from the
// panel. Divider and logo are optional; a missing time or infinite picture, or a missing label,
// sets m_pcGoalPanel back to null.
void CTrackHUDMainMenu::CreateGoalPanel() {
    const Size size = getContentSize();
    m_pcGoalPanel = Node::create();
    m_pcGoalPanel->setCascadeColorEnabled(true);
    m_pcGoalPanel->setCascadeOpacityEnabled(true);
    // The panel's origin is its left end: half of 544 to the left of the HUD's middle, less one
    // pixel. In a HUD 640 design pixels wide that is x = 47, and the frame's centre at 272 inside
    // the panel lands on 319.
    m_pcGoalPanel->setPosition(size.width * 0.5f - Px(544.f) * 0.5f - Px(1.f), size.height - Px(124.f));
    m_pcPlayingLayer->addChild(m_pcGoalPanel);

    AddNeonFrame(m_pcGoalPanel, Size(Px(422.f), Px(100.f)), Vec2(Px(272.f), 0.f), NEON_SCALE, hud::CYAN);
    const CCustomUI* ui = CCustomUI::getInstance();
    NineSliceSprite* line =
        NineSliceSprite::createWithSpriteFrameName("ui_main_9parts_neon_line_v_main.png", ui->m_acCapInsets[7]);
    NineSliceSprite* lineGlow =
        NineSliceSprite::createWithSpriteFrameName("ui_main_9parts_neon_line_v_glow.png", ui->m_acCapInsets[8]);
    if (line && lineGlow) {
        line->setPreferredSize(Size(Px(4.f), Px(94.f)));
        // The glow is 8 wider than the line, so it spills 4 over each side before scaling.
        lineGlow->setPreferredSize(Size(Px(4.f) + Px(8.f), Px(94.f)));
        lineGlow->setColor(hud::CYAN);
        for (NineSliceSprite* part : {line, lineGlow}) {
            part->setPosition(Px(124.f), 0.f);
            part->setScale(NEON_SCALE);
        }
        m_pcGoalPanel->addChild(line, -1);
        m_pcGoalPanel->addChild(lineGlow, 0);
    }
    if (Sprite* logo = Sprite::createWithSpriteFrameName("ui_main_logo_mini.png")) {
        // Placed by half its own width, so the left edge stays 15 from the panel's origin whatever
        // the size of the picture.
        logo->setPosition(logo->getContentSize().width * 0.5f + Px(15.f), Px(17.f));
        m_pcGoalPanel->addChild(logo);
    }
    m_pcTimeIconMain = AddPicture(m_pcGoalPanel, "ui_main_icon_time_main.png", Vec2(Px(32.f), -Px(34.f)));
    m_pcTimeIconGlow = AddPicture(m_pcGoalPanel, "ui_main_icon_time_glow.png", Vec2(Px(32.f), -Px(34.f)));
    m_pcInfiniteIconMain = AddPicture(m_pcGoalPanel, "ui_main_icon_infinite_main.png", Vec2(Px(84.f), -Px(38.f)));
    m_pcInfiniteIconGlow = AddPicture(m_pcGoalPanel, "ui_main_icon_infinite_glow.png", Vec2(Px(84.f), -Px(38.f)));
    m_pcTimeLabel = BitmapLabel::create("000", hud::FONT_NUMBERS);
    // Checked before the first use below, because PrepareToPlay and the time displays use all five
    // without a test.
    if (!m_pcTimeIconMain || !m_pcTimeIconGlow || !m_pcInfiniteIconMain || !m_pcInfiniteIconGlow || !m_pcTimeLabel) {
        m_pcGoalPanel = nullptr;
        return;
    }
    m_pcTimeIconMain->setScale(0.8f);
    m_pcTimeIconGlow->setScale(0.8f);
    m_pcTimeIconGlow->setColor(hud::ORANGE);
    m_pcInfiniteIconMain->setScale(0.55f);
    m_pcInfiniteIconGlow->setScale(0.55f);
    m_pcInfiniteIconGlow->setColor(hud::ORANGE);
    m_pcTimeLabel->setColor(hud::TIME_TINT);
    m_pcTimeLabel->setPosition(Px(89.f), -Px(42.f));
    // Above the link bar and the goal effects, so that the panel's pictures
    // and the bar's share one draw call.
    m_pcGoalPanel->addChild(m_pcTimeLabel, 3);

    // Both come last: the link bar is added to m_pcGoalPanel, which has to be there and valid.
    CreateLinkBar();
    CreateGoalEffectsHolder();
}

// The bar is 376 wide and anchored at its middle, so the centre at 145 + 188 = 333 puts its left
// end at 145 in the panel. Its children count x from that left end, 0 to 376. Cascading opacity
// lets one fade on the bar carry them all.
void CTrackHUDMainMenu::CreateLinkBar() {
    m_pcLinkBar = Node::create();
    m_pcLinkBar->setCascadeColorEnabled(true);
    m_pcLinkBar->setCascadeOpacityEnabled(true);
    m_pcLinkBar->setContentSize(Size(Px(376.f), 0.f));
    m_pcLinkBar->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pcLinkBar->setPosition(Px(145.f) + Px(188.f), 0.f);
    m_pcGoalPanel->addChild(m_pcLinkBar, 1);

    CreateNeonBoxDetailInfo(m_pcLinkBar, "ui_main_text_link_main.png", "ui_main_text_link_glow.png", hud::CYAN);
    // The detail pictures sit at the box's frame offset; the bar has its own place for them.
    for (Node* child : m_pcLinkBar->getChildren()) child->setPosition(Px(40.f), Px(18.f));
    // Kept so that PokeGoalBonus and PokeGoalBonusDouble can flash the bar's background.
    m_pcLinkSurfacer = AddNeonFrame(m_pcLinkBar, Size(Px(346.f), Px(42.f)), Vec2(Px(184.f), Px(18.f)), 0.6f, hud::CYAN);
    for (int k = 0; k < ARROW_COUNT; ++k) {
        // Arrows stand 14 apart from 93 on: arrow 0 at 93, arrow 1 at 107, arrow 13 at 93 + 182 =
        // 275.
        const Vec2 at(Px(87.f) + Px(6.f) + Px(14.f) * static_cast<float>(k), Px(18.f));
        // The bead sheet's pictures go after every picture of the HUD sheet.
        m_apcArrowGlow[k] = AddPicture(m_pcLinkBar, hud::ARROW_GLOW, at, 5);
        m_apcArrowMain[k] = AddPicture(m_pcLinkBar, hud::ARROW_MAIN, at, 6);
        if (!m_apcArrowGlow[k] || !m_apcArrowMain[k]) continue;
        m_apcArrowGlow[k]->setScale(0.5f);
        // Arrow k takes colour k + 1, so the arrows use entries 1 to 14 and PHASE_COLOR needs at
        // least 15.
        m_apcArrowGlow[k]->setColor(PHASE_COLOR[k + 1]);
        m_apcArrowMain[k]->setScale(0.5f);
        m_apcArrowMain[k]->setOpacity(ARROW_OPACITY);
        // Arrows are built once and stay in the bar; LightArrows and EmptyArrows just change their
        // visibility and opacity.
        m_apcArrowGlow[k]->setVisible(false);
        m_apcArrowMain[k]->setVisible(false);
    }
    Sprite* bonusMain = AddPicture(m_pcLinkBar, "ui_main_text_bonus_main.png", Vec2(Px(238.f), -Px(18.f)), 1);
    Sprite* bonusGlow = AddPicture(m_pcLinkBar, "ui_main_text_bonus_glow.png", Vec2(Px(238.f), -Px(18.f)), 2);
    if (bonusMain && bonusGlow) bonusGlow->setColor(hud::CYAN);
    if (Sprite* holder = CEntityHelper::CreateBeadHolder()) {
        hud::FitBeadHolder(holder, Px(82.f));
        // Half of the bead's 82 in from the right end: 376 - 41 = 335, so the bead closes the bar.
        // Without a holder m_pcX2Bead stays null, and PokeGoalBonusDouble leaves out the burst.
        holder->setPosition(Px(376.f) - Px(41.f), 0.f);
        m_pcLinkBar->addChild(holder, 7);
        CEntityHelper::getInstance()->CreateBeadX2ForHolder(14, holder, m_pcX2Number);
        m_pcX2Bead = holder;
    }
}

// --- screen steps --------------------------------------------------------------------------------

void CTrackHUDMainMenu::PrepareToPlay() {
    // Puts all three layers back to the start of a round, whatever the last one left behind. The
    // mode and the active data must be set before the call, as the boxes, the best values and the
    // time are read from them. Actions are stopped before opacity and visibility are set; a fade
    // still running would overwrite the opacity, and its closing Hide would make the node vanish
    // during the new round.
    const K_GAME_MODE mode = m_pcTrackUserData->m_nGameMode;
    for (Node* prompt : {m_pcReadyPrompt, m_pcTapPrompt}) {
        prompt->stopAllActions();
        prompt->setVisible(true);
        prompt->setOpacity(255);
    }
    m_pcPauseButton->setNormalImage(Sprite::createWithSpriteFrameName("ui_main_button_playing_pause.png"));
    m_pcPauseButton->stopAllActions();
    m_pcPauseButton->setOpacity(255);
    m_pcPauseButton->setVisible(true);
    m_pcPauseButton->setEnabled(true);
    m_pcPauseButton->setColor(NORMAL_COLOR);
    m_pcExitButton->stopAllActions();
    m_pcExitButton->setOpacity(255);
    m_pcExitButton->setVisible(false);
    m_pcModeBox->stopAllActions();
    m_pcModeBox->setOpacity(255);
    m_pcModeBox->setVisible(true);

    m_pcScoreLabel->setString("0");
    m_nBestScoreShown = m_pcCommonUserData->GetBestScore(mode);
    ShowValue(m_pcBestLabel, m_nBestScoreShown);
    m_pcMovesLabel->setString("0");
    // Relax keeps its best moves in the same per-mode best score, so both pairs of boxes read one
    // value.
    m_nBestMovesShown = m_pcCommonUserData->GetBestScore(mode);
    // Zero means no best yet. The moves box shows dashes for it, while the best score box shows a
    // plain 0.
    if (m_nBestMovesShown == 0) {
        m_pcBestMovesLabel->setString("---");
    } else {
        ShowValue(m_pcBestMovesLabel, m_nBestMovesShown);
    }
    // All four boxes are reset and hidden here; the mode then picks its pair further down.
    for (Node* box : {m_pcScoreBox, m_pcBestBox, m_pcMovesBox, m_pcBestMovesBox}) {
        box->stopAllActions();
        box->setOpacity(255);
        box->setVisible(false);
    }

    m_pcGoalPanel->stopAllActions();
    m_pcGoalPanel->setOpacity(255);
    m_pcGoalPanel->setVisible(true);
    m_pcGoalEffects->setOpacity(255);
    // Goes through the board's own display call, so a time of 10 or less also sets off the icon's
    // flash.
    PokeGoalTimeDisplay(m_pcTrackUserData->m_sActiveData.GetTime());
    m_pcLinkBar->stopAllActions();
    // Clear as well as hidden, so that the fade in PerformPlaying starts from nothing after its
    // Show.
    m_pcLinkBar->setOpacity(0);
    m_pcLinkBar->setVisible(false);

    // Relax shows moves, best moves and the infinite icon; the other modes show the time label,
    // and outside the tutorial also score and best.
    const bool relax = mode == GAME_MODE_02;
    const bool tutorial = mode == GAME_MODE_TUTORIAL;
    SetModeText(hud::PlaymodePicture(mode));
    m_pcScoreBox->setVisible(!relax && !tutorial);
    m_pcBestBox->setVisible(!relax && !tutorial);
    m_pcMovesBox->setVisible(relax);
    m_pcBestMovesBox->setVisible(relax);
    m_pcInfiniteIconMain->setVisible(relax);
    m_pcInfiniteIconGlow->setVisible(relax);
    m_pcTimeLabel->setVisible(!relax);
    // Has to follow the general setup, which has just made these four visible.
    if (tutorial) {
        for (Node* node : {static_cast<Node*>(m_pcPauseButton), m_pcModeBox, m_pcReadyPrompt, m_pcTapPrompt}) {
            node->setVisible(false);
        }
    }
    // The game-over panel names the same mode.
    m_pcResultModeText->setSpriteFrame(hud::PlaymodePicture(mode));
    // The result panel holds both title pairs in one place. Switching them here means the panel
    // already matches the mode when the round ends.
    for (Sprite* title : m_apcResultScoreTitle) title->setVisible(!relax);
    for (Sprite* title : m_apcResultMoveTitle) title->setVisible(relax);

    m_pcTitleRoot->setVisible(false);
    m_pcPlayingLayer->setVisible(true);
    m_pcGameOverLayer->setVisible(false);
}

void CTrackHUDMainMenu::SetModeText(const char* picture) {
    // The sprite stays and just its frame changes; the tint is given here since
    // CreateNeonBoxDetailSprite sets none.
    m_pcModeText->setSpriteFrame(picture);
    m_pcModeText->setColor(hud::MODE_TEXT_TINT);
}

// Starts the recording and clears the prompts. The tutorial leaves at once, as PrepareToPlay has
// hidden its prompts already and it is not recorded here.
void CTrackHUDMainMenu::PerformPlaying() {
    const K_GAME_MODE mode = m_pcTrackUserData->m_nGameMode;
    if (mode == GAME_MODE_TUTORIAL) return;
    EveryplayX::sharedEveryplayX()->startRecording();
    FadeOutAndHide(m_pcReadyPrompt, 0.f, PROMPT_FADE);
    FadeOutAndHide(m_pcTapPrompt, 0.f, PROMPT_FADE);
    // Just the Linker mode has the bar. It waits 0.1333 s for the prompts and fades in over 0.1 s,
    // so it is full after about 0.23 s.
    if (mode == GAME_MODE_03) {
        m_pcLinkBar->runAction(
            Sequence::create(DelayTime::create(PROMPT_FADE), Show::create(), FadeTo::create(0.1f, 255)));
    }
}

// --- value displays ------------------------------------------------------------------------------

void CTrackHUDMainMenu::DisplayResumedRound() {
    // Overwrites the zeros PrepareToPlay wrote, which is why it must run after it. Values are set
    // without bounce or flash, because nothing was scored just now.
    const K_GAME_MODE mode = m_pcTrackUserData->m_nGameMode;
    const STrackActiveData& values = m_pcTrackUserData->m_sActiveData;
    EveryplayX::sharedEveryplayX()->startRecording();
    for (Node* prompt : {m_pcReadyPrompt, m_pcTapPrompt}) prompt->setVisible(false);
    // A Relax round counts its drags as its score.
    if (mode == GAME_MODE_02) {
        ShowValue(m_pcMovesLabel, values.GetScore());
    } else {
        ShowValue(m_pcScoreLabel, values.GetScore());
        // Keeps the best box from showing less than the score: a saved best of 500 and a resumed
        // score of 620 show 620 in both.
        RaiseBestShown(values.GetScore());
    }
    if (mode == GAME_MODE_03) {
        // Jumps to the state that the fade in PerformPlaying would end in.
        m_pcLinkBar->setOpacity(255);
        m_pcLinkBar->setVisible(true);
        // Equal bounds make LightArrows skip its animated part: with level 5, arrows 0 to 4 are
        // lit at once and nothing fades in. The cap keeps a higher level inside the arrow arrays.
        const int level = std::min(values.GetBonusLevel(), ARROW_COUNT);
        LightArrows(level, level);
    }
    GoalContentPanelRefresh(true);
    PlaceGoalsInSlots();
}

void CTrackHUDMainMenu::ShowValue(BitmapLabel* label, int value) {
    // Room for any 32-bit value: at most 11 characters with the sign, plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

void CTrackHUDMainMenu::Boink(Node* node) {
    // A new bounce is dropped while one is running, so quick pokes don't pile up on the same node.
    if (node->getActionByTag(BOINK_TAG)) return;
    Action* boink = CCustomAction::CreateBoink(Px(4.f), 0.2f);
    boink->setTag(BOINK_TAG);
    node->runAction(boink);
}

void CTrackHUDMainMenu::FlashSurfacer(Node* surfacer) {
    // AddNeonFrame can return null, and the box then simply doesn't flash.
    if (!surfacer) return;
    // Ends an earlier tint that would pull against this one. The flash always runs back to black,
    // the surfacer's resting colour, so a restart in the middle does no harm.
    surfacer->stopAllActions();
    surfacer->setColor(hud::SURFACER_FLASH);
    surfacer->runAction(TintTo::create(FLASH_TIME, 0, 0, 0));
}

bool CTrackHUDMainMenu::RaiseBestShown(int score) {
    // An equal score is no rise: with 100 shown, 100 returns false and 101 returns true. This
    // changes the display alone and saves nothing.
    if (score <= m_nBestScoreShown) return false;
    m_nBestScoreShown = score;
    ShowValue(m_pcBestLabel, score);
    return true;
}

void CTrackHUDMainMenu::PokeScoreDisplay(int score) {
    ShowValue(m_pcScoreLabel, score);
    Boink(m_pcScoreLabel);
    FlashSurfacer(m_pcScoreSurfacer);
    // The best box joins in just when the score passes it; below that, score pokes leave it still.
    if (!RaiseBestShown(score)) return;
    Boink(m_pcBestLabel);
    FlashSurfacer(m_pcBestSurfacer);
}

void CTrackHUDMainMenu::PokeMoveDisplay(int moves) {
    ShowValue(m_pcMovesLabel, moves);
    Boink(m_pcMovesLabel);
}

// Keeps the label's left edge fixed while its width changes. The label is placed by its centre, so
// x is worked out anew after setString: a width of 60 from a left of 55 gives 85. Seconds are
// padded to three digits, 7 to "007", and 1000 would show all four.
void CTrackHUDMainMenu::ShowTimeLabel(int seconds, float left) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", seconds);
    m_pcTimeLabel->setString(text);
    m_pcTimeLabel->setPositionX(left + m_pcTimeLabel->getContentSize().width * 0.5f);
}

void CTrackHUDMainMenu::PokeGoalTimeDisplay(int seconds) {
    ShowTimeLabel(seconds, Px(55.f));
    // Runs on each call, so the last ten seconds flash once for every update the board sends.
    if (seconds <= 10) PokeGoalTimeFlash();
}

void CTrackHUDMainMenu::PokeGoalTimeFlash() {
    // The highlight plays on a copy laid exactly over the glow icon. The icon keeps its own scale
    // and colour, and a second flash can start before the first has ended.
    Sprite* copy = Sprite::createWithSpriteFrame(m_pcTimeIconGlow->getSpriteFrame());
    copy->setAnchorPoint(m_pcTimeIconGlow->getAnchorPoint());
    copy->setPosition(m_pcTimeIconGlow->getPosition());
    copy->setScale(m_pcTimeIconGlow->getScaleX(), m_pcTimeIconGlow->getScaleY());
    copy->setColor(m_pcTimeIconGlow->getColor());
    m_pcGoalPanel->addChild(copy, m_pcTimeIconGlow->getLocalZOrder());
    copy->runAction(CCustomAction::CreateHighlight(2, 0.16f, 2.f, true, 0.f));
}

// The position is in the coordinates of the goal effects holder, the pop-up's parent. If a picture
// or the label is missing the pop-up stays empty, but it still times out and the time label is
// still updated.
void CTrackHUDMainMenu::PokeGoalAddTime(const Vec2& position, int seconds, float scale) {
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
        ShowValue(label, seconds);
        label->setColor(hud::ADD_TIME_TINT);
        // Icon and number are centred on the position as one group, with 42 kept for the icon. A
        // number 30 wide gives w = 72: the icon sits at -15 and the number at 21, spanning -36 to
        // 36. The text has to be set first, because the width comes from it.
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
    // Hidden for 0.1 s, shown for 0.43 s, faded over 0.33 s and removed after 0.86 s. The fade
    // reaches icon and number through the cascade set above.
    popUp->runAction(Sequence::create(DelayTime::create(0.1f), Show::create(), DelayTime::create(0.43f),
                                      FadeTo::create(0.33f, 0), RemoveSelf::create()));
    PokeGoalTimeFlash();
    // Shows the model's new total, not the seconds passed in; those appear in the pop-up.
    ShowTimeLabel(m_pcTrackUserData->m_sActiveData.GetTime(), Px(53.f));
    Boink(m_pcTimeLabel);
}

// --- the link bar ------------------------------------------------------------------------------

void CTrackHUDMainMenu::LightArrows(int from, int to) {
    // Arrows below from are put at full strength at once. Some may still have a fade-out waiting
    // from EmptyArrows, and unless it is stopped its Hide would take a lit arrow away. Both bounds
    // must stay within ARROW_COUNT, which the callers see to.
    for (int k = 0; k < from; ++k) {
        for (Sprite* arrow : {m_apcArrowMain[k], m_apcArrowGlow[k]}) {
            arrow->stopAllActions();
            arrow->setOpacity(arrow == m_apcArrowMain[k] ? ARROW_OPACITY : 255);
            arrow->setVisible(true);
        }
    }
    // Newly lit arrows fade in from clear. From 3 to 5, arrows 0 to 2 are simply restored and 3
    // and 4 fade in.
    for (int k = from; k < to; ++k) {
        m_apcArrowMain[k]->stopAllActions();
        m_apcArrowMain[k]->setOpacity(0);
        m_apcArrowMain[k]->setVisible(true);
        m_apcArrowMain[k]->runAction(FadeTo::create(0.167f, ARROW_OPACITY));
        m_apcArrowGlow[k]->stopAllActions();
        m_apcArrowGlow[k]->setOpacity(0);
        m_apcArrowGlow[k]->setVisible(true);
        m_apcArrowGlow[k]->runAction(FadeTo::create(0.167f, 255));
        // Arrow 13, the last one, fades in without the highlight copy.
        if (k > 12) continue;
        Sprite* copy = Sprite::createWithSpriteFrame(m_apcArrowGlow[k]->getSpriteFrame());
        copy->setPosition(m_apcArrowGlow[k]->getPosition());
        copy->setScale(m_apcArrowGlow[k]->getScale());
        copy->setColor(PHASE_COLOR[k + 1]);
        // One step under the glow, so the spreading copy stays behind the arrow itself.
        m_pcLinkBar->addChild(copy, m_apcArrowGlow[k]->getLocalZOrder() - 1);
        copy->runAction(CCustomAction::CreateHighlight(1, 0.5f, 3.f, true, 0.f));
    }
    // Lighting never lowers the count; EmptyArrows is what brings it down.
    m_nLitArrows = std::max(m_nLitArrows, to);
}

void CTrackHUDMainMenu::EmptyArrows(int from) {
    // The bar empties from its right end.
    for (int k = ARROW_COUNT - 1; k >= from; --k) {
        // Arrow 13 starts after 0.14 s and each one to its left 0.04 s later, up to 0.66 s for
        // arrow 0 when the bar empties completely.
        const float delay = static_cast<float>(ARROW_COUNT - k) * 0.04f + 0.1f;
        FadeOutAndHide(m_apcArrowMain[k], delay, 0.167f);
        FadeOutAndHide(m_apcArrowGlow[k], delay, 0.167f);
    }
    // Set at once, while the pictures are still fading. A bonus that arrives meanwhile counts from
    // the new level, and LightArrows stops the fades of the arrows it lights.
    m_nLitArrows = from;
}

void CTrackHUDMainMenu::PokeGoalBonus(int) {
    // The model has added the points; a bar that filled comes back through PokeGoalBonusDouble.
    const int level = std::min(m_pcTrackUserData->m_sActiveData.GetBonusLevel(), ARROW_COUNT);
    // A level that has not risen lights nothing, but the bar still flashes to answer the bonus.
    if (level > m_nLitArrows) LightArrows(m_nLitArrows, level);
    FlashSurfacer(m_pcLinkSurfacer);
}

void CTrackHUDMainMenu::PokeGoalBonusDouble() {
    // The bar is first filled to its end and then emptied to the model's new level. With 11 lit
    // and a new level of 2, arrows 11 to 13 light up, then 13 down to 2 go out and two stay. The
    // order matters: LightArrows stops the arrows' actions, so calling it after EmptyArrows would
    // cancel the emptying.
    LightArrows(m_nLitArrows, ARROW_COUNT);
    // Reads the total from the model, which must hold the bonus before this call.
    PokeScoreDisplay(m_pcTrackUserData->m_sActiveData.GetScore());
    // The link bar and the goal effects holder share their place and size.
    if (m_pcX2Bead) BurstParticles(m_pcX2Bead->getPosition());
    PlaySfx(hud::SFX_TELEPORT);
    EmptyArrows(std::min(m_pcTrackUserData->m_sActiveData.GetBonusLevel(), ARROW_COUNT));
    FlashSurfacer(m_pcLinkSurfacer);
}

// --- read by tests and the screen checks -------------------------------------------------------

const std::string& CTrackHUDMainMenu::GetScoreText() const { return m_pcScoreLabel->getString(); }
// These getters use their labels without a test, so they are valid once the layers have been
// created in full.
const std::string& CTrackHUDMainMenu::GetBestText() const { return m_pcBestLabel->getString(); }
const std::string& CTrackHUDMainMenu::GetMovesText() const { return m_pcMovesLabel->getString(); }
const std::string& CTrackHUDMainMenu::GetBestMovesText() const { return m_pcBestMovesLabel->getString(); }
const std::string& CTrackHUDMainMenu::GetTimeText() const { return m_pcTimeLabel->getString(); }
// Reads the game-over layer's label, which is separate from the score box and can show another
// value while the result is being counted.
const std::string& CTrackHUDMainMenu::GetResultScoreText() const { return m_pcResultScoreLabel->getString(); }
const std::string& CTrackHUDMainMenu::GetResultBestText() const { return m_pcResultBestLabel->getString(); }
