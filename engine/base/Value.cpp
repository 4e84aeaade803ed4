/*
 * Implements a tagged variant: m_type says which member holds the value, with the scalar kinds
 * sharing m_number and the containers living on the heap. The readers switch on the tag and parse
 * strings on demand. Copies are deep, and a move leaves its source null. A VECTOR or MAP tag must
 * go with a set pointer, because the container readers and operator== dereference it without a
 * check.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>  // strtod
#include <limits>

namespace engine {
namespace {

// The const readers return references to these two, so they have to outlive any call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Casts a double to int without undefined behaviour for NaN or huge values.
int clampToInt(double v) {
    // NaN fails both range tests below and would reach the cast, so it is caught first.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // Drops the fraction towards zero: -2.7 gives -2.
    return static_cast<int>(v);
}

double parseNumber(const std::string& text) {
    // strtod finds no number in "true" and would give 0. It reads a leading number and ignores the
    // rest, so "12px" gives 12 and "abc" gives 0.
    if (text == "true") return 1.0;
    return std::strtod(text.c_str(), nullptr);
}

// The shortest text that reads back as the same value: 0.1 stays "0.1".
std::string formatShortest(double v, bool asFloat) {
    char buffer[64];
    // Adds digits until the text reads back equal; 17 are enough for any double. The float 0.1 is
    // held as 0.100000001..., yet six digits print "0.1", which matches once narrowed to float.
    // NaN never matches, so it runs to the last round and still yields text.
    for (int digits = asFloat ? 6 : 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        const double back = std::strtod(buffer, nullptr);
        if (asFloat ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
    }
    return buffer;
}

}  // namespace

const Value Value::Null;

Value::Value(bool v) : m_type(Type::BOOLEAN), m_number(v ? 1.0 : 0.0) {}
Value::Value(int v) : m_type(Type::INTEGER), m_number(v) {}
Value::Value(float v) : m_type(Type::FLOAT), m_number(v) {}
Value::Value(double v) : m_type(Type::DOUBLE), m_number(v) {}
// A null pointer becomes an empty string, since std::string must not be built from null.
Value::Value(const char* v) : m_type(Type::STRING), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::STRING), m_string(std::move(v)) {}
Value::Value(ValueVector v) : m_type(Type::VECTOR), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::MAP), m_map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : m_type(other.m_type),
      m_number(other.m_number),
      m_string(std::move(other.m_string)),
      m_vector(std::move(other.m_vector)),
      m_map(std::move(other.m_map)) {
    // The moved-from pointers are null now, so the tag has to go back to NONE with them.
    other.reset();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: other may live inside this value's own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Take other's contents before ours go: other may live inside them.
        Value taken(std::move(other));
        m_type = taken.m_type;
        m_number = taken.m_number;
        m_string = std::move(taken.m_string);
        m_vector = std::move(taken.m_vector);
        m_map = std::move(taken.m_map);
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    m_type = Type::NONE;
    m_number = 0.0;
    m_string.clear();
    m_vector.reset();
    m_map.reset();
}

// Expects a freshly constructed value, as in the copy constructor: containers already held are not
// cleared when other has none. Copying a container copies each element through that constructor,
// so nesting is followed to the bottom.
void Value::copyFrom(const Value& other) {
    m_type = other.m_type;
    m_number = other.m_number;
    m_string = other.m_string;
    if (other.m_vector) m_vector = std::make_unique<ValueVector>(*other.m_vector);
    if (other.m_map) m_map = std::make_unique<ValueMap>(*other.m_map);
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::BOOLEAN:
        case Type::INTEGER:
        case Type::FLOAT:
        case Type::DOUBLE:
            return m_number != 0.0;
        case Type::STRING:
            // "true" and text that starts with a non-zero number are true; "0" and "false" both
            // parse to 0 and are false.
            return m_string == "true" || parseNumber(m_string) != 0.0;
        default:
            return false;
    }
}

int Value::asInt() const {
    if (m_type == Type::STRING) return clampToInt(parseNumber(m_string));
    // Null, lists and maps leave m_number at 0, so they read as 0 without a case of their own.
    return clampToInt(m_number);
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    if (m_type == Type::STRING) return parseNumber(m_string);
    return m_number;
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::BOOLEAN:
            return m_number != 0.0 ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(static_cast<int>(m_number));
        case Type::FLOAT:
            return formatShortest(m_number, true);
        case Type::DOUBLE:
            return formatShortest(m_number, false);
        case Type::STRING:
            return m_string;
        default:
            return std::string();
    }
}

const ValueVector& Value::asValueVector() const { return m_type == Type::VECTOR ? *m_vector : kEmptyVector; }

const ValueMap& Value::asValueMap() const { return m_type == Type::MAP ? *m_map : kEmptyMap; }

ValueVector& Value::asValueVector() {
    // Whatever was held before is lost: a value of 5 becomes an empty list.
    if (m_type != Type::VECTOR) *this = Value(ValueVector());
    return *m_vector;
}

ValueMap& Value::asValueMap() {
    if (m_type != Type::MAP) *this = Value(ValueMap());
    return *m_map;
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted, so int 1 and double 1.0 differ.
    if (m_type != other.m_type) return false;
    switch (m_type) {
        case Type::NONE:
            return true;
        case Type::STRING:
            return m_string == other.m_string;
        case Type::VECTOR:
            return *m_vector == *other.m_vector;
        case Type::MAP:
            return *m_map == *other.m_map;
        default:
            // Both sides have the same scalar kind here. NaN compares unequal, even to a copy of
            // itself.
            return m_number == other.m_number;
    }
}

}  // namespace engine
