// CTitleSoundSwitches: the title screen's two sound switches, kept by the
// HUD in its title root: music in the top left corner, effects in the top
// right, just under the top banner's area. Each shows its setting (struck
// through while off). A tap, or the desktop host's M / N key on any screen
// of the track scene, flips the setting through CAudioFront, which
// saves it and applies it at once; the pictures follow either way.
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Ref;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CCommonUserData;

class CTitleSoundSwitches : public engine::Node {
public:
    // Centre of each switch from its side of the screen and from the
    // bottom of the top banner's area, in design pixels.
    static constexpr float SIDE_INSET = 62.f;
    static constexpr float BANNER_GAP = 62.f;
    static constexpr const char* BGM_ON_PICTURE = "ui_main_button_title_bgm_on.png";
    static constexpr const char* BGM_OFF_PICTURE = "ui_main_button_title_bgm_off.png";
    static constexpr const char* SFX_ON_PICTURE = "ui_main_button_title_sfx_on.png";
    static constexpr const char* SFX_OFF_PICTURE = "ui_main_button_title_sfx_off.png";

    // Adds itself to the title root (as high as the HUD); fTitleBottom is b,
    // how far the title root's origin sits above the screen's bottom edge.
    // Null without the common user data or the pictures.
    static CTitleSoundSwitches* create(engine::Node* pcTitleRoot, float fTitleBottom);

    void MCB_SwitchBGM(engine::Ref* pcSender);
    void MCB_SwitchSFX(engine::Ref* pcSender);

    CCMenuItemSpriteBounce* GetBGMButton() const { return m_pcBGMButton; }
    CCMenuItemSpriteBounce* GetSFXButton() const { return m_pcSFXButton; }

private:
    CTitleSoundSwitches() = default;
    bool init(engine::Node* pcTitleRoot, float fTitleBottom);
    // Both pictures from the settings.
    void ShowSettings();

    CCommonUserData* m_pcCommonUserData = nullptr;
    CCMenuItemSpriteBounce* m_pcBGMButton = nullptr;
    CCMenuItemSpriteBounce* m_pcSFXButton = nullptr;
};
