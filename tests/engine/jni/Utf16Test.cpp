/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, driven by tables of byte
 * strings and their code units. Well-formed text must survive both ways, while malformed input on
 * either side must turn into U+FFFD without losing the valid characters around it.
 */
#include "engine/jni/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

namespace {

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::vector<uint16_t> utf16;
};

}  // namespace

TEST(Utf16, WellFormedTextConvertsBothWays) {
    // The emoji shows the pair arithmetic: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits
    // 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    const Utf8Case cases[] = {
        {"empty", "", {}},
        {"ascii", "Tap!", {'T', 'a', 'p', '!'}},
        {"two-byte", "\xC3\xA9", {0x00E9}},
        {"three-byte", "\xE6\x97\xA5\xE2\x82\xAC", {0x65E5, 0x20AC}},
        {"beyond the BMP", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"embedded NUL", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
        EXPECT_EQ(utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8) << c.what;
    }
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    // A malformed sequence yields one U+FFFD however many bytes it spans, but two invalid leads
    // yield two. These cases run one way, as U+FFFD cannot turn back into the bad bytes.
    const Utf8Case cases[] = {
        {"overlong NUL", "\xC0\x80", {0xFFFD}},
        {"overlong slash", "\xE0\x80\xAF", {0xFFFD}},
        {"encoded surrogate (CESU)", "\xED\xA0\xBD", {0xFFFD}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD}},
        {"stray continuation", "a\x80z", {'a', 0xFFFD, 'z'}},
        {"truncated at the end", "a\xE2\x82", {'a', 0xFFFD}},
        {"cut by a new lead",
         "\xE2\x82"
         "A",
         {0xFFFD, 'A'}},
        {"invalid lead", "\xFF\xFE", {0xFFFD, 0xFFFD}},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::vector<uint16_t> lone_high = {'a', 0xD83D, 'b'};
    const std::vector<uint16_t> lone_low = {0xDE00};
    const std::vector<uint16_t> high_at_end = {0xD83D};
    const std::vector<uint16_t> swapped = {0xDE00, 0xD83D};
    // The expected literal is split because "\xBDb" would be read as one hex escape.
    EXPECT_EQ(utf16ToUtf8(lone_high.data(), lone_high.size()),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf16ToUtf8(lone_low.data(), lone_low.size()), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(high_at_end.data(), high_at_end.size()), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(swapped.data(), swapped.size()), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
