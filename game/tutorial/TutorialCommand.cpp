/*
 * Maps each action number to its flag in the step record, so a loop over the numbers can set or
 * test flags without naming them. The table must follow the enum's order, not the record's: arrow
 * clear is entry 4 and arrow display entry 5, the reverse of their fields.
 */
#include "tutorial/TutorialCommand.h"

namespace {

// The flag of each action, in the order the actions are applied.
bool STutorialCommand::*const ACTION_FLAGS[TUTORIAL_ACTION_COUNT] = {
    &STutorialCommand::bSetBoardStateNone,      &STutorialCommand::bSetBoardStateMerge,
    &STutorialCommand::bSetBoardStateReplenish, &STutorialCommand::bClearBeads,
    &STutorialCommand::bBoardArrowClear,        &STutorialCommand::bBoardArrowDisplay,
    &STutorialCommand::bBlockDefragEnabled,     &STutorialCommand::bBlockDefragDisabled,
    &STutorialCommand::bDisplayRelaxMode1,      &STutorialCommand::bDisplayRelaxMode2,
    &STutorialCommand::bDisplayLinkerMode,      &STutorialCommand::bPlayingRelax1,
    &STutorialCommand::bPlayingRelax2,          &STutorialCommand::bPlayingLinker,
};

}  // namespace

// Numbers outside the table, the count included, read as not set.
bool STutorialCommand::IsActionSet(K_TUTORIAL_ACTION eAction) const {
    return eAction >= 0 && eAction < TUTORIAL_ACTION_COUNT && this->*ACTION_FLAGS[eAction];
}

void STutorialCommand::SetAction(K_TUTORIAL_ACTION eAction) {
    if (eAction >= 0 && eAction < TUTORIAL_ACTION_COUNT) this->*ACTION_FLAGS[eAction] = true;
}
