// velmo_assetgen OUTPUT_DIR [CONTACT_SHEET.png [BEAD_PALETTES.png]]
// Generates every asset of the game into OUTPUT_DIR (the build runs it);
// the contact sheet defaults to OUTPUT_DIR/contact_sheet.png, and the bead
// palettes are drawn only when their file is named.
#include <chrono>
#include <cstdio>
#include <string>

#include "Generator.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [CONTACT_SHEET.png [BEAD_PALETTES.png]]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    std::string sheet = argc >= 3 ? argv[2] : dir + "/contact_sheet.png";
    std::string palettes = argc == 4 ? argv[3] : "";
    auto start = std::chrono::steady_clock::now();
    assetgen::GenerationResult result = assetgen::generateAssets(dir, sheet, palettes);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& error : result.errors) std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    std::printf("assetgen: %d files in %s, contact sheet %s, %.2f s\n", result.filesWritten, dir.c_str(), sheet.c_str(),
                seconds);
    return result.errors.empty() ? 0 : 1;
}
