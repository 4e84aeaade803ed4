// Text input: the platform's keyboard or input method, switched on while a
// text field edits. What is typed comes back as text events through the
// director's input queue (InputQueue::pushText), like touches and keys,
// and the director hands them to the one receiver that is editing.
//   SDL: SDL_StartTextInput / SDL_StopTextInput; SDL_TEXTINPUT and
//        SDL_TEXTEDITING become Insert and Compose.
//   Web: a hidden input element, focused to edit (a phone's keyboard
//        opens); its input and composition events, Backspace and Enter.
//   Android: show and hide the soft keyboard through the activity (JNI);
//        the IME's commitText, setComposingText, deleteSurroundingText and
//        editor action become Insert, Compose, DeleteBackward and Return.
#pragma once

#include <string_view>

namespace engine {

// The backend's half.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// The text field's half: what the director calls with each text event.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(std::string_view text) = 0;
    // The input method's text in progress; empty when it ends.
    virtual void setComposition(std::string_view text) = 0;
    virtual void deleteBackward() = 0;
    virtual void pressReturn() = 0;
};

}  // namespace engine
