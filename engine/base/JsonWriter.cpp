/*
 * Builds JSON text in one string, keeping a stack of the open objects and arrays. Each key, value
 * and opening bracket passes through beforeValue(), which writes whatever separator is due, so the
 * value writers only append their own text. A key takes the separator for its value and raises a
 * flag that makes the next call skip it. Callers must match each begin with its end and give each
 * value in an object a key.
 */
#include "engine/base/JsonWriter.h"

#include <cinttypes>  // PRId64
#include <cmath>      // std::isfinite
#include <cstdio>     // snprintf
#include <cstdlib>    // strtof

namespace engine {

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are copied through instead of
    // comparing below 0x20.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void JsonWriter::newline() {
    m_out += '\n';
    // Indents by the levels open now, which is why close() pops first: its bracket then lines up
    // with the parent's contents.
    m_out.append(2 * m_levels.size(), ' ');
}

void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) return;
    Level& level = m_levels.back();
    if (!level.empty) m_out += level.inlined ? ", " : ",";
    const bool first = level.empty;
    level.empty = false;
    if (!level.inlined) {
        newline();
    } else if (first) {
        return;
    }
}

JsonWriter& JsonWriter::key(const std::string& name) {
    beforeValue();
    appendJsonString(m_out, name);
    m_out += ": ";
    m_afterKey = true;
    return *this;
}

void JsonWriter::open(char bracket, bool array, bool inlined) {
    beforeValue();
    m_out += bracket;
    m_levels.push_back(Level{array, true, inlined});
}

void JsonWriter::close(char bracket) {
    if (m_levels.empty()) return;
    const Level level = m_levels.back();
    m_levels.pop_back();
    // An empty container closes on the same line, as {} or [].
    if (!level.empty && !level.inlined) newline();
    m_out += bracket;
    // Closing the outermost level ends the text with a newline.
    if (m_levels.empty()) m_out += '\n';
}

void JsonWriter::beginObject() { open('{', false, false); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('[', true, false); }
void JsonWriter::beginInlineArray() { open('[', true, true); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::value(const std::string& text) {
    beforeValue();
    appendJsonString(m_out, text);
}

void JsonWriter::value(int64_t number) {
    beforeValue();
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, number);
    m_out += text;
}

void JsonWriter::value(double number) {
    beforeValue();
    if (!std::isfinite(number)) {
        m_out += "null";  // JSON has no NaN or infinity
        return;
    }
    char text[40];
    // Seventeen significant digits are enough for a double to read back exactly.
    std::snprintf(text, sizeof text, "%.17g", number);
    m_out += text;
}

void JsonWriter::value(float number) {
    beforeValue();
    if (!std::isfinite(number)) {
        m_out += "null";
        return;
    }
    // The fewest digits that read back as the same float (nine always do).
    char text[32];
    // 0.1f stops at six digits as 0.1, while 16777216 needs eight, because six and seven read back
    // as 16777200 and 16777220.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(number));
        if (std::strtof(text, nullptr) == number) break;
    }
    m_out += text;
}

void JsonWriter::value(bool flag) {
    beforeValue();
    m_out += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    m_out += "null";
}

}  // namespace engine
