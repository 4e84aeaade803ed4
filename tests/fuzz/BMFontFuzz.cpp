// The BMFont text parser on hostile text: never a crash, and an accepted font
// keeps every glyph inside its page and names every page plainly. Text goes
// in whole; an input whose first byte is not ASCII instead picks words from
// the format's own vocabulary, so lines parse deeper.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/BMFontParser.h"
#include "engine/render/PlainFileName.h"

namespace {
const char* const kWords[] = {
    "info ",
    "common ",
    "page ",
    "char ",
    "kerning ",
    "chars ",
    "\n",
    "\r\n",
    " ",
    "=",
    "\"",
    "id=",
    "x=",
    "y=",
    "width=",
    "height=",
    "xoffset=",
    "yoffset=",
    "xadvance=",
    "page=",
    "file=\"p.png\"",
    "lineHeight=",
    "base=",
    "scaleW=",
    "scaleH=",
    "pages=",
    "first=",
    "second=",
    "amount=",
    "size=",
    "0",
    "1",
    "7",
    "48",
    "64",
    "-3",
    "99999999999",
    "4096",
    "8192",
    "65536",
    "file=\"../p.png\"",
    "file=\"/p.png\"",
};
constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text;
    if (size > 0 && (data[0] & 0x80)) {
        for (size_t i = 1; i < size; ++i) text += kWords[data[i] % kWordCount];
    } else {
        text.assign(reinterpret_cast<const char*>(data), size);
    }
    engine::BMFontDescription font;
    if (!engine::parseBMFont(text, font)) return 0;
    for (const auto& [id, glyph] : font.glyphs) {
        if (glyph.x + glyph.width > font.scaleW || glyph.y + glyph.height > font.scaleH ||
            glyph.page >= int(font.pages.size())) {
            std::abort();
        }
    }
    for (const std::string& page : font.pages) {
        if (!engine::isPlainFileName(page)) std::abort();
    }
    return 0;
}
