// Writes every asset into one folder: the atlases (plist and .pvr.ccz), the
// standalone textures, the bitmap font and its page, the sound effects, the
// music, the TTF files the labels use, and the contact sheet and the bead
// palettes beside them.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct GenerationResult {
    int filesWritten = 0;
    std::vector<std::string> errors;  // empty when everything was written
};

GenerationResult generateAssets(const std::string& outputDir, const std::string& contactSheetPath);

}  // namespace assetgen
