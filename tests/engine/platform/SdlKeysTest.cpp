// test-label: e2e
// The desktop keys a real SDL window turns into the engine's key codes:
// each maps on press and release, a held key's repeats are dropped, every
// letter but P (a pause key) is itself, and digits and Tab are no key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Lifecycle.h"
#include "engine/platform/sdl/SdlGLView.h"

using namespace engine;

namespace {

void pushKey(Uint32 type, SDL_Keycode key, bool repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
}

TEST(SdlKeys, EachDesktopKeyMapsOnPressAndReleaseAndRepeatsAreDropped) {
    std::unique_ptr<SdlGLView> view = SdlGLView::open("keys", 64, 64, true);
    ASSERT_NE(view, nullptr);
    Lifecycle lifecycle(*Application::getInstance());
    struct SKeyCase {
        SDL_Keycode sdlKey;
        bool mapped;
        KeyCode key;
    };
    const SKeyCase cases[] = {
        {SDLK_ESCAPE, true, KeyCode::Back}, {SDLK_F1, true, KeyCode::Menu},   {SDLK_F12, true, KeyCode::F12},
        {SDLK_SPACE, true, KeyCode::Pause}, {SDLK_p, true, KeyCode::Pause},   {SDLK_a, true, KeyCode::A},
        {SDLK_h, true, KeyCode::H},         {SDLK_m, true, KeyCode::M},       {SDLK_n, true, KeyCode::N},
        {SDLK_o, true, KeyCode::O},         {SDLK_q, true, KeyCode::Q},       {SDLK_z, true, KeyCode::Z},
        {SDLK_1, false, KeyCode::Back},     {SDLK_TAB, false, KeyCode::Back},
    };
    for (const SKeyCase& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdlKey));
        InputQueue input;
        pushKey(SDL_KEYDOWN, c.sdlKey, false);
        pushKey(SDL_KEYDOWN, c.sdlKey, true);
        pushKey(SDL_KEYUP, c.sdlKey, false);
        view->pollEvents(input, lifecycle);
        std::vector<InputEvent> events;
        input.takeAll(events);
        if (!c.mapped) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyPressed);
        EXPECT_EQ(events[1].kind, InputEvent::Kind::KeyReleased);
        EXPECT_EQ(events[0].key, c.key);
        EXPECT_EQ(events[1].key, c.key);
    }
}

}  // namespace
