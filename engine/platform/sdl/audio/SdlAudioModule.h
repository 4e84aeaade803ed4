// What the SDL2_mixer audio module and the program that opens it agree on:
// the file, its one entry point and how its log lines come back.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// Writes one finished line to the program's debug log.
using ModuleLogLine = void (*)(const char* line);

constexpr const char* SDL_AUDIO_MODULE = "libengine_sdl_audio.so";
constexpr const char* SDL_AUDIO_ENTRY = "engine_sdl_audio_open";
// The entry: a new device (isOpen false when SDL audio did not start),
// which the caller owns and deletes.
using SdlAudioOpen = AudioDevice* (*)(ModuleLogLine logLine);

}  // namespace engine

extern "C" engine::AudioDevice* engine_sdl_audio_open(engine::ModuleLogLine logLine);
