/*
 * Turns a finished round's score and play into a result while updating the settings holder, then
 * saves, ends the kept round, publishes a new best and reports the game. Each later step looks at
 * flags the earlier ones set in the result, so their order matters.
 */
#include "round_end/RoundEnd.h"

#include <cstdio>  // snprintf, the score for analytics

#include "board_model/BoardTables.h"
#include "board_model/TrackUserData.h"
#include "config/BridgeSettings.h"
#include "engine/base/Log.h"
#include "persistence/CommonUserData.h"

SRoundResult CRoundEnd::Finish(K_GAME_MODE nMode, int32_t nScore, const SRoundPlay& play, int32_t nBestPhase) {
    SRoundResult result;
    result.nMode = nMode;
    result.nScore = nScore;
    result.nHighestBead = PhaseBit(play.nHighestPhase);
    result.nRoundsCleared = play.nRoundsCleared;
    result.nTimeBonus = play.nTimeBonus;
    if (m_pcCommonUserData != nullptr) {
        CCommonUserData& common = *m_pcCommonUserData;
        // Must be read before SetBestScore below replaces it.
        result.nPreviousBest = common.GetBestScore(nMode);
        result.bNewBest = CTrackUserData::IsNewBestScore(nMode, nScore, result.nPreviousBest);
        common.SetLastScore(nScore);
        common.SetLastBestScore(result.nPreviousBest);
        common.SetNewBest(result.bNewBest);
        if (result.bNewBest) common.SetBestScore(nMode, nScore);
        // Every game of a mode counts in its stats, so every one saves.
        if (common.RecordFinishedGame(nMode, nScore, play.nHighestPhase, play.nRoundsCleared)) {
            // SaveSettings stands first so that it runs for every recorded game; behind bNewBest,
            // a game without a new best would never save its stats.
            result.bBestSaved = m_calls.SaveSettings() && result.bNewBest;
        }
    }
    if (!result.bNewBest || result.bBestSaved) {
        result.bRoundEnded = m_calls.DeleteRound();
    } else {
        engine::log("round over: its new best did not save, so its file stays");
    }
    if (result.bNewBest) {
        m_calls.RecordOnlineBest(nMode, nScore, nBestPhase);
        // bNewBest is set only inside the null check above, so the holder exists here.
        if (m_pcCommonUserData->IsGameCenterSignedIn() && nMode < GAME_CENTER_LEADERBOARD_COUNT) {
            m_calls.SubmitScore(GAME_CENTER_LEADERBOARD_IDS[nMode], nScore);
        }
    }
    if (nMode <= GAME_MODE_TUTORIAL) {
        // The longest int32_t, -2147483648, takes 12 bytes with its terminator.
        char szScore[16];
        std::snprintf(szScore, sizeof(szScore), "%d", nScore);
        m_calls.ReportPlaying(GAME_MODE_TEXT[nMode], szScore);
    }
    return result;
}
