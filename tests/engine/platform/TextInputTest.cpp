// test-label: e2e
// Text typed into a real SDL window reaches the edit box being edited
// through the director's input queue: committed and composed text,
// Backspace and Return, and SDL's text input is on only while it edits.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Director.h"
#include "engine/platform/Lifecycle.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ReturnRecorder : public EditBoxDelegate {
public:
    void onReturn(EditBox& box) override { returned = box.getText(); }
    std::string returned;
};

void pushText(Uint32 type, const char* text) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_TEXTINPUT) SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    if (type == SDL_TEXTEDITING) SDL_strlcpy(event.edit.text, text, sizeof event.edit.text);
    SDL_PushEvent(&event);
}

void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

TEST(SdlTextInput, TypedTextReachesTheEditBoxThroughTheInputQueue) {
    std::unique_ptr<SdlGLView> view = SdlGLView::open("text input", 320, 240, true);
    ASSERT_NE(view, nullptr);
    Director* director = Director::getInstance();
    SdlTextInput textInput;
    director->setTextInput(&textInput);
    Lifecycle lifecycle(*Application::getInstance());
    auto frame = [&] {
        view->pollEvents(*director->getInputQueue(), lifecycle);
        director->stepFixedFrame();
    };

    Scene* scene = Scene::create();
    EditBox* box = EditBox::create(Size(200.f, 32.f), "", "");
    ReturnRecorder recorder;
    box->setDelegate(&recorder);
    scene->addChild(box);
    director->runWithScene(scene);
    SDL_StopTextInput();

    pushText(SDL_TEXTINPUT, "not editing");
    frame();
    EXPECT_EQ(box->getText(), "");

    box->beginEditing();
    EXPECT_TRUE(SDL_IsTextInputActive());
    pushText(SDL_TEXTINPUT, "Caf\xC3\xA9");
    pushText(SDL_TEXTEDITING, "\xE3\x81\xAB");  // an input method's text in progress
    frame();
    EXPECT_EQ(box->getText(), "Caf\xC3\xA9") << "composed text is not the box's text yet";
    pushKey(SDLK_BACKSPACE);  // goes to the input method while it composes
    pushText(SDL_TEXTEDITING, "");
    pushText(SDL_TEXTINPUT, "\xE6\x97\xA5");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_BACKSPACE);
    pushText(SDL_TEXTINPUT, "!");
    frame();
    EXPECT_EQ(box->getText(), "Caf!");
    pushKey(SDLK_RETURN);
    frame();
    EXPECT_EQ(recorder.returned, "Caf!");
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(SDL_IsTextInputActive());

    director->reset();
    director->setTextInput(nullptr);
}

}  // namespace
