// The game-over layer: its panel, the count, the screen shot and the
// buttons.
#include "scene/TrackHUDGameOver.h"

#include <cstdio>
#include <vector>

#include "app/AdsFront.h"
#include "board_layer/EntityHelper.h"
#include "board_model/TrackUserData.h"
#include "bridges/AnalyticsX.h"
#include "bridges/EveryplayX.h"
#include "bridges/JavaSide.h"
#include "bridges/ViralX.h"
#include "config/BridgeSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/FileUtils.h"
#include "online/OnlineFiles.h"
#include "online_ui/MessageToast.h"
#include "persistence/CommonUserData.h"
#include "scene/HUDLayout.h"
#include "scene/HUDNeonBox.h"
#include "scene/HUDScene.h"
#include "scene/TrackScene.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/Directory.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

// Design pixels, passed through Px wherever they are used. The screen shot takes the panel's size,
// so a change here also changes the saved picture.
constexpr float PANEL_WIDTH = 420.f;
constexpr float PANEL_HEIGHT = 230.f;
constexpr float BUTTON_STEP = 172.f;

void Report(const char* szCategory, const char* szAction, const char* szLabel) {
    AnalyticsX::sharedAnalyticsX()->reportEvent(szCategory, szAction, szLabel, "");
}

std::string Decimal(int value) {
    // The longest int, -2147483648, needs 11 characters and the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string Formatted(MSG_ID id, int value) {
    char text[96];
    // The message text itself is the format, so in each language it must hold exactly one int
    // placeholder. Text beyond 95 characters is cut off.
    std::snprintf(text, sizeof text, CMessageData::Get(id), value);
    return text;
}

}  // namespace

// --- the panel ----------------------------------------------------------------------------------

Node* CTrackHUDGameOver::BuildResultPanel(bool bForShot, int best, int score) {
    // The mode comes from the stored result, which DisplayGameOver sets. The layer's own panel is
    // built before any round has ended, so its mode picture and titles are provisional until
    // PrepareToPlay chooses them.
    const K_GAME_MODE mode = m_sResult.nMode;
    Node* panel = Node::create();
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setContentSize(Size(Px(PANEL_WIDTH), Px(PANEL_HEIGHT)));
    // Both cascades are needed because the panel itself draws nothing: the fade in
    // ACB_DisplayGameOverScorePanel reaches the pictures and labels through them.
    panel->setCascadeColorEnabled(true);
    panel->setCascadeOpacityEnabled(true);

    if (Sprite* background = Sprite::create("tex_bg.pvr.ccz")) {
        Texture2D* texture = background->getTexture();
        texture->setFilters(Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR);
        texture->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
        // The rectangle is the panel's size, not the texture's. With REPEAT wrapping, the part
        // beyond the texture's edge is tiled instead of stretched.
        background->setTextureRect(Rect(0.f, 0.f, Px(PANEL_WIDTH), Px(PANEL_HEIGHT)));
        background->setPosition(Px(PANEL_WIDTH) * 0.5f, Px(PANEL_HEIGHT) * 0.5f);
        background->setOpacity(240);
        panel->addChild(background, -3);
    }
    // A square-cornered neon rectangle, its main line and glow only: its
    // surfacer would hide the background.
    const Vec2 centre(Px(PANEL_WIDTH) * 0.5f, Px(PANEL_HEIGHT) * 0.5f);
    NineSliceSprite* unusedSurfacer = nullptr;
    NineSliceSprite* glow = nullptr;
    NineSliceSprite* line = nullptr;
    // The size is divided by NEON_SCALE because line and glow are scaled by it below, which brings
    // the rectangle back to the panel's size while its stroke takes on the scale.
    CEntityHelper::getInstance()->CreateNeonRectangleForHolder(
        Size(Px(PANEL_WIDTH) / NEON_SCALE, Px(PANEL_HEIGHT) / NEON_SCALE), centre, unusedSurfacer, glow, line);
    if (glow != nullptr && line != nullptr) {
        line->setColor(hud::WHITE);
        glow->setColor(hud::CYAN);
        line->setScale(NEON_SCALE);
        glow->setScale(NEON_SCALE);
        panel->addChild(line, -1);
        panel->addChild(glow, 0);
    }
    if (Sprite* logo = Sprite::createWithSpriteFrameName("ui_main_logo_title.png")) {
        logo->setScale(0.6f);
        logo->setPosition(Px(128.f), Px(142.f));
        panel->addChild(logo);
    }

    // Both boxes share x = 420 - 164 = 256 design pixels, the score at height 64 and the best at
    // 166.
    const float boxX = Px(420.f) - Px(164.f);
    Node* surfacer = nullptr;
    Node* scoreBox = hud::CreateNeonBoxHolder(panel, surfacer, hud::CYAN);
    scoreBox->setPosition(boxX, Px(64.f));
    Sprite* titles[4] = {};
    // The layer's panel serves round after round, so it gets both title pairs and PrepareToPlay
    // shows the one that fits. The shot's copy is made for a single mode and gets just that pair.
    if (!bForShot || mode != GAME_MODE_02) {
        hud::CreateNeonBoxDetailInfo(scoreBox, "ui_main_text_score_main.png", "ui_main_text_score_glow.png", hud::CYAN,
                                     &titles[0], &titles[1]);
    }
    if (!bForShot || mode == GAME_MODE_02) {
        hud::CreateNeonBoxDetailInfo(scoreBox, "ui_main_text_move_main.png", "ui_main_text_move_glow.png", hud::CYAN,
                                     &titles[2], &titles[3]);
    }
    BitmapLabel* scoreLabel = hud::CreateNeonBoxDetailBMFont(scoreBox, hud::NUMBER_TINT);
    Node* bestBox = hud::CreateNeonBoxHolder(panel, surfacer, hud::CYAN);
    bestBox->setPosition(boxX, Px(166.f));
    hud::CreateNeonBoxDetailInfo(bestBox, "ui_main_text_best_main.png", "ui_main_text_best_glow.png", hud::CYAN);
    BitmapLabel* bestLabel = hud::CreateNeonBoxDetailBMFont(bestBox, hud::NUMBER_TINT);

    NineSliceSprite* plate = nullptr;
    CEntityHelper::getInstance()->CreateSurfacerRoundRectForHolder(Size(Px(227.f), Px(37.f)), Vec2(Px(131.f), Px(47.f)),
                                                                   plate);
    if (plate) {
        plate->setColor(hud::BLACK);
        panel->addChild(plate);
    }
    if (Sprite* modeTitle = Sprite::createWithSpriteFrameName("ui_main_gameover_mode.png")) {
        modeTitle->setPosition(Px(74.f), Px(47.f));
        panel->addChild(modeTitle);
    }
    Sprite* modeText = Sprite::createWithSpriteFrameName(hud::PlaymodePicture(mode));
    if (modeText) {
        // Anchored at its left edge, so mode names of different widths all start at 130 design
        // pixels.
        modeText->setAnchorPoint(Vec2(0.f, 0.5f));
        modeText->setPosition(Px(130.f), Px(47.f));
        modeText->setColor(hud::MODE_TEXT_TINT);
        panel->addChild(modeText);
    }
    Sprite* newBest = nullptr;
    // The layer's panel needs the mark in any case, since it is hidden and shown again round by
    // round. The copy carries it only when the stored result is a new best.
    if (!bForShot || m_sResult.bNewBest) {
        newBest = Sprite::createWithSpriteFrameName("ui_main_gameover_new.png");
        if (newBest) {
            newBest->setPosition(boxX - Px(12.f), Px(185.f));
            panel->addChild(newBest, 100);
        }
    }
    if (!bForShot) {
        // One line under the panel's frame: what the round came to beside the score.
        SFontDefinition font = CCustomUI::getInstance()->m_sFontHint;
        font.eHAlignment = TextHAlignment::CENTER;
        font.fFontSize *= 0.55f;
        m_pcResultSummary = CCustomUI::CreateLabel(" ", font);
        if (m_pcResultSummary) {
            // Anchored by its top middle 6 design pixels below the panel's lower edge, so taller
            // text grows downwards, away from the frame. The label is optional: code that uses it
            // checks for null, and initGameOver does not require it.
            m_pcResultSummary->setAnchorPoint(Vec2(0.5f, 1.f));
            m_pcResultSummary->setPosition(Px(PANEL_WIDTH) * 0.5f, -Px(6.f));
            panel->addChild(m_pcResultSummary);
        }
    }
    if (scoreLabel) scoreLabel->setString(Decimal(score));
    if (bestLabel) bestLabel->setString(Decimal(best));
    // Just the layer's own panel may fill the members. If the shot's copy did, the count and the
    // mark would from then on work on nodes of the copy instead of the panel on screen.
    if (!bForShot) {
        m_pcResultScoreLabel = scoreLabel;
        m_pcResultBestLabel = bestLabel;
        m_apcResultScoreTitle[0] = titles[0];
        m_apcResultScoreTitle[1] = titles[1];
        m_apcResultMoveTitle[0] = titles[2];
        m_apcResultMoveTitle[1] = titles[3];
        m_pcResultModeText = modeText;
        m_pcNewBestMark = newBest;
    }
    return panel;
}

CTrackHUDGameOver* CTrackHUDGameOver::create(CTrackUserData* pcTrackUserData, const Size& size,
                                             std::function<void()> hideUI) {
    auto* layer = new CTrackHUDGameOver();
    layer->m_fnHideUI = std::move(hideUI);
    if (!layer->initGameOver(pcTrackUserData, size)) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

bool CTrackHUDGameOver::initGameOver(CTrackUserData* pcTrackUserData, const Size& size) {
    m_pcTrackUserData = pcTrackUserData;
    setContentSize(size);
    setVisible(false);
    // Ticks run from here on; m_bCounting keeps them without effect until a result is ready to be
    // counted.
    scheduleUpdate();

    // This has to come before the check below, because it fills the label, title and mark members
    // tested there.
    m_pcResultPanel = BuildResultPanel(false, 0, 0);
    m_pcResultPanel->setPosition(size.width * 0.5f, size.height * 0.5f + Px(80.f));
    addChild(m_pcResultPanel);

    Sprite* retry = Sprite::createWithSpriteFrameName("ui_main_button_gameover_retry.png");
    Sprite* exit = Sprite::createWithSpriteFrameName("ui_main_button_gameover_exit.png");
    Sprite* share = Sprite::createWithSpriteFrameName("ui_main_button_gameover_share.png");
    if (!retry || !exit || !share || !m_pcResultScoreLabel || !m_pcResultBestLabel || !m_pcResultModeText ||
        !m_pcNewBestMark || !m_apcResultScoreTitle[0] || !m_apcResultMoveTitle[0]) {
        return false;
    }
    m_pcRetryButton = CCMenuItemSpriteBounce::create(
        retry, [this](Ref* sender) { MCB_GameOverRetry(sender); }, 0.75f, 1.f);
    m_pcGameOverExitButton = CCMenuItemSpriteBounce::create(
        exit, [this](Ref* sender) { MCB_GameOverExit(sender); }, 0.75f, 1.f);
    m_pcShareButton = CCMenuItemSpriteBounce::create(
        share, [this](Ref* sender) { MCB_GameOverShareScore(sender); }, 0.75f, 1.f);
    // The row sits 112 design pixels below the middle, with centres at -172, 0 and +172 from it:
    // retry, exit, share.
    const float y = size.height * 0.5f - Px(112.f);
    m_pcRetryButton->setPosition(size.width * 0.5f - Px(BUTTON_STEP), y);
    m_pcGameOverExitButton->setPosition(size.width * 0.5f, y);
    m_pcShareButton->setPosition(size.width * 0.5f + Px(BUTTON_STEP), y);
    Menu* menu = Menu::createWithItems({m_pcRetryButton, m_pcGameOverExitButton, m_pcShareButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    return true;
}

// --- showing the result ----------------------------------------------------------------------------

void CTrackHUDGameOver::PrepareToPlay(K_GAME_MODE mode) {
    const bool relax = mode == GAME_MODE_02;
    m_pcResultModeText->setSpriteFrame(hud::PlaymodePicture(mode));
    for (Sprite* title : m_apcResultScoreTitle) title->setVisible(!relax);
    for (Sprite* title : m_apcResultMoveTitle) title->setVisible(relax);
}

// Clears what the last round left on the layer, then starts the timeline: the playing HUD leaves
// at once, the panel pops in after 1.32 s and counting begins after 1.98 s. From there update
// drives the count, and RunClosingSteps takes over when it ends.
void CTrackHUDGameOver::DisplayGameOver(const SRoundResult& result) {
    m_sResult = result;
    const Size size = getContentSize();
    m_pcResultPanel->stopAllActions();
    m_pcResultPanel->setVisible(false);
    // ACB_DisplayGameOverComplete moves the panel by a relative step, so without this reset it
    // would climb further with each round.
    m_pcResultPanel->setPosition(size.width * 0.5f, size.height * 0.5f);
    for (CCMenuItemSpriteBounce* button : {m_pcRetryButton, m_pcGameOverExitButton, m_pcShareButton}) {
        button->stopAllActions();
        button->setVisible(false);
    }
    m_bCounting = false;

    const int score = result.nScore;
    const int previousBest = result.nPreviousBest;
    // Fewer moves are better here, and a previous best of 0 means there is none yet. With a best
    // of 40 and a result of 34, both numbers start at 40 and run down to 34 together. With no
    // best, both start at 34 and there is nothing to count.
    if (result.nMode == GAME_MODE_02) {
        m_bHigherIsBetter = false;
        m_nShownValue = previousBest != 0 ? previousBest : score;
        m_nBestShown = m_nShownValue;
    } else {
        // The score climbs from 0 while the best stands still until it is passed. With a best of
        // 500 and a score of 620, the best box stays at 500 and then rises along with the score to
        // 620.
        m_bHigherIsBetter = true;
        m_nShownValue = 0;
        m_nBestShown = previousBest;
    }
    m_nTargetValue = score;
    m_pcResultScoreLabel->setString(Decimal(m_nShownValue));
    m_pcResultBestLabel->setString(Decimal(m_nBestShown));
    m_pcNewBestMark->setVisible(false);
    if (m_pcResultSummary) {
        // The longest language still fits the panel's width.
        m_pcResultSummary->setString(SummaryText(result));
        hud::FitWidth(m_pcResultSummary, Px(PANEL_WIDTH));
    }

    runAction(Sequence::create(CallFunc::create([this] { ACB_DisplayGameOverHideUI(); }), DelayTime::create(1.32f),
                               CallFunc::create([this] { ACB_DisplayGameOverScorePanel(); }), DelayTime::create(0.66f),
                               CallFunc::create([this] { ACB_DisplayGameOverScoreUpdate(); })));
}

std::string CTrackHUDGameOver::SummaryText(const SRoundResult& result) {
    // Linker has no rounds of goals, and only Relay's goals give seconds back.
    std::string text = Formatted(MSG_RESULT_HIGHEST, result.nHighestBead);
    // So GAME_MODE_01 gets three parts, GAME_MODE_03 one, and the other modes two, set apart by
    // three spaces.
    if (result.nMode != GAME_MODE_03) text += "   " + Formatted(MSG_RESULT_ROUNDS, result.nRoundsCleared);
    if (result.nMode == GAME_MODE_01) text += "   " + Formatted(MSG_RESULT_TIME_BONUS, result.nTimeBonus);
    return text;
}

void CTrackHUDGameOver::ACB_DisplayGameOverHideUI() {
    if (m_fnHideUI) m_fnHideUI();
}

void CTrackHUDGameOver::ACB_DisplayGameOverScorePanel() {
    m_pcResultPanel->setVisible(true);
    // Set to transparent before the fade starts, so the panel does not appear at full strength
    // first. The fade takes 0.1 s and the bounce 0.33 s, side by side.
    m_pcResultPanel->setOpacity(0);
    m_pcResultPanel->runAction(Spawn::create(FadeTo::create(0.1f, 255), CCustomAction::CreateBoink(Px(32.f), 0.33f)));
    hud::PlaySfx(hud::SFX_POPUP);
}

void CTrackHUDGameOver::update(float dt) {
    m_fGameOverTicker += dt;
    // Time left over is kept for the next frame, and a slow frame catches up with several ticks. A
    // frame of 0.05 s gives one tick and keeps about 0.017 s; a following one of 0.06 s then gives
    // two.
    while (m_fGameOverTicker >= GAME_OVER_TICK) {
        m_fGameOverTicker -= GAME_OVER_TICK;
        UpdateGameOverLayer(GAME_OVER_TICK);
    }
}

void CTrackHUDGameOver::UpdateGameOverLayer(float) {
    if (!m_bCounting) return;
    if (m_nShownValue != m_nTargetValue) {
        // A fifth of what is left, cut towards zero, so the count slows as it nears its end:
        // towards 100 it shows 20, 36, 48, 58. When less than 5 is left the fifth is cut to 0, and
        // the line below makes it a single step in the right direction. The count therefore cannot
        // pass its target, which the equality tests rely on.
        int step = static_cast<int>(static_cast<float>(m_nTargetValue - m_nShownValue) * 0.2f);
        if (step == 0) step = m_nTargetValue > m_nShownValue ? 1 : -1;
        m_nShownValue += step;
        m_pcResultScoreLabel->setString(Decimal(m_nShownValue));
        hud::PlaySfx("se_score_up.wav");
        // The best follows the count once the count beats it. In Relax, a result of 50 against a
        // best of 40 counts upwards and leaves the best at 40.
        const bool better = m_bHigherIsBetter ? m_nShownValue > m_nBestShown : m_nShownValue < m_nBestShown;
        if (better) {
            m_nBestShown = m_nShownValue;
            m_pcResultBestLabel->setString(Decimal(m_nBestShown));
        }
    }
    // Tested apart from the step above, so the tick that reaches the target also closes the count,
    // and a result that starts at its target, such as a score of 0, closes on the first tick
    // without a sound.
    if (m_nShownValue != m_nTargetValue) return;
    // Cleared before the closing steps start, so a further tick in the same frame cannot start
    // them twice.
    m_bCounting = false;
    RunClosingSteps();
}

// Queues what follows the count. With a new best the mark comes after 0.167 s and the picture
// after 0.717 s; otherwise the picture is taken at once. The panel moves up 0.133 s after the
// picture and the buttons follow 0.267 s later, by when the move of 0.1667 s is over.
void CTrackHUDGameOver::RunClosingSteps() {
    std::vector<FiniteTimeAction*> steps;
    if (m_sResult.bNewBest) {
        steps.push_back(DelayTime::create(0.166667f));
        steps.push_back(CallFunc::create([this] { ACB_DisplayGameOverNewBestScore(); }));
        steps.push_back(DelayTime::create(0.55f));
    }
    steps.push_back(CallFunc::create([this] { ACB_DisplayGameOverShareBestScore(); }));
    steps.push_back(DelayTime::create(0.133f));
    steps.push_back(CallFunc::create([this] { ACB_DisplayGameOverComplete(); }));
    steps.push_back(DelayTime::create(0.267f));
    steps.push_back(CallFunc::create([this] { ACB_DisplayGameOverButtons(); }));
    runAction(Sequence::createWithList(steps));
}

void CTrackHUDGameOver::ACB_DisplayGameOverNewBestScore() {
    CCustomAction::PerformEnteringBouncyFast(m_pcNewBestMark, 0.f, 1.f);
    hud::PlaySfx("se_objective_refresh.wav");
}

void CTrackHUDGameOver::ACB_DisplayGameOverShareBestScore() {
    // By now the count has ended, so the shown best and the target are the final numbers the
    // picture needs.
    TakeScreenShotPanelScore();
    // The remainder keeps the table index between 0 and 4.
    EveryplayX::sharedEveryplayX()->setDeveloperData(GAME_MODE_TEXT[m_sResult.nMode % 5],
                                                     Decimal(m_nTargetValue).c_str());
}

void CTrackHUDGameOver::ACB_DisplayGameOverComplete() {
    // The panel is 230 high, so centred its lower edge lies 115 below the middle, over the
    // buttons' centres at 112. Raised by 92, that edge is just 23 below the middle and the row is
    // free.
    m_pcResultPanel->runAction(EaseSineIn::create(MoveBy::create(0.1667f, Vec2(0.f, Px(92.f)))));
}

void CTrackHUDGameOver::ACB_DisplayGameOverButtons() {
    // Stopping at this point lets a running recording take in the count and the panel's move as
    // well.
    EveryplayX::sharedEveryplayX()->stopRecording();
    for (CCMenuItemSpriteBounce* button : {m_pcShareButton, m_pcGameOverExitButton, m_pcRetryButton}) {
        CCustomAction::PerformEnteringBouncyFast(button, 0.f, 1.f);
    }
    hud::PlaySfx(hud::SFX_POPUP);
    CAdsFront* ads = CAdsFront::getInstance();
    ads->PokeAdsInterstitialShow("gameover", false);
    ads->PokeVirality();
}

// --- the screen shot --------------------------------------------------------------------------------

std::string CTrackHUDGameOver::GetScreenShotPanelScorePath() {
    return CacheDirectoryFor(FileUtils::getInstance()->getWritablePath()) + "screen_shot/panel_score.png";
}

Node* CTrackHUDGameOver::CreateDummyGameOverPanel(int best, int score) {
    Node* panel = BuildResultPanel(true, best, score);
    // The copy has no parent and is drawn into a target of just its own size, so its centre goes
    // to the middle of that target, one design pixel lower.
    panel->setPosition(Px(PANEL_WIDTH) * 0.5f, Px(PANEL_HEIGHT) * 0.5f - Px(1.f));
    return panel;
}

void CTrackHUDGameOver::TakeScreenShotPanelScore() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // A missing renderer costs only the picture; the closing steps carry on without it.
    if (!renderer) {
        log("Screen shot: no renderer");
        return;
    }
    Node* panel = CreateDummyGameOverPanel(m_nBestShown, m_nTargetValue);
    RenderTexture* shot = RenderTexture::create(panel->getContentSize());
    if (!shot) return;
    // Cleared to opaque black, which shows faintly through the panel's background, as that has an
    // opacity of 240 out of 255.
    shot->begin(*renderer, Color4F(0.f, 0.f, 0.f, 1.f));
    panel->visitOffscreen(*renderer);
    shot->end(*renderer);
    // Written below the cache folder without following a planted link.
    std::vector<uint8_t> rgba, png;
    // Each step needs the output of the one before, and the first failure skips the rest. A
    // failure is logged and does not hold up the end of the round.
    if (!shot->readPixels(rgba) || !encodePng(rgba.data(), shot->getPixelsWide(), shot->getPixelsHigh(), false, png) ||
        !WriteCacheFile(GetScreenShotPanelScorePath(), png.data(), png.size())) {
        log("Screen shot not saved");
    }
}

// --- buttons ---------------------------------------------------------------------------------------

std::string CTrackHUDGameOver::GetShareScoreText() {
    return std::string("Wow! Very Cool Puzzle Game! #velmo -> [iOS] ") + STORE_LINK_IOS + ", [Android] " +
           STORE_LINK_ANDROID;
}

void CTrackHUDGameOver::MCB_GameOverShareScore(Ref*) {
    if (HasJavaSide()) {
        ViralX::sharedViralX()->shareScore(GetShareScoreText().c_str());
    } else {
        // No share sheet here: the player at least learns where the picture is.
        ShowMessageToast(std::string(CMessageData::Get(MSG_PICTURE_SAVED)) + "\n" + GetScreenShotPanelScorePath());
    }
    // Reported on both paths, with or without a share sheet.
    Report("virality", "share_score", "");
}

void CTrackHUDGameOver::MCB_GameOverRetry(Ref*) {
    // Without a current track scene the tap does nothing but get reported.
    if (CTrackScene* scene = hud::CurrentTrackScene()) scene->TriggerToPlay(m_pcTrackUserData->m_nGameMode);
    Report("ui_action", "button_press", "retry");
}

void CTrackHUDGameOver::MCB_GameOverExit(Ref*) {
    if (CTrackScene* scene = hud::CurrentTrackScene()) scene->TriggerTitleScreen();
    Report("ui_action", "button_press", "exit_to_title");
}

// The labels need no null check here, since create gives no layer without them.
const std::string& CTrackHUDGameOver::GetResultScoreText() const { return m_pcResultScoreLabel->getString(); }
const std::string& CTrackHUDGameOver::GetResultBestText() const { return m_pcResultBestLabel->getString(); }

const std::string& CTrackHUDGameOver::GetResultSummaryText() const {
    // Static, so the returned reference stays valid when there is no summary label.
    static const std::string none;
    return m_pcResultSummary ? m_pcResultSummary->getString() : none;
}
engine::Node* CTrackHUDGameOver::GetResultSummary() const { return m_pcResultSummary; }
