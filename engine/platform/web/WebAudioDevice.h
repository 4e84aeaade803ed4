// The Web Audio backend of the audio device: one AudioContext, a buffer
// source through a gain and a stereo panner per voice, and the music as one
// more looping source. Files are decoded by the browser (WAV, MP3) as they
// load, so a sound asked to play before its decoding ends starts when it
// does. Browsers start audio only inside a user gesture: the context is made
// suspended and resumed at the page's first touch, click or key.
//
// The device's format is 16-bit stereo at the context's rate: samplesOf
// copies a decoded sound's samples out once (none before its decoding
// ends, so the first plays of an effect may go at its own pitch), and
// makeSound gives the audio engine's pitched copies back to the browser.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    // Not open (with a log line) when the browser has no Web Audio.
    static std::unique_ptr<WebAudioDevice> open();
    ~WebAudioDevice() override;

    bool isOpen() const override { return m_open; }
    int sampleRate() const override { return m_sampleRate; }
    int outputChannels() const override { return m_open ? 2 : 0; }
    int voiceCount() const override { return m_open ? kVoices : 0; }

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
    static constexpr int kVoices = 32;
    // The music's slot among the voices' on the page's side.
    static constexpr int kMusicVoice = kVoices;

    enum class VoiceStep { Halt, Pause, Resume, Volume, Pan };

    WebAudioDevice() = default;
    // The step on every voice for ALL_VOICES, or on the one named.
    void forVoices(int voice, VoiceStep step, float value = 0.f) const;

    bool m_open = false;
    int m_sampleRate = 0;
    int m_music = 0;  // the page's id of the music's sound; 0 when none
};

}  // namespace engine
