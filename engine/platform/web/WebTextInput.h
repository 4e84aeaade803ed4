// The browser backend of text input: a hidden input element in the page,
// focused while a text field edits, so a phone opens its keyboard. What it
// receives (typed and composed text, Backspace, Enter) goes into the
// director's input queue as text events; the element itself stays empty.
#pragma once

#include "engine/platform/TextInput.h"

namespace engine {

class WebTextInput : public TextInput {
public:
    WebTextInput();
    void start() override;
    void stop() override;
};

}  // namespace engine
