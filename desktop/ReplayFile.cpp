/*
 * Turns a Replay into bytes and back, and carries those bytes to and from disk. encodeReplay
 * writes a header, one fixed-size record per touch and a closing checksum. decodeReplay checks
 * magic, version, length and checksum before it reads the touches, then checks the values
 * themselves. It fills a local Replay and hands it over only at the end, so a refused file leaves
 * the caller's replay as it was.
 */
#include "ReplayFile.h"

#include <zlib.h>  // crc32

#include <algorithm>  // min, max
#include <cmath>      // isfinite
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/storage/AtomicFile.h"

namespace {

// Eight characters without a closing zero, so its length must come from sizeof, not strlen.
constexpr char MAGIC[8] = {'V', 'E', 'L', 'M', 'O', 'R', 'E', 'P'};
// magic, version, width, height, seed, frames, touch count
constexpr size_t HEADER_BYTES = 8 + 4 + 4 + 4 + 8 + 4 + 4;
// frame, finger, kind, x, y
constexpr size_t TOUCH_BYTES = 4 + 4 + 1 + 4 + 4;
constexpr size_t CRC_BYTES = 4;
// No run of ours comes near it; a bigger file is not read into memory.
constexpr size_t MAX_FILE_BYTES = 64u << 20;

// Writes the lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putU64(std::vector<uint8_t>& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Stores the float's bits unchanged; memcpy reaches them without breaking the language's aliasing
// rules.
void putFloat(std::vector<uint8_t>& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(out, bits);
}

// Each byte is widened to unsigned before its shift, because as a plain int a byte of 0x80 or more
// would not fit when shifted by 24.
uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t getU64(const uint8_t* p) { return uint64_t(getU32(p)) | uint64_t(getU32(p + 4)) << 32; }

float getFloat(const uint8_t* p) {
    const uint32_t bits = getU32(p);
    float value = 0.f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t checksum(const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

constexpr uint64_t MAX_SEED = 0xFFFFFFFFull;
constexpr uint32_t MAX_SIDE = 16384;

// Leaves one screen's length beyond either edge: with a side of 400, values are held between -400
// and 800.
float clampToScreen(float value, uint32_t side) {
    const float span = static_cast<float>(side);
    return std::min(std::max(value, -span), 2.f * span);
}

}  // namespace

std::vector<uint8_t> encodeReplay(const Replay& replay) {
    std::vector<uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
    putU32(out, Replay::VERSION);
    putU32(out, replay.width);
    putU32(out, replay.height);
    putU64(out, static_cast<uint64_t>(replay.seed));
    putU32(out, replay.frames);
    putU32(out, static_cast<uint32_t>(replay.touches.size()));
    for (const engine::RecordedTouch& touch : replay.touches) {
        putU32(out, touch.frame);
        putU32(out, static_cast<uint32_t>(touch.finger));
        out.push_back(static_cast<uint8_t>(touch.kind));
        putFloat(out, touch.viewPoint.x);
        putFloat(out, touch.viewPoint.y);
    }
    putU32(out, checksum(out.data(), out.size()));
    return out;
}

bool decodeReplay(const uint8_t* data, size_t size, Replay& replay, std::string& error) {
    // The size is tested first, so memcmp does not read past the end of a very short file.
    if (size < sizeof MAGIC || std::memcmp(data, MAGIC, sizeof MAGIC) != 0) {
        error = "not a Velmo replay";
        return false;
    }
    if (size < HEADER_BYTES + CRC_BYTES) {
        error = "the replay is cut short";
        return false;
    }
    // The fixed offsets here and below mirror the order in encodeReplay: version at 8, width 12,
    // height 16, seed 20, frames 28, count 32, touches from 36. A change to one side must be made
    // on the other, and VERSION raised. The version is tested before the length, since another
    // version may be laid out differently.
    const uint32_t version = getU32(data + 8);
    if (version != Replay::VERSION) {
        error = "the replay is format version " + std::to_string(version) + "; this build plays version " +
                std::to_string(Replay::VERSION);
        return false;
    }
    const uint32_t count = getU32(data + 32);
    // Summed in 64 bits, so that a huge count cannot wrap round to a small size. Two touches give
    // 36 + 2 * 17 + 4 = 74 bytes. Once the size matches, count is bounded by the data really
    // there, and so is the reserve below.
    const uint64_t expected = HEADER_BYTES + uint64_t(count) * TOUCH_BYTES + CRC_BYTES;
    if (size < expected) {
        error = "the replay is cut short";
        return false;
    }
    if (size > expected || checksum(data, size - CRC_BYTES) != getU32(data + size - CRC_BYTES)) {
        error = "the replay is damaged";
        return false;
    }
    Replay read;
    // The limits the command line sets on --seed and --size: a replay pins
    // no clock and opens no screen that the command line would refuse.
    const uint64_t seed = getU64(data + 20);
    read.width = getU32(data + 12);
    read.height = getU32(data + 16);
    if (seed > MAX_SEED || read.width > MAX_SIDE || read.height > MAX_SIDE) {
        error = "the replay is damaged";
        return false;
    }
    read.seed = static_cast<int64_t>(seed);
    read.frames = getU32(data + 28);
    read.touches.reserve(count);
    for (const uint8_t* p = data + HEADER_BYTES; read.touches.size() < count; p += TOUCH_BYTES) {
        engine::RecordedTouch touch;
        touch.frame = getU32(p);
        touch.finger = static_cast<int32_t>(getU32(p + 4));
        touch.kind = static_cast<engine::RecordedTouch::Kind>(p[8]);
        touch.viewPoint = engine::Vec2(getFloat(p + 9), getFloat(p + 13));
        // A sound checksum over nonsense is a writer's fault, not a player's input.
        const bool inOrder = read.touches.empty() || read.touches.back().frame <= touch.frame;
        // Several touches may share a frame, but frames may not go back. Infinities must be caught
        // before the clamping below, which would turn them into ordinary edge positions.
        if (p[8] > static_cast<uint8_t>(engine::RecordedTouch::Kind::CancelAll) || !inOrder ||
            touch.frame >= read.frames || !std::isfinite(touch.viewPoint.x) || !std::isfinite(touch.viewPoint.y)) {
            error = "the replay is damaged";
            return false;
        }
        // A drag past the window's edge is recorded past it; farther than a
        // screen off means the same to the game and keeps the sums finite.
        touch.viewPoint.x = clampToScreen(touch.viewPoint.x, read.width);
        touch.viewPoint.y = clampToScreen(touch.viewPoint.y, read.height);
        read.touches.push_back(touch);
    }
    // A touch needs a frame below the run's length, so a length of 0 gets this far only when there
    // are no touches.
    if (read.frames == 0 || read.width == 0 || read.height == 0) {
        error = "the replay is damaged";
        return false;
    }
    replay = std::move(read);
    return true;
}

bool writeReplayFile(const std::string& path, const Replay& replay, std::string& error) {
    const std::vector<uint8_t> bytes = encodeReplay(replay);
    if (engine::writeFileAtomically(path, bytes.data(), bytes.size())) return true;
    error = "cannot write the replay " + path;
    return false;
}

bool readReplayFile(const std::string& path, Replay& replay, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the replay " + path;
        return false;
    }
    std::vector<uint8_t> bytes;
    char buffer[65536];
    // The last block usually falls short, which makes read() fail although bytes arrived; gcount()
    // keeps them. The loop ends when a read brings nothing.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        // Tested after each block, so at most one block of 64 KiB is read beyond the limit.
        if (bytes.size() > MAX_FILE_BYTES) {
            error = "the replay " + path + " is too big to be one";
            return false;
        }
    }
    if (!decodeReplay(bytes.data(), bytes.size(), replay, error)) {
        error += " (" + path + ")";
        return false;
    }
    return true;
}
