// A small streaming JSON writer for dumps and reports: objects, arrays,
// strings (escaped), integers, booleans, null, and floats written with
// enough digits to read back the exact value the engine held. Output is
// indented two spaces a level, so equal inputs give byte-identical text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    // An array kept on one line (short lists of numbers: points, colours).
    void beginInlineArray();
    void endArray();
    // Inside an object: the next value's key.
    JsonWriter& key(const std::string& name);

    void value(const std::string& text);
    void value(const char* text) { value(std::string(text)); }
    void value(int64_t number);
    void value(int number) { value(static_cast<int64_t>(number)); }
    void value(unsigned number) { value(static_cast<int64_t>(number)); }
    void value(double number);
    void value(float number);
    void value(bool flag);
    void null();

    // The text so far; complete once every object and array is closed.
    const std::string& text() const { return m_out; }
    bool isComplete() const { return m_levels.empty() && !m_out.empty(); }

private:
    struct Level {
        bool array = false;
        bool empty = true;
        bool inlined = false;
    };
    void beforeValue();
    void open(char bracket, bool array, bool inlined);
    void close(char bracket);
    void newline();

    std::string m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

// Writes text into a string as a JSON string literal, quotes included.
void appendJsonString(std::string& out, const std::string& text);

}  // namespace engine
