/*
 * Plays sounds on mixer channels and one music track beside them through SDL2_mixer. The C entry
 * at the end stores the program's log callback, then opens the device. Opening hands back a device
 * even when audio fails, and m_open then makes later calls do nothing or report failure. Sounds
 * leave as AudioSound and are cast back to MixerSound without a check, so a sound from another
 * backend must not be passed in.
 */
#include "engine/platform/sdl/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>  // vsnprintf

#include "engine/base/Log.h"
#include "engine/platform/sdl/audio/SdlAudioModule.h"

namespace engine {

namespace {

constexpr int kMixerChannels = 32;

// Maps 0..1 to the mixer's 0..MIX_MAX_VOLUME (128): 0.5 gives 64, 1.7 is clamped to 128. The clamp
// also matters below zero, because the mixer takes a negative volume as a query and changes
// nothing.
int toMixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

class MixerSound : public AudioSound {
public:
    MixerSound(Mix_Chunk* chunk, std::vector<int16_t> samples) : chunk(chunk), samples(std::move(samples)) {}
    // The body runs before the members are destroyed, so the channels stop while the samples they
    // read still exist.
    ~MixerSound() override { Mix_FreeChunk(chunk); }  // halts the channels that play it

    Mix_Chunk* chunk;
    std::vector<int16_t> samples;  // a made sound's chunk points into these
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio, %s", SDL_GetError());
        return device;
    }
    // Formats this build of SDL2_mixer lacks simply fail to load later.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        log("AudioEngine: no audio device, %s", Mix_GetError());
        // Undoes the earlier steps in reverse; m_open stays false, so the destructor does not undo
        // them again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    device->m_open = true;
    Uint16 format = 0;
    // The mixer may settle on another rate or channel count than asked for, so the real ones are
    // read back.
    Mix_QuerySpec(&device->m_sampleRate, &format, &device->m_outputChannels);
    device->m_int16 = format == AUDIO_S16SYS;
    device->m_voices = Mix_AllocateChannels(kMixerChannels);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!m_open) return;
    // Channels and music must stop and the track be freed while the mixer is still open.
    Mix_HaltChannel(-1);
    closeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioSound> SdlAudioDevice::loadSound(const std::string& fullPath) {
    if (!m_open) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        log("AudioEngine: cannot load effect %s, %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    // The vector stays empty: this chunk owns its decoded memory.
    return std::make_unique<MixerSound>(chunk, std::vector<int16_t>());
}

std::unique_ptr<AudioSound> SdlAudioDevice::makeSound(std::vector<int16_t> samples) {
    if (!m_open || samples.empty()) return nullptr;
    // The mixer neither copies nor converts here, so the samples must already have the device's
    // rate and channel count. The length is in bytes: 1000 samples make 2000.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                         static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    if (!chunk) return nullptr;
    // Moving the vector keeps its buffer, so the chunk still points into it.
    return std::make_unique<MixerSound>(chunk, std::move(samples));
}

const int16_t* SdlAudioDevice::samplesOf(const AudioSound& sound, size_t& sampleCount) const {
    const Mix_Chunk* chunk = static_cast<const MixerSound&>(sound).chunk;
    // A loaded chunk is already in the output format, channels interleaved: 4000 bytes are 2000
    // samples, or 1000 stereo frames. In another format the answer is null and 0. The pointer
    // lasts as long as the sound.
    sampleCount = m_int16 ? chunk->alen / sizeof(int16_t) : 0;
    return m_int16 ? reinterpret_cast<const int16_t*>(chunk->abuf) : nullptr;
}

// Gives the first idle channel, or -1 when all are busy; a paused channel counts as busy.
int SdlAudioDevice::freeVoice() { return m_open ? Mix_GroupAvailable(-1) : -1; }

bool SdlAudioDevice::play(int voice, const AudioSound& sound, bool loop) {
    if (!m_open) return false;
    // The last argument counts repeats: 0 plays once, -1 loops until halted.
    if (Mix_PlayChannel(voice, static_cast<const MixerSound&>(sound).chunk, loop ? -1 : 0) >= 0) return true;
    log("AudioEngine: cannot play an effect, %s", Mix_GetError());
    return false;
}

void SdlAudioDevice::halt(int voice) {
    if (m_open) Mix_HaltChannel(voice);
}

void SdlAudioDevice::pause(int voice) {
    if (m_open) Mix_Pause(voice);
}

void SdlAudioDevice::resume(int voice) {
    if (m_open) Mix_Resume(voice);
}

// A paused voice still counts as playing here; isPaused tells the two apart.
bool SdlAudioDevice::isPlaying(int voice) const { return m_open && Mix_Playing(voice) != 0; }

bool SdlAudioDevice::isPaused(int voice) const { return m_open && Mix_Paused(voice) != 0; }

void SdlAudioDevice::setVolume(int voice, float volume) {
    if (m_open) Mix_Volume(voice, toMixerVolume(volume));
}

void SdlAudioDevice::setPan(int voice, float pan) {
    if (!m_open) return;
    pan = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, -1 gives left 255 and
    // right 0.
    const auto left = static_cast<Uint8>(std::lround(255.f * (pan > 0.f ? 1.f - pan : 1.f)));
    const auto right = static_cast<Uint8>(std::lround(255.f * (pan < 0.f ? 1.f + pan : 1.f)));
    Mix_SetPanning(voice, left, right);  // 255/255 removes an earlier play's panning
}

bool SdlAudioDevice::openMusic(const std::string& fullPath) {
    if (!m_open) return false;
    // The old track goes first, so after a failed load there is no music at all.
    closeMusic();
    m_music = Mix_LoadMUS(fullPath.c_str());
    if (!m_music) log("AudioEngine: cannot load music %s, %s", fullPath.c_str(), Mix_GetError());
    return m_music != nullptr;
}

void SdlAudioDevice::closeMusic() {
    if (!m_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
}

bool SdlAudioDevice::playMusic(bool loop) {
    // A track exists only on an open device, so this check covers m_open too.
    if (!m_music) return false;
    // Unlike for channels, this number counts plays: 1 is once, where 0 would not be.
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) == 0) return true;
    log("AudioEngine: cannot play music, %s", Mix_GetError());
    return false;
}

void SdlAudioDevice::pauseMusic() {
    if (m_open) Mix_PauseMusic();
}

void SdlAudioDevice::resumeMusic() {
    if (m_open) Mix_ResumeMusic();
}

void SdlAudioDevice::haltMusic() {
    if (m_open) Mix_HaltMusic();
}

bool SdlAudioDevice::isMusicPlaying() const { return m_open && Mix_PlayingMusic() != 0; }

void SdlAudioDevice::setMusicVolume(float volume) {
    if (m_open) Mix_VolumeMusic(toMixerVolume(volume));
}

}  // namespace engine

namespace {
engine::ModuleLogLine s_logLine = nullptr;
}  // namespace

// The module's own log goes through the program's, whose sink it cannot see.
void engine::log(const char* format, ...) {
    if (!s_logLine) return;
    char line[512];
    va_list args;
    va_start(args, format);
    // A longer line is cut to 511 characters and the closing zero.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    s_logLine(line);
}

extern "C" engine::AudioDevice* engine_sdl_audio_open(engine::ModuleLogLine logLine) {
    // Set before opening, since a failed open logs its reason.
    s_logLine = logLine;
    return engine::SdlAudioDevice::open().release();
}
