// SDL2_mixer backs everything here: music goes through Mix_Music, each effect
// play takes one mixer channel, and an id remembers which channel it got.
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/PitchShift.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr int kMixerChannels = 32;
constexpr float kSamePitch = 0.001f;

std::unique_ptr<AudioEngine> s_instance;

// Sound names are looked up in the search paths like every other asset.
std::string resolve(const std::string& name) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) log("AudioEngine: no sound file %s", name.c_str());
    return full;
}

float clampUnit(float v) { return std::clamp(v, 0.f, 1.f); }

int toMixerVolume(float v) { return static_cast<int>(std::lround(clampUnit(v) * MIX_MAX_VOLUME)); }

}  // namespace

struct AudioEngine::PitchedChunk {
    float pitch = 1.f;
    std::vector<int16_t> samples;  // the chunk points into these
    Mix_Chunk* chunk = nullptr;

    ~PitchedChunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioEngine& AudioEngine::getInstance() {
    if (!s_instance) s_instance.reset(new AudioEngine());
    return *s_instance;
}

void AudioEngine::end() { s_instance.reset(); }

AudioEngine::AudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio, %s", SDL_GetError());
        return;
    }
    // Formats this build of SDL2_mixer lacks simply fail to load later.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        log("AudioEngine: no audio device, %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_deviceOpen = true;
    Mix_QuerySpec(&m_sampleRate, &m_sampleFormat, &m_outputChannels);
    const int channels = Mix_AllocateChannels(kMixerChannels);
    m_channelOwner.assign(static_cast<size_t>(channels), 0);
    m_channelGain.assign(static_cast<size_t>(channels), 1.f);
}

AudioEngine::~AudioEngine() {
    if (!m_deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    for (auto& entry : m_effects) freeEffect(entry.second);
    m_effects.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- music ----

void AudioEngine::playMusic(const std::string& path, bool loop) {
    if (!m_deviceOpen) return;
    if (m_music && path != m_musicPath) stopMusic(true);
    if (!m_music) {
        const std::string full = resolve(path);
        if (full.empty()) {
            m_musicState = MusicState::Stopped;
            return;
        }
        m_music = Mix_LoadMUS(full.c_str());
        if (!m_music) {
            log("AudioEngine: cannot load music %s, %s", path.c_str(), Mix_GetError());
            m_musicState = MusicState::Stopped;
            return;
        }
        m_musicPath = path;
    }
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music %s, %s", path.c_str(), Mix_GetError());
        m_musicState = MusicState::Stopped;
        return;
    }
    m_musicState = MusicState::Playing;
}

void AudioEngine::pauseMusic() {
    if (musicState() != MusicState::Playing) return;
    Mix_PauseMusic();
    m_musicState = MusicState::Paused;
}

void AudioEngine::resumeMusic() {
    if (m_musicState != MusicState::Paused) return;
    Mix_ResumeMusic();
    m_musicState = MusicState::Playing;
}

void AudioEngine::stopMusic(bool release) {
    if (m_deviceOpen) Mix_HaltMusic();
    m_musicState = MusicState::Stopped;
    if (release && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPath.clear();
    }
}

MusicState AudioEngine::musicState() const {
    // Music played once ends by itself.
    if (m_musicState == MusicState::Playing && !Mix_PlayingMusic()) return MusicState::Stopped;
    return m_musicState;
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = clampUnit(volume);
    if (m_deviceOpen) Mix_VolumeMusic(toMixerVolume(m_musicVolume));
}

// ---- effects ----

AudioEngine::Effect* AudioEngine::loadEffect(const std::string& path) {
    auto found = m_effects.find(path);
    if (found != m_effects.end()) return &found->second;
    const std::string full = resolve(path);
    if (full.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        log("AudioEngine: cannot load effect %s, %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    Effect& effect = m_effects[path];
    effect.chunk = chunk;
    return &effect;
}

bool AudioEngine::preloadEffect(const std::string& path) { return m_deviceOpen && loadEffect(path) != nullptr; }

Mix_Chunk* AudioEngine::chunkForPitch(Effect& effect, float pitch) {
    pitch = std::clamp(pitch, 0.25f, 4.f);
    if (std::fabs(pitch - 1.f) < kSamePitch || m_sampleFormat != AUDIO_S16SYS) return effect.chunk;
    for (const auto& pitched : effect.pitched) {
        if (std::fabs(pitched->pitch - pitch) < kSamePitch) return pitched->chunk;
    }
    const size_t frames = effect.chunk->alen / (sizeof(int16_t) * static_cast<size_t>(m_outputChannels));
    auto pitched = std::make_unique<PitchedChunk>();
    pitched->pitch = pitch;
    pitched->samples =
        pitchShift(reinterpret_cast<const int16_t*>(effect.chunk->abuf), frames, m_outputChannels, pitch);
    if (pitched->samples.empty()) return effect.chunk;
    pitched->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched->samples.data()),
                                       static_cast<Uint32>(pitched->samples.size() * sizeof(int16_t)));
    if (!pitched->chunk) return effect.chunk;
    effect.pitched.push_back(std::move(pitched));
    return effect.pitched.back()->chunk;
}

SoundId AudioEngine::playEffect(const std::string& path, const EffectParams& params) {
    if (!m_deviceOpen) return 0;
    Effect* effect = loadEffect(path);
    if (!effect) return 0;
    Mix_Chunk* chunk = chunkForPitch(*effect, params.pitch);

    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Every channel busy: the oldest sound (lowest id) makes room.
        const auto oldest = std::min_element(m_channelOwner.begin(), m_channelOwner.end());
        if (oldest == m_channelOwner.end()) return 0;
        channel = static_cast<int>(oldest - m_channelOwner.begin());
        Mix_HaltChannel(channel);
    }
    const auto slot = static_cast<size_t>(channel);
    m_channelGain[slot] = clampUnit(params.gain);
    applyChannelVolume(channel);
    const float pan = std::clamp(params.pan, -1.f, 1.f);
    const auto left = static_cast<Uint8>(std::lround(255.f * (pan > 0.f ? 1.f - pan : 1.f)));
    const auto right = static_cast<Uint8>(std::lround(255.f * (pan < 0.f ? 1.f + pan : 1.f)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes an earlier play's panning
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play effect %s, %s", path.c_str(), Mix_GetError());
        return 0;
    }
    const SoundId id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    m_channelOwner[slot] = id;
    return id;
}

int AudioEngine::channelOf(SoundId id) const {
    if (id == 0 || !m_deviceOpen) return -1;
    for (size_t i = 0; i < m_channelOwner.size(); ++i) {
        if (m_channelOwner[i] == id) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

void AudioEngine::applyChannelVolume(int channel) {
    Mix_Volume(channel, toMixerVolume(m_channelGain[static_cast<size_t>(channel)] * m_effectsVolume));
}

void AudioEngine::stopEffect(SoundId id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channelOwner[static_cast<size_t>(channel)] = 0;
}

void AudioEngine::stopAllEffects() {
    if (!m_deviceOpen) return;
    Mix_HaltChannel(-1);
    std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0);
}

bool AudioEngine::isEffectPlaying(SoundId id) const {
    const int channel = channelOf(id);
    return channel >= 0 && !Mix_Paused(channel);
}

void AudioEngine::freeEffect(Effect& effect) {
    // Freeing a chunk halts the channels that play it.
    effect.pitched.clear();
    if (effect.chunk) Mix_FreeChunk(effect.chunk);
    effect.chunk = nullptr;
}

void AudioEngine::unloadEffect(const std::string& path) {
    auto found = m_effects.find(path);
    if (found == m_effects.end()) return;
    freeEffect(found->second);
    m_effects.erase(found);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampUnit(volume);
    for (size_t i = 0; i < m_channelOwner.size(); ++i) {
        if (m_channelOwner[i] != 0) applyChannelVolume(static_cast<int>(i));
    }
}

void AudioEngine::pauseAllEffects() {
    if (m_deviceOpen) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    if (m_deviceOpen) Mix_Resume(-1);
}

}  // namespace engine
