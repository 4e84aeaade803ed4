/*
 * Hands a new best to the online holder, score and phase before the save, so one save covers both.
 */
#include "app/OnlineBestRecord.h"

#include "app/AppDataAccessHelper.h"
#include "online/ParseUserData.h"

void RecordOnlineBest(K_GAME_MODE nMode, int32_t nScore, int32_t nBestPhase) {
    CParseUserData* online = CAppDataAccessHelper::m_pcParseUserData;
    if (!online) return;
    online->SetMyBestScore(nMode, nScore);
    online->SetMyBestPhase(nBestPhase);
    online->SaveIfMyDataDirty(false);
}
