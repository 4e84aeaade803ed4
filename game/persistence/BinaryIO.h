// The one binary form of every integer and string in the game's files:
// integers as 4 bytes, least significant first; strings as a 4-byte length
// and then the bytes, no terminator.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/Stream.h"

bool WriteIntToBinary(IOutputStream& stream, int32_t value);
// False at once, without reading, when the stream is at its end.
bool ReadIntFromBinary(IInputStream& stream, int32_t& value);

// Writes the length, then one Write call per byte, so every stream beneath
// sees the same calls for the same text.
bool WriteStringToBinary(IOutputStream& stream, const std::string& text);
// Fails, leaving text as it was, when the length is negative or more than
// the stream still holds; the buffer never exceeds what really arrives.
// The text is cut at its first zero byte.
bool ReadStringFromBinary(IInputStream& stream, std::string& text);
