/*
 * Converts between property list XML and a ValueMap. Reading parses the text with pugixml, finds
 * the top-level dict and descends through readDict and readElement, which call each other for
 * nested containers; writeDict and writeElement do the same in the other direction. A depth passed
 * down both walks ends them with false beyond kMaxDepth. Null stands for "nothing to keep" and is
 * left out both ways. Results reach the caller's output only after the whole tree has been
 * converted.
 */
#include "engine/storage/PropertyList.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdlib>  // strtoll, strtod
#include <cstring>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// Deep enough for any atlas or settings map; stops a hostile file from
// exhausting the stack through the recursive conversion.
constexpr int kMaxDepth = 64;

bool readElement(const pugi::xml_node& node, Value& out, int depth);

bool readDict(const pugi::xml_node& dict, ValueMap& out, int depth) {
    // The top dict has depth 0, so a container at depth 64 is read and one at 65 refuses the whole
    // list. The writer uses the same limit, so the depth of what it writes can be read back.
    if (depth > kMaxDepth) return false;
    for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling()) {
        // Comments and the whitespace between elements are nodes too and are stepped over.
        if (key.type() != pugi::node_element) continue;
        if (std::strcmp(key.name(), "key") != 0) return false;
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A key with no element after it makes the whole dict malformed.
        if (!value) return false;
        Value item;
        if (!readElement(value, item, depth + 1)) return false;
        // When a key occurs twice, the later value that is not null replaces the earlier one.
        if (!item.isNull()) out[key.child_value()] = std::move(item);
        // Moves onto the value, so the loop's next_sibling goes on to the following key.
        key = value;
    }
    return true;
}

int parseInteger(const char* text) {
    // Text without a number gives 0, and "12abc" gives 12. strtoll itself stops at the limits of
    // long long, so even longer numbers end up clamped below: "3000000000" becomes 2147483647.
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Leaves out null for an element kind we do not keep.
bool readElement(const pugi::xml_node& node, Value& out, int depth) {
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap map;
        if (!readDict(node, map, depth)) return false;
        out = Value(std::move(map));
    } else if (std::strcmp(name, "array") == 0) {
        if (depth > kMaxDepth) return false;
        ValueVector vector;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value item;
            if (!readElement(child, item, depth + 1)) return false;
            // Dropping an item moves the later ones up: an integer, a date and an integer become a
            // vector of two.
            if (!item.isNull()) vector.push_back(std::move(item));
        }
        out = Value(std::move(vector));
    } else if (std::strcmp(name, "string") == 0) {
        // An empty element gives an empty string, not null, so its entry is kept.
        out = Value(std::string(node.child_value()));
    } else if (std::strcmp(name, "integer") == 0) {
        out = Value(parseInteger(node.child_value()));
    } else if (std::strcmp(name, "real") == 0) {
        out = Value(std::strtod(node.child_value(), nullptr));
    } else if (std::strcmp(name, "true") == 0) {
        out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = Value(false);
    } else {
        // Returning true with null lets the caller drop, say, a date or data element and read on,
        // where false would reject the whole list.
        out = Value();
    }
    return true;
}

bool writeElement(pugi::xml_node parent, const Value& value, int depth);

bool writeDict(pugi::xml_node parent, const ValueMap& map, int depth) {
    if (depth > kMaxDepth) return false;
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, value] : map) {
        // Skipped before the key is written, since a key without a value would upset the pairing
        // that readDict expects.
        if (value.isNull()) continue;
        dict.append_child("key").text().set(key.c_str());
        if (!writeElement(dict, value, depth + 1)) return false;
    }
    return true;
}

bool writeElement(pugi::xml_node parent, const Value& value, int depth) {
    switch (value.getType()) {
        // Writes nothing, so a null inside a vector is missing when the list is read back.
        case Value::Type::NONE:
            return true;
        case Value::Type::BOOLEAN:
            parent.append_child(value.asBool() ? "true" : "false");
            return true;
        case Value::Type::INTEGER:
            parent.append_child("integer").text().set(value.asInt());
            return true;
        case Value::Type::FLOAT:
        // Both kinds are written as real, so a float comes back as a double.
        case Value::Type::DOUBLE:
            // asString gives the shortest text that reads back exactly.
            parent.append_child("real").text().set(value.asString().c_str());
            return true;
        case Value::Type::STRING:
            parent.append_child("string").text().set(value.asString().c_str());
            return true;
        case Value::Type::VECTOR: {
            if (depth > kMaxDepth) return false;
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) {
                if (!writeElement(array, item, depth + 1)) return false;
            }
            return true;
        }
        case Value::Type::MAP:
            return writeDict(parent, value.asValueMap(), depth);
    }
    // Reached only for a type that has no case above. Without a default label, compilers can warn
    // when a new enumerator is not handled.
    return false;
}

}  // namespace

bool readPropertyList(const std::string& xml, ValueMap& out) {
    // Cleared first, so each failure below leaves out empty.
    out.clear();
    pugi::xml_document doc;
    // Whitespace-only text is kept, so a string of spaces reads back as written.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        log("Property list is not XML: %s", parsed.description());
        return false;
    }
    const pugi::xml_node plist = doc.child("plist");
    pugi::xml_node top = plist.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    // pugixml gives null nodes for missing children, so this one test also covers a document
    // without a plist element.
    if (!top || std::strcmp(top.name(), "dict") != 0) {
        log("Property list has no top-level dict");
        return false;
    }
    // Filled apart from out, so a dict that fails halfway leaves no partial entries with the
    // caller.
    ValueMap map;
    if (!readDict(top, map, 0)) {
        log("Property list dict is malformed");
        return false;
    }
    out = std::move(map);
    return true;
}

bool readPropertyListFile(const std::string& path, ValueMap& out) {
    std::string xml;
    if (!FileUtils::getInstance()->getStringFromFile(path, xml)) {
        // readPropertyList, which would clear out, is not reached here.
        out.clear();
        return false;
    }
    return readPropertyList(xml, out);
}

bool writePropertyList(const ValueMap& map, std::string& xmlOut) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // Returns before xmlOut is assigned, so the caller's string keeps its old content on failure.
    if (!writeDict(plist, map, 0)) {
        log("Property list nested too deeply to write");
        return false;
    }
    std::ostringstream text;
    // The line breaks and tabs added here read back as whitespace nodes, which the readers step
    // over. The encoding has to match the one declared above.
    doc.save(text, "\t", pugi::format_indent, pugi::encoding_utf8);
    xmlOut = text.str();
    return true;
}

bool writePropertyListFile(const ValueMap& map, const std::string& path) {
    std::string xml;
    // The file is touched only once the whole text exists; a map nested too deeply leaves the old
    // file alone.
    return writePropertyList(map, xml) && writeFileAtomically(path, xml.data(), xml.size());
}

}  // namespace engine
