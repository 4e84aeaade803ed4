// CRoundEnd: the bookkeeping at the end of a round, apart from its
// pictures. It decides whether the score is a new best, counts the game in
// the mode's stats and top games, saves all in one save of the settings,
// keeps a new best in the online record and the leaderboard, ends the kept
// round, reports the round, and returns the result for the game-over panel.
//
// The order keeps the best through a kill or a power cut: the settings
// file with the new best is in place before the round's file goes, so a
// cut between the two leaves the round (reopened at the next launch) and
// the new best, never no round and the old best. The stats ride in the
// same file, so such a cut may count the reopened round's game twice; it
// never loses one.
#pragma once

#include <cstdint>

#include "board_model/GameMode.h"
#include "round_end/RoundResult.h"

class CCommonUserData;

// Everything the end of a round does outside the settings holder, one call
// per effect; CGameRoundEndCalls is the game's.
class IRoundEndCalls {
public:
    virtual ~IRoundEndCalls() = default;
    // Writes the settings file; true when the new one is in place.
    virtual bool SaveSettings() = 0;
    // Deletes the kept round for good; true when it is gone (or there was none).
    virtual bool DeleteRound() = 0;
    virtual void RecordOnlineBest(K_GAME_MODE nMode, int32_t nScore, int32_t nBestPhase) = 0;
    virtual void SubmitScore(const char* szLeaderboardId, int32_t nScore) = 0;
    virtual void ReportPlaying(const char* szModeText, const char* szScore) = 0;
};

class CRoundEnd {
public:
    // Without the settings holder nothing is a new best; the round still ends.
    CRoundEnd(CCommonUserData* pcCommonUserData, IRoundEndCalls& calls)
        : m_pcCommonUserData(pcCommonUserData), m_calls(calls) {}

    SRoundResult Finish(K_GAME_MODE nMode, int32_t nScore, const SRoundPlay& play, int32_t nBestPhase);

private:
    CCommonUserData* m_pcCommonUserData;
    IRoundEndCalls& m_calls;
};
