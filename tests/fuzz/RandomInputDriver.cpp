// Stand-in for libFuzzer's main where the compiler has none (g++): feeds the
// target N pseudo-random inputs of random lengths, reproducibly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>  // strtol
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    std::mt19937 rng(1);
    std::vector<uint8_t> input;
    for (long i = 0; i < runs; ++i) {
        input.resize(rng() % 4096);
        for (auto& byte : input) byte = static_cast<uint8_t>(rng());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs, no crash\n", runs);
    return 0;
}
