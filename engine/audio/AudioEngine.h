// The audio engine: one background music track and any number of short
// effects, each effect play answered by an id. Main thread only. It plays
// through the audio device the host's factory makes (AudioDevice.h);
// without a factory, or when the device cannot open, every call still
// works and plays nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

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
    using DeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;
    // The host chooses the backend; the next engine made opens its device
    // through this factory. prepareAhead, when given, starts the slow part of
    // opening (loading the backend's libraries) on a worker of its own.
    static void setDeviceFactory(DeviceFactory factory, std::function<void()> prepareAhead = nullptr);
    // The device will be wanted soon (the first screen sounds): what the
    // host can do ahead of opening it starts now, behind this thread's work.
    static void prepareDevice();

    // The device opens when first asked to sound (music, an effect, a
    // preload) or asked whether it can; volumes set before then hold.
    static AudioEngine& getInstance();
    // Stops everything, frees every sound and closes the device; the next
    // getInstance() opens it again.
    static void end();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    // Opens the device if it has not been tried yet; whether it plays.
    bool hasDevice();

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
    struct PitchedSound {
        float pitch = 1.f;
        std::unique_ptr<AudioSound> sound;
    };
    struct Effect {
        std::unique_ptr<AudioSound> sound;
        std::vector<PitchedSound> pitched;  // resampled copies, made on first use
    };

    AudioEngine();
    Effect* loadEffect(const std::string& path);
    const AudioSound& soundForPitch(Effect& effect, float pitch);
    bool live() const;  // opened, and playing
    int channelOf(SoundId id) const;
    void applyChannelVolume(int channel);

    std::unique_ptr<AudioDevice> m_device;  // first, so that it goes last
    bool m_deviceTried = false;

    bool m_musicLoaded = false;
    std::string m_musicPath;
    MusicState m_musicState = MusicState::Stopped;
    float m_musicVolume = 1.f;

    std::map<std::string, Effect> m_effects;
    std::vector<SoundId> m_channelOwner;  // the id playing on each voice
    std::vector<float> m_channelGain;
    SoundId m_nextId = 1;
    float m_effectsVolume = 1.f;
};

}  // namespace engine
