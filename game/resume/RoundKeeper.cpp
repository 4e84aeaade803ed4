#include "resume/RoundKeeper.h"

#include "board_model/TrackBoardRules.h"
#include "engine/base/Log.h"
#include "persistence/SaveWorker.h"

bool CRoundKeeper::IsKeptRound(const CTrackUserData& model, const CTrackBoardRules& rules) {
    const bool bPlayedMode =
        model.m_nGameMode == GAME_MODE_01 || model.m_nGameMode == GAME_MODE_02 || model.m_nGameMode == GAME_MODE_03;
    return bPlayedMode && !model.m_bTutorial && rules.IsPlaying() && !rules.IsGameOverTriggered() &&
           !rules.IsPlayTimeUp();
}

void CRoundKeeper::SaveRest(const CTrackUserData& model, const CTrackBoardRules& rules) {
    if (!HandRoundToSaveWorker(model, rules, m_strPath)) return;
    m_sRest = TakeRoundSnapshot(model, rules);
    m_bHasRest = true;
    m_nWrittenTime = model.m_sActiveData.GetTime();
}

void CRoundKeeper::AfterFrame(const CTrackUserData& model, const CTrackBoardRules& rules) {
    const bool bKept = IsKeptRound(model, rules);
    const bool bResting = bKept && IsRoundAtRest(model, rules);
    if (bResting && !m_bWasResting) {
        SaveRest(model, rules);
    } else if (bKept && m_bHasRest && model.m_sActiveData.GetTime() < m_nWrittenTime) {
        // Only ever down: time a goal adds later is not the last rest's to keep.
        const int32_t nTime = model.m_sActiveData.GetTime();
        HandRoundClockToSaveWorker(m_sRest, nTime, rules.TakeState().fSecondAccumulator, m_strPath);
        m_nWrittenTime = nTime;
    }
    m_bWasResting = bResting;
}

void CRoundKeeper::SaveIfResting(const CTrackUserData& model, const CTrackBoardRules& rules) {
    if (IsKeptRound(model, rules) && IsRoundAtRest(model, rules)) SaveRest(model, rules);
    // The system may end a process in the background without a word.
    CSaveWorker::Shared().WaitUntilIdle();
}

bool CRoundKeeper::EndRound() {
    // In line after any save of the round still on its way; the round's end
    // goes on only once the deletion is durable.
    CSaveWorker::Shared().Delete(m_strPath);
    m_bWasResting = false;
    m_bHasRest = false;
    return CSaveWorker::Shared().WaitUntilIdle();
}

K_ROUND_LOAD CRoundKeeper::Restore(CTrackUserData& model, CTrackBoardRules& rules) {
    CSaveWorker::Shared().WaitUntilIdle();
    const K_ROUND_LOAD result = LoadRound(model, rules, m_strPath);
    if (result != K_ROUND_LOAD::LOADED) return result;
    if (!IsKeptRound(model, rules)) {
        engine::log("saved round %s refused and deleted: not a round in play", m_strPath.c_str());
        model.DestroyContent();
        rules.DestroyContent();
        EndRound();
        return K_ROUND_LOAD::REFUSED;
    }
    m_bWasResting = true;  // the file holds this rest already
    m_sRest = TakeRoundSnapshot(model, rules);
    m_bHasRest = true;
    m_nWrittenTime = model.m_sActiveData.GetTime();
    return result;
}
