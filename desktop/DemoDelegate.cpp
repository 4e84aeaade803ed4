#include "DemoDelegate.h"

#include "DemoScene.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"

using namespace engine;

bool DemoDelegate::applicationDidFinishLaunching() {
    Director::getInstance()->runWithScene(DemoScene::create());
    return true;
}

void DemoDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    log("demo: in the background");
}

void DemoDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    log("demo: back in the foreground");
}
