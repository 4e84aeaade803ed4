// The audio engine over SDL2_mixer: one background music track and any number
// of short effects, each effect play answered by an id. Main thread only.
// Without an audio device every call still works and plays nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Names one play of an effect; 0 means nothing was played.
using SoundId = uint32_t;

struct EffectParams {
    bool loop = false;
    float pitch = 1.f;  // 2 plays an octave up and twice as fast
    float pan = 0.f;    // -1 left, 0 centre, 1 right
    float gain = 1.f;   // 0 to 1, on top of the effects volume
};

enum class MusicState { Stopped, Playing, Paused };

class AudioEngine {
public:
    // Opens the device on first use.
    static AudioEngine& getInstance();
    // Stops everything, frees every sound and closes the device; the next
    // getInstance() opens it again.
    static void end();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    bool hasDevice() const { return m_deviceOpen; }

    void playMusic(const std::string& path, bool loop);
    void pauseMusic();
    // Only music that was paused starts again; stopped music stays stopped.
    void resumeMusic();
    void stopMusic(bool release);
    MusicState musicState() const;
    void setMusicVolume(float volume);
    float musicVolume() const { return m_musicVolume; }

    bool preloadEffect(const std::string& path);
    SoundId playEffect(const std::string& path, const EffectParams& params = {});
    // Unknown, finished or stale ids are ignored: an id never stops a later
    // sound that happens to reuse its channel.
    void stopEffect(SoundId id);
    void stopAllEffects();
    bool isEffectPlaying(SoundId id) const;
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return m_effectsVolume; }
    void pauseAllEffects();
    void resumeAllEffects();

private:
    struct PitchedChunk;
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::unique_ptr<PitchedChunk>> pitched;
    };

    AudioEngine();
    Effect* loadEffect(const std::string& path);
    Mix_Chunk* chunkForPitch(Effect& effect, float pitch);
    int channelOf(SoundId id) const;
    void applyChannelVolume(int channel);
    void freeEffect(Effect& effect);

    bool m_deviceOpen = false;
    int m_sampleRate = 0;
    uint16_t m_sampleFormat = 0;
    int m_outputChannels = 0;

    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    MusicState m_musicState = MusicState::Stopped;
    float m_musicVolume = 1.f;

    std::map<std::string, Effect> m_effects;
    std::vector<SoundId> m_channelOwner;  // the id playing on each mixer channel
    std::vector<float> m_channelGain;
    SoundId m_nextId = 1;
    float m_effectsVolume = 1.f;
};

}  // namespace engine
