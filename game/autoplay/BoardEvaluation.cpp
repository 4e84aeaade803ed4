#include "autoplay/BoardEvaluation.h"

namespace {

// Worth of a goal bead of phase p against the board's gathering measure.
constexpr float GOAL_FACTOR = 8.f;
constexpr float ROUND_OVER_GAIN = 1.0e6f;
// Linker: a point of score against the gathering measure.
constexpr float LINKER_SCORE_FACTOR = 2.f;
constexpr float RELAY_SCORE_FACTOR = 0.25f;
constexpr float BONUS_LEVEL_GAIN = 4.f;

float PhaseValue(int32_t nPhase) { return static_cast<float>(anPhaseValue[ClampPhase(nPhase)]); }

// Merging two beads of phase p gains the new bead's number: the measure
// grows with every merge, most with the big ones.
float Gathering(const SBoardView& view) {
    float fSum = 0.f;
    for (int32_t nPhase : view.anPhase) {
        if (nPhase > 0) {
            fSum += PhaseValue(nPhase) * static_cast<float>(nPhase);
        }
    }
    return fSum;
}

float GoalWorth(const SBoardView& view) {
    float fSum = 0.f;
    for (int32_t i = 0; i < view.nGoalBeadCount; ++i) {
        const int32_t nPhase = view.asGoalBead[i].nPhase;
        fSum += static_cast<float>(view.asGoalBead[i].nRemaining) * PhaseValue(nPhase) * static_cast<float>(nPhase);
    }
    for (int32_t i = 0; i < view.nGoalBitChainCount; ++i) {
        const int32_t nPhase = view.asGoalBitChain[i].nLastPhase;
        fSum += static_cast<float>(view.asGoalBitChain[i].nRemaining) * PhaseValue(nPhase) * static_cast<float>(nPhase);
    }
    return fSum * GOAL_FACTOR;
}

}  // namespace

float GainInModeTerms(K_GAME_MODE nMode, float fGain) {
    return nMode == GAME_MODE_03 ? fGain / LINKER_SCORE_FACTOR : fGain / ROUND_OVER_GAIN;
}

const char* ModeTermsName(K_GAME_MODE nMode) { return nMode == GAME_MODE_03 ? "points" : "rounds"; }

float EvaluateGain(const SBoardView& before, const SBoardView& after, bool bRoundOver) {
    float fGain = Gathering(after) - Gathering(before);
    const float fScore = static_cast<float>(after.nScore - before.nScore);
    switch (before.nMode) {
        case GAME_MODE_03:
            fGain += fScore * LINKER_SCORE_FACTOR +
                     static_cast<float>(after.nBonusLevel - before.nBonusLevel) * BONUS_LEVEL_GAIN;
            break;
        case GAME_MODE_01:
            fGain += fScore * RELAY_SCORE_FACTOR;
            break;
        default:
            break;  // Relax scores drags, the same for every drag
    }
    fGain += bRoundOver ? ROUND_OVER_GAIN + GoalWorth(before) : GoalWorth(before) - GoalWorth(after);
    return fGain;
}
