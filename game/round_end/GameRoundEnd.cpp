/*
 * Supplies the outside effects that CRoundEnd asks for when a round finishes: settings save, kept
 * round's deletion, online best, leaderboard and analytics. FinishGameRound builds the calls
 * object on its stack for that one run, so the two pointers need only outlive the call.
 */
#include "round_end/GameRoundEnd.h"

#include "app/OnlineBestRecord.h"
#include "bridges/AnalyticsX.h"
#include "bridges/GameCenterX.h"
#include "persistence/CommonUserData.h"
#include "persistence/SaveWorker.h"
#include "resume/RoundKeeper.h"

// The round's file goes only once its new best and stats are on disk: this
// waits for the save worker, where other saves only hand over.
bool CGameRoundEndCalls::SaveSettings() {
    // The wait is skipped once SaveData has reported failure, and the result is true only when
    // both succeed.
    return m_pcCommonUserData == nullptr || (m_pcCommonUserData->SaveData() && CSaveWorker::Shared().WaitUntilIdle());
}

bool CGameRoundEndCalls::DeleteRound() { return m_pcRoundKeeper == nullptr || m_pcRoundKeeper->EndRound(); }

// The leading :: picks the free function; without it the method would call itself without end.
void CGameRoundEndCalls::RecordOnlineBest(K_GAME_MODE nMode, int32_t nScore, int32_t nBestPhase) {
    ::RecordOnlineBest(nMode, nScore, nBestPhase);
}

void CGameRoundEndCalls::SubmitScore(const char* szLeaderboardId, int32_t nScore) {
    GameCenterX::sharedGameCenterX()->submitScore(szLeaderboardId, nScore);
}

void CGameRoundEndCalls::ReportPlaying(const char* szModeText, const char* szScore) {
    AnalyticsX::sharedAnalyticsX()->reportEvent("playing", szModeText, szScore, "");
}

SRoundResult FinishGameRound(K_GAME_MODE nMode, int32_t nScore, const SRoundPlay& play,
                             CCommonUserData* pcCommonUserData, CRoundKeeper* pcRoundKeeper) {
    CGameRoundEndCalls calls(pcCommonUserData, pcRoundKeeper);
    // Read before Finish records this game in the settings holder.
    const int32_t nBestPhase = pcCommonUserData != nullptr ? pcCommonUserData->GetBestPhase() : 0;
    return CRoundEnd(pcCommonUserData, calls).Finish(nMode, nScore, play, nBestPhase);
}
