/*
 * Plays a seeded game by stepping the rules itself, with no screen or touch input. Start builds
 * and settles the board; each PlayMove reads a view, asks the player for a drag, feeds it to the
 * rules cell by cell and settles again. The rules report back through OnBoardEvent, which is how a
 * forced lift reaches the drag loop. Start must come first, since it registers the listener and
 * resets the result.
 */
#include "autoplay/ModelRound.h"

#include "board_model/BoardRandom.h"

namespace {

constexpr uint64_t HASH_PRIME = 1099511628211ull;
constexpr uint64_t HASH_BASIS = 14695981039346656037ull;

// An FNV-1a step on a whole 32-bit value. The xor before the multiply makes order count, and the
// unsigned cast keeps a negative value from spreading into the upper half.
uint64_t HashIn(uint64_t nHash, int32_t nValue) { return (nHash ^ static_cast<uint32_t>(nValue)) * HASH_PRIME; }

}  // namespace

void CModelRound::Start(K_GAME_MODE nMode, long nSeed) {
    SeedBoardRandom(nSeed);
    // Registered before play starts, so goal events raised while the first board settles already
    // show their goals.
    m_rules.SetListener(this);
    m_model.DestroyContent();
    m_rules.DestroyContent();
    m_model.m_nGameMode = nMode;
    m_model.CreateStandardBoard();
    m_model.PrepareToPlay();
    m_sResult = SRoundResult();
    m_sResult.nMoveHash = HASH_BASIS;
    m_rules.PerformPlaying();
    RunUntilWaiting();
}

void CModelRound::Frame() {
    m_rules.Update(FIXED_FRAME_TIME);
    ++m_sResult.nFrames;
}

int32_t CModelRound::RunUntilWaiting() {
    int32_t nFrames = 0;
    // At the limit the board is in neither state, so the next PlayMove returns false and Play ends
    // instead of hanging.
    while (m_rules.GetBoardState() != BOARD_STATE_WAIT_INPUT && m_rules.GetBoardState() != BOARD_STATE_GAME_OVER &&
           nFrames < SETTLE_FRAME_LIMIT) {
        Frame();
        ++nFrames;
    }
    m_sResult.nScore = m_model.m_sActiveData.GetScore();
    m_sResult.bGameOver = m_rules.GetBoardState() == BOARD_STATE_GAME_OVER;
    const int32_t nRound = m_model.m_nCurrentRound;
    // The current round is not cleared yet: round 3 counts 2, round 0 counts 0, and anything past
    // FINAL_ROUND counts FINAL_ROUND.
    m_sResult.nRoundsCleared = nRound > FINAL_ROUND ? FINAL_ROUND : (nRound > 0 ? nRound - 1 : 0);
    return nFrames;
}

bool CModelRound::PlayMove(IBoardPlayer& player) {
    if (m_rules.GetBoardState() != BOARD_STATE_WAIT_INPUT) {
        return false;
    }
    // The finger comes down a frame later at the soonest: time may run out meanwhile.
    Frame();
    if (m_rules.GetBoardState() != BOARD_STATE_WAIT_INPUT) {
        RunUntilWaiting();
        return m_rules.GetBoardState() == BOARD_STATE_WAIT_INPUT;
    }
    const SBoardView view = ReadBoardView(m_model);
    if (!player.ChooseDrag(view, m_sDrag) || m_sDrag.vecCells.size() < 2) {
        return false;
    }
    m_sResult.nMoveHash =
        HashIn(HashIn(HashIn(HashIn(m_sResult.nMoveHash, m_sDrag.ptFrom.x), m_sDrag.ptFrom.y), m_sDrag.ptTo.x),
               m_sDrag.ptTo.y);
    // The finger takes the path a cell at a time, and the board runs
    // meanwhile; when time runs out the finger is let go where it is.
    m_bForcedEnd = false;
    for (size_t i = 1; i < m_sDrag.vecCells.size() && !m_bForcedEnd; ++i) {
        const SIntPoint& from = m_sDrag.vecCells[i - 1];
        const SIntPoint& to = m_sDrag.vecCells[i];
        m_rules.PAD_DragBead(from.x, from.y, to.x, to.y);
        for (int32_t f = 0; f < FINGER_FRAMES_PER_CELL; ++f) {
            Frame();
        }
    }
    m_rules.PAD_ReleaseDrag(m_sDrag.ptTo.x, m_sDrag.ptTo.y);
    ++m_sResult.nMoves;
    const int32_t nSettle = RunUntilWaiting();
    m_sResult.nLongestSettle = nSettle > m_sResult.nLongestSettle ? nSettle : m_sResult.nLongestSettle;
    return true;
}

SRoundResult CModelRound::Play(IBoardPlayer& player, int32_t nMaxMoves) {
    while (m_sResult.nMoves < nMaxMoves && PlayMove(player)) {}
    return m_sResult;
}

void CModelRound::OnBoardEvent(const SBoardEvent& event) {
    // Later events cannot lower the flag; only PlayMove clears it, before the next drag.
    m_bForcedEnd |= event.nKind == BOARD_EVENT_FORCE_END_TOUCHES;
    if (event.nKind == BOARD_EVENT_ROUND || event.nKind == BOARD_EVENT_GOAL_PANEL_REFRESH) {
        m_model.ShowGoals();
    }
}
