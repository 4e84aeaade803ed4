/*
 * Writes the eight tables of a minimal TrueType font by hand and joins them into one byte vector.
 * Each table is built on its own first, because the directory at the front needs their sizes,
 * offsets and checksums before the table bytes follow. Counts and lengths are literals that must
 * agree across tables: a further glyph touches cmap, loca, hhea, hmtx and maxp as well as glyf.
 */
#include "support/TinyFont.h"

#include <cstddef>

namespace velmo_test {

namespace {

// Big-endian, as TrueType demands: u16(0x1234) appends 0x12, then 0x34. Higher bits are dropped,
// so negative values go in as their two's complement.
struct TableWriter {
    std::vector<uint8_t> bytes;
    void u8(uint32_t v) { bytes.push_back(uint8_t(v)); }
    void u16(uint32_t v) {
        u8(v >> 8);
        u8(v);
    }
    void u32(uint32_t v) {
        u16(v >> 16);
        u16(v);
    }
};

}  // namespace

std::vector<uint8_t> tinyTrueTypeFont(uint16_t unitsPerEm) {
    struct Table {
        const char* tag;
        std::vector<uint8_t> data;
    };
    TableWriter cmap, glyf, head, hhea, hmtx, kern, loca, maxp;
    // cmap: one format-4 subtable, 'A'..'B' -> glyphs 1..2.
    cmap.u16(0), cmap.u16(1), cmap.u16(3), cmap.u16(1), cmap.u32(12);
    // The length of 32 covers the 14-byte header, two segments of 8 bytes and the 2-byte pad
    // between end and start codes.
    cmap.u16(4), cmap.u16(32), cmap.u16(0), cmap.u16(4), cmap.u16(4), cmap.u16(1), cmap.u16(0);
    cmap.u16('B'), cmap.u16(0xFFFF), cmap.u16(0), cmap.u16('A'), cmap.u16(0xFFFF);
    // Deltas are added modulo 65536: 'A' is 65 - 64 = 1, 'B' is 2, and the closing segment's
    // 0xFFFF + 1 wraps to glyph 0.
    cmap.u16(uint16_t(1 - 'A')), cmap.u16(1), cmap.u16(0), cmap.u16(0);
    // glyf: glyph 0 is empty; 1 a square; 2 a triangle with a curved top.
    glyf.u16(1), glyf.u16(100), glyf.u16(0), glyf.u16(600), glyf.u16(700), glyf.u16(3), glyf.u16(0);
    for (int i = 0; i < 4; ++i) glyf.u8(1);
    // Steps from the previous point, giving x 100, 100, 600, 600 and, below, y 0, 700, 700, 0.
    for (int dx : {100, 0, 500, 0}) glyf.u16(uint16_t(dx));
    for (int dy : {0, 700, 0, -700}) glyf.u16(uint16_t(dy));
    const size_t square = glyf.bytes.size();
    glyf.u16(1), glyf.u16(100), glyf.u16(0), glyf.u16(600), glyf.u16(900), glyf.u16(2), glyf.u16(0);
    // The middle point is off the curve, a control point at (350, 900), so the outline itself
    // peaks at 450.
    glyf.u8(1), glyf.u8(0), glyf.u8(1);
    for (int dx : {100, 250, 250}) glyf.u16(uint16_t(dx));
    for (int dy : {0, 900, -900}) glyf.u16(uint16_t(dy));
    if (glyf.bytes.size() % 2) glyf.u8(0);
    // Short offsets count 2-byte units, hence the even padding above. Glyph i runs from entry i to
    // entry i + 1: 0, 0 leaves glyph 0 empty, and the 34-byte square ends at 17.
    loca.u16(0), loca.u16(0), loca.u16(uint32_t(square / 2)), loca.u16(uint32_t(glyf.bytes.size() / 2));
    head.u32(0x00010000), head.u32(0x00010000), head.u32(0), head.u32(0x5F0F3CF5), head.u16(3), head.u16(unitsPerEm);
    for (int i = 0; i < 4; ++i) head.u32(0);  // created, modified
    head.u16(0), head.u16(0), head.u16(600), head.u16(900), head.u16(0), head.u16(8), head.u16(2), head.u16(0),
        head.u16(0);
    hhea.u32(0x00010000), hhea.u16(900), hhea.u16(uint16_t(-100)), hhea.u16(0), hhea.u16(700);
    hhea.u16(0), hhea.u16(0), hhea.u16(600), hhea.u16(1), hhea.u16(0), hhea.u16(0);
    for (int i = 0; i < 4; ++i) hhea.u16(0);
    // The closing 3 is the number of advance and bearing pairs in hmtx.
    hhea.u16(0), hhea.u16(3);
    hmtx.u16(500), hmtx.u16(0), hmtx.u16(700), hmtx.u16(100), hmtx.u16(700), hmtx.u16(100);
    kern.u16(0), kern.u16(1), kern.u16(0), kern.u16(20), kern.u16(1);
    kern.u16(1), kern.u16(6), kern.u16(0), kern.u16(0), kern.u16(1), kern.u16(2), kern.u16(uint16_t(-50));
    maxp.u32(0x00010000), maxp.u16(3), maxp.u16(4), maxp.u16(1), maxp.u16(0), maxp.u16(0), maxp.u16(2);
    for (int i = 0; i < 8; ++i) maxp.u16(0);

    const Table tables[] = {{"cmap", cmap.bytes}, {"glyf", glyf.bytes}, {"head", head.bytes}, {"hhea", hhea.bytes},
                            {"hmtx", hmtx.bytes}, {"kern", kern.bytes}, {"loca", loca.bytes}, {"maxp", maxp.bytes}};
    const uint32_t count = sizeof tables / sizeof tables[0];
    TableWriter font;
    // The search fields 128, 3 and 0 hold for exactly eight 16-byte records, and the records must
    // stay sorted by tag.
    font.u32(0x00010000), font.u16(count), font.u16(128), font.u16(3), font.u16(0);
    uint32_t offset = 12 + 16 * count;
    for (const Table& t : tables) {
        std::vector<uint8_t> padded = t.data;
        // Checksums add whole 32-bit words, so head's 54 bytes are padded to 56. The directory
        // still records 54, while the offset advances by 56.
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        uint32_t sum = 0;
        for (size_t i = 0; i < padded.size(); i += 4) {
            sum += uint32_t(padded[i]) << 24 | uint32_t(padded[i + 1]) << 16 | uint32_t(padded[i + 2]) << 8 |
                   padded[i + 3];
        }
        for (int i = 0; i < 4; ++i) font.u8(uint8_t(t.tag[i]));
        font.u32(sum), font.u32(offset), font.u32(uint32_t(t.data.size()));
        offset += uint32_t(padded.size());
    }
    for (const Table& t : tables) {
        font.bytes.insert(font.bytes.end(), t.data.begin(), t.data.end());
        // Must round as the offsets did; the directory ends at 140, itself a multiple of 4, so
        // padding the whole font aligns each table.
        font.bytes.resize((font.bytes.size() + 3) / 4 * 4, 0);
    }
    return font.bytes;
}

}  // namespace velmo_test
