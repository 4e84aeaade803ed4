// The property-list reader on hostile text (atlases, settings): no crash,
// and whatever it accepts, written and read again, writes the same text
// (text, not maps, are compared: NaN never equals itself). Random
// bytes seldom make XML, so the first byte can also choose to build the
// text from plist pieces picked by the bytes that follow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"

namespace {

std::string FromPieces(const uint8_t* data, size_t size) {
    static const char* const pieces[] = {
        "<key>k</key>",
        "<key>",
        "</key>",
        "<dict>",
        "</dict>",
        "<array>",
        "</array>",
        "<string>s &amp; t</string>",
        "<integer>12</integer>",
        "<integer>-99999999999</integer>",
        "<real>1.5e3</real>",
        "<real>nan</real>",
        "<true/>",
        "<false/>",
        "<date>2014</date>",
        "<string> </string>",
        "<key></key>",
        "x",
        "<!-- c -->",
        "<![CDATA[<d>]]>",
        "<string>\xe6\x97\xa5</string>",
        "<plist>",
        "</plist>",
    };
    std::string xml = "<plist version=\"1.0\"><dict>";
    for (size_t i = 0; i < size; ++i) xml += pieces[data[i] % (sizeof pieces / sizeof pieces[0])];
    return xml + "</dict></plist>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string xml =
        data[0] % 2 ? FromPieces(data + 1, size - 1) : std::string(reinterpret_cast<const char*>(data), size);
    engine::ValueMap map;
    if (!engine::readPropertyList(xml, map)) return 0;
    std::string written;
    if (!engine::writePropertyList(map, written)) std::abort();
    engine::ValueMap back;
    std::string again;
    if (!engine::readPropertyList(written, back) || !engine::writePropertyList(back, again) || again != written) {
        std::abort();
    }
    return 0;
}
