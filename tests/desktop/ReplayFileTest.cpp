// The replay file: what is written reads back the same, and each way a file
// can be wrong is refused with its own reason, never half read.
#include "ReplayFile.h"

#include <gtest/gtest.h>
#include <zlib.h>  // crc32, to reseal an edited file

#include "support/ScratchDirectory.h"

namespace {

using engine::RecordedTouch;

// Touches run in frame order, and two may share a frame (4). The last, on 89, is the highest frame
// a 90-frame run allows. The edits below count on these values and on this order.
Replay sample() {
    Replay replay;
    replay.seed = 1800000000;
    replay.width = 320;
    replay.height = 480;
    replay.frames = 90;
    replay.touches = {
        {3, 0, RecordedTouch::Kind::Began, {10.5f, 20.25f}}, {4, 0, RecordedTouch::Kind::Moved, {-1.f, 470.f}},
        {4, 1, RecordedTouch::Kind::Began, {300.f, 5.f}},    {9, 0, RecordedTouch::Kind::CancelAll, {}},
        {89, 1, RecordedTouch::Kind::Ended, {300.f, 6.f}},
    };
    return replay;
}

// Lowest byte first, so 2 is stored as 02 00 00 00. The four bytes from at must already exist.
void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A file edited at a place and closed with a fresh checksum, as a faulty
// writer (not a damaged disk) would leave it.
std::vector<uint8_t> resealed(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    // The vector is a copy, so the caller's stays as it was and calls can be nested to change
    // several bytes. An edit within the last four bytes would be lost, as the checksum is written
    // over them.
    bytes[at] = value;
    std::vector<uint8_t> body(bytes.begin(), bytes.end() - 4);
    const uLong crc = crc32(0L, body.data(), static_cast<uInt>(body.size()));
    putU32(bytes, bytes.size() - 4, static_cast<uint32_t>(crc));
    return bytes;
}

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    ScratchDirectory dir;
    const Replay written = sample();
    std::string error;
    ASSERT_TRUE(writeReplayFile(dir.path() + "run.rep", written, error)) << error;
    Replay read;
    ASSERT_TRUE(readReplayFile(dir.path() + "run.rep", read, error)) << error;
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.width, written.width);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.frames, written.frames);
    EXPECT_EQ(read.touches, written.touches);
}

TEST(ReplayFile, WrongFilesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = encodeReplay(sample());
    const size_t firstTouch = 36;
    struct BadCase {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<BadCase> cases = {
        {"empty", {}, "not a Velmo replay"},
        {"another format", std::vector<uint8_t>(good.size(), 'x'), "not a Velmo replay"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20), "cut short"},
        {"last touch cut", std::vector<uint8_t>(good.begin(), good.end() - 6), "cut short"},
        {"a byte too many", good, "damaged"},
        {"a touch bit flipped", good, "damaged"},
        {"next version", good, "format version 2; this build plays version 1"},
        {"unknown touch kind", resealed(good, firstTouch + 8, 9), "damaged"},
        {"touches out of order", resealed(good, firstTouch, 50), "damaged"},
        {"touch after the end", resealed(good, firstTouch + 4 * 17, 200), "damaged"},
        {"no frames", resealed(good, 28, 0), "damaged"},
        {"no width", resealed(resealed(good, 12, 0), 13, 0), "damaged"},
        {"position not a number", resealed(resealed(good, firstTouch + 12, 0xff), firstTouch + 11, 0xc0), "damaged"},
        // The command line's --seed takes up to 2^32 - 1, its --size up to 16384.
        {"seed of 2^63", resealed(good, 20 + 7, 0x80), "damaged"},
        {"seed of -1",
         resealed(resealed(resealed(resealed(resealed(resealed(resealed(resealed(good, 20, 0xff), 21, 0xff), 22, 0xff),
                                                      23, 0xff),
                                             24, 0xff),
                                    25, 0xff),
                           26, 0xff),
                  27, 0xff),
         "damaged"},
        {"seed of 2^32", resealed(resealed(resealed(resealed(resealed(good, 20, 0), 21, 0), 22, 0), 23, 0), 24, 1),
         "damaged"},
        {"a screen 65536 wide", resealed(good, 14, 1), "damaged"},
    };
    cases[4].bytes.push_back(0);
    cases[5].bytes[firstTouch + 10] ^= 0x01;
    putU32(cases[6].bytes, 8, 2);
    for (const BadCase& c : cases) {
        Replay replay;
        replay.frames = 12345;
        std::string error;
        EXPECT_FALSE(decodeReplay(c.bytes.data(), c.bytes.size(), replay, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(replay.frames, 12345u) << c.what << ": a refused file left a half-read replay";
    }
}

// A touch far off the screen (1e30 points) is brought to one screen past
// its edge, where it means the same to the game; those near it stay.
TEST(ReplayFile, TouchesFarOffTheScreenAreBroughtNear) {
    Replay far = sample();
    far.touches[0].viewPoint = {1e30f, -1e30f};
    far.touches[1].viewPoint = {-3.f, 500.f};
    const std::vector<uint8_t> bytes = encodeReplay(far);
    Replay read;
    std::string error;
    ASSERT_TRUE(decodeReplay(bytes.data(), bytes.size(), read, error)) << error;
    // The screen is 320 x 480: one screen past the edges is -320..640 and -480..960.
    EXPECT_EQ(read.touches[0].viewPoint.x, 640.f);
    EXPECT_EQ(read.touches[0].viewPoint.y, -480.f);
    EXPECT_EQ(read.touches[1].viewPoint.x, -3.f);
    EXPECT_EQ(read.touches[1].viewPoint.y, 500.f);
}

TEST(ReplayFile, AMissingFileIsNamedInTheReason) {
    Replay replay;
    std::string error;
    EXPECT_FALSE(readReplayFile("/nonexistent/run.rep", replay, error));
    EXPECT_NE(error.find("/nonexistent/run.rep"), std::string::npos) << error;
}
