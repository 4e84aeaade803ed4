// A small JSON reader for tests that check what a dump wrote: parses a
// document into a tree of values and finds members by path.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool flag = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;  // in document order

    bool isNull() const { return type == Type::Null; }
    // The member called name, or a shared null value.
    const JsonValue& operator[](const std::string& name) const;
    const JsonValue& operator[](size_t index) const;
    size_t size() const { return type == Type::Array ? items.size() : members.size(); }
};

// Null and a message in error when text is not one JSON document.
std::unique_ptr<JsonValue> parseJson(const std::string& text, std::string* error = nullptr);

}  // namespace test_support
