#include "autoplay/BoardEvaluation.h"

namespace {

// Worth of a goal bead of phase p against the board's gathering measure.
constexpr float GOAL_FACTOR = 8.f;
constexpr float ROUND_OVER_GAIN = 1.0e6f;
// Linker: seconds from one x2 event to the next in good play (some 12 in
// the 60 s), and how many x2 events' worth the points that fill the bar
// once are counted for: filling it sooner brings more of them into the
// time left. Measured over seeded games.
constexpr float LINKER_X2_SECONDS = 8.f;
constexpr float LINKER_BAR_SHARE = 4.f;
constexpr int32_t BAR_POINTS_FULL = BONUS_LEVEL_FULL * BONUS_POINTS_PER_LEVEL;
constexpr float RELAY_SCORE_FACTOR = 0.25f;
// Relax and Relay: a pair of neighbours one step apart against the
// gathering measure. Measured over seeded games.
constexpr float STEP_PAIR_SHARE = 0.5f;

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

// The sum of pairWorth over each pair of neighbouring beads, each pair once.
template <class PairWorth>
float SumOverNeighbourPairs(const SBoardView& view, PairWorth pairWorth) {
    float fSum = 0.f;
    for (int32_t i = 0; i < VIEW_CELLS; ++i) {
        const int32_t nPhase = view.anPhase[i];
        if (nPhase <= 0) {
            continue;
        }
        if (i % VIEW_SIDE + 1 < VIEW_SIDE && view.anPhase[i + 1] > 0) {
            fSum += pairWorth(nPhase, view.anPhase[i + 1]);
        }
        if (i + VIEW_SIDE < VIEW_CELLS && view.anPhase[i + VIEW_SIDE] > 0) {
            fSum += pairWorth(nPhase, view.anPhase[i + VIEW_SIDE]);
        }
    }
    return fSum;
}

// Neighbours where one number is double the other: a link runs through
// them, which the chain goals need and which brings the big merges in one
// drag. Each such pair counts its bigger number.
float StepPairWorth(const SBoardView& view) {
    return SumOverNeighbourPairs(view, [](int32_t nPhase, int32_t nOther) {
        return nOther == nPhase + 1 || nOther + 1 == nPhase ? PhaseValue(nOther > nPhase ? nOther : nPhase) : 0.f;
    });
}

// Linker: equal neighbours, each pair at the number its merge makes. A
// board that keeps such pairs after the refill offers links for the next
// drag, and long links score most. Measured over seeded games.
float LinkablePairs(const SBoardView& view) {
    return SumOverNeighbourPairs(
        view, [](int32_t nPhase, int32_t nOther) { return nOther == nPhase ? PhaseValue(nPhase + 1) : 0.f; });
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

// Linker's score comes mostly from the x2 events: each scores every bead's
// doubled number, and a bead doubles with each until it stands at 65536. A
// bead is worth what the x2 events still to come score for it, so two
// beads below the top are worth more than their merge.
float LinkerBeadWorth(int32_t nPhase, float fEvents) {
    float fWorth = 0.f;
    int32_t nAt = nPhase;
    for (float fLeft = fEvents; fLeft > 0.f; fLeft -= 1.f) {
        nAt = ClampPhase(nAt + 1);
        fWorth += (fLeft < 1.f ? fLeft : 1.f) * PhaseValue(nAt);
    }
    return fWorth;
}

// The beads' worth; fNextX2 is what the next x2 event would score.
float LinkerBeads(const SBoardView& view, float fEvents, float& fNextX2) {
    float fBeads = 0.f;
    fNextX2 = 0.f;
    for (int32_t nPhase : view.anPhase) {
        if (nPhase > 0) {
            fBeads += LinkerBeadWorth(nPhase, fEvents);
            fNextX2 += PhaseValue(nPhase + 1);
        }
    }
    return fBeads;
}

// The score made, the beads' worth to the x2 events in the time left, the
// bar's points (a bar that fired has wrapped round) at the next x2's
// worth, and the links left ready.
float LinkerGain(const SBoardView& before, const SBoardView& after) {
    const float fEvents = static_cast<float>(before.nTime) / LINKER_X2_SECONDS;
    float fNextX2 = 0.f;
    float fUnused = 0.f;
    const float fBeads = LinkerBeads(after, fEvents, fUnused) - LinkerBeads(before, fEvents, fNextX2);
    int32_t nBar = after.nBonusPoints - before.nBonusPoints;
    nBar += nBar < 0 ? BAR_POINTS_FULL : 0;
    const float fBar = static_cast<float>(nBar) / static_cast<float>(BAR_POINTS_FULL);
    return static_cast<float>(after.nScore - before.nScore) + fBeads + LINKER_BAR_SHARE * fBar * fNextX2 +
           LinkablePairs(after) - LinkablePairs(before);
}

}  // namespace

float GainInModeTerms(K_GAME_MODE nMode, float fGain) {
    return nMode == GAME_MODE_03 ? fGain : fGain / ROUND_OVER_GAIN;
}

const char* ModeTermsName(K_GAME_MODE nMode) { return nMode == GAME_MODE_03 ? "points" : "rounds"; }

float EvaluateGain(const SBoardView& before, const SBoardView& after, bool bRoundOver) {
    if (before.nMode == GAME_MODE_03) {
        return LinkerGain(before, after);
    }
    float fGain =
        Gathering(after) - Gathering(before) + STEP_PAIR_SHARE * (StepPairWorth(after) - StepPairWorth(before));
    if (before.nMode == GAME_MODE_01) {
        // Relax scores drags, the same for every drag.
        fGain += static_cast<float>(after.nScore - before.nScore) * RELAY_SCORE_FACTOR;
    }
    fGain += bRoundOver ? ROUND_OVER_GAIN + GoalWorth(before) : GoalWorth(before) - GoalWorth(after);
    return fGain;
}
