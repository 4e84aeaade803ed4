// Fuzzes the text conversions behind every Java string the bridges pass:
// bytes read both as UTF-8 and as UTF-16 units. One conversion normalises;
// a second round trip must then change nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/jni/Utf16.h"

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<uint16_t> fromUtf8 = utf8ToUtf16(bytes);
    const std::string utf8 = utf16ToUtf8(fromUtf8.data(), fromUtf8.size());
    if (utf8ToUtf16(utf8) != fromUtf8) {
        __builtin_trap();
    }

    std::vector<uint16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const std::string fromUtf16 = utf16ToUtf8(units.data(), units.size());
    const std::vector<uint16_t> again = utf8ToUtf16(fromUtf16);
    if (utf16ToUtf8(again.data(), again.size()) != fromUtf16) {
        __builtin_trap();
    }
    return 0;
}
