// A tiny TrueType font built in memory: three glyphs (.notdef, a square for
// 'A' and a curved triangle for 'B', 500 x 700 and 500 x 900 font units),
// a Unicode cmap and one kerning pair. unitsPerEm sets the em the glyphs
// are measured against: the fewer units, the larger each glyph renders.
#pragma once

#include <cstdint>
#include <vector>

namespace velmo_test {

std::vector<uint8_t> tinyTrueTypeFont(uint16_t unitsPerEm = 1000);

}  // namespace velmo_test
