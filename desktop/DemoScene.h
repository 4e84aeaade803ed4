// The scene the host runs until the game's start-up takes over: a 4 x 4
// board of the generated bead pictures that bob, glow and pulse with the
// engine's actions, a bead that follows the finger, and Escape (back) to quit.
#pragma once

#include "engine/scene/Scene.h"

class DemoScene : public engine::Scene {
public:
    static DemoScene* create();

private:
    DemoScene();
};
