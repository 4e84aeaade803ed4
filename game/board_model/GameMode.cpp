/*
 * Display names looked up by mode value; GAME_MODE_NONE (5) lies past the end.
 */
#include "board_model/GameMode.h"

const char* const GAME_MODE_TEXT[5] = {"Relay", "Relax", "Linker", "", "Tutorial"};
