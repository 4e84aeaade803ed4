// The tutorial's two scripts, laid out on the geometry they are given: the
// welcome over the title screen and the lesson over the tutorial board.
// Every hole, touch area and message box is placed from the board's cells
// and the HUD's boxes, so the script is right at every screen size.
#pragma once

#include <vector>

#include "tutorial/TutorialCommand.h"
#include "tutorial/TutorialStage.h"

std::vector<STutorialCommand> BuildWelcomeScript(const STutorialGeometry& geometry);
std::vector<STutorialCommand> BuildLessonScript(const STutorialGeometry& geometry);
