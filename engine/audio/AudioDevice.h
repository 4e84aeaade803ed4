// The audio device: what the audio engine needs of the platform's sound
// output. Sounds are decoded PCM played on numbered voices (one sound a
// voice at a time), plus one streamed music track. The engine decides which
// voice plays what, ids, volumes and pitch; the device only carries it out.
// The host chooses the backend (AudioEngine::setDeviceFactory).
//
// What a backend must do: open the output at construction (isOpen false
// when it could not; then every call is harmless and plays nothing), decode
// files into 16-bit interleaved samples of its own format, play them on its
// voices with a volume and a pan each, and stream music from a file.
//   SDL2_mixer: voices are mixer channels, sounds Mix_Chunks, music Mix_Music.
//   Web Audio: a buffer source through a gain and a stereo panner per
//     voice, files decoded by the browser, the context resumed at the first
//     user gesture.
//   Android AAudio: one output stream whose data callback mixes the voices
//     in software; music decoded with the NDK's AMediaCodec into a ring
//     buffer the callback mixes in.
//   Android OpenSL ES: one buffer-queue audio player per voice (volume and
//     stereo position on the player), music from an asset-fd player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound, owned by whoever loaded it; freeing it halts the voices
// that play it.
class AudioSound {
public:
    virtual ~AudioSound() = default;
};

class AudioDevice {
public:
    // Every voice at once, where a call takes a voice.
    static constexpr int ALL_VOICES = -1;

    virtual ~AudioDevice() = default;

    virtual bool isOpen() const = 0;
    virtual int sampleRate() const = 0;
    virtual int outputChannels() const = 0;
    virtual int voiceCount() const = 0;

    // A file (a full path) decoded to the device's format; null with a log
    // line when it cannot be.
    virtual std::unique_ptr<AudioSound> loadSound(const std::string& fullPath) = 0;
    // Interleaved 16-bit samples in the device's format (a pitched copy).
    virtual std::unique_ptr<AudioSound> makeSound(std::vector<int16_t> samples) = 0;
    // The samples of a sound in the device's format, null when the device
    // keeps them in another one.
    virtual const int16_t* samplesOf(const AudioSound& sound, size_t& sampleCount) const = 0;

    // A voice that plays nothing, or -1 when all are busy.
    virtual int freeVoice() = 0;
    virtual bool play(int voice, const AudioSound& sound, bool loop) = 0;
    virtual void halt(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;  // paused voices still count
    virtual bool isPaused(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;  // 0 to 1
    virtual void setPan(int voice, float pan) = 0;        // -1 left to 1 right

    // Music: one track at a time, streamed from its file.
    virtual bool openMusic(const std::string& fullPath) = 0;
    virtual void closeMusic() = 0;
    virtual bool playMusic(bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void haltMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0 to 1
};

}  // namespace engine
