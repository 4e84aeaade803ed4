// The replay file (docs/replay-format.md): the touches of a run by frame,
// with the seed its clock was pinned to, the screen size it ran at and how
// many frames it ran. Little-endian, versioned, closed by a CRC-32 of all
// that comes before, so that a damaged or cut file is told from a good one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/InputRecording.h"

struct Replay {
    static constexpr uint32_t VERSION = 1;
    int64_t seed = 0;                // the pinned wall clock, in seconds since the epoch
    uint32_t width = 0, height = 0;  // the screen, in points
    uint32_t frames = 0;             // the run's length; every touch comes before it
    std::vector<engine::RecordedTouch> touches;
};

std::vector<uint8_t> encodeReplay(const Replay& replay);
// False with a one-line reason for a file that is not a replay, comes from
// another version, is cut short, or is damaged.
bool decodeReplay(const uint8_t* data, size_t size, Replay& replay, std::string& error);

// The same on files; write replaces the file whole or leaves it untouched.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string& error);
bool readReplayFile(const std::string& path, Replay& replay, std::string& error);
