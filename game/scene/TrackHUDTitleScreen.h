// CTrackHUDTitleScreen: the title screen. The logo in a neon frame, the
// mode chooser (Relax, Linker, the tutorial's help button, the rules
// page's button, and Relay in a row of text buttons), each mode's best,
// the leaderboard (or, without a game service, stats) and achievements
// buttons, the sound switches, the phase marks' switch and, with the
// online data, the friend strip and the promotions.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CTitleBests;
class CTitlePhaseMarksSwitch;
class CTitleSocialStrips;
class CTitleSoundSwitches;

class CTrackHUDTitleScreen : public engine::Layer {
public:
    // Null without its pictures.
    static CTrackHUDTitleScreen* create(const engine::Size& size);

    void DisplayTitleScreen();

    void MCB_TitlePlayRelax(engine::Ref* sender);
    void MCB_TitlePlayLinker(engine::Ref* sender);
    void MCB_TitlePlayTutorial(engine::Ref* sender);
    void MCB_TitlePlayRelay(engine::Ref* sender);
    // Opens the rules page over the track scene.
    void MCB_TitleShowRules(engine::Ref* sender);
    void MCB_TitleGameCenterLeaderboard(engine::Ref* sender);
    void MCB_TitleGameCenterAchievement(engine::Ref* sender);

    // --- read by tests and the tutorial
    CCMenuItemSpriteBounce* GetRelaxButton() const { return m_pcRelaxButton; }
    CCMenuItemSpriteBounce* GetLinkerButton() const { return m_pcLinkerButton; }
    CCMenuItemSpriteBounce* GetRelayButton() const { return m_pcRelayButton; }
    CCMenuItemSpriteBounce* GetHelpButton() const { return m_pcHelpButton; }
    CCMenuItemSpriteBounce* GetRulesButton() const { return m_pcRulesButton; }
    CCMenuItemSpriteBounce* GetLeaderboardButton() const { return m_pcLeaderboardButton; }
    CCMenuItemSpriteBounce* GetAchievementButton() const { return m_pcAchievementButton; }
    CTitleBests* GetBests() const { return m_pcBests; }
    CTitleSocialStrips* GetSocialStrips() const { return m_pcSocialStrips; }
    CTitleSoundSwitches* GetSoundSwitches() const { return m_pcSoundSwitches; }
    CTitlePhaseMarksSwitch* GetPhaseMarksSwitch() const { return m_pcPhaseMarksSwitch; }

private:
    CTrackHUDTitleScreen() = default;
    bool initTitleScreen(const engine::Size& size);

    CCMenuItemSpriteBounce* m_pcRelaxButton = nullptr;
    CCMenuItemSpriteBounce* m_pcLinkerButton = nullptr;
    CCMenuItemSpriteBounce* m_pcRelayButton = nullptr;
    CCMenuItemSpriteBounce* m_pcHelpButton = nullptr;
    CCMenuItemSpriteBounce* m_pcRulesButton = nullptr;
    CCMenuItemSpriteBounce* m_pcLeaderboardButton = nullptr;
    CCMenuItemSpriteBounce* m_pcAchievementButton = nullptr;
    CTitleBests* m_pcBests = nullptr;
    // the music and effects switches
    CTitleSoundSwitches* m_pcSoundSwitches = nullptr;
    // the phase marks' switch, under the effects switch
    CTitlePhaseMarksSwitch* m_pcPhaseMarksSwitch = nullptr;
    // the friend strip and the promotions; null without the online data
    CTitleSocialStrips* m_pcSocialStrips = nullptr;
};
