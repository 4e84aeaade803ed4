// CTitlePhaseMarksSwitch: the title screen's switch for the phase marks,
// directly below the effects switch in the top right corner and drawn like
// the sound switches (a bead with marks, struck through while off). On,
// every bead from 2 up carries a mark of its phase under its number, for
// players who cannot tell the phase colours apart; a tap flips the setting
// and saves it. The board is empty while the title is up, so the next
// beads built show the choice; the title redraws the beads it shows itself.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Ref;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CCommonUserData;

class CTitlePhaseMarksSwitch : public engine::Node {
public:
    // From the centre of the switch above to this one's, in design pixels.
    static constexpr float SWITCH_PITCH = 96.f;
    static constexpr const char* ON_PICTURE = "ui_main_button_title_marks_on.png";
    static constexpr const char* OFF_PICTURE = "ui_main_button_title_marks_off.png";

    // Adds itself to the title root, below pcAbove (a switch in the same
    // root's space); fnChanged runs after each flip. Null without the common
    // user data or the pictures.
    static CTitlePhaseMarksSwitch* create(engine::Node* pcTitleRoot, const engine::Node* pcAbove,
                                          std::function<void()> fnChanged);

    void MCB_SwitchPhaseMarks(engine::Ref* pcSender);

    CCMenuItemSpriteBounce* GetButton() const { return m_pcButton; }

private:
    CTitlePhaseMarksSwitch() = default;
    bool init(engine::Node* pcTitleRoot, const engine::Node* pcAbove, std::function<void()> fnChanged);
    void ShowSetting();

    CCommonUserData* m_pcCommonUserData = nullptr;
    CCMenuItemSpriteBounce* m_pcButton = nullptr;
    std::function<void()> m_fnChanged;
};
