/*
 * Checks that the zip streams deflate what is written into an inner stream and inflate it again
 * from one, for many sizes, levels and ways of splitting the calls. Payloads are made from seeded
 * generators, compressed into a growing sink, and read back through the input stream or through
 * zlib's own uncompress, which judges the output independently. An output stream must be
 * initialised first, and terminated or destroyed before the sink's bytes are complete. The other
 * tests cut the input, limit the sink or leave out the inner stream, and check the counts, error
 * codes and log lines that follow.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "persistence/MemoryStream.h"
#include "persistence/ZipFileStream.h"
#include "persistence/ZipStream.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

using engine_test::LogCapture;

namespace {

// A growing sink, so a test need not guess the compressed size.
class CVectorOutputStream : public IOutputStream {
public:
    // Takes bytes until the limit is used up and returns how many it took, like a device that
    // fills. With a limit of 100, a first write of 256 stores 100 and later writes store 0.
    uint32_t Write(const void* data, uint32_t length) override {
        const uint32_t take = m_nLimit < length ? m_nLimit : length;
        m_nLimit -= take;
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_vecBytes.insert(m_vecBytes.end(), bytes, bytes + take);
        return take;
    }
    int32_t GetCurrentPosition() const override { return static_cast<int32_t>(m_vecBytes.size()); }
    std::vector<uint8_t> m_vecBytes;
    uint32_t m_nLimit = 0xFFFFFFFFu;
};

std::vector<uint8_t> RandomPayload(std::mt19937& rng, size_t size) {
    std::vector<uint8_t> bytes(size);
    // Half compressible text, half noise, so both deflate paths run.
    for (size_t i = 0; i < size; ++i) bytes[i] = i % 2 ? static_cast<uint8_t>(rng()) : "velmo"[i % 5];
    return bytes;
}

// Deflates the payload in random pieces and returns the finished stream. The caller's generator
// moves on with each piece, so the next call splits differently. An empty payload skips the loop
// and gives a stream with no content.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& payload, std::mt19937& rng) {
    CVectorOutputStream sink;
    // The sink is declared before the zip stream and so outlives it, which matters because the zip
    // stream keeps writing to it until it is finished.
    IOutputZipStream zip(&sink);
    EXPECT_TRUE(zip.Initialize(256, ZIP_COMPRESS_DEFAULT));
    size_t done = 0;
    while (done < payload.size()) {
        // Pieces run from 0 to 699 bytes and the last is held to what remains. A piece of 0 must
        // return 0, and the loop then draws again.
        const uint32_t piece = static_cast<uint32_t>(std::min<size_t>(rng() % 700, payload.size() - done));
        EXPECT_EQ(zip.Write(payload.data() + done, piece), piece);
        done += piece;
    }
    // Finishing pushes out what zlib still holds. Copying the sink before this could return a
    // stream without its end.
    zip.Terminate();
    EXPECT_EQ(zip.GetErrorCode(), 0);
    return sink.m_vecBytes;
}

}  // namespace

TEST(ZipStream, NothingWrittenStillMakesAValidStream) {
    CVectorOutputStream sink;
    {
        // No Terminate here: leaving the scope must finish the stream.
        IOutputZipStream zip(&sink);
        ASSERT_TRUE(zip.Initialize(256, ZIP_COMPRESS_DEFAULT));
    }
    // uncompress takes the room in out through size and puts the real length there, so 16 has to
    // become 0.
    uLongf size = 16;
    uint8_t out[16];
    ASSERT_EQ(uncompress(out, &size, sink.m_vecBytes.data(), static_cast<uLong>(sink.m_vecBytes.size())), Z_OK);
    EXPECT_EQ(size, 0u);
    // Header, empty final block, Adler-32 of nothing (1).
    ASSERT_GE(sink.m_vecBytes.size(), 6u);
    // 0x78 is the usual first byte of a zlib stream. The checksum closes the stream with its high
    // byte first, hence 0, 0, 0, 1.
    EXPECT_EQ(sink.m_vecBytes[0], 0x78);
    EXPECT_EQ(std::vector<uint8_t>(sink.m_vecBytes.end() - 4, sink.m_vecBytes.end()),
              (std::vector<uint8_t>{0, 0, 0, 1}));
}

TEST(ZipStream, RoundTripWithAnySplitOfWritesAndReads) {
    // The fixed seed makes each run repeatable, so the run number in a failure is enough to find
    // its payload and splits again.
    std::mt19937 rng(5);
    for (int run = 0; run < 40; ++run) {
        // Sizes run from 0 to 4999, so an empty payload can come up too.
        const std::vector<uint8_t> payload = RandomPayload(rng, rng() % 5000);
        const std::vector<uint8_t> compressed = Compress(payload, rng);

        CInputMemoryStream source(compressed.data(), static_cast<uint32_t>(compressed.size()));
        IInputZipStream zip(&source);
        ASSERT_TRUE(zip.Initialize(256));
        std::vector<uint8_t> back;
        uint8_t piece[1024];
        for (;;) {
            // Between 1 and 1024 bytes, which fits piece. A count below the request marks the end;
            // if a read stops exactly on the last byte, the next returns 0 and ends the loop.
            const uint32_t want = 1 + rng() % sizeof piece;
            const uint32_t got = zip.Read(piece, want);
            back.insert(back.end(), piece, piece + got);
            if (got < want) break;
        }
        ASSERT_EQ(back, payload) << "run " << run;
        // The input position counts inflated bytes, not the compressed ones taken from the source.
        EXPECT_EQ(zip.GetCurrentPosition(), static_cast<int64_t>(payload.size()));
        EXPECT_TRUE(zip.IsEndOfStream());
    }
}

TEST(ZipStream, LevelsAllProduceReadableStreams) {
    std::mt19937 rng(9);
    const std::vector<uint8_t> payload = RandomPayload(rng, 3000);
    // The second header byte carries zlib's level class: 0-1, 6 (the default) or 9.
    const struct {
        ZIP_COMPRESS_LEVEL level;
        uint8_t header;
    } cases[] = {
        {ZIP_COMPRESS_NONE, 0x01}, {ZIP_COMPRESS_FAST, 0x01}, {ZIP_COMPRESS_BEST, 0xDA}, {ZIP_COMPRESS_DEFAULT, 0x9C}};
    for (const auto& c : cases) {
        const ZIP_COMPRESS_LEVEL level = c.level;
        CVectorOutputStream sink;
        IOutputZipStream zip(&sink);
        ASSERT_TRUE(zip.Initialize(256, level));
        ASSERT_EQ(zip.Write(payload.data(), 3000), 3000u);
        // The zip stream is still alive when the sink is checked, so it has to be finished by
        // hand.
        zip.Terminate();
        // Output position counts compressed bytes.
        std::vector<uint8_t> out(3000);
        uLongf size = 3000;
        ASSERT_EQ(uncompress(out.data(), &size, sink.m_vecBytes.data(), static_cast<uLong>(sink.m_vecBytes.size())),
                  Z_OK);
        EXPECT_EQ(out, payload);
        EXPECT_EQ(sink.m_vecBytes[1], c.header) << "level " << level;
        // NONE and FAST share a header byte, so the size tells more: stored data plus header,
        // block headers and checksum must exceed the 3000 bytes put in.
        if (level == ZIP_COMPRESS_NONE) {
            EXPECT_GT(sink.m_vecBytes.size(), payload.size());
        }
    }
}

TEST(ZipStream, ReadPastTheEndGivesNothingAndLogsNothing) {
    std::mt19937 rng(1);
    const std::vector<uint8_t> compressed = Compress({'a', 'b', 'c'}, rng);
    CInputMemoryStream source(compressed.data(), static_cast<uint32_t>(compressed.size()));
    IInputZipStream zip(&source);
    ASSERT_TRUE(zip.Initialize(256));
    uint8_t out[8];
    EXPECT_EQ(zip.Read(out, 8), 3u);
    // Capturing starts after the good read, so the empty log speaks for the read past the end.
    LogCapture log;
    EXPECT_EQ(zip.Read(out, 8), 0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZipStream, TruncatedInputReadsShortWithTheInflateLine) {
    std::mt19937 rng(2);
    const std::vector<uint8_t> payload = RandomPayload(rng, 2000);
    std::vector<uint8_t> compressed = Compress(payload, rng);
    // The front half keeps the header, so inflating starts normally and runs out of input midway.
    compressed.resize(compressed.size() / 2);
    CInputMemoryStream source(compressed.data(), static_cast<uint32_t>(compressed.size()));
    IInputZipStream zip(&source);
    ASSERT_TRUE(zip.Initialize(256));
    LogCapture log;
    std::vector<uint8_t> out(2000);
    const uint32_t got = zip.Read(out.data(), 2000);
    EXPECT_LT(got, 2000u);
    // What did come out must still be the true beginning of the payload.
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + got, payload.begin()));
    ASSERT_FALSE(log.lines().empty());
    // rfind with position 0 tests for a prefix only. The -5 is zlib's Z_BUF_ERROR, meaning no
    // progress was possible.
    EXPECT_EQ(log.lines().back().rfind("Failed to call inflate. ret:-5 ", 0), 0u) << log.lines().back();
}

TEST(ZipStream, RewindSkipAndUninitialisedStreams) {
    std::mt19937 rng(3);
    const std::vector<uint8_t> payload = RandomPayload(rng, 900);
    const std::vector<uint8_t> compressed = Compress(payload, rng);
    CInputMemoryStream source(compressed.data(), static_cast<uint32_t>(compressed.size()));
    IInputZipStream zip(&source);
    EXPECT_FALSE(zip.Rewind());
    EXPECT_FALSE(zip.IsInitialized());
    ASSERT_TRUE(zip.Initialize(256));
    EXPECT_EQ(zip.Skip(0), 0u);
    // Skip works in inflated bytes: after 500 of them the next byte is payload[500], which also
    // shows that Skip(0) consumed nothing.
    EXPECT_EQ(zip.Skip(500), 500u);
    uint8_t byte = 0;
    ASSERT_EQ(zip.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, payload[500]);
    // Rewinding has to restart the inflating as well as the source, or the next byte could not be
    // payload[0].
    ASSERT_TRUE(zip.Rewind());
    EXPECT_EQ(zip.GetCurrentPosition(), 0);
    ASSERT_EQ(zip.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, payload[0]);
}

TEST(ZipStream, ShortInnerWritesAreReportedAsErrors) {
    std::mt19937 rng(4);
    // Large enough that zlib releases output during the Write itself.
    const std::vector<uint8_t> payload = RandomPayload(rng, 100000);
    LogCapture log;
    CVectorOutputStream sink;
    // Half of the payload is noise that hardly shrinks, so the output far exceeds 100 bytes and
    // the sink fills early.
    sink.m_nLimit = 100;
    IOutputZipStream zip(&sink);
    ASSERT_TRUE(zip.Initialize(256, ZIP_COMPRESS_DEFAULT));
    EXPECT_LT(zip.Write(payload.data(), 100000), 100000u);
    zip.Terminate();
    EXPECT_NE(zip.GetErrorCode(), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front().rfind("Incomplete write ", 0), 0u);

    // Output that only comes out when finishing fails there instead.
    log.clear();
    CVectorOutputStream tiny;
    // Header and checksum alone take 2 + 4 = 6 bytes, so 4 cannot hold even this small stream.
    // Write still accepts all three characters, and the error shows up in Terminate.
    tiny.m_nLimit = 4;
    IOutputZipStream small(&tiny);
    ASSERT_TRUE(small.Initialize(256, ZIP_COMPRESS_DEFAULT));
    EXPECT_EQ(small.Write("abc", 3), 3u);
    small.Terminate();
    EXPECT_EQ(small.GetErrorCode(), -2);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front().rfind("Failed to write data ", 0), 0u) << log.lines().front();
}

TEST(ZipStream, NoInnerStreamFailsToInitialise) {
    // The constructors accept a null inner stream and Initialize reports it, with code -1 on the
    // output side.
    IOutputZipStream out(nullptr);
    EXPECT_FALSE(out.Initialize(256, ZIP_COMPRESS_DEFAULT));
    EXPECT_EQ(out.GetErrorCode(), -1);
    IInputZipStream in(nullptr);
    EXPECT_FALSE(in.Initialize(256));
}

TEST(ZipFileStream, FileRoundTripAndOpenFailures) {
    ScratchDirectory dir;
    const std::string path = dir.file("plain.z");
    {
        // The scope ends the writer without a Close, so its destructor must finish the stream and
        // the file before the reader opens it.
        COutputZipFileStream out;
        ASSERT_TRUE(out.Open(path.c_str(), 256, ZIP_COMPRESS_DEFAULT));
        ASSERT_EQ(out.Write("hello, file", 11), 11u);
    }
    CInputZipFileStream in;
    ASSERT_TRUE(in.Open(path.c_str(), 256));
    // Zero-filled, so the 11 characters read are followed by the terminator that the string
    // comparison needs.
    char text[32] = {};
    EXPECT_EQ(in.Read(text, sizeof text), 11u);
    EXPECT_STREQ(text, "hello, file");
    in.Close();

    LogCapture log;
    const std::string missing = dir.file("missing.z");
    EXPECT_FALSE(in.Open(missing.c_str(), 256));
    EXPECT_TRUE(log.contains("[CInputZipFileStream] Failed to open: " + missing));
    COutputZipFileStream out;
    const std::string nowhere = dir.file("no/dir/x.z");
    EXPECT_FALSE(out.Open(nowhere.c_str(), 256, ZIP_COMPRESS_DEFAULT));
    EXPECT_TRUE(log.contains("[COutputZipFileStream] Failed to open: " + nowhere));
}
