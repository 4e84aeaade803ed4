/*
 * Starts a round without a scene and finds drags to play in it. StartGame clears the old content,
 * sets the mode and only then builds the board and starts play; DragSomething needs a round
 * started that way.
 */
#include "support/resume/ResumeRounds.h"

#include "resume/RoundSave.h"
#include "util/BoardDump.h"

namespace resume_test {

std::string SRound::Dump() { return DumpBoardAsJson(&model, &driver.Rules()); }

bool SRound::Resting() { return IsRoundAtRest(model, driver.Rules()); }

void StartGame(SRound& round, K_GAME_MODE nMode) {
    round.model.DestroyContent();
    round.driver.Rules().DestroyContent();
    round.model.m_nGameMode = nMode;
    round.driver.BuildBoard();
    round.model.PrepareToPlay();
    round.driver.StartPlay();
}

bool DragSomething(SRound& round, int nMove) {
    for (int i = 0; i < 16 * 4; ++i) {
        // Moves on five cells per move and tries four ways from each cell: move 3 starts at cell
        // 15, which is (3, 3), skips the step right off the board and tries (2, 3) first.
        const int nCell = (nMove * 5 + i / 4) % 16, nWay = i % 4;
        const int x = nCell % 4, y = nCell / 4;
        const int toX = x + (nWay == 0) - (nWay == 1), toY = y + (nWay == 2) - (nWay == 3);
        if (toX < 0 || toY < 0 || toX > 3 || toY > 3) continue;
        if (round.driver.Drag(x, y, toX, toY)) return true;
    }
    return false;
}

}  // namespace resume_test
