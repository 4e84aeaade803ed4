#include "shell/BootScene.h"

#include "shell/TransitionHelper.h"

CBootScene* CBootScene::create() { return engine::autoreleased(new CBootScene()); }

CBootScene::CBootScene() { scheduleUpdate(); }

void CBootScene::update(float dt) {
    m_fTimer += dt;
    if (m_fTimer > 0.f) {
        CTransitionHelper::getInstance()->GoToScene(SCENE_TRACK);
        // Far below zero, so the switch is asked for once.
        m_fTimer = -100.f;
    }
}
