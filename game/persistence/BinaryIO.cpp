#include "persistence/BinaryIO.h"

#include <algorithm>  // find
#include <vector>

bool WriteIntToBinary(IOutputStream& stream, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    return stream.Write(bytes, 4) == 4;
}

bool ReadIntFromBinary(IInputStream& stream, int32_t& value) {
    if (stream.IsEndOfStream()) return false;
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                 static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

bool WriteStringToBinary(IOutputStream& stream, const std::string& text) {
    if (!WriteIntToBinary(stream, static_cast<int32_t>(text.size()))) return false;
    for (const char c : text) {
        if (stream.Write(&c, 1) != 1) return false;
    }
    return true;
}

bool ReadStringFromBinary(IInputStream& stream, std::string& text) {
    uint8_t prefix[4];
    if (stream.Read(prefix, 4) != 4) return false;
    // Checked after the length, even for an empty string: a length that is
    // the last thing in the stream is treated as damage.
    if (stream.IsEndOfStream()) return false;
    const int32_t length =
        static_cast<int32_t>(static_cast<uint32_t>(prefix[0]) | static_cast<uint32_t>(prefix[1]) << 8 |
                             static_cast<uint32_t>(prefix[2]) << 16 | static_cast<uint32_t>(prefix[3]) << 24);
    if (length < 0) return false;
    const int64_t remaining = stream.GetRemainingLength();
    if (remaining >= 0 && length > remaining) return false;

    std::vector<char> bytes;
    if (remaining >= 0) {
        bytes.resize(static_cast<size_t>(length));
        if (stream.Read(bytes.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length)) return false;
    } else {
        // The stream cannot say how much it holds: take it in pieces, so a
        // lying prefix costs no more memory than the data that really comes.
        char piece[256];
        uint32_t left = static_cast<uint32_t>(length);
        while (left > 0) {
            const uint32_t want = left < sizeof piece ? left : static_cast<uint32_t>(sizeof piece);
            const uint32_t got = stream.Read(piece, want);
            bytes.insert(bytes.end(), piece, piece + got);
            if (got < want) return false;
            left -= got;
        }
    }
    text.assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    return true;
}
