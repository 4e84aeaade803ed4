// CRandomPlayer: the yardstick the built-in player is measured against. A
// random bead dragged to a random other cell, drawn from its own seeded
// generator, never the game's.
#pragma once

#include <cstdint>
#include <random>

#include "autoplay/AutoPlayer.h"

class CRandomPlayer : public IBoardPlayer {
public:
    explicit CRandomPlayer(uint32_t nSeed) : m_cRandom(nSeed) {}

    bool ChooseDrag(const SBoardView& view, SPlayerDrag& drag) override;

private:
    std::mt19937 m_cRandom;
};
