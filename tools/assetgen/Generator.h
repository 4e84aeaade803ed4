// Writes every asset into one folder: the atlases (plist and .pvr.ccz), the
// standalone textures, the bitmap font and its page, the sound effects, the
// music, the TTF files the labels use; and the review sheets wherever they
// are asked for: the contact sheet and, when a path is given, the bead
// palettes (kept out of the assets, which the web page downloads whole).
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct GenerationResult {
    int filesWritten = 0;
    std::vector<std::string> errors;  // empty when everything was written
};

GenerationResult generateAssets(const std::string& outputDir, const std::string& contactSheetPath,
                                const std::string& palettesPath);

}  // namespace assetgen
