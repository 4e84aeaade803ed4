/*
 * Passes the text input interface's two calls straight to SDL.
 */
#include "engine/platform/sdl/SdlTextInput.h"

#include <SDL.h>

namespace engine {

void SdlTextInput::start() { SDL_StartTextInput(); }

void SdlTextInput::stop() { SDL_StopTextInput(); }

}  // namespace engine
