// Stand-in for libFuzzer's main where the compiler has none (g++):
//   <target> RUNS [CORPUS_DIR...]
// feeds the target every file of the corpus directories first, then RUNS
// inputs, reproducibly: half of them random bytes of random lengths, half a
// corpus file with a few random edits (bytes changed, inserted or erased,
// a piece of another file copied in), so the deep paths of a format are
// reached from valid inputs as libFuzzer reaches them.
#include <dirent.h>  // opendir, readdir: the corpus folders

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>  // strtol
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

void readCorpus(const char* dir, std::vector<Bytes>& out) {
    DIR* folder = opendir(dir);
    if (!folder) {
        std::printf("corpus %s missing\n", dir);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.') names.push_back(std::string(dir) + "/" + entry->d_name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::ifstream file(name, std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
}

Bytes mutated(const std::vector<Bytes>& corpus, std::mt19937& rng) {
    Bytes input = corpus[rng() % corpus.size()];
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const size_t at = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 4) {
            case 0:
                if (at < input.size()) input[at] = uint8_t(rng());
                break;
            case 1:
                input.insert(input.begin() + std::ptrdiff_t(at), uint8_t(rng()));
                break;
            case 2:
                input.erase(input.begin() + std::ptrdiff_t(at),
                            input.begin() + std::ptrdiff_t(std::min(input.size(), at + 1 + rng() % 16)));
                break;
            default: {
                const Bytes& other = corpus[rng() % corpus.size()];
                if (other.empty()) break;
                const size_t from = rng() % other.size();
                const size_t length = std::min(other.size() - from, size_t(1 + rng() % 64));
                input.insert(input.begin() + std::ptrdiff_t(at), other.begin() + std::ptrdiff_t(from),
                             other.begin() + std::ptrdiff_t(from + length));
            }
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    std::vector<Bytes> corpus;
    for (int i = 2; i < argc; ++i) readCorpus(argv[i], corpus);
    for (const Bytes& seed : corpus) LLVMFuzzerTestOneInput(seed.data(), seed.size());
    std::mt19937 rng(1);
    Bytes input;
    for (long i = 0; i < runs; ++i) {
        if (!corpus.empty() && (i & 1)) {
            input = mutated(corpus, rng);
        } else {
            input.resize(rng() % 4096);
            for (auto& byte : input) byte = static_cast<uint8_t>(rng());
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu corpus files and %ld inputs, no crash\n", corpus.size(), runs);
    return 0;
}
