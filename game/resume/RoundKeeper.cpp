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

void CRoundKeeper::AfterFrame(const CTrackUserData& model, const CTrackBoardRules& rules) {
    const bool bResting = IsKeptRound(model, rules) && IsRoundAtRest(model, rules);
    if (bResting && !m_bWasResting) HandRoundToSaveWorker(model, rules, m_strPath);
    m_bWasResting = bResting;
}

void CRoundKeeper::SaveIfResting(const CTrackUserData& model, const CTrackBoardRules& rules) {
    if (IsKeptRound(model, rules) && IsRoundAtRest(model, rules)) HandRoundToSaveWorker(model, rules, m_strPath);
    // The system may end a process in the background without a word.
    CSaveWorker::Shared().WaitUntilIdle();
}

void CRoundKeeper::EndRound() {
    // In line after any save of the round still on its way.
    CSaveWorker::Shared().Delete(m_strPath);
    m_bWasResting = false;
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
    return result;
}
