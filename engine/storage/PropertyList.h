// XML property lists (plist 1.0) to and from engine::ValueMap, through pugixml.
//
// Element kinds: <dict> (ValueMap), <array> (ValueVector), <string>,
// <integer> (int, clamped to its range), <real> (read as double), <true/>,
// <false/>. The reader skips entries of any other kind (<date>, <data>, ...)
// and fails on anything that is not a plist whose top element is a dict.
// The writer emits the map's keys in order, floats with enough digits to
// read back the same value, and leaves out entries whose Value is null.
//
//   engine::ValueMap frames;
//   if (engine::readPropertyListFile(path, frames)) ...
//   std::string xml;
//   engine::writePropertyList(frames, xml);
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Parses xml. On failure returns false and leaves out empty.
bool readPropertyList(const std::string& xml, ValueMap& out);
// Same, from a file found through FileUtils (search paths apply).
bool readPropertyListFile(const std::string& path, ValueMap& out);

// Serialises map as a whole plist document; false only when nesting is
// deeper than the reader would accept.
bool writePropertyList(const ValueMap& map, std::string& xmlOut);
// Same, written to path atomically (a reader never sees half a file).
bool writePropertyListFile(const ValueMap& map, const std::string& path);

}  // namespace engine
