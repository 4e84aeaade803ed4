/*
 * Opens the demo scene and ties frames, music and effects to the program being in the foreground;
 * the two switching methods mirror each other, so whatever one stops the other has to start again.
 */
#include "DemoDelegate.h"

#include "DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"

using namespace engine;

bool DemoDelegate::applicationDidFinishLaunching() {
    Director::getInstance()->runWithScene(DemoScene::create());
    return true;
}

void DemoDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance().pauseMusic();
    AudioEngine::getInstance().pauseAllEffects();
    log("demo: in the background");
}

void DemoDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance().resumeMusic();
    AudioEngine::getInstance().resumeAllEffects();
    log("demo: back in the foreground");
}
