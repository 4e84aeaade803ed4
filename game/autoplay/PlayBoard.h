// What the board layer and the goal panel do to the model that the player's
// own boards need without them: build the 4 x 5 play board with a spawner on
// each top cell, and show the goals (a goal claims only once it is shown).
#pragma once

#include "board_model/TrackUserData.h"

void BuildPlayBoard(CTrackUserData& model);
void ShowGoals(CTrackUserData& model);
