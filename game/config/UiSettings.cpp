/*
 * Defines the pop-up and button shades; each value is an 8-bit channel, 0 to 255.
 */
#include "config/UiSettings.h"

const uint8_t DARKEN_COLOR_R = 120;
const uint8_t DARKEN_COLOR_G = 120;
const uint8_t DARKEN_COLOR_B = 140;

const uint8_t DARKEN_COLOR_MORE_R = 72;
const uint8_t DARKEN_COLOR_MORE_G = 72;
const uint8_t DARKEN_COLOR_MORE_B = 88;

const uint8_t DARKEN_LAYER_ALPHA = 160;
