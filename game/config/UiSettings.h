// Settings of the UI toolkit that are the build's choice: the press tints of
// buttons. The values are the game's own look, not placeholders.
#pragma once

#include <cstdint>

// A pressed button is tinted with this colour.
extern const uint8_t DARKEN_COLOR_R;
extern const uint8_t DARKEN_COLOR_G;
extern const uint8_t DARKEN_COLOR_B;

// A button darkened on purpose (SetDarken with more) is tinted deeper.
extern const uint8_t DARKEN_COLOR_MORE_R;
extern const uint8_t DARKEN_COLOR_MORE_G;
extern const uint8_t DARKEN_COLOR_MORE_B;

// The opacity of the black layer under pop-ups.
extern const uint8_t DARKEN_LAYER_ALPHA;
