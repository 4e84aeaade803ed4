// How good the board after a drag is for the mode being played, as a gain
// over the board before it. A person's reckoning: in Relax and Relay, goals
// met (a finished round most), score made, and how much the numbers have
// been gathered into few big beads, which is what the later goals need; in
// Linker, the score made and what the board and the x2 bar promise from the
// x2 events still to come in the time left.
#pragma once

#include "autoplay/BoardView.h"

// bRoundOver: the drag finished the round's goals.
float EvaluateGain(const SBoardView& before, const SBoardView& after, bool bRoundOver);

// A gain in the mode's own terms, for a person reading it: rounds for Relax
// and Relay (a finished round is the gain's chief part), score for Linker.
float GainInModeTerms(K_GAME_MODE nMode, float fGain);
const char* ModeTermsName(K_GAME_MODE nMode);
