// The host's inspector: dumps of the running scene's node tree and of the
// board model as JSON (docs/dumps.md), written at the end of a run when the
// command line asks, and beside each other in the data directory under a
// time-stamped name when F12 is pressed in a window.
#pragma once

#include <string>

// False, with a log line, when the file cannot be written.
bool writeSceneDump(const std::string& path);
bool writeBoardDump(const std::string& path);

// Both dumps into the writable path as dump-YYYYMMDD-HHMMSS-scene.json and
// ...-board.json; logs where they went.
void writeTimeStampedDumps();
