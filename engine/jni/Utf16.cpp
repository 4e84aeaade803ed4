/*
 * Converts between UTF-8 and UTF-16 one code point at a time: a decoding step yields a code point,
 * an append helper writes it in the other encoding. Malformed input is replaced while decoding, so
 * the append helpers get only valid code points and check nothing. No state is kept between calls.
 */
#include "engine/jni/Utf16.h"

namespace engine::jni {
namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(std::vector<uint16_t>& out, uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<uint16_t>(cp));
    } else {
        // Leaves at most 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, written as
        // 0xD83D 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<uint16_t>(0xD800 | (cp >> 10)));
        out.push_back(static_cast<uint16_t>(0xDC00 | (cp & 0x3FF)));
    }
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one sequence at text[i]; returns its code point and advances i.
// A bad sequence consumes its lead byte and any continuation bytes of it
// that were valid, and yields U+FFFD.
uint32_t decodeUtf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra;
    uint32_t cp;
    // Smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    uint32_t min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return REPLACEMENT;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is decoded next as a lead: E2
        // 82 41 gives U+FFFD, then 'A'.
        if (i >= text.size() || !isContinuation(static_cast<unsigned char>(text[i]))) {
            return REPLACEMENT;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return REPLACEMENT;
    }
    return cp;
}

}  // namespace

std::string utf16ToUtf8(const uint16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        uint32_t unit = text[i];
        // The length test must precede the reads of text[i + 1]. A high surrogate without its
        // partner consumes only itself.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            uint32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            appendUtf8(out, cp);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::vector<uint16_t> utf8ToUtf16(std::string_view text) {
    std::vector<uint16_t> out;
    // Enough for any input: each decoded sequence yields no more units than the bytes it consumed.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        appendUtf16(out, decodeUtf8(text, i));
    }
    return out;
}

}  // namespace engine::jni
