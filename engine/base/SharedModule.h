// Parts of the engine that pull in large libraries (libcurl, SDL2_mixer and
// their decoders) are shared modules of our own, opened the first time they
// are needed rather than when the program starts: a launch maps and
// relocates none of those libraries until the game asks for them. The
// modules sit in the build's module folder, which every program linking a
// module's user finds through its run path.
#pragma once

namespace engine {

// The entry point `symbol` of the module file `fileName` (opened once and
// kept for the life of the process), or null with a log line naming what is
// missing; the caller then goes on without it.
void* findModuleEntry(const char* fileName, const char* symbol);

}  // namespace engine
