// The SDL2_mixer backend of the audio device: 32 mixer channels as voices,
// chunks as sounds (WAV and whatever else this SDL2_mixer decodes), and
// Mix_Music for the track (MP3 and OGG where the build has them). It lives
// in its own shared module (SdlAudioModule.h), so that SDL2_mixer and its
// decoders load when the game first sounds, not when it starts.
#pragma once

#include "engine/audio/AudioDevice.h"

typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    // Opens SDL audio and the mixer; a device that could not open (no
    // driver, no card) logs why and reports isOpen() false.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    bool isOpen() const override { return m_open; }
    int sampleRate() const override { return m_sampleRate; }
    int outputChannels() const override { return m_outputChannels; }
    int voiceCount() const override { return m_voices; }

    std::unique_ptr<AudioSound> loadSound(const std::string& fullPath) override;
    std::unique_ptr<AudioSound> makeSound(std::vector<int16_t> samples) override;
    const int16_t* samplesOf(const AudioSound& sound, size_t& sampleCount) const override;

    int freeVoice() override;
    bool play(int voice, const AudioSound& sound, bool loop) override;
    void halt(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    bool isPlaying(int voice) const override;
    bool isPaused(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setPan(int voice, float pan) override;

    bool openMusic(const std::string& fullPath) override;
    void closeMusic() override;
    bool playMusic(bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void haltMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

private:
    SdlAudioDevice() = default;

    bool m_open = false;
    bool m_int16 = false;
    int m_sampleRate = 0;
    int m_outputChannels = 0;
    int m_voices = 0;
    Mix_Music* m_music = nullptr;
};

}  // namespace engine
