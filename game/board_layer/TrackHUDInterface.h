// ITrackHUD: the HUD as the board sees it. The board layer tells the HUD
// about score, moves, time, rounds, the bonus bar, goals and the end of a
// game through these operations only; CTrackHUDMainMenu implements them
// (tests use a recording stand-in).
//
// The goal and bonus bookkeeping lives in the board rules, not here:
// - when the board calls PokeGoalBonus the model has already added the
//   points and relevelled the bar (STrackActiveData's bonus points and
//   level); when the bar filled, the model has already raised every bead
//   and queued up-phase and added their numbers to the score, the board
//   has rebuilt the beads' pictures, and PokeGoalBonusDouble follows;
// - when a flight started by PokeGoalOrder lands, the HUD calls
//   CTrackBoardLayer::GoalBeadArrived / GoalBitChainArrived, which lower
//   nPending, arm the goal wait, add Relay's time (and clear time-up) and
//   destroy the goal record; the HUD plays only the pictures, and
//   PokeGoalAddTime must not add the seconds a second time.
//
// ITrackScene is the track scene as the board sees it: CTrackScene
// implements it and does nothing when it is not the current scene.
#pragma once

#include "engine/base/Types.h"

struct SBeadEntity;
struct SRoundResult;
class CTrackBoardLayer;

class ITrackHUD {
public:
    virtual ~ITrackHUD() = default;

    // The board's DestroyContent empties the HUD's round too.
    virtual void DestroyContent() = 0;

    // --- value displays
    virtual void PokeScoreDisplay(int score) = 0;
    virtual void PokeMoveDisplay(int moves) = 0;
    virtual void PokeGoalTimeDisplay(int seconds) = 0;
    virtual void PokeGoalTimeFlash() = 0;
    virtual void PokeGoalAddTime(const engine::Vec2& position, int seconds, float scale) = 0;
    // The bar gained points (already applied by the model).
    virtual void PokeGoalBonus(int points) = 0;
    // The bar was full: every bead doubled (already applied by the model).
    virtual void PokeGoalBonusDouble() = 0;

    // --- goal panel
    // A claimed bead leaves the board: the HUD reads its phase, goal and
    // body holder (position, scale) now; the bead is freed right after.
    // True when the HUD flies it and reports the arrival later; false (no
    // goal panel) lets the board count it as arrived at once.
    virtual bool PokeGoalOrder(SBeadEntity* bead, CTrackBoardLayer* board) = 0;
    virtual void GoalContentPokeRound(int round, bool final) = 0;
    virtual void GoalContentPanelRefresh(bool immediate) = 0;
    virtual void GoalContentPanelDefrag() = 0;
    virtual void GoalContentPokeGameFinish() = 0;
    virtual void GoalContentPokeGameTimeUp() = 0;
    virtual void GoalContentAssignMoveTimeDuration(int slots, float& out) = 0;
    virtual void GoalContentPokeText(const char* mainPicture, const char* glowPicture, float y, float highlightScale,
                                     const engine::Color3B& colour) = 0;
    virtual void GoalContentRefreshSfx() = 0;
};

class ITrackScene {
public:
    virtual ~ITrackScene() = default;

    // The first touch of a board started play.
    virtual void PerformPlaying() = 0;
    // The board's game is over and its result kept: show the game-over screen.
    virtual void TriggerGameOver(const SRoundResult& result) = 0;
    // The white flash of a game-end effect.
    virtual void PokeScreenFlash() = 0;
};
