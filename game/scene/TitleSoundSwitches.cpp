/*
 * Builds two bouncing picture buttons and keeps their pictures in step with the stored sound
 * settings. create makes the node and leaves the work to init, which takes the shared user data,
 * creates and places both buttons and attaches the node to the title root. A tap reads the stored
 * setting, asks CAudioFront for the opposite, then redraws both pictures from the stored values,
 * so the pictures follow what was saved and not the tap itself.
 */
#include "scene/TitleSoundSwitches.h"

#include "app/AppDataAccessHelper.h"
#include "app/AudioFront.h"
#include "app/ScreenGeometry.h"
#include "engine/scene/Menu.h"
#include "persistence/CommonUserData.h"
#include "scene/HUDLayout.h"
#include "scene/TitleSwitchButton.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

CTitleSoundSwitches* CTitleSoundSwitches::create(Node* pcTitleRoot, float fTitleBottom) {
    auto* switches = new CTitleSoundSwitches();
    // init attaches the node to the title root as its last step, so a failed one is released here
    // without the root holding it.
    if (!switches->init(pcTitleRoot, fTitleBottom)) {
        switches->release();
        return nullptr;
    }
    return autoreleased(switches);
}

bool CTitleSoundSwitches::init(Node* pcTitleRoot, float fTitleBottom) {
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    if (!m_pcCommonUserData) return false;
    m_pcBGMButton = title_switch::Create(BGM_ON_PICTURE, [this](Ref* sender) { MCB_SwitchBGM(sender); });
    m_pcSFXButton = title_switch::Create(SFX_ON_PICTURE, [this](Ref* sender) { MCB_SwitchSFX(sender); });
    if (!m_pcBGMButton || !m_pcSFXButton) return false;
    // Under the top banner: the title shows one there.
    const float y = pcTitleRoot->getContentSize().height + fTitleBottom - g_sScreen.fAdMobBannerHeight - Px(BANNER_GAP);
    m_pcBGMButton->setPosition(Px(SIDE_INSET), y);
    m_pcSFXButton->setPosition(g_sScreen.fScreenWidth - Px(SIDE_INSET), y);
    Menu* menu = Menu::createWithItems({m_pcBGMButton, m_pcSFXButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    ShowSettings();

    pcTitleRoot->addChild(this);
    return true;
}

void CTitleSoundSwitches::MCB_SwitchBGM(Ref*) {
    // The argument is the wanted state: a stored 0 asks for on, another value asks for off.
    CAudioFront::getInstance()->AudioSwitchBGM(m_pcCommonUserData->GetSettingBGM() == 0);
    ShowSettings();
}

void CTitleSoundSwitches::MCB_SwitchSFX(Ref*) {
    CAudioFront::getInstance()->AudioSwitchSFX(m_pcCommonUserData->GetSettingSFX() == 0);
    ShowSettings();
}

void CTitleSoundSwitches::ShowSettings() {
    title_switch::Show(m_pcBGMButton, m_pcCommonUserData->GetSettingBGM() != 0, BGM_ON_PICTURE, BGM_OFF_PICTURE);
    title_switch::Show(m_pcSFXButton, m_pcCommonUserData->GetSettingSFX() != 0, SFX_ON_PICTURE, SFX_OFF_PICTURE);
}
