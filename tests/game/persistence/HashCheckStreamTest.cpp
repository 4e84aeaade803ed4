/*
 * Checks that sealed data, a run of bytes followed by its 32-byte HMAC-SHA-256 tag, comes back
 * unchanged and is refused when altered, cut or read with another key. The HashCheck tests seal
 * bytes by hand with Sealed and feed them to the memory reader, so they do not depend on the
 * writer. The SealedFile tests turn to the compressing file streams and to what finished and
 * failed saves leave on disk. A writer has to be closed or destroyed before its file is read.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>  // setrlimit, to make writes fail
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "persistence/BinaryIO.h"
#include "persistence/HashCheckInputStream.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

using engine_test::LogCapture;

namespace {

const uint8_t kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The key length is fixed at 32, so key must point at 32 readable bytes. A non-null stored needs
// room for the 32-byte tag that the reader copies out.
SHashCheckInfo Info(uint32_t chunk = 256, const uint8_t* key = kKey, uint8_t* stored = nullptr) {
    return SHashCheckInfo{chunk, key, 32, stored};
}

// N data bytes followed by their tag: the envelope around arbitrary data.
std::vector<uint8_t> Sealed(const std::vector<uint8_t>& data, const uint8_t* key = kKey) {
    CHmacSha256 hmac;
    hmac.Begin(key, 32);
    hmac.Update(data.data(), static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> file = data;
    // Growing the copy first gives End a place to write: 300 data bytes become 332, and the tag
    // lands at offset 300.
    file.resize(data.size() + 32);
    hmac.End(file.data() + data.size());
    return file;
}

std::vector<uint8_t> Bytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

// Asks for pieces of 1 to 600 bytes and takes a short read as the end of the stream. When the last
// piece fits exactly, say 100 wanted with 100 left, one more Read has to return 0 before the loop
// ends.
std::vector<uint8_t> ReadAll(IInputStream& in, std::mt19937& rng) {
    std::vector<uint8_t> out;
    uint8_t piece[600];
    for (;;) {
        const uint32_t want = 1 + rng() % sizeof piece;
        const uint32_t got = in.Read(piece, want);
        out.insert(out.end(), piece, piece + got);
        if (got < want) return out;
    }
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A file that cannot be opened gives an empty vector, the same as an empty file, so the tests that
// expect no temporary file also compare the directory's names.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    // An int holds the byte 0xFF as 255, apart from the negative EOF; a char could confuse the two
    // and stop the read early.
    int c;
    while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(file);
    return bytes;
}

}  // namespace

// Data lengths around the chunk borders, for several chunk sizes: an exact
// multiple of the chunk (the last read returns 0), the tag split across two
// chunks, a file shorter than one chunk.
TEST(HashCheck, ChecksAndClampsForEveryChunkBorder) {
    for (uint32_t chunk : {33u, 64u, 256u}) {
        // Adding the tag gives the file length. With chunk 64, 32 data bytes make a 64-byte file
        // that ends on the border, while 33 make 65 and put 31 tag bytes in the first chunk and
        // one in the second.
        for (size_t n : {1u, 31u, 32u, 33u, 200u, 224u, 225u, 250u, 255u, 256u, 257u, 480u, 512u, 1000u}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + " data " + std::to_string(n));
            const std::vector<uint8_t> data = Bytes(n, static_cast<uint32_t>(n));
            const std::vector<uint8_t> file = Sealed(data);
            uint8_t stored[32];
            CInputHashCheckMemorytream in(file.data(), static_cast<uint32_t>(file.size()), Info(chunk, kKey, stored));
            ASSERT_TRUE(in.IsHashOk());
            EXPECT_TRUE(std::equal(stored, stored + 32, file.end() - 32));
            std::mt19937 rng(7);
            EXPECT_EQ(ReadAll(in, rng), data);
            EXPECT_TRUE(in.IsEndOfStream());
            // The position counts delivered data only; the 32 tag bytes are not part of it.
            EXPECT_EQ(in.GetCurrentPosition(), static_cast<int64_t>(n));
        }
    }
}

TEST(HashCheck, EveryBitFlipIsRejected) {
    // 70 data bytes and the tag make 102 bytes, which chunks of 64 split into 64 and 38, so flips
    // are tried on both sides of a chunk border and throughout the tag.
    const std::vector<uint8_t> file = Sealed(Bytes(70, 3));
    for (size_t byte = 0; byte < file.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<uint8_t> damaged = file;
            damaged[byte] ^= static_cast<uint8_t>(1 << bit);
            CInputHashCheckMemorytream in(damaged.data(), static_cast<uint32_t>(damaged.size()), Info(64));
            EXPECT_FALSE(in.IsHashOk()) << "byte " << byte << " bit " << bit;
        }
    }
}

TEST(HashCheck, TooSmallFilesFailWithTheSizeLine) {
    // A file of exactly 32 bytes is refused too and logs the same line, since it has room for a
    // tag but no data.
    for (size_t size : {0u, 1u, 32u}) {
        LogCapture log;
        const std::vector<uint8_t> file(size, 0);
        CInputHashCheckMemorytream in(file.data(), static_cast<uint32_t>(size), Info());
        EXPECT_FALSE(in.IsHashOk());
        EXPECT_TRUE(log.contains("File size [" + std::to_string(size) + "] is smaller than hash size 32"));
        uint8_t byte;
        EXPECT_EQ(in.Read(&byte, 1), 0u);
    }
}

TEST(HashCheck, WrongKeyAndTruncationFail) {
    const std::vector<uint8_t> file = Sealed(Bytes(300, 4));
    uint8_t otherKey[32] = {};
    CInputHashCheckMemorytream wrongKey(file.data(), static_cast<uint32_t>(file.size()), Info(256, otherKey));
    EXPECT_FALSE(wrongKey.IsHashOk());
    // Losing one byte moves the place where the reader looks for the tag: of the 331 bytes left it
    // takes 299 to 330, so the last data byte is read as part of the tag.
    CInputHashCheckMemorytream cut(file.data(), static_cast<uint32_t>(file.size() - 1), Info());
    EXPECT_FALSE(cut.IsHashOk());
}

TEST(SealedFile, PayloadSurvivesAnySplitOfWritesAndReads) {
    ScratchDirectory dir;
    const std::string path = dir.file("sealed.bin");
    std::mt19937 rng(11);
    for (int run = 0; run < 25; ++run) {
        const std::vector<uint8_t> payload = Bytes(rng() % 3000, static_cast<uint32_t>(run));
        {
            COutputHashCheckZipFileStreamT<CHmacSha256> out;
            ASSERT_TRUE(out.Open(path.c_str(), kKey, 32, 256, ZIP_COMPRESS_DEFAULT));
            size_t done = 0;
            while (done < payload.size()) {
                // A piece can be 0 to 399 bytes long, so empty writes may occur; they have to
                // return 0, and the loop then draws again.
                const uint32_t piece = static_cast<uint32_t>(std::min<size_t>(rng() % 400, payload.size() - done));
                ASSERT_EQ(out.Write(payload.data() + done, piece), piece);
                done += piece;
            }
            ASSERT_TRUE(out.Close());
        }
        CInputHashCheckZipFileStream in;
        ASSERT_TRUE(in.Open(path.c_str(), Info()));
        EXPECT_EQ(ReadAll(in, rng), payload) << "run " << run;
    }
}

TEST(SealedFile, FileIsExactlyTheZlibStreamAndItsTag) {
    ScratchDirectory dir;
    const std::string path = dir.file("sealed.bin");
    {
        COutputHashCheckZipFileStreamT<CHmacSha256> out;
        ASSERT_TRUE(out.Open(path.c_str(), kKey, 32, 256, ZIP_COMPRESS_DEFAULT));
        ASSERT_TRUE(WriteStringToBinary(out, "payload"));
    }
    const std::vector<uint8_t> file = ReadFile(path);
    ASSERT_GT(file.size(), 32u);
    const std::vector<uint8_t> body(file.begin(), file.end() - 32);
    // Sealing the body again must rebuild the whole file, which shows that the tag covers the
    // compressed bytes and that nothing else, such as a length header, is stored around them.
    EXPECT_EQ(Sealed(body), file);
    EXPECT_EQ(body[0], 0x78);  // zlib header, default level
    EXPECT_EQ(body[1], 0x9C);
    EXPECT_TRUE(ReadFile(path + ".tmp").empty());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"sealed.bin"});

    CInputHashCheckZipMemoryStream memory(file.data(), static_cast<uint32_t>(file.size()), Info());
    ASSERT_TRUE(memory.IsValid());
    std::string text;
    ASSERT_TRUE(ReadStringFromBinary(memory, text));
    EXPECT_EQ(text, "payload");
}

TEST(SealedFile, OpenFailuresLogTheirLines) {
    ScratchDirectory dir;
    LogCapture log;
    const std::string missing = dir.file("missing.bin");
    CInputHashCheckZipFileStream in;
    EXPECT_FALSE(in.Open(missing.c_str(), Info()));
    EXPECT_TRUE(log.contains("[CInputHashCheckFileStream] Failed to open: " + missing));
    EXPECT_TRUE(log.contains("[CInputHashCheckZipFileStream] Failed to open: " + missing));

    const std::string damaged = dir.file("damaged.bin");
    std::vector<uint8_t> file = Sealed(Bytes(100, 1));
    file[10] ^= 1;
    WriteFile(damaged, file);
    log.clear();
    EXPECT_FALSE(in.Open(damaged.c_str(), Info()));
    EXPECT_TRUE(log.contains("Failed to check hash value for " + damaged));
    EXPECT_TRUE(log.contains("[CInputHashCheckZipFileStream] Failed to open: " + damaged));

    const std::string nowhere = dir.file("no/dir/x.bin");
    log.clear();
    COutputHashCheckZipFileStreamT<CHmacSha256> out;
    EXPECT_FALSE(out.Open(nowhere.c_str(), kKey, 32, 256, ZIP_COMPRESS_DEFAULT));
    EXPECT_TRUE(log.contains("[COutputHashCheckFileStreamT] Failed to open: " + nowhere));
    EXPECT_TRUE(log.contains("[COutputHashCheckZipFileStreamT] Failed to open: " + nowhere));

    CInputHashCheckZipMemoryStream memory(file.data(), static_cast<uint32_t>(file.size()), Info());
    EXPECT_FALSE(memory.IsValid());
}

TEST(SealedFile, WrongKeyFailsTheOpen) {
    ScratchDirectory dir;
    const std::string path = dir.file("sealed.bin");
    {
        COutputHashCheckZipFileStreamT<CHmacSha256> out;
        ASSERT_TRUE(out.Open(path.c_str(), kKey, 32, 256, ZIP_COMPRESS_DEFAULT));
        ASSERT_TRUE(WriteStringToBinary(out, "secret"));
    }
    uint8_t otherKey[32];
    for (int i = 0; i < 32; ++i) otherKey[i] = static_cast<uint8_t>(kKey[i] + 1);
    LogCapture log;
    CInputHashCheckZipFileStream in;
    EXPECT_FALSE(in.Open(path.c_str(), Info(256, otherKey)));
    // Opening the same file with the right key, on the same stream object, shows that the key
    // caused the refusal and that a failed open leaves the stream usable.
    EXPECT_TRUE(in.Open(path.c_str(), Info()));
}

// A save whose bytes do not all reach the disk must keep the previous file.
// The child process gets a small file-size limit, so its writes fail.
TEST(SealedFile, FailedSaveKeepsThePreviousFile) {
    ScratchDirectory dir;
    const std::string path = dir.file("sealed.bin");
    {
        COutputHashCheckZipFileStreamT<CHmacSha256> out;
        ASSERT_TRUE(out.Open(path.c_str(), kKey, 32, 256, ZIP_COMPRESS_DEFAULT));
        ASSERT_TRUE(WriteStringToBinary(out, "first"));
    }
    const std::vector<uint8_t> before = ReadFile(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past a file-size limit raises SIGXFSZ, which ends the process by default.
        // Ignoring it lets the write fail with an error that the stream has to notice.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::setLogSink([](const std::string&) {});
        // Random bytes barely compress, so 65536 of them stay far above the 4096-byte limit.
        const std::vector<uint8_t> noise = Bytes(64 * 1024, 9);
        COutputHashCheckZipFileStreamT<CHmacSha256> out;
        if (!out.Open(path.c_str(), kKey, 32, 256, ZIP_COMPRESS_DEFAULT)) _exit(2);
        out.Write(noise.data(), static_cast<uint32_t>(noise.size()));
        // The exit code carries the verdict: 0 when Close reports the failure, 1 when it claims
        // success, and 2 when Open already failed. _exit skips destructors and exit handlers, so
        // the child's copies of the parent's objects do no cleanup.
        _exit(out.Close() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the oversized save claimed success";
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(ReadFile(path + ".tmp").empty());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"sealed.bin"});
}

// Another local user plants a link at the name the temporary file once had,
// aiming at a file of the player's: the save must not write through it.
TEST(SealedFile, SaveDoesNotFollowALinkPlantedAtTheTemporaryName) {
    ScratchDirectory dir;
    const std::string path = dir.file("dat1.bin");
    const std::vector<uint8_t> precious = Bytes(300, 4);
    WriteFile(dir.file("precious"), precious);
    // Opening that name for writing in the plain way would follow the link and truncate the file
    // behind it.
    ASSERT_EQ(symlink(dir.file("precious").c_str(), (path + ".tmp").c_str()), 0);
    {
        COutputHashCheckZipFileStreamT<CHmacSha256> out;
        ASSERT_TRUE(out.Open(path.c_str(), kKey, 32, 256, ZIP_COMPRESS_DEFAULT));
        ASSERT_TRUE(WriteStringToBinary(out, "settings"));
        ASSERT_TRUE(out.Close());
    }
    EXPECT_EQ(ReadFile(dir.file("precious")), precious);
    CInputHashCheckZipFileStream in;
    // The linked file would also be unchanged if nothing had been saved, so the text is read back
    // to prove that the save reached its target.
    ASSERT_TRUE(in.Open(path.c_str(), Info()));
    std::string text;
    ASSERT_TRUE(ReadStringFromBinary(in, text));
    EXPECT_EQ(text, "settings");
}
