/*
 * Checks that integers and strings written through BinaryIO come back unchanged, and that the
 * streams beneath report exact byte counts when space, data or an open file runs out. Most tests
 * write through an output stream, take its position as the length of the data, and read that many
 * bytes back through an input stream. A stream wrapper that counts reads shows when the helpers
 * touch the stream at all. The file tests use a scratch directory and need the writer gone before
 * the reader opens the same path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "persistence/BinaryIO.h"
#include "persistence/FileStream.h"
#include "persistence/MemoryStream.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

using engine_test::LogCapture;

namespace {

// Runs one writer on a 64-byte buffer and cuts the buffer to the stream position, so comparing the
// result checks length and content together. A writer that needs more than 64 bytes would be cut
// short here.
std::vector<uint8_t> WrittenBy(void (*write)(IOutputStream&)) {
    std::vector<uint8_t> buffer(64);
    COutputMemoryStream out;
    out.Open(buffer.data(), static_cast<uint32_t>(buffer.size()));
    write(out);
    buffer.resize(static_cast<size_t>(out.GetCurrentPosition()));
    return buffer;
}

// An input stream that counts its Read calls and cannot say how much it holds.
class CCountingStream : public IInputStream {
public:
    CCountingStream(const void* data, uint32_t length) : m_cMemory(data, length) {}
    uint32_t Read(void* buffer, uint32_t length) override {
        // Counted before forwarding, so a Read that returns 0 bytes counts as well.
        ++m_nReads;
        return m_cMemory.Read(buffer, length);
    }
    bool Rewind() override { return m_cMemory.Rewind(); }
    uint32_t Skip(uint32_t length) override { return m_cMemory.Skip(length); }
    int64_t GetCurrentPosition() const override { return m_cMemory.GetCurrentPosition(); }
    bool IsEndOfStream() const override { return m_cMemory.IsEndOfStream(); }
    int m_nReads = 0;

private:
    CInputMemoryStream m_cMemory;
};

}  // namespace

TEST(BinaryIO, WritesLittleEndianIntegersAndPrefixedStrings) {
    // The low byte comes first: 1 becomes 1, 0, 0, 0, while -1 in two's complement is four 0xFF
    // bytes.
    EXPECT_EQ(WrittenBy([](IOutputStream& s) { WriteIntToBinary(s, 1); }), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(WrittenBy([](IOutputStream& s) { WriteIntToBinary(s, -1); }),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // A string is its length as a four-byte integer and then its characters without a terminator,
    // so "abc" takes 4 + 3 = 7 bytes.
    EXPECT_EQ(WrittenBy([](IOutputStream& s) { WriteStringToBinary(s, "abc"); }),
              (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(WrittenBy([](IOutputStream& s) { WriteStringToBinary(s, ""); }), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(BinaryIO, ReadsBackWhatWasWritten) {
    std::vector<uint8_t> buffer(64);
    COutputMemoryStream out;
    ASSERT_TRUE(out.Open(buffer.data(), 64));
    ASSERT_TRUE(WriteIntToBinary(out, -123456789));
    ASSERT_TRUE(WriteStringToBinary(out, "velmo"));
    ASSERT_TRUE(WriteIntToBinary(out, 7));

    // The input ends at the written position, 4 + (4 + 5) + 4 = 17 bytes, not at the 64 of the
    // buffer. With all 64, the last read below would find zero bytes and succeed.
    CInputMemoryStream in(buffer.data(), static_cast<uint32_t>(out.GetCurrentPosition()));
    int32_t number = 0;
    std::string text;
    ASSERT_TRUE(ReadIntFromBinary(in, number));
    EXPECT_EQ(number, -123456789);
    ASSERT_TRUE(ReadStringFromBinary(in, text));
    EXPECT_EQ(text, "velmo");
    ASSERT_TRUE(ReadIntFromBinary(in, number));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(ReadIntFromBinary(in, number));
}

TEST(BinaryIO, ReadIntAtTheEndDoesNotCallRead) {
    const uint8_t data[4] = {1, 0, 0, 0};
    CCountingStream in(data, 4);
    int32_t value = 0;
    ASSERT_TRUE(ReadIntFromBinary(in, value));
    EXPECT_EQ(in.m_nReads, 1);
    // A value the stream does not hold, so the check at the end shows that a failed read leaves
    // its target alone.
    value = 42;
    EXPECT_FALSE(ReadIntFromBinary(in, value));
    // The count stays at 1 because the helper has to notice the end of the stream before it asks
    // for bytes.
    EXPECT_EQ(in.m_nReads, 1);
    EXPECT_EQ(value, 42);
}

// Every way a string item can be damaged leaves the target as it was, on
// streams that know their length and on one that does not.
TEST(BinaryIO, BadStringsFailAndLeaveTheTargetUnchanged) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Four zero bytes are exactly what WriteStringToBinary makes of "", so an empty string written
    // last does not read back. The negative prefix is -1, and the huge one is 2147483647, the
    // largest int32_t, with a single byte behind it.
    const Case cases[] = {
        {"short prefix", {3, 0, 0}},
        {"empty string last in the stream", {0, 0, 0, 0}},
        {"prefix larger than the data", {9, 0, 0, 0, 'a', 'b'}},
        {"negative prefix", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"huge prefix", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "kept";
        CInputMemoryStream known(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_FALSE(ReadStringFromBinary(known, text));
        CCountingStream unknown(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_FALSE(ReadStringFromBinary(unknown, text));
        // One check covers both streams, since both reads were given the same target.
        EXPECT_EQ(text, "kept");
    }
}

TEST(BinaryIO, StringsAreCutAtTheirFirstZeroByte) {
    // The prefix counts five bytes, a, b, 0, c and d, but the result ends before the zero. The
    // final 1 lies behind the string.
    const uint8_t bytes[] = {5, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 1};
    std::string text;
    CInputMemoryStream in(bytes, sizeof bytes);
    ASSERT_TRUE(ReadStringFromBinary(in, text));
    EXPECT_EQ(text, "ab");
    CCountingStream unknown(bytes, sizeof bytes);
    ASSERT_TRUE(ReadStringFromBinary(unknown, text));
    EXPECT_EQ(text, "ab");
}

TEST(MemoryStream, ReadAndSkipStopAtTheEnd) {
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    CInputMemoryStream in(data, 5);
    uint8_t got[8] = {};
    EXPECT_EQ(in.Read(got, 2), 2u);
    // Two of five bytes are read, so a skip of 10 can pass only the remaining 3 and returns that
    // number.
    EXPECT_EQ(in.Skip(10), 3u);
    EXPECT_TRUE(in.IsEndOfStream());
    EXPECT_EQ(in.Read(got, 1), 0u);
    EXPECT_TRUE(in.Rewind());
    EXPECT_EQ(in.Read(got, 8), 5u);
    EXPECT_EQ(got[4], 5);
}

TEST(MemoryStream, OutputIsShortenedToItsCapacityWithALogLine) {
    LogCapture log;
    uint8_t buffer[4] = {};
    COutputMemoryStream out;
    // A null buffer and a capacity of 0 are both refused, and the same object can still be opened
    // properly afterwards.
    EXPECT_FALSE(out.Open(nullptr, 4));
    EXPECT_FALSE(out.Open(buffer, 0));
    ASSERT_TRUE(out.Open(buffer, 4));
    const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    // The first four of six bytes are stored and the count says so. The caller learns of the loss
    // from the short count and the log line, which names both numbers.
    EXPECT_EQ(out.Write(data, 6), 4u);
    EXPECT_EQ(buffer[3], 4);
    EXPECT_TRUE(log.contains("Tried to write over buffer length. request:6 possible:4\n"));
}

TEST(SizeCheckStream, CountsOnlyWhileOpen) {
    COutputSizeCheckStream size;
    EXPECT_EQ(size.Write("ab", 2), 0u);
    ASSERT_TRUE(size.Open());
    ASSERT_TRUE(WriteStringToBinary(size, "abc"));
    // Four bytes of prefix and three characters make 7. Close keeps this total, and writes after
    // it return 0 without adding to it.
    EXPECT_EQ(size.GetCurrentPosition(), 7);
    size.Close();
    EXPECT_EQ(size.Write("ab", 2), 0u);
    EXPECT_EQ(size.GetCurrentPosition(), 7);
}

TEST(FileStream, WritesAndReadsAFile) {
    ScratchDirectory dir;
    const std::string path = dir.file("items.bin");
    {
        // The inner scope destroys the writer, which has no explicit Close here, before the reader
        // opens the file.
        COutputFileStream out;
        ASSERT_TRUE(out.Open(path.c_str()));
        ASSERT_TRUE(WriteIntToBinary(out, 99));
        ASSERT_TRUE(WriteStringToBinary(out, "tail"));
        EXPECT_EQ(out.GetCurrentPosition(), 12);
    }
    CInputFileStream in;
    ASSERT_TRUE(in.Open(path.c_str()));
    EXPECT_EQ(in.GetFileSize(), 12);
    int32_t value = 0;
    std::string text;
    ASSERT_TRUE(ReadIntFromBinary(in, value));
    // Skips the length prefix of "tail", which moves from byte 4 to byte 8 and leaves the four
    // characters for the read of 8 below.
    EXPECT_EQ(in.Skip(4), 4u);
    EXPECT_EQ(in.GetCurrentPosition(), 8);
    uint8_t rest[8];
    EXPECT_EQ(in.Read(rest, 8), 4u);
    EXPECT_TRUE(in.IsEndOfStream());
    ASSERT_TRUE(in.Rewind());
    EXPECT_EQ(in.GetCurrentPosition(), 0);
}

TEST(FileStream, EmptyAndMissingFiles) {
    ScratchDirectory dir;
    const std::string empty = dir.file("empty.bin");
    std::fclose(std::fopen(empty.c_str(), "wb"));
    CInputFileStream in;
    ASSERT_TRUE(in.Open(empty.c_str()));
    EXPECT_EQ(in.GetFileSize(), 0);
    EXPECT_TRUE(in.IsEndOfStream());

    LogCapture log;
    const std::string missing = dir.file("missing.bin");
    // The input stream is reused while it still has the empty file open. After the failed Open it
    // must read nothing.
    EXPECT_FALSE(in.Open(missing.c_str()));
    EXPECT_TRUE(log.contains("[CInputFileStream] Failed to open: " + missing));
    uint8_t byte;
    EXPECT_EQ(in.Read(&byte, 1), 0u);

    COutputFileStream out;
    // The parent directories do not exist, so the file cannot be created.
    const std::string nowhere = dir.file("no/such/dir/x.bin");
    EXPECT_FALSE(out.Open(nowhere.c_str()));
    EXPECT_TRUE(log.contains("[COutputFileStream] Failed to open: " + nowhere));
    EXPECT_EQ(out.Write("x", 1), 0u);
}
