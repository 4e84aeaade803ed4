// The desktop's keyboard shortcuts for the game, heard through the
// director's key observer: H shows the drag hint, M and N flip the title
// screen's music and effects switches (during a round too, when the
// switches are hidden). A letter typed into a text field is text: no
// shortcut then.
#pragma once

#include "engine/event/EventListener.h"

void MapDesktopKey(engine::KeyCode key, bool pressed);
