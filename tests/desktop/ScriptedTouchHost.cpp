// The real host and game with a person's fingers scripted in: from launch,
// each frame pushes the script's touches for it into the director's input
// queue, where the window's would go. The replay test records a run of it.
#include <memory>

#include "ApplicationDelegate.h"
#include "Host.h"
#include "app/AppDelegate.h"
#include "engine/platform/Director.h"

using namespace engine;

namespace {

struct ScriptedTouch {
    unsigned frame;
    TouchPhase phase;
    int finger;
    Vec2 viewPoint;  // on a 320 x 480 screen
};

// A drag, a second finger during it, a tap, and a cancelled touch.
const ScriptedTouch SCRIPT[] = {
    {20, TouchPhase::Began, 0, {60.f, 300.f}},  {22, TouchPhase::Moved, 0, {120.f, 300.f}},
    {23, TouchPhase::Began, 1, {200.f, 100.f}}, {24, TouchPhase::Moved, 0, {180.f, 320.f}},
    {26, TouchPhase::Ended, 0, {180.f, 320.f}}, {27, TouchPhase::Ended, 1, {200.f, 100.f}},
    {40, TouchPhase::Began, 0, {160.f, 240.f}}, {41, TouchPhase::Ended, 0, {160.f, 240.f}},
    {50, TouchPhase::Began, 2, {10.f, 470.f}},  {52, TouchPhase::Cancelled, 2, {10.f, 470.f}},
};

class ScriptedDelegate : public CAppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        if (!CAppDelegate::applicationDidFinishLaunching()) return false;
        Director::getInstance()->getScheduler()->scheduleUpdate(this, [](float) {
            Director* director = Director::getInstance();
            // Pushed in frame n's update, delivered (and recorded) in frame n + 1.
            const unsigned frame = director->getTotalFrames() + 1;
            for (const ScriptedTouch& touch : SCRIPT) {
                if (touch.frame == frame) {
                    director->getInputQueue()->pushTouch(touch.phase, touch.finger, touch.viewPoint);
                }
            }
        });
        return true;
    }
};

}  // namespace

std::unique_ptr<Application> createApplicationDelegate() { return std::make_unique<ScriptedDelegate>(); }

int main(int argc, char** argv) { return runHost(argc, argv); }
