/*
 * Passes edits from the page's text element to the director's input queue, and moves browser focus
 * to and from that element.
 */
#include "engine/platform/web/WebTextInput.h"

#include <emscripten/emscripten.h>

#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"

namespace engine {

// Called by the element's listeners: 0 insert, 1 compose, 2 delete, 3 return.
extern "C" EMSCRIPTEN_KEEPALIVE void velmo_text_edit(int edit, const char* utf8) {
    static constexpr TextEdit kEdits[] = {TextEdit::Insert, TextEdit::Compose, TextEdit::DeleteBackward,
                                          TextEdit::Return};
    // Checked before edit indexes kEdits, whose order must match the numbers the listeners send;
    // other values are dropped.
    if (edit < 0 || edit > 3) return;
    Director::getInstance()->getInputQueue()->pushText(kEdits[edit], utf8);
}

WebTextInput::WebTextInput() {
    EM_ASM({ Module.velmoInstallTextField(); });
}

void WebTextInput::start() {
    EM_ASM({ document.getElementById('velmo-text').focus(); });
}

void WebTextInput::stop() {
    EM_ASM({ document.getElementById('velmo-text').blur(); });
}

}  // namespace engine
