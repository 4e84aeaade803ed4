// CPopUpDialogExit: the confirmation the back and menu keys open over the
// track scene. It dims and blocks the screen and offers exit (quit the
// application on the title screen, leave the game in progress otherwise)
// and play (close and carry on); the back key acts as play. On the title
// screen it also shows the ad network's exit box while it is open.
#pragma once

#include "app/GameLayer.h"

namespace engine {
class Ref;
}
class CCMenuItemSpriteBounce;
class IExitPopUpHUD;

class CPopUpDialogExit : public CGameLayer {
public:
    static constexpr const char* EXIT_BUTTON_PICTURE = "ui_main_button_gameover_exit.png";
    static constexpr const char* PLAY_BUTTON_PICTURE = "ui_main_button_gameover_play.png";
    static constexpr float REMOVE_DELAY = 0.01f;

    // Null when its pictures cannot be had. pcHUD is the HUD of the game it
    // opens over (none on other screens); it outlives the pop-up, which is
    // a child of the same screen.
    static CPopUpDialogExit* create(bool bFromBackKey, IExitPopUpHUD* pcHUD = nullptr);

    void MCB_Exit(engine::Ref* pcSender);
    void MCB_Play(engine::Ref* pcSender);
    void OnKeyBack() override;
    // Leaves 0.01 s later, never inside its own button's callback.
    void RemoveSelf();

    CCMenuItemSpriteBounce* GetExitButton() const { return m_pcExitButton; }
    CCMenuItemSpriteBounce* GetPlayButton() const { return m_pcPlayButton; }

private:
    explicit CPopUpDialogExit(IExitPopUpHUD* pcHUD) : m_pcHUD(pcHUD) {}
    ~CPopUpDialogExit() override;
    bool init(bool bFromBackKey);
    static bool IsTitleScreen();

    IExitPopUpHUD* m_pcHUD;

    CCMenuItemSpriteBounce* m_pcExitButton = nullptr;
    CCMenuItemSpriteBounce* m_pcPlayButton = nullptr;
    // Set by the first button or key; later ones in the same frame are late.
    bool m_bClosing = false;
};
