/*
 * Passes on the application's content scale factor, read afresh at each call.
 */
#include "engine/scene/DrawingScale.h"

#include "engine/platform/Application.h"

namespace engine {

float drawingContentScale() { return Application::getInstance()->getContentScaleFactor(); }

}  // namespace engine
