// What the goal panel does to the model that the player's own boards need
// without it: show the goals (a goal claims only once it is shown).
#pragma once

#include "board_model/TrackUserData.h"

void ShowGoals(CTrackUserData& model);
