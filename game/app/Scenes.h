// The game's two scene layers and its music choices, as the scene switcher
// knows them.
#pragma once

#include <cstdint>

enum K_SCENE : int32_t {
    SCENE_NONE = -1,
    SCENE_BOOT = 0,
    SCENE_TRACK = 1,
};

// Value 0 is the one music track; any other value plays nothing.
enum K_BGM : int32_t {
    BGM_NONE = -1,
    BGM_MAIN = 0,
};
