#include "scene/TrackScene.h"

#include <cstdlib>  // srand48, seeded once per play screen

#include "app/AppDataAccessHelper.h"
#include "app/TransitionHelper.h"
#include "board_model/TrackUserData.h"
#include "config/AssetNames.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "ui/PopUpDialogExit.h"
#include "util/Utility.h"

using namespace engine;

CTrackScene* CTrackScene::create() {
    auto* scene = new CTrackScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return autoreleased(scene);
}

bool CTrackScene::init() {
    srand48(static_cast<long>(GetCurrentDateTime()));
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    return m_pcCommonUserData && m_pcTrackUserData;
}

void CTrackScene::loadResources() {
    CTransitionHelper* transition = CTransitionHelper::getInstance();
    transition->AudioBGMPlay(BGM_MAIN);
    for (const std::string& effect : GetAssetSoundEffects()) transition->AudioSFXPreload(effect);
}

void CTrackScene::releaseResources() {
    CTransitionHelper* transition = CTransitionHelper::getInstance();
    for (const std::string& effect : GetAssetSoundEffects()) transition->AudioSFXUnload(effect);
}

void CTrackScene::BuildLayers() {
    BuildBackground();
    m_pcTrackUserData->m_bTitleScreen = true;
}

void CTrackScene::BuildBackground() {
    if (m_pcBackground) return;
    m_pcBackground = Sprite::create(BACKGROUND_TEXTURE);
    if (!m_pcBackground) return;
    // The picture tiles: its texture repeats over a rectangle the size of the screen.
    Texture2D* texture = m_pcBackground->getTexture();
    texture->setFilters(Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR);
    texture->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
    const Size win = Director::getInstance()->getWinSize();
    m_pcBackground->setTextureRect(Rect(0.f, 0.f, win.width, win.height));
    m_pcBackground->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(m_pcBackground, BACKGROUND_Z, BACKGROUND_TAG);
}

void CTrackScene::OpenExitPopUp(bool bFromBackKey) {
    Node* screen = CTransitionHelper::getInstance()->GetCurrentSceneChild();
    if (!screen) return;
    if (CPopUpDialogExit* popUp = CPopUpDialogExit::create(bFromBackKey)) {
        screen->addChild(popUp, EXIT_POPUP_Z, EXIT_POPUP_TAG);
    }
}

void CTrackScene::OnKeyBack() { OpenExitPopUp(true); }

void CTrackScene::OnKeyMenu() { OpenExitPopUp(false); }
