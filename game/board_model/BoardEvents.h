// What the board rules tell the board layer as they run: one plain record
// per event, handed to a listener. The rules keep every flag, timer and
// registration themselves; the layer only plays pictures, sounds and HUD
// pokes for the events. With no listener the rules run alone (tests, the
// built-in player).
#pragma once

#include <cstdint>

struct SBeadEntity;
struct SGoalBead;
struct SGoalBitChain;

enum K_BOARD_EVENT : int32_t {
    BOARD_EVENT_DRAG_BEGIN,            // the board entered the drag state
    BOARD_EVENT_MOVE_COUNTED,          // Relax counted a move: nValue is the count
    BOARD_EVENT_LINKS_PREVIEWED,       // links after a swap: redraw the arrows from every pLinkNext
    BOARD_EVENT_SLIDE_FINISH,          // a swap slide ended: pBead
    BOARD_EVENT_DRAG_END,              // the drag's slides ended after the lift; merging starts
    BOARD_EVENT_BEAD_CREATION,         // pBead appears at (nX, nY), above the board for spawns, for fDuration
    BOARD_EVENT_BEAD_CREATION_FINISH,  // pBead is on the board (leaves the clipped set)
    BOARD_EVENT_BEAD_MOVE,         // pBead moves by (nDX, nDY) cells over fDuration; nValue 1 when it continues a fall
    BOARD_EVENT_BEAD_BOUNCE,       // pBead landed and bounces
    BOARD_EVENT_BEAD_ELIMINATION,  // pBead slides into cell (nX, nY) over fDuration, then goes
    BOARD_EVENT_BEAD_DESTROY,      // pBead is about to be freed: drop its pictures
    BOARD_EVENT_UP_PHASE,          // pBead rose to nValue: new pictures, sparks, phase record
    BOARD_EVENT_SCORE,             // the score changed: nValue is the new score
    BOARD_EVENT_BONUS,             // the x2 bar gained nValue points; nFlag 1 when every bead doubled
    BOARD_EVENT_POKE_GOAL,         // pBead was claimed and starts for the goal panel
    BOARD_EVENT_POKE_GOAL_FINISH,  // pBead leaves for pGoalBead or pGoalBitChain (a flight may take it)
    BOARD_EVENT_GOAL_COMPLETE,     // a goal's last bead arrived; nValue seconds were added
    BOARD_EVENT_MERGE_TICK,        // an up-phase record was carried out (the tutorial counts them)
    BOARD_EVENT_MERGE_DONE,        // the tutorial's board settled
    BOARD_EVENT_GOAL_PANEL_DEFRAG,
    BOARD_EVENT_ROUND,  // round nValue began; nFlag 1 for the final round
    BOARD_EVENT_GOAL_PANEL_REFRESH,
    BOARD_EVENT_GOAL_ACHIEVED,      // the tutorial's goals are met
    BOARD_EVENT_WAIT_TOUCH_INPUT,   // the board is at rest and waits for a drag
    BOARD_EVENT_TIME,               // the clock shows nValue seconds
    BOARD_EVENT_FORCE_END_TOUCHES,  // time is up: drop every touch
    BOARD_EVENT_GAME_END_TIME_UP,   // the time-up effect starts
    BOARD_EVENT_GAME_END_FINISH,    // the finish effect starts
    BOARD_EVENT_TIME_BONUS,         // nValue seconds left became score
    BOARD_EVENT_GAME_OVER,          // the layer triggers the game over
};

struct SBoardEvent {
    K_BOARD_EVENT nKind;
    SBeadEntity* pBead = nullptr;
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nDX = 0;
    int32_t nDY = 0;
    int32_t nValue = 0;
    int32_t nFlag = 0;
    float fDuration = 0.f;
    SGoalBead* pGoalBead = nullptr;
    SGoalBitChain* pGoalBitChain = nullptr;
};

class IBoardListener {
public:
    virtual ~IBoardListener() = default;
    virtual void OnBoardEvent(const SBoardEvent& event) = 0;
    // Asked at BOARD_EVENT_POKE_GOAL_FINISH: true when the listener flies the
    // bead to the goal panel and reports its arrival later (GoalBeadArrived,
    // GoalBitChainArrived); false lets it arrive at once.
    virtual bool TakeGoalFlight(const SBoardEvent& event) {
        (void)event;
        return false;
    }
};
