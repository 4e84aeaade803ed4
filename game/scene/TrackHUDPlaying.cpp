// The playing layer: the boxes along the top (mode, score and best, or
// moves and best moves), the goal panel, the ready and tap prompts, Relay's
// first-round banner, pause and exit, and the score and move displays the board calls while a round
// runs.
#include "scene/TrackHUDPlaying.h"

#include <algorithm>
#include <cstdio>

#include "app/ScreenGeometry.h"
#include "board_model/TrackUserData.h"
#include "bridges/AnalyticsX.h"
#include "bridges/EveryplayX.h"
#include "config/UiSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "persistence/CommonUserData.h"
#include "scene/HUDLayout.h"
#include "scene/HUDNeonBox.h"
#include "scene/HUDScene.h"
#include "scene/RelayBanner.h"
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackScene.h"
#include "ui/CustomAction.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// Seconds both prompts take to fade once play begins.
constexpr float PROMPT_FADE = 0.1333f;
// The banner takes the tap prompt's place, at most this wide (design pixels).
constexpr float BANNER_WIDTH = 600.f;
constexpr const char* PAUSE_PICTURE = "ui_main_button_playing_pause.png";
constexpr const char* RESUME_PICTURE = "ui_main_button_playing_resume.png";

// The row lies above the HUD's own top edge. With a height of 300, no spare margin and Px at one
// to one, it is at y 320.
float TopRowY(float hudHeight) { return hudHeight + Px(20.f) + hud::SpareMargin(); }

// The node ends with opacity 0 and invisible, so showing it again takes both setOpacity and
// setVisible. PrepareToPlay does this, and stops the actions first so that a fade still running
// cannot hide the node later.
void FadeOutAndHide(Node* node, float delay, float duration) {
    node->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(duration, 0), Hide::create()));
}

Sprite* AddPicture(Node* parent, const char* name, const Vec2& position) {
    // A missing picture gives null and adds nothing to the parent; initPlaying turns that into a
    // failed creation.
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

void ShowValue(BitmapLabel* label, int value) {
    // Room enough for a 32-bit int: the longest text, -2147483648, takes 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

void Report(const char* szLabel) {
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", szLabel, "");
}

}  // namespace

void CTrackHUDPlaying::CollectOpaqueCover(std::vector<const Node*>& out) const {
    // Appends to out without clearing it, so covers from several sources can be gathered in one
    // list. Surfacers that were not created are skipped.
    for (const Node* surfacer : m_vecBoxSurfacers) {
        if (surfacer) out.push_back(surfacer);
    }
    if (m_pcGoalPanel) m_pcGoalPanel->CollectOpaqueCover(out);
}

// --- building ---------------------------------------------------------------------------------

CTrackHUDPlaying* CTrackHUDPlaying::create(CCommonUserData* pcCommonUserData, CTrackUserData* pcTrackUserData,
                                           const Size& size) {
    auto* playing = new CTrackHUDPlaying();
    if (!playing->initPlaying(pcCommonUserData, pcTrackUserData, size)) {
        delete playing;
        return nullptr;
    }
    return autoreleased(playing);
}

bool CTrackHUDPlaying::initPlaying(CCommonUserData* pcCommonUserData, CTrackUserData* pcTrackUserData,
                                   const Size& size) {
    m_pcCommonUserData = pcCommonUserData;
    m_pcTrackUserData = pcTrackUserData;
    setContentSize(size);
    const float yTop = TopRowY(size.height);
    const float step = Px(111.f) * NEON_SCALE;

    // One local serves the mode box and both move boxes, whose surfacers are needed only in the
    // cover list. The score and best surfacers have members of their own because PokeScoreDisplay
    // flashes them.
    Node* surfacer = nullptr;
    m_pcModeBox = hud::CreateNeonBoxHolder(this, surfacer, hud::ORANGE);
    m_vecBoxSurfacers.push_back(surfacer);
    m_pcModeBox->setPosition(Px(141.f), yTop);
    hud::CreateNeonBoxDetailInfo(m_pcModeBox, "ui_main_text_mode_main.png", "ui_main_text_mode_glow.png", hud::ORANGE);
    m_pcModeText = hud::CreateNeonBoxDetailSprite(m_pcModeBox);

    // A cyan box with a word's title pair over a number.
    auto valueBox = [&](Node*& box, Node*& boxSurfacer, const std::string& word, float x) {
        box = hud::CreateNeonBoxHolder(this, boxSurfacer, hud::CYAN);
        m_vecBoxSurfacers.push_back(boxSurfacer);
        box->setPosition(x, yTop);
        const std::string title = "ui_main_text_" + word;
        hud::CreateNeonBoxDetailInfo(box, (title + "_main.png").c_str(), (title + "_glow.png").c_str(), hud::CYAN);
        return hud::CreateNeonBoxDetailBMFont(box, hud::NUMBER_TINT);
    };
    // Positions run from the right edge inwards. With a width of 640 and both Px and NEON_SCALE at
    // one to one, the score box is at 640 - 111 - 36 = 493 and the best box at 493 - 111 - 16 =
    // 366.
    const float scoreX = size.width - step - Px(36.f);
    const float bestX = scoreX - step - Px(16.f);
    m_pcScoreLabel = valueBox(m_pcScoreBox, m_pcScoreSurfacer, "score", scoreX);
    m_pcBestLabel = valueBox(m_pcBestBox, m_pcBestSurfacer, "best", bestX);
    // The move boxes take the very places of the score boxes, so PrepareToPlay must never show
    // both pairs together.
    m_pcMovesLabel = valueBox(m_pcMovesBox, surfacer, "move", scoreX);
    m_pcBestMovesLabel = valueBox(m_pcBestMovesBox, surfacer, "best", bestX);
    if (!m_pcModeText || !m_pcScoreLabel || !m_pcBestLabel || !m_pcMovesLabel || !m_pcBestMovesLabel) return false;

    m_pcGoalPanel = CTrackHUDGoalPanel::create(pcTrackUserData, size);
    if (!m_pcGoalPanel) return false;
    addChild(m_pcGoalPanel);
    m_pcReadyPrompt =
        AddPicture(this, "ui_main_label_ready.png", Vec2(size.width * 0.5f + Px(60.f), size.height - Px(129.f)));
    m_pcTapPrompt = AddPicture(this, "ui_main_label_tap.png", Vec2(size.width * 0.5f, size.height * 0.5f - Px(92.f)));
    if (!m_pcReadyPrompt || !m_pcTapPrompt) return false;
    m_pcReadyPrompt->setScale(1.2f);
    m_pcTapPrompt->setScale(1.4f);
    m_pcRelayBanner = CRelayBanner::create(Px(BANNER_WIDTH));
    if (!m_pcRelayBanner) return false;
    // The banner can share the tap prompt's place because the prompt fades when play begins, and
    // PrepareToPlay hides the banner when the prompt comes back.
    m_pcRelayBanner->setPosition(m_pcTapPrompt->getPosition());
    addChild(m_pcRelayBanner);

    // Covers the whole screen, not just the HUD, and starts fully clear; SetButtonPause fades it
    // in.
    m_pcDarkenUnderlay = LayerColor::create(Color4B(0, 0, 0, 0), g_sScreen.fScreenWidth, g_sScreen.fScreenHeight);
    // Shifts the layer down by half the height the screen has beyond the HUD. A screen of 1136 and
    // a HUD of 960 give -88, so the layer reaches 88 past the HUD at both ends.
    m_pcDarkenUnderlay->setPosition(0.f, -(g_sScreen.fScreenHeight - size.height) * 0.5f);
    m_pcDarkenUnderlay->setVisible(false);  // a clear layer would still cost a draw call
    // Added after the boxes, the panel and the prompts but before the menu, so that the darkening
    // covers those while the pause and exit buttons stay bright above it.
    addChild(m_pcDarkenUnderlay);

    Sprite* pause = Sprite::createWithSpriteFrameName(PAUSE_PICTURE);
    Sprite* exit = Sprite::createWithSpriteFrameName("ui_main_button_playing_exit.png");
    if (!pause || !exit) return false;
    m_pcPauseButton = CCMenuItemSpriteBounce::create(
        pause, [this](Ref* sender) { MCB_PlayPause(sender); }, 1.f, 1.f);
    m_pcExitButton = CCMenuItemSpriteBounce::create(
        exit, [this](Ref* sender) { MCB_PlayExit(sender); }, 1.f, 1.f);
    m_pcPauseButton->setPosition(Px(81.f), yTop);
    // The exit button takes up the top left together with the mode box at 141, so the two are
    // shown in turn: the mode box in play, the exit button while paused.
    m_pcExitButton->setPosition(Px(213.f), yTop);
    Menu* menu = Menu::createWithItems({m_pcPauseButton, m_pcExitButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    return true;
}

// --- screen steps --------------------------------------------------------------------------------

void CTrackHUDPlaying::PrepareToPlay(K_GAME_MODE mode) {
    // Undoes what the last round left behind: PerformPlaying and HideForGameOver end with nodes
    // transparent and hidden, and a fade may still be running.
    for (Node* prompt : {m_pcReadyPrompt, m_pcTapPrompt}) {
        prompt->stopAllActions();
        prompt->setVisible(true);
        prompt->setOpacity(255);
    }
    m_pcRelayBanner->Hide();
    // DisplayTitleScreen clears the pause flag but leaves the resume picture on the button, so the
    // picture is put back here.
    m_pcPauseButton->setNormalImage(Sprite::createWithSpriteFrameName(PAUSE_PICTURE));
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
    // Kept as a number as well as shown, since RaiseBestShown compares each new score with it.
    m_nBestScoreShown = m_pcCommonUserData->GetBestScore(mode);
    ShowValue(m_pcBestLabel, m_nBestScoreShown);
    m_pcMovesLabel->setString("0");
    // Relax's best is read with the same call, because its moves are stored as its score. Both
    // pairs are filled whatever the mode; visibility alone decides which one is seen.
    m_nBestMovesShown = m_pcCommonUserData->GetBestScore(mode);
    // A best of 0 means there is no result to show yet, so dashes appear instead of a number.
    if (m_nBestMovesShown == 0) {
        m_pcBestMovesLabel->setString("---");
    } else {
        ShowValue(m_pcBestMovesLabel, m_nBestMovesShown);
    }
    // All four start hidden, and the mode then picks a pair below.
    for (Node* box : {m_pcScoreBox, m_pcBestBox, m_pcMovesBox, m_pcBestMovesBox}) {
        box->stopAllActions();
        box->setOpacity(255);
        box->setVisible(false);
    }

    m_pcGoalPanel->PrepareToPlay(mode);

    const bool relax = mode == GAME_MODE_02;
    const bool tutorial = mode == GAME_MODE_TUTORIAL;
    SetModeText(hud::PlaymodePicture(mode));
    // GAME_MODE_02 shows the move pair, the tutorial neither pair, and any other mode the score
    // pair.
    m_pcScoreBox->setVisible(!relax && !tutorial);
    m_pcBestBox->setVisible(!relax && !tutorial);
    m_pcMovesBox->setVisible(relax);
    m_pcBestMovesBox->setVisible(relax);
    if (tutorial) {
        // Must follow the resets above, which made these nodes visible for every mode. The cast
        // gives the braced list a single element type, which the loop needs.
        for (Node* node : {static_cast<Node*>(m_pcPauseButton), m_pcModeBox, m_pcReadyPrompt, m_pcTapPrompt}) {
            node->setVisible(false);
        }
    }
}

void CTrackHUDPlaying::SetModeText(const char* picture) {
    m_pcModeText->setSpriteFrame(picture);
    m_pcModeText->setColor(hud::MODE_TEXT_TINT);
}

void CTrackHUDPlaying::PerformPlaying(K_GAME_MODE mode) {
    // Recording starts for the tutorial too. Its prompts are already hidden, so it leaves before
    // the fades and before the goal panel's own start.
    EveryplayX::sharedEveryplayX()->startRecording();
    if (mode == GAME_MODE_TUTORIAL) return;
    FadeOutAndHide(m_pcReadyPrompt, 0.f, PROMPT_FADE);
    FadeOutAndHide(m_pcTapPrompt, 0.f, PROMPT_FADE);
    m_pcGoalPanel->PerformPlaying(mode);
}

void CTrackHUDPlaying::PokeRound(K_GAME_MODE mode, int round) {
    // Other modes and later rounds do nothing here. The call comes through the front's
    // GoalContentPokeRound.
    if (mode == GAME_MODE_01 && round == 1) m_pcRelayBanner->Show();
}

void CTrackHUDPlaying::DisplayResumedRound(K_GAME_MODE mode) {
    const STrackActiveData& values = m_pcTrackUserData->m_sActiveData;
    EveryplayX::sharedEveryplayX()->startRecording();
    // Hidden at once instead of faded, as a reopened round is already under way.
    for (Node* prompt : {m_pcReadyPrompt, m_pcTapPrompt}) prompt->setVisible(false);
    // A Relax round counts its drags as its score.
    if (mode == GAME_MODE_02) {
        ShowValue(m_pcMovesLabel, values.GetScore());
    } else {
        ShowValue(m_pcScoreLabel, values.GetScore());
        // A saved round may already be past the stored best: with 500 stored and 620 reached, the
        // best box shows 620. Unlike PokeScoreDisplay, nothing bounces or flashes.
        RaiseBestShown(values.GetScore());
    }
    m_pcGoalPanel->DisplayResumedRound(mode);
}

void CTrackHUDPlaying::DisplayTitleScreen() {
    // Stops a darkening fade or a pending hide before the layer is reset, so neither can act on it
    // afterwards.
    m_pcDarkenUnderlay->stopAllActions();
    m_pcDarkenUnderlay->setOpacity(0);
    m_pcDarkenUnderlay->setVisible(false);
    m_bButtonPause = false;
    // Leaving from a paused round must wake the scene again. The flag also covers a pause made by
    // the exit pop-up, where m_bButtonPause was never set.
    if (m_bPaused) {
        m_bPaused = false;
        if (CTrackScene* scene = hud::CurrentTrackScene()) scene->BroadcastResume(false, false);
    }
}

// The parts leave one after another: buttons at once, mode box at 0.1 s, best at 0.2, score at
// 0.3, and the goal panel from 0.4 to 0.5. Both box pairs get the fade; the pair not in use is
// invisible anyway.
void CTrackHUDPlaying::HideForGameOver() {
    for (CCMenuItemSpriteBounce* button : {m_pcPauseButton, m_pcExitButton}) {
        button->runAction(Sequence::create(FadeTo::create(0.1f, 0), Hide::create()));
    }
    FadeOutAndHide(m_pcModeBox, 0.1f, 0.1f);
    FadeOutAndHide(m_pcScoreBox, 0.3f, 0.1f);
    FadeOutAndHide(m_pcBestBox, 0.2f, 0.1f);
    FadeOutAndHide(m_pcMovesBox, 0.3f, 0.1f);
    FadeOutAndHide(m_pcBestMovesBox, 0.2f, 0.1f);
    FadeOutAndHide(m_pcGoalPanel, 0.4f, 0.1f);
    m_pcGoalPanel->FadeOutGoalsForGameOver();
}

// --- value displays ------------------------------------------------------------------------------

bool CTrackHUDPlaying::RaiseBestShown(int score) {
    // Returns true only when the shown best went up; an equal score does not count. Just the
    // display changes here, and no best is saved.
    if (score <= m_nBestScoreShown) return false;
    m_nBestScoreShown = score;
    ShowValue(m_pcBestLabel, score);
    return true;
}

void CTrackHUDPlaying::PokeScoreDisplay(int score) {
    ShowValue(m_pcScoreLabel, score);
    hud::Boink(m_pcScoreLabel);
    hud::FlashSurfacer(m_pcScoreSurfacer);
    // With 500 shown as best, a score of 480 bounces the score box alone, while 510 bounces and
    // flashes the best box as well.
    if (!RaiseBestShown(score)) return;
    hud::Boink(m_pcBestLabel);
    hud::FlashSurfacer(m_pcBestSurfacer);
}

// The best moves are left alone while the round runs.
void CTrackHUDPlaying::PokeMoveDisplay(int moves) {
    ShowValue(m_pcMovesLabel, moves);
    hud::Boink(m_pcMovesLabel);
}

// --- pause and exit -----------------------------------------------------------------------

void CTrackHUDPlaying::MCB_PlayPause(Ref*) { SetButtonPause(!m_bButtonPause, false); }

// Two flags are at work: m_bButtonPause is the button's own state, while m_bPaused is also set
// when the exit pop-up pauses the round. Without a track scene only the button's flag and picture
// change.
void CTrackHUDPlaying::SetButtonPause(bool bPaused, bool bQuiet) {
    m_bButtonPause = bPaused;
    m_pcPauseButton->setNormalImage(Sprite::createWithSpriteFrameName(m_bButtonPause ? RESUME_PICTURE : PAUSE_PICTURE));
    CTrackScene* scene = hud::CurrentTrackScene();
    if (!scene) return;
    if (m_bButtonPause) {
        m_pcDarkenUnderlay->setVisible(true);
        // Started before the scene is paused; KeepUnderlayRunning lets the fade go on during the
        // pause.
        CCustomAction::PerformEnteringUnderlayLayer(m_pcDarkenUnderlay, 0.f, 0.05f, DARKEN_LAYER_ALPHA);
        m_pcExitButton->setVisible(true);
        m_pcModeBox->setVisible(false);
        // Set before the scene is called, so that both flags already hold the new state when the
        // pause spreads.
        m_bPaused = true;
        scene->BroadcastPause(bQuiet, true);
        Report("pause");
    } else {
        CCustomAction::PerformExitingUnderlayLayer(m_pcDarkenUnderlay, 0.f, 0.05f);
        // The delay equals the fade-out time above, so the layer is hidden just as it turns clear.
        // Change the two values together.
        m_pcDarkenUnderlay->runAction(Sequence::create(DelayTime::create(0.05f), Hide::create()));
        m_pcExitButton->setVisible(false);
        m_pcModeBox->setVisible(true);
        m_bPaused = false;
        scene->BroadcastResume(bQuiet, true);
        Report("resume");
    }
}

void CTrackHUDPlaying::OnKeyPause() {
    // Not under the exit pop-up's pause.
    if (m_bPaused && !m_bButtonPause) return;
    // The key may do no more than the button: in the tutorial, where the button is hidden, it does
    // nothing.
    if (!m_pcPauseButton->isVisible() || !m_pcPauseButton->isEnabled()) return;
    MCB_PlayPause(m_pcPauseButton);
}

void CTrackHUDPlaying::MCB_PlayExit(Ref*) {
    if (CTrackScene* scene = hud::CurrentTrackScene()) scene->TriggerTitleScreen();
    // Recording stops even if no track scene is found.
    EveryplayX::sharedEveryplayX()->stopRecording();
}

void CTrackHUDPlaying::BroadcastPauseIfNeeded() {
    // The button already holds the round paused, so the pop-up adds no second pause.
    if (m_bButtonPause) return;
    CTrackScene* scene = hud::CurrentTrackScene();
    if (!scene) return;
    // m_bButtonPause stays false, and this combination is how OnKeyPause recognises the pop-up's
    // pause.
    m_bPaused = true;
    scene->BroadcastPause(true, true);
}

void CTrackHUDPlaying::BroadcastResumeIfNeeded() {
    // A round paused by the button stays paused when the pop-up closes; only the button, or
    // leaving for the title, resumes it.
    if (m_bButtonPause) return;
    CTrackScene* scene = hud::CurrentTrackScene();
    if (!scene) return;
    m_bPaused = false;
    scene->BroadcastResume(true, true);
}

// Called by the front at the end of its BroadcastPause, so the darkening fade is not frozen
// halfway.
void CTrackHUDPlaying::KeepUnderlayRunning() { m_pcDarkenUnderlay->resume(); }

// --- read by tests and the screen checks -------------------------------------------------------

const std::string& CTrackHUDPlaying::GetScoreText() const { return m_pcScoreLabel->getString(); }
const std::string& CTrackHUDPlaying::GetBestText() const { return m_pcBestLabel->getString(); }
const std::string& CTrackHUDPlaying::GetMovesText() const { return m_pcMovesLabel->getString(); }
const std::string& CTrackHUDPlaying::GetBestMovesText() const { return m_pcBestMovesLabel->getString(); }
