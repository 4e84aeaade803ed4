// CRoundKeeper: the round in play, kept on disk for as long as it lasts.
// The play screen tells it about every frame of play, going to the
// background, and the round's end; it saves when the board comes to rest
// waiting for a drag and when the application leaves the screen with the
// board at rest, and deletes the file once the round is finished, retried
// or left. The saves and the deletion go through the save worker, in the
// order asked; going to the background and restoring wait for it. A file that is still there at launch is a round the
// player never chose to leave, which the play screen reopens.
#pragma once

#include <string>
#include <utility>

#include "resume/RoundSave.h"
#include "resume/RoundSnapshot.h"

class CRoundKeeper {
public:
    explicit CRoundKeeper(std::string strPath) : m_strPath(std::move(strPath)) {}

    // Only the three played modes are kept, while their round runs.
    static bool IsKeptRound(const CTrackUserData& model, const CTrackBoardRules& rules);

    // After each frame of play: saves on the frame the board comes to rest,
    // and keeps that file's clock current whenever a second runs off it.
    void AfterFrame(const CTrackUserData& model, const CTrackBoardRules& rules);
    // Going to the background: the clock as it stands, when the board
    // rests; a busy board keeps the last rest's file.
    void SaveIfResting(const CTrackUserData& model, const CTrackBoardRules& rules);
    // Finished, retried or left; false when the file stays (see DeleteRound).
    bool EndRound();
    // The saved round into the model and rules; a file that loads but is no
    // round this keeper saves is refused and deleted like a broken one.
    K_ROUND_LOAD Restore(CTrackUserData& model, CTrackBoardRules& rules);

private:
    void SaveRest(const CTrackUserData& model, const CTrackBoardRules& rules);

    std::string m_strPath;
    bool m_bWasResting = false;
    bool m_bHasRest = false;
    SRoundSnapshot m_sRest;      // what the file holds, but for its clock
    int32_t m_nWrittenTime = 0;  // the clock the file holds
};
