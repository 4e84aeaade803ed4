// The game's end of a round: CRoundEnd with the settings holder, the
// online record (RecordOnlineBest), the kept round's file, and the
// platform's leaderboard and analytics.
#pragma once

#include <cstdint>

#include "board_model/GameMode.h"
#include "round_end/RoundEnd.h"

class CRoundKeeper;

class CGameRoundEndCalls : public IRoundEndCalls {
public:
    // Either may be null: the step it serves is then skipped (and counts as done).
    CGameRoundEndCalls(CCommonUserData* pcCommonUserData, CRoundKeeper* pcRoundKeeper)
        : m_pcCommonUserData(pcCommonUserData), m_pcRoundKeeper(pcRoundKeeper) {}

    bool SaveSettings() override;
    bool DeleteRound() override;
    void RecordOnlineBest(K_GAME_MODE nMode, int32_t nScore, int32_t nBestPhase) override;
    void SubmitScore(const char* szLeaderboardId, int32_t nScore) override;
    void ReportPlaying(const char* szModeText, const char* szScore) override;

private:
    CCommonUserData* m_pcCommonUserData;
    CRoundKeeper* m_pcRoundKeeper;
};

// The one call of the board's game over; the best phase is the settings
// holder's.
SRoundResult FinishGameRound(K_GAME_MODE nMode, int32_t nScore, const SRoundPlay& play,
                             CCommonUserData* pcCommonUserData, CRoundKeeper* pcRoundKeeper);
