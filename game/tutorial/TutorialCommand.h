// The tutorial's step record and its shapes. A phase is a list of these,
// built by the script from the board's geometry; the manager walks it and
// the overlay shows one at a time. Every coordinate is in screen points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "ui/CustomUI.h"

// Design pixels along the screen's bottom kept for the lesson's skip
// button: no message box of a step reaches into them.
constexpr float TUTORIAL_SKIP_STRIP = 64.f;
// Design pixels between a message box's sides and the width its text wraps at.
constexpr float TUTORIAL_TEXT_INSET = 32.f;

enum K_TUTORIAL_PHASE : int32_t {
    TUTORIAL_PHASE_NONE = -1,
    TUTORIAL_PHASE_WELCOME = 0,
    TUTORIAL_PHASE_LESSON = 1,
};

enum K_TUTORIAL_TRIGGER : uint32_t {
    TRIGGER_TAP_ANYWHERE = 0,
    TRIGGER_TAP_BUTTON = 1,
    TRIGGER_DRAG_BEGIN = 2,
    TRIGGER_DRAG_END = 3,
    TRIGGER_WAIT_TOUCH_INPUT = 4,
    TRIGGER_MERGE_TICK = 5,
    TRIGGER_MERGE_DONE = 6,
    TRIGGER_GOAL_ACHIEVED = 7,
};

// The step actions in the order they are applied when a step is entered.
enum K_TUTORIAL_ACTION : int32_t {
    TUTORIAL_ACTION_SET_BOARD_STATE_NONE,
    TUTORIAL_ACTION_SET_BOARD_STATE_MERGE,
    TUTORIAL_ACTION_SET_BOARD_STATE_REPLENISH,
    TUTORIAL_ACTION_CLEAR_BEADS,
    TUTORIAL_ACTION_BOARD_ARROW_CLEAR,
    TUTORIAL_ACTION_BOARD_ARROW_DISPLAY,
    TUTORIAL_ACTION_BLOCK_DEFRAG_ENABLED,
    TUTORIAL_ACTION_BLOCK_DEFRAG_DISABLED,
    TUTORIAL_ACTION_DISPLAY_RELAX_MODE_1,
    TUTORIAL_ACTION_DISPLAY_RELAX_MODE_2,
    TUTORIAL_ACTION_DISPLAY_LINKER_MODE,
    TUTORIAL_ACTION_PLAYING_RELAX_1,
    TUTORIAL_ACTION_PLAYING_RELAX_2,
    TUTORIAL_ACTION_PLAYING_LINKER,
    TUTORIAL_ACTION_COUNT
};

struct STouchDot {
    float x = 0.f, y = 0.f, r = 0.f;
};

// Horizontal or vertical.
struct STouchSegment {
    float x1 = 0.f, y1 = 0.f, x2 = 0.f, y2 = 0.f, w = 0.f;
};

// Centre and size.
struct STouchBox {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
};

struct SMessageBoxPoint {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    std::string strText;  // empty: the bubble alone
    const SFontDefinition* pFont = nullptr;
    std::string strFrameName;  // empty: the text alone
    engine::Rect sCapInsets;
};

struct STutorialPicture {
    float x = 0.f, y = 0.f;
    std::string strFrameName;
};

struct STutorialCommand {
    uint32_t eTrigger = TRIGGER_TAP_ANYWHERE;
    float fDelay = 0.f;
    bool bDarken = true;
    bool bAnimateIn = true;
    bool bAnimateOut = true;

    // The action flags, in the record's order (arrow display before arrow
    // clear); IsActionSet gives them in the order they are applied.
    bool bSetBoardStateNone = false;
    bool bSetBoardStateMerge = false;
    bool bSetBoardStateReplenish = false;
    bool bClearBeads = false;
    bool bBoardArrowDisplay = false;
    bool bBoardArrowClear = false;
    bool bBlockDefragEnabled = false;
    bool bBlockDefragDisabled = false;
    bool bDisplayRelaxMode1 = false;
    bool bDisplayRelaxMode2 = false;
    bool bDisplayLinkerMode = false;
    bool bPlayingRelax1 = false;
    bool bPlayingRelax2 = false;
    bool bPlayingLinker = false;

    std::vector<SMessageBoxPoint> vMessageBoxes;
    std::vector<STutorialPicture> vPictures;
    std::vector<STouchDot> vHoleDots;
    std::vector<STouchSegment> vHoleSegments;
    std::vector<STouchBox> vHoleBoxes;
    std::vector<STouchDot> vTouchDots;
    std::vector<STouchSegment> vTouchSegments;
    std::vector<STouchBox> vTouchBoxes;

    bool IsActionSet(K_TUTORIAL_ACTION eAction) const;
    void SetAction(K_TUTORIAL_ACTION eAction);
};
