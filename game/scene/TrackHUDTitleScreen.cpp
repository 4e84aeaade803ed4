// The title screen: the logo in a neon frame, the mode chooser (Relax,
// Linker and the tutorial's help button, with the rules page's button
// mirroring it on the other side) and the leaderboard button. Relay
// and the achievements view, which the layout has no place for, sit in a
// small row of text buttons under the mode buttons, with each mode's best
// in a line under them (CTitleBests); the sound switches sit in the top
// corners (CTitleSoundSwitches), the phase marks' switch under the right
// one (CTitlePhaseMarksSwitch). Without a signed-in game service the
// leaderboard button opens the player's own stats (CStatsView).
#include "scene/TrackHUDTitleScreen.h"

#include "app/AppDataAccessHelper.h"
#include "app/SceneSwitcher.h"
#include "app/ScreenGeometry.h"
#include "board_layer/EntityHelper.h"
#include "board_model/GameMode.h"
#include "bridges/AnalyticsX.h"
#include "bridges/GameCenterX.h"
#include "bridges/JavaSide.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "online_ui/MessageToast.h"
#include "online_ui/PanelFriendList.h"
#include "persistence/CommonUserData.h"
#include "scene/HUDLayout.h"
#include "scene/HUDNeonBox.h"
#include "scene/HUDScene.h"
#include "scene/RulesPage.h"
#include "scene/StatsView.h"
#include "scene/TitleBests.h"
#include "scene/TitlePhaseMarksSwitch.h"
#include "scene/TitleSocialStrips.h"
#include "scene/TitleSoundSwitches.h"
#include "scene/TrackScene.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

// Under the mode buttons, above the copyright line.
constexpr float EXTRA_ROW_DROP = 152.f;
constexpr float EXTRA_ROW_GAP = 89.f;
constexpr float EXTRA_FONT_SIZE = 24.f;
// The help button sits this far right of the mode plate's middle, the rules
// button as far left: each leaves the same gap to the plate.
constexpr float PLATE_X = -36.f;
constexpr float HELP_FROM_PLATE = 170.f;
// The bests' line keeps this far from the screen's sides.
constexpr float BESTS_SIDE_MARGIN = 40.f;

// Gives null when the picture's sprite frame cannot be found, which lets CreateTitleScreenLayer
// make its buttons first and test them together afterwards.
CCMenuItemSpriteBounce* PictureButton(const char* picture, std::function<void(Ref*)> callback, float ax, float ay) {
    Sprite* image = Sprite::createWithSpriteFrameName(picture);
    return image ? CCMenuItemSpriteBounce::create(image, std::move(callback), ax, ay) : nullptr;
}

}  // namespace

CTrackHUDTitleScreen* CTrackHUDTitleScreen::create(const Size& size) {
    auto* title = new CTrackHUDTitleScreen();
    if (!title->initTitleScreen(size)) {
        delete title;
        return nullptr;
    }
    return autoreleased(title);
}

bool CTrackHUDTitleScreen::initTitleScreen(const Size& size) {
    const float w = size.width;
    const float h = size.height;
    const float b = (g_sScreen.fScreenHeight - g_sScreen.fHudMainMenuHeight) * 0.5f;
    const float m = hud::SpareMargin();
    setContentSize(size);

    Node* logoHolder = Node::create();
    logoHolder->setPosition(w * 0.5f, h - Px(198.f) + 0.7f * m);
    addChild(logoHolder);
    hud::AddNeonFrame(logoHolder, Size(Px(296.f) / NEON_SCALE, Px(252.f) / NEON_SCALE), Vec2(0.f, 0.f), NEON_SCALE,
                      hud::CYAN);
    Sprite* logo = Sprite::createWithSpriteFrameName("ui_main_logo_title.png");
    if (!logo) return false;
    logoHolder->addChild(logo, 1);

    const float yMode = h * 0.5f - Px(120.f) + 0.2f * m;
    Node* modeHolder = Node::create();
    modeHolder->setPosition(w * 0.5f, yMode);
    addChild(modeHolder);
    NineSliceSprite* plate = nullptr;
    CEntityHelper::getInstance()->CreateSurfacerRoundRectForHolder(Size(Px(250.f), Px(52.f)), Vec2(-Px(36.f), Px(46.f)),
                                                                   plate);
    Sprite* caption = Sprite::createWithSpriteFrameName("ui_main_label_title_gamemode.png");
    Sprite* copyright = Sprite::createWithSpriteFrameName("ui_main_label_title_copyright.png");
    if (!plate || !caption || !copyright) return false;
    plate->setColor(hud::BLACK);
    modeHolder->addChild(plate);
    caption->setPosition(-Px(36.f), Px(48.f));
    modeHolder->addChild(caption);
    copyright->setPosition(w * 0.5f, copyright->getContentSize().height * 0.5f + Px(32.f) - 0.33f * m);
    addChild(copyright);

    m_pcHelpButton = PictureButton(
        "ui_main_button_gamemode_help.png", [this](Ref* sender) { MCB_TitlePlayTutorial(sender); }, 1.f, 1.f);
    m_pcRulesButton = PictureButton(
        "ui_main_button_gamemode_rules.png", [this](Ref* sender) { MCB_TitleShowRules(sender); }, 1.f, 1.f);
    m_pcRelaxButton = PictureButton(
        "ui_main_button_gamemode_relax.png", [this](Ref* sender) { MCB_TitlePlayRelax(sender); }, 0.75f, 1.f);
    m_pcLinkerButton = PictureButton(
        "ui_main_button_gamemode_linker.png", [this](Ref* sender) { MCB_TitlePlayLinker(sender); }, 0.75f, 1.f);
    m_pcLeaderboardButton = PictureButton(
        "ui_main_button_title_hiscore.png", [this](Ref* sender) { MCB_TitleGameCenterLeaderboard(sender); }, 0.75f,
        1.f);
    m_pcRelayButton = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_TitlePlayRelay(sender); },
                                                  CMessageData::Get(MSG_RELAY), EXTRA_FONT_SIZE, Size(-1.f, -1.f));
    m_pcAchievementButton =
        CCustomUI::CreateButtonText([this](Ref* sender) { MCB_TitleGameCenterAchievement(sender); },
                                    CMessageData::Get(MSG_ACHIEVEMENTS), EXTRA_FONT_SIZE, Size(-1.f, -1.f));
    if (!m_pcHelpButton || !m_pcRulesButton || !m_pcRelaxButton || !m_pcLinkerButton || !m_pcLeaderboardButton ||
        !m_pcRelayButton || !m_pcAchievementButton) {
        return false;
    }
    m_pcHelpButton->setPosition(w * 0.5f + Px(PLATE_X + HELP_FROM_PLATE), yMode + Px(48.f));
    m_pcRulesButton->setPosition(w * 0.5f + Px(PLATE_X - HELP_FROM_PLATE), yMode + Px(48.f));
    m_pcRelaxButton->setPosition(w * 0.5f - Px(89.f), yMode - Px(48.f));
    m_pcLinkerButton->setPosition(w * 0.5f + Px(89.f), yMode - Px(48.f));
    m_pcLeaderboardButton->setPosition(Px(62.f), Px(62.f) - b);
    CCustomAction::StartEndlessPuddingActionForButtonSprite(m_pcLeaderboardButton);
    m_pcRelayButton->setPosition(w * 0.5f - Px(EXTRA_ROW_GAP), yMode - Px(EXTRA_ROW_DROP));
    m_pcAchievementButton->setPosition(w * 0.5f + Px(EXTRA_ROW_GAP), yMode - Px(EXTRA_ROW_DROP));
    Menu* menu = Menu::createWithItems({m_pcHelpButton, m_pcRulesButton, m_pcRelaxButton, m_pcLinkerButton,
                                        m_pcLeaderboardButton, m_pcRelayButton, m_pcAchievementButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    // Midway between the Relay row and the copyright line.
    const float rowBottom = m_pcRelayButton->getPositionY() - m_pcRelayButton->getContentSize().height * 0.5f;
    const float copyrightTop = copyright->getPositionY() + copyright->getContentSize().height * 0.5f;
    m_pcBests =
        CTitleBests::create(this, Vec2(w * 0.5f, (rowBottom + copyrightTop) * 0.5f), w - 2.f * Px(BESTS_SIDE_MARGIN));
    if (!m_pcBests) return false;
    m_pcSoundSwitches = CTitleSoundSwitches::create(this, b);
    if (!m_pcSoundSwitches) return false;
    // The friend strip's beads are the title's own: drawn again with the choice.
    m_pcPhaseMarksSwitch = CTitlePhaseMarksSwitch::create(this, m_pcSoundSwitches->GetSFXButton(), [this] {
        if (m_pcSocialStrips) m_pcSocialStrips->GetFriendListPanel()->BuildContent(0.f);
    });
    if (!m_pcPhaseMarksSwitch) return false;
    // The online strips come after the title's own elements.
    m_pcSocialStrips = CTitleSocialStrips::create(this, b);
    if (m_pcSocialStrips) {
        CTitleBests* bests = m_pcBests;
        m_pcSocialStrips->SetFriendListListener([bests](bool bShown) { bests->SetCovered(bShown); });
    }
    return true;
}

void CTrackHUDTitleScreen::DisplayTitleScreen() {
    if (const CCommonUserData* common = CAppDataAccessHelper::m_pcCommonUserData) m_pcBests->Show(*common);
    if (m_pcSocialStrips) m_pcSocialStrips->DisplayTitleScreen();
}

// --- buttons ---------------------------------------------------------------------------------

void CTrackHUDTitleScreen::MCB_TitlePlayRelax(Ref*) {
    if (CTrackScene* scene = hud::CurrentTrackScene()) scene->TriggerToPlay(GAME_MODE_02);
}

void CTrackHUDTitleScreen::MCB_TitlePlayLinker(Ref*) {
    if (CTrackScene* scene = hud::CurrentTrackScene()) scene->TriggerToPlay(GAME_MODE_03);
}

void CTrackHUDTitleScreen::MCB_TitlePlayTutorial(Ref*) {
    if (CTrackScene* scene = hud::CurrentTrackScene()) scene->TriggerToPlay(GAME_MODE_TUTORIAL);
}

void CTrackHUDTitleScreen::MCB_TitlePlayRelay(Ref*) {
    if (CTrackScene* scene = hud::CurrentTrackScene()) scene->TriggerToPlay(GAME_MODE_01);
}

void CTrackHUDTitleScreen::MCB_TitleShowRules(Ref*) {
    CTrackScene* scene = hud::CurrentTrackScene();
    if (!scene) return;
    CRulesPage::Open(scene);
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", "rules", "");
}

void CTrackHUDTitleScreen::MCB_TitleGameCenterLeaderboard(Ref*) {
    const CCommonUserData* common = CAppDataAccessHelper::m_pcCommonUserData;
    if (HasJavaSide() && common && common->IsGameCenterSignedIn()) {
        GameCenterX::sharedGameCenterX()->displayGameCenter();
    } else if (common) {
        // No game service to show: the player's own stats instead.
        CStatsView::OpenOver(ISceneSwitcher::CurrentTrackSceneChild(), *common);
    }
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", "leaderboard", "");
}

void CTrackHUDTitleScreen::MCB_TitleGameCenterAchievement(Ref*) {
    if (HasJavaSide()) {
        GameCenterX::sharedGameCenterX()->displayAchievements();
    } else {
        ShowMessageToast(CMessageData::Get(MSG_NOT_AVAILABLE));
    }
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", "achievement", "");
}
