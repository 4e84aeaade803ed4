// Our SHA-256 beside OpenSSL's on the same buffers in the same run. The
// Ratio benchmark hashes each buffer with both and reports
// ours_MBps, openssl_MBps and ratio (OpenSSL time / our time; 1 = as fast).
// "fastest" runs ours as the game does (the SHA extensions where the CPU has
// them: counter sha_ni = 1), "portable" forces the portable block code.
#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <chrono>
#include <vector>

#include "persistence/HmacSha256.h"
#include "persistence/Sha256.h"

namespace {

// Each benchmark fills one buffer of the size given by its argument before its timed loop, so only
// the hashing is measured. The choice between portable and fastest code is a static switch on
// CSha256, shared by every hasher. A benchmark that takes portableOnly sets the switch first,
// reads the sha_ni counter while it is still in force, and puts it back to false at the end, so
// the next benchmark does not inherit it.
std::vector<uint8_t> Buffer(size_t size) {
    std::vector<uint8_t> bytes(size);
    // Byte i is (131 * i + 7) mod 256, giving 7, 138, 13 and so on; as 131 is odd, all 256 values
    // occur before the pattern repeats.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

// A new hasher per call puts set-up and finishing inside the measured time, as in OpenSSL's
// one-shot SHA256(). The digest needs room for 32 bytes.
void OursOnce(const std::vector<uint8_t>& buffer, uint8_t* digest) {
    CSha256 sha;
    sha.Update(buffer.data(), static_cast<uint32_t>(buffer.size()));
    sha.End(digest);
}

void BM_Sha256_Ours(benchmark::State& state, bool portableOnly) {
    CSha256::SetPortableOnly(portableOnly);
    const std::vector<uint8_t> buffer = Buffer(static_cast<size_t>(state.range(0)));
    uint8_t digest[32];
    for (auto _ : state) {
        OursOnce(buffer, digest);
        // Without this the compiler could see that the digest is never read and drop the work.
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["sha_ni"] = CSha256::UsesSha256Ni();
    CSha256::SetPortableOnly(false);
}

void BM_Sha256_OpenSSL(benchmark::State& state) {
    const std::vector<uint8_t> buffer = Buffer(static_cast<size_t>(state.range(0)));
    uint8_t digest[32];
    for (auto _ : state) {
        SHA256(buffer.data(), buffer.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Sha256_Ratio(benchmark::State& state, bool portableOnly) {
    CSha256::SetPortableOnly(portableOnly);
    using Clock = std::chrono::steady_clock;
    const std::vector<uint8_t> buffer = Buffer(static_cast<size_t>(state.range(0)));
    uint8_t digest[32];
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        OursOnce(buffer, digest);
        benchmark::DoNotOptimize(digest);
        const auto b = Clock::now();
        SHA256(buffer.data(), buffer.size(), digest);
        benchmark::DoNotOptimize(digest);
        const auto c = Clock::now();
        // The reading b closes our interval and opens OpenSSL's, so both sides carry about the
        // same clock cost, which weighs most at 64 bytes.
        ours += std::chrono::duration<double>(b - a).count();
        theirs += std::chrono::duration<double>(c - b).count();
    }
    // Megabytes are decimal: 1000 iterations over 1 MiB make 1048.576 MB, so 2 s for ours and 1 s
    // for OpenSSL give 524.288, 1048.576 and a ratio of 0.5.
    const double megabytes = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)) / 1e6;
    state.counters["ours_MBps"] = megabytes / ours;
    state.counters["openssl_MBps"] = megabytes / theirs;
    state.counters["ratio"] = theirs / ours;
    state.counters["sha_ni"] = CSha256::UsesSha256Ni();
    CSha256::SetPortableOnly(false);
}

// What sealing a settings file costs: the MAC over a few kilobytes.
void BM_HmacSha256_Ours(benchmark::State& state) {
    const std::vector<uint8_t> buffer = Buffer(static_cast<size_t>(state.range(0)));
    const uint8_t key[32] = {1};
    uint8_t tag[32];
    for (auto _ : state) {
        // The MAC object is made and keyed in each iteration, so the key set-up is part of the
        // cost.
        CHmacSha256 hmac;
        hmac.Begin(key, 32);
        hmac.Update(buffer.data(), static_cast<uint32_t>(buffer.size()));
        hmac.End(tag);
        benchmark::DoNotOptimize(tag);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

// A 64-byte message already fills one SHA-256 block and its padding needs a second, so the
// smallest size shows the overhead per call and 1 MiB the bulk speed.
BENCHMARK_CAPTURE(BM_Sha256_Ours, fastest, false)->Arg(64)->Arg(1024)->Arg(64 * 1024)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_Sha256_Ours, portable, true)->Arg(64)->Arg(1024)->Arg(64 * 1024)->Arg(1 << 20);
BENCHMARK(BM_Sha256_OpenSSL)->Arg(64)->Arg(1024)->Arg(64 * 1024)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_Sha256_Ratio, fastest, false)->Arg(64)->Arg(1024)->Arg(64 * 1024)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_Sha256_Ratio, portable, true)->Arg(64)->Arg(1024)->Arg(64 * 1024)->Arg(1 << 20);
BENCHMARK(BM_HmacSha256_Ours)->Arg(4096);
