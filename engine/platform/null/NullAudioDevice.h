// The null backend of the audio device: no output at all. The audio engine
// answers every call and plays nothing (tools, tests, a machine without
// sound).
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// Holds no state and opens nothing: queries answer zero or false, loads answer null, and commands
// return at once, so there is nothing to release.
class NullAudioDevice : public AudioDevice {
public:
    bool isOpen() const override { return false; }
    int sampleRate() const override { return 0; }
    int outputChannels() const override { return 0; }
    int voiceCount() const override { return 0; }
    std::unique_ptr<AudioSound> loadSound(const std::string&) override { return nullptr; }
    std::unique_ptr<AudioSound> makeSound(std::vector<int16_t>) override { return nullptr; }
    // The count is set to 0 as well as the pointer to null, so a caller that loops up to
    // sampleCount reads nothing.
    const int16_t* samplesOf(const AudioSound&, size_t& sampleCount) const override {
        sampleCount = 0;
        return nullptr;
    }
    // -1 means no voice, the same answer the SDL device gives while closed; 0 would name a real
    // voice.
    int freeVoice() override { return -1; }
    bool play(int, const AudioSound&, bool) override { return false; }
    void halt(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    bool isPlaying(int) const override { return false; }
    bool isPaused(int) const override { return false; }
    void setVolume(int, float) override {}
    void setPan(int, float) override {}
    bool openMusic(const std::string&) override { return false; }
    void closeMusic() override {}
    bool playMusic(bool) override { return false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void haltMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
};

}  // namespace engine
