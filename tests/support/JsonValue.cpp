/*
 * Turns JSON text into a tree of JsonValue nodes by recursive descent, and looks nodes up with a
 * shared null for misses. The parser moves one cursor through the text: value() picks a branch by
 * the next character and calls itself for nested members and items. A false return unwinds the
 * whole parse with the first error kept, and the caller gets a tree only when the entire text was
 * consumed.
 */
#include "support/JsonValue.h"

#include <cstdlib>

namespace test_support {
namespace {

// Misses return a reference to this one object, so a chained lookup through an absent member stays
// null at each step instead of dangling.
const JsonValue kNull;

class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    bool document(JsonValue& out) {
        if (!value(out)) return false;
        skipSpace();
        // White space may follow the value, but nothing else: "1 2" stops at offset 2 of 3 and
        // fails.
        return m_pos == m_text.size() || fail("text after the document");
    }
    const std::string& error() const { return m_error; }

private:
    bool fail(const std::string& what) {
        // The first message wins. The offset is where the cursor stands, which can be just past
        // the start of the bad text, as after a short escape.
        if (m_error.empty()) m_error = what + " at offset " + std::to_string(m_pos);
        return false;
    }
    void skipSpace() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\t' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    bool literal(const char* word) {
        const std::string w(word);
        // compare() clips at the end of the text, so a cut-off "tru" is a mismatch and not a read
        // past the end.
        if (m_text.compare(m_pos, w.size(), w) != 0) return fail("expected " + w);
        m_pos += w.size();
        return true;
    }
    bool string(std::string& out) {
        // The cursor may stand at the very end here, after a trailing comma for instance. Indexing
        // a const string at its size yields a null character, so that case fails like a wrong
        // character.
        if (m_text[m_pos] != '"') return fail("expected a string");
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            char c = m_text[m_pos++];
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop, and the check after it reports
            // the unterminated string.
            if (m_pos >= m_text.size()) break;
            const char e = m_text[m_pos++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'u': {
                    if (m_pos + 4 > m_text.size()) return fail("short \\u escape");
                    const long code = std::strtol(m_text.substr(m_pos, 4).c_str(), nullptr, 16);
                    m_pos += 4;
                    // Writes the value as UTF-8. Four hex digits reach 0xFFFF at most, so three
                    // bytes are enough. For 00e9 the two-byte branch gives 0xC0 | 3 and 0x80 |
                    // 0x29, which is C3 A9.
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default:
                    out += e;
            }
        }
        if (m_pos >= m_text.size()) return fail("unterminated string");
        ++m_pos;
        return true;
    }
    // Expects a fresh node in out: items and members are appended, never cleared first. After a
    // failure out may be half filled, which is why parseJson drops the whole tree.
    bool value(JsonValue& out) {
        skipSpace();
        if (m_pos >= m_text.size()) return fail("unexpected end");
        const char c = m_text[m_pos];
        if (c == '{') {
            out.type = JsonValue::Type::Object;
            ++m_pos;
            skipSpace();
            // The empty object has to be caught before the loop, which insists on a member. For
            // the same reason a comma right before the closing brace is an error.
            if (m_pos < m_text.size() && m_text[m_pos] == '}') return ++m_pos, true;
            while (true) {
                skipSpace();
                std::pair<std::string, JsonValue> member;
                if (!string(member.first)) return false;
                skipSpace();
                if (m_pos >= m_text.size() || m_text[m_pos] != ':') return fail("expected ':'");
                ++m_pos;
                if (!value(member.second)) return false;
                // Repeated names are all kept in order; lookup by name finds the first.
                out.members.push_back(std::move(member));
                skipSpace();
                if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                    ++m_pos;
                    continue;
                }
                if (m_pos < m_text.size() && m_text[m_pos] == '}') return ++m_pos, true;
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            out.type = JsonValue::Type::Array;
            ++m_pos;
            skipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ']') return ++m_pos, true;
            while (true) {
                // The item is parsed in place. The reference stays valid because nested values
                // grow only the item's own vectors, not this one.
                out.items.emplace_back();
                if (!value(out.items.back())) return false;
                skipSpace();
                if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                    ++m_pos;
                    continue;
                }
                if (m_pos < m_text.size() && m_text[m_pos] == ']') return ++m_pos, true;
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            out.type = JsonValue::Type::String;
            return string(out.text);
        }
        if (c == 't' || c == 'f') {
            out.type = JsonValue::Type::Bool;
            out.flag = c == 't';
            return literal(out.flag ? "true" : "false");
        }
        // Only the cursor moves, since a fresh node already has the Null type.
        if (c == 'n') return literal("null");
        char* end = nullptr;
        out.number = std::strtod(m_text.c_str() + m_pos, &end);
        // strtod leaves end at its start when it could read no number, which also catches stray
        // characters that matched no branch above.
        if (end == m_text.c_str() + m_pos) return fail("expected a value");
        out.type = JsonValue::Type::Number;
        m_pos = static_cast<size_t>(end - m_text.c_str());
        return true;
    }

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& name) const {
    for (const auto& [key, member] : members) {
        if (key == name) return member;
    }
    return kNull;
}

const JsonValue& JsonValue::operator[](size_t index) const { return index < items.size() ? items[index] : kNull; }

// error is written only on failure and may be null.
std::unique_ptr<JsonValue> parseJson(const std::string& text, std::string* error) {
    auto root = std::make_unique<JsonValue>();
    Parser parser(text);
    if (!parser.document(*root)) {
        if (error) *error = parser.error();
        return nullptr;
    }
    return root;
}

}  // namespace test_support
