// SDL's text input: switched on while a field edits, so that SDL sends
// text events (and shows an input method's window where there is one).
#pragma once

#include "engine/platform/TextInput.h"

namespace engine {

class SdlTextInput : public TextInput {
public:
    void start() override;
    void stop() override;
};

}  // namespace engine
