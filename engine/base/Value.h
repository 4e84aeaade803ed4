// engine::Value: one variant value (bool, int, float, double, string, or a
// list or string-keyed map of further values), the currency of property
// lists, particle records and settings maps.
//
// The as...() readers convert between the scalar kinds ("12" reads as 12,
// 1 as true) and yield 0 / false / "" / an empty container when nothing
// sensible is there, so a missing or mistyped entry never stops a caller.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered, so that a map written out twice gives the same bytes.
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // The const forms give an empty container when the value holds another
    // kind; the mutable forms first turn a value of another kind into an
    // empty container, so value.asValueMap()["key"] = ... builds maps.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Same kind and same contents (an int 1 is not equal to a bool true).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);

    Type m_type = Type::NONE;
    // Every scalar kind fits a double exactly: bools as 0/1, ints, floats.
    double m_number = 0.0;
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
};

}  // namespace engine
