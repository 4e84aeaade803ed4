/*
 * Resets the shared director before and after each test and turns touches given in GL space into
 * input queue entries. A touch is only queued, so a test has to step a frame after it to see its
 * effect.
 */
#include "support/FixedStepDirector.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "support/RenderedAssets.h"

namespace engine_test {

using engine::Director;

void FixedStepDirector::SetUp() {
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    engine::Application::getInstance()->setFrameSize(engine::Size(WIDTH, HEIGHT));
    m_scene = engine::Scene::create();
    director->runWithScene(m_scene);
}

void FixedStepDirector::TearDown() {
    Director::getInstance()->reset();
    // Emptied after the reset, so that anything the reset leaves in the pool goes too.
    engine::AutoreleasePool::current().clear();
    m_scene = nullptr;
}

void FixedStepDirector::step(int frames) { stepFixedFrames(frames); }

void FixedStepDirector::touch(engine::TouchPhase phase, int id, const engine::Vec2& glPoint) {
    Director* director = Director::getInstance();
    director->getInputQueue()->pushTouch(phase, id, director->convertToUI(glPoint));
}

void FixedStepDirector::tap(const engine::Vec2& glPoint) {
    touchBegan(0, glPoint);
    // Gives the down a frame of its own before the up is queued.
    step();
    touchEnded(0, glPoint);
    step();
}

}  // namespace engine_test
