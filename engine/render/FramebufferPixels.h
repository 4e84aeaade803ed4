// Reading a framebuffer back, for render textures and the host's screen
// shots: the same pixels a player saw, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads width x height RGBA pixels of a framebuffer (0 is the window's),
// top row first. False when GL reports an error.
bool readFramebufferPixels(uint32_t framebuffer, int width, int height, std::vector<uint8_t>& rgba);

// Encodes the pixels as PNG (RGB only when withAlpha is false) and replaces
// the file atomically. False with a log line when it cannot.
bool savePixelsAsPng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, bool withAlpha);

}  // namespace engine
