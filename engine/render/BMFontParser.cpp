/*
 * Reads a bitmap font description line by line into a local font and hands it over only after the
 * last check, so a failure leaves the caller an empty description. Each line is cut into a tag and
 * its fields, and the tag decides which fields are read and tested. The common line must come
 * before page and char lines, because it fixes the page count and page size they are tested
 * against. One bad line of a checked tag rejects the whole font.
 */
#include "engine/render/BMFontParser.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/PlainFileName.h"

namespace engine {

namespace {

constexpr int kMaxPages = 16;
constexpr int kMaxPageSide = 8192;
// Keeps sums such as x + width at 131072 or less, far inside an int.
constexpr long kMaxMagnitude = 1 << 16;

// key=value pairs of one line; a quoted value may hold spaces.
using Fields = std::map<std::string, std::string>;

// Starting after the tag, ' id=65 face="A B"' yields id -> 65 and face -> A B. A repeated key
// keeps its last value.
void splitFields(const std::string& line, size_t from, Fields& out) {
    out.clear();
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped; the next round goes on from the blank behind it.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            // A quote that is not closed takes the rest of the line as its value.
            const size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) out[key] = value;
    }
}

// An integer field within +-65536; absent fields read as fallback.
bool readInt(const Fields& fields, const char* key, int& out, int fallback = 0) {
    const auto found = fields.find(key);
    if (found == fields.end()) {
        out = fallback;
        return true;
    }
    const char* text = found->second.c_str();
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Refuses empty text and trailing characters such as "12px". On overflow strtol returns the
    // largest or smallest long, which the range test catches.
    if (end == text || *end != '\0' || value > kMaxMagnitude || value < -kMaxMagnitude) return false;
    out = int(value);
    return true;
}

bool readGlyph(const Fields& fields, uint32_t& id, BMFontGlyph& glyph) {
    int rawId = -1;
    // readInt() reports success for an absent field, so the presence of the id has to be tested
    // separately.
    if (!fields.count("id") || !readInt(fields, "id", rawId) || rawId < 0) return false;
    id = uint32_t(rawId);
    // Absent fields read as 0, so a line with just an id and an xadvance is a valid glyph without
    // pixels, such as a space.
    return readInt(fields, "x", glyph.x) && readInt(fields, "y", glyph.y) && readInt(fields, "width", glyph.width) &&
           readInt(fields, "height", glyph.height) && readInt(fields, "xoffset", glyph.xOffset) &&
           readInt(fields, "yoffset", glyph.yOffset) && readInt(fields, "xadvance", glyph.xAdvance) &&
           readInt(fields, "page", glyph.page) && glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0;
}

}  // namespace

int BMFontDescription::kerningBetween(uint32_t first, uint32_t second) const {
    // Must build the key just as parseBMFont() does: first in the upper 32 bits, second in the
    // lower, so (65, 86) and (86, 65) stay separate pairs.
    const auto found = kerning.find(uint64_t(first) << 32 | second);
    return found == kerning.end() ? 0 : found->second;
}

bool parseBMFont(const std::string& text, BMFontDescription& out) {
    out = BMFontDescription();
    BMFontDescription font;
    bool haveCommon = false;
    int pageCount = 0;
    Fields fields;
    size_t lineStart = 0;
    int lineNumber = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        // After the last line this passes text.size(), which ends the loop.
        lineStart = lineEnd + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tagEnd = line.find(' ');
        const std::string tag = line.substr(0, tagEnd);
        splitFields(line, tagEnd == std::string::npos ? line.size() : tagEnd, fields);
        // Tags without a branch below leave this true, so their lines are passed over.
        bool ok = true;
        if (tag == "info") {
            ok = readInt(fields, "size", font.size);
        } else if (tag == "common") {
            // A second common line could shrink the pages under glyphs already read.
            ok = !haveCommon && readInt(fields, "lineHeight", font.lineHeight) && readInt(fields, "base", font.base) &&
                 readInt(fields, "scaleW", font.scaleW) && readInt(fields, "scaleH", font.scaleH) &&
                 readInt(fields, "pages", pageCount, 1) && font.lineHeight > 0 && font.scaleW > 0 && font.scaleH > 0 &&
                 font.scaleW <= kMaxPageSide && font.scaleH <= kMaxPageSide && pageCount >= 1 && pageCount <= kMaxPages;
            if (ok) {
                haveCommon = true;
                // Makes one empty slot per page; a slot still empty at the end means its page line
                // never came.
                font.pages.assign(size_t(pageCount), std::string());
            }
        } else if (tag == "page") {
            int id = -1;
            const auto file = fields.find("file");
            // The tests run left to right, so the id is known to be within the page list before it
            // is used as an index.
            ok = haveCommon && readInt(fields, "id", id, -1) && id >= 0 && id < pageCount && file != fields.end() &&
                 isPlainFileName(file->second);
            if (ok) font.pages[size_t(id)] = file->second;
        } else if (tag == "char") {
            uint32_t id = 0;
            BMFontGlyph glyph;
            // A glyph may touch the page's edge: x = 250 with width 6 fits a page 256 wide.
            ok = haveCommon && readGlyph(fields, id, glyph) && glyph.page >= 0 && glyph.page < pageCount &&
                 glyph.x + glyph.width <= font.scaleW && glyph.y + glyph.height <= font.scaleH;
            if (ok) font.glyphs[id] = glyph;
        } else if (tag == "kerning") {
            int first = -1, second = -1, amount = 0;
            // Absent characters read as -1 and are refused, whereas an absent amount counts as 0.
            ok = readInt(fields, "first", first, -1) && readInt(fields, "second", second, -1) &&
                 readInt(fields, "amount", amount) && first >= 0 && second >= 0;
            if (ok) font.kerning[uint64_t(first) << 32 | uint32_t(second)] = amount;
        }
        if (!ok) {
            log("Bitmap font rejected: bad %s line %d", tag.c_str(), lineNumber);
            return false;
        }
    }
    if (!haveCommon || font.glyphs.empty()) {
        log("Bitmap font rejected: %s", haveCommon ? "no glyphs" : "no common line");
        return false;
    }
    // This has to wait until all lines are read, since page lines may stand anywhere after the
    // common line.
    for (const std::string& page : font.pages) {
        if (page.empty()) {
            log("Bitmap font rejected: a page has no picture");
            return false;
        }
    }
    out = std::move(font);
    return true;
}

}  // namespace engine
