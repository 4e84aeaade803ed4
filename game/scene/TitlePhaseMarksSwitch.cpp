/*
 * Puts a button on the title that flips the phase marks setting between 0 and 1. A tap writes the
 * setting, saves it, redraws the button and then calls the owner's callback; the picture is read
 * back from the user data, so no second copy of the state is kept here.
 */
#include "scene/TitlePhaseMarksSwitch.h"

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "engine/scene/Menu.h"
#include "persistence/CommonUserData.h"
#include "scene/TitleSwitchButton.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

CTitlePhaseMarksSwitch* CTitlePhaseMarksSwitch::create(Node* pcTitleRoot, const Node* pcAbove,
                                                       std::function<void()> fnChanged) {
    auto* marks = new CTitlePhaseMarksSwitch();
    if (!marks->init(pcTitleRoot, pcAbove, std::move(fnChanged))) {
        marks->release();
        return nullptr;
    }
    return autoreleased(marks);
}

bool CTitlePhaseMarksSwitch::init(Node* pcTitleRoot, const Node* pcAbove, std::function<void()> fnChanged) {
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    if (!m_pcCommonUserData || !pcAbove) return false;
    m_fnChanged = std::move(fnChanged);
    m_pcButton = title_switch::Create(ON_PICTURE, [this](Ref* sender) { MCB_SwitchPhaseMarks(sender); });
    if (!m_pcButton) return false;
    // Subtracting goes down, as y grows upwards: a switch above at y 500 puts this one at 404 when
    // Px leaves lengths unchanged.
    m_pcButton->setPosition(pcAbove->getPosition() - Vec2(0.f, Px(SWITCH_PITCH)));
    Menu* menu = Menu::createWithItems({m_pcButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    ShowSetting();

    pcTitleRoot->addChild(this);
    return true;
}

void CTitlePhaseMarksSwitch::MCB_SwitchPhaseMarks(Ref*) {
    m_pcCommonUserData->SetSettingPhaseMarks(m_pcCommonUserData->GetSettingPhaseMarks() == 0 ? 1 : 0);
    m_pcCommonUserData->SaveData();
    ShowSetting();
    // Runs last, so the callback already reads the new setting.
    if (m_fnChanged) m_fnChanged();
}

void CTitlePhaseMarksSwitch::ShowSetting() {
    title_switch::Show(m_pcButton, m_pcCommonUserData->GetSettingPhaseMarks() != 0, ON_PICTURE, OFF_PICTURE);
}
