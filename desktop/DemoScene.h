// The scene the host runs until the game's start-up takes over: coloured
// squares that move, fade, turn and pulse with the engine's actions, one
// that follows the finger, and Escape (back) to quit.
#pragma once

#include "engine/scene/Scene.h"

class DemoScene : public engine::Scene {
public:
    static DemoScene* create();

private:
    DemoScene();
};
