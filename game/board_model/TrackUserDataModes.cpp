// The preparation of each mode: its table row, time scales and starting
// time, and the queue of phases that lays out its starting board.
#include <cstdlib>  // lrand48

#include "board_model/TrackUserData.h"

namespace {

constexpr float NORMAL_TIME_SCALE = 0.9f;
constexpr float LINKER_TIME_SCALE = 0.85f;
constexpr int32_t RELAY_START_TIME = 12;
constexpr int32_t RELAX_START_TIME = 999;     // never counted
constexpr int32_t TUTORIAL_START_TIME = 120;  // never counted
constexpr int32_t MODE_TABLE_ROW = 1;

// Phases the first refills after the tutorial board use.
constexpr int32_t TUTORIAL_FIRST_REFILLS[5] = {5, 1, 2, 1, 4};

}  // namespace

void CTrackUserData::PrepareMode(float fTimeScale, int32_t nTime) {
    m_nTableRow = MODE_TABLE_ROW;
    m_fMoveTimeScale = fTimeScale;
    m_fMergeTimeScale = fTimeScale;
    m_sActiveData.SetTime(nTime);
}

void CTrackUserData::Mode01_PrepareToPlay() {
    PrepareMode(NORMAL_TIME_SCALE, RELAY_START_TIME);
    PAD_Prepare();
}

void CTrackUserData::Mode02_PrepareToPlay() {
    PrepareMode(NORMAL_TIME_SCALE, RELAX_START_TIME);
    PAD_Prepare();
}

void CTrackUserData::Mode03_PrepareToPlay() {
    PrepareMode(LINKER_TIME_SCALE, LINKER_START_TIME);
    PAD_Prepare();
}

void CTrackUserData::ModeTutorial_PrepareToPlay() {
    PrepareMode(NORMAL_TIME_SCALE, TUTORIAL_START_TIME);
    // The first refill fills columns left to right, each from the bottom up.
    for (int i = 0; i < BOARD_TABLE_SIDE; ++i) {
        for (int j = BOARD_TABLE_SIDE - 1; j >= 0; --j) {
            m_vecBeadPreCreationQueue.push_back({aanTutorialBoardPhaseInitial[j][i]});
        }
    }
    for (int32_t nPhase : TUTORIAL_FIRST_REFILLS) {
        m_vecBeadPreCreationQueue.push_back({nPhase});
    }
    LoadRefillBag(aanTutorialPhaseRefresh);
    m_bTutorial = true;
}

bool CTrackUserData::PrepareToPlay() {
    switch (m_nGameMode) {
        case GAME_MODE_01:
            Mode01_PrepareToPlay();
            return true;
        case GAME_MODE_02:
            Mode02_PrepareToPlay();
            return true;
        case GAME_MODE_03:
            Mode03_PrepareToPlay();
            return true;
        case GAME_MODE_TUTORIAL:
            ModeTutorial_PrepareToPlay();
            return true;
        default:
            return false;
    }
}

void CTrackUserData::PAD_Prepare() {
    // The table shifted cyclically by a random amount in both directions.
    const int a = static_cast<int>(lrand48() % BOARD_TABLE_SIDE);
    const int b = static_cast<int>(lrand48() % BOARD_TABLE_SIDE);
    const int32_t nRow = SafeTableRow();
    for (int i = 0; i < BOARD_TABLE_SIDE; ++i) {
        for (int j = 0; j < BOARD_TABLE_SIDE; ++j) {
            m_vecBeadPreCreationQueue.push_back(
                {aaanBoardPhaseInitial[nRow][(b + j) % BOARD_TABLE_SIDE][(a + i) % BOARD_TABLE_SIDE]});
        }
    }
    LoadRefillBag(aanPhaseRefresh);
}

bool CTrackUserData::IsNewBestScore(K_GAME_MODE nMode, int32_t nScore, int32_t nBest) {
    switch (nMode) {
        case GAME_MODE_02:  // drags: fewer is better, and 0 means no best yet
            return nScore < nBest || nBest == 0;
        case GAME_MODE_01:
        case GAME_MODE_03:
        case GAME_MODE_04:
            return nScore > nBest;
        default:
            return false;
    }
}
