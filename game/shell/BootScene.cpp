#include "shell/BootScene.h"

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "shell/TransitionHelper.h"

CBootScene* CBootScene::create() { return engine::autoreleased(new CBootScene()); }

CBootScene::CBootScene() {
    // Shader and blend states cost their first use dearly on software GL:
    // pay it here, behind the boot picture, rather than in the first play frames.
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->warmUp();
    scheduleUpdate();
}

void CBootScene::update(float dt) {
    m_fTimer += dt;
    if (m_fTimer > 0.f) {
        CTransitionHelper::getInstance()->GoToScene(SCENE_TRACK);
        // Far below zero, so the switch is asked for once.
        m_fTimer = -100.f;
    }
}
