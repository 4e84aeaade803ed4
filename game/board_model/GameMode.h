// The game modes and their display names.
#pragma once

#include <cstdint>

enum K_GAME_MODE : int32_t {
    GAME_MODE_01 = 0,  // Relay: rounds against a countdown
    GAME_MODE_02 = 1,  // Relax: rounds, scored by drags
    GAME_MODE_03 = 2,  // Linker: 60-second score attack
    GAME_MODE_04 = 3,  // reserved, no board
    GAME_MODE_TUTORIAL = 4,
    GAME_MODE_NONE = 5,  // the title screen: no round
};

// The seconds a Linker round starts with.
constexpr int32_t LINKER_START_TIME = 60;

// Texts for modes 0 to 4.
extern const char* const GAME_MODE_TEXT[5];
