// UTF-8 <-> UTF-16 for Java strings. Java hands out UTF-16 (its "UTF" form is
// a modified UTF-8 that mangles NUL and characters beyond the BMP), so the
// bridges convert here. Malformed input becomes U+FFFD, never a crash.
// No JNI header: the fuzzer drives these without a VM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::jni {

// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const uint16_t* text, size_t length);

// Invalid, overlong or truncated sequences and encoded surrogates become
// U+FFFD, one per offending byte run.
std::vector<uint16_t> utf8ToUtf16(std::string_view text);

}  // namespace engine::jni
