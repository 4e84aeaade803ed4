// The engine's side of sound: ids, voice stealing, volumes and pitched
// copies; the device (AudioDevice.h) plays what it is told. Each effect
// play takes one voice, and an id remembers which voice it got.
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/PitchShift.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Serves two tests in soundForPitch: a pitch of 1.0005 plays the plain sound, and two requests
// closer than this share one resampled copy.
constexpr float kSamePitch = 0.001f;

std::unique_ptr<AudioEngine> s_instance;

// A static inside a function is built on first use, so a host may install its factory during
// static initialisation, whatever the order of source files.
AudioEngine::DeviceFactory& deviceFactory() {
    static AudioEngine::DeviceFactory factory;
    return factory;
}

std::function<void()>& devicePreparer() {
    static std::function<void()> prepare;
    return prepare;
}

// Sound names are looked up in the search paths like every other asset.
std::string resolve(const std::string& name) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) log("AudioEngine: no sound file %s", name.c_str());
    return full;
}

float clampUnit(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    if (!s_instance) s_instance.reset(new AudioEngine());
    return *s_instance;
}

// The destructor does the shutdown. The next engine begins with default volumes and ids from 1, so
// ids kept from before mean nothing to it.
void AudioEngine::end() { s_instance.reset(); }

// An engine that has already tried its device keeps the result; a new factory counts only after
// end().
void AudioEngine::setDeviceFactory(DeviceFactory factory, std::function<void()> prepareAhead) {
    deviceFactory() = std::move(factory);
    devicePreparer() = std::move(prepareAhead);
}

void AudioEngine::prepareDevice() {
    if (devicePreparer()) devicePreparer()();
}

AudioEngine::AudioEngine() = default;

bool AudioEngine::hasDevice() {
    // Opened when first asked to sound, not at start-up: opening a device
    // costs its backend's libraries and the sound system's set-up.
    if (!m_deviceTried) {
        // Set before the attempt, so a failed opening is not repeated on every sound; only a new
        // engine tries again.
        m_deviceTried = true;
        if (!deviceFactory()) {
            log("AudioEngine: no audio backend installed; playing nothing");
        } else {
            m_device = deviceFactory()();
        }
        // The voice tables get their size here and stay empty without a device. Owner 0 marks a
        // voice no id holds. The music volume may have been set earlier, so it is passed on now;
        // playEffect applies the effects volume itself.
        if (live()) {
            const auto voices = static_cast<size_t>(m_device->voiceCount());
            m_channelOwner.assign(voices, 0);
            m_channelGain.assign(voices, 1.f);
            m_device->setMusicVolume(m_musicVolume);
        }
    }
    return live();
}

AudioEngine::~AudioEngine() {
    if (!live()) return;
    m_device->halt(AudioDevice::ALL_VOICES);
    m_device->closeMusic();
    // Sounds go before the device that made them.
    m_effects.clear();
}

bool AudioEngine::live() const { return m_device && m_device->isOpen(); }

// ---- music ----

void AudioEngine::playMusic(const std::string& path, bool loop) {
    if (!hasDevice()) return;
    // Another track closes the old one first, even if the new one then fails to open. The same
    // path skips opening and just plays again.
    if (m_musicLoaded && path != m_musicPath) stopMusic(true);
    if (!m_musicLoaded) {
        const std::string full = resolve(path);
        if (full.empty() || !m_device->openMusic(full)) {
            m_musicState = MusicState::Stopped;
            return;
        }
        m_musicLoaded = true;
        // Keeps the name as asked for, not the resolved path, because the next call compares it
        // with its own argument.
        m_musicPath = path;
    }
    m_musicState = m_device->playMusic(loop) ? MusicState::Playing : MusicState::Stopped;
}

void AudioEngine::pauseMusic() {
    // Asks musicState() rather than the field, so a track that has run out is not marked Paused
    // and later resumed.
    if (musicState() != MusicState::Playing) return;
    m_device->pauseMusic();
    m_musicState = MusicState::Paused;
}

void AudioEngine::resumeMusic() {
    if (m_musicState != MusicState::Paused) return;
    m_device->resumeMusic();
    m_musicState = MusicState::Playing;
}

void AudioEngine::stopMusic(bool release) {
    if (live()) m_device->haltMusic();
    m_musicState = MusicState::Stopped;
    if (release && m_musicLoaded) {
        m_device->closeMusic();
        m_musicLoaded = false;
        m_musicPath.clear();
    }
}

// Only the answer changes; the field stays Playing after the track ends. Playing is set only once
// a device is open, so m_device is not null here.
MusicState AudioEngine::musicState() const {
    // Music played once ends by itself.
    if (m_musicState == MusicState::Playing && !m_device->isMusicPlaying()) return MusicState::Stopped;
    return m_musicState;
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = clampUnit(volume);
    if (live()) m_device->setMusicVolume(m_musicVolume);
}

// ---- effects ----

AudioEngine::Effect* AudioEngine::loadEffect(const std::string& path) {
    // Callers must have passed hasDevice(). The returned pointer survives later loads, since
    // std::map does not move its entries, but not unloadEffect() of this path.
    auto found = m_effects.find(path);
    if (found != m_effects.end()) return &found->second;
    const std::string full = resolve(path);
    if (full.empty()) return nullptr;
    std::unique_ptr<AudioSound> sound = m_device->loadSound(full);
    if (!sound) return nullptr;
    // The entry is made only after decoding succeeds, so a failed file leaves nothing behind and
    // is tried again next time.
    Effect& effect = m_effects[path];
    effect.sound = std::move(sound);
    return &effect;
}

bool AudioEngine::preloadEffect(const std::string& path) { return hasDevice() && loadEffect(path) != nullptr; }

const AudioSound& AudioEngine::soundForPitch(Effect& effect, float pitch) {
    // Clamping comes before the lookup, so requests for 5 and 6 both become 4 and share one copy.
    pitch = std::clamp(pitch, 0.25f, 4.f);
    if (std::fabs(pitch - 1.f) < kSamePitch) return *effect.sound;
    for (const PitchedSound& pitched : effect.pitched) {
        if (std::fabs(pitched.pitch - pitch) < kSamePitch) return *pitched.sound;
    }
    size_t sampleCount = 0;
    const int16_t* samples = m_device->samplesOf(*effect.sound, sampleCount);
    const int channels = m_device->outputChannels();
    // Without samples to resample, the sound plays at its own pitch. The channel test also guards
    // the division below.
    if (!samples || channels <= 0) return *effect.sound;
    // pitchShift is given frames, not samples: 88200 stereo samples are 44100 frames.
    std::unique_ptr<AudioSound> sound =
        m_device->makeSound(pitchShift(samples, sampleCount / static_cast<size_t>(channels), channels, pitch));
    if (!sound) return *effect.sound;
    // The vector may move its elements as it grows, but the sound itself sits behind a unique_ptr,
    // so references handed out earlier stay valid.
    effect.pitched.push_back(PitchedSound{pitch, std::move(sound)});
    return *effect.pitched.back().sound;
}

SoundId AudioEngine::playEffect(const std::string& path, const EffectParams& params) {
    if (!hasDevice()) return 0;
    Effect* effect = loadEffect(path);
    if (!effect) return 0;
    const AudioSound& sound = soundForPitch(*effect, params.pitch);

    int channel = m_device->freeVoice();
    if (channel < 0) {
        // Every voice busy: the oldest sound (lowest id) makes room.
        const auto oldest = std::min_element(m_channelOwner.begin(), m_channelOwner.end());
        // Reached with a device that has no voices. Otherwise owners {7, 5, 9} give voice 1.
        if (oldest == m_channelOwner.end()) return 0;
        channel = static_cast<int>(oldest - m_channelOwner.begin());
        m_device->halt(channel);
    }
    const auto slot = static_cast<size_t>(channel);
    // The gain must be stored before applyChannelVolume reads it, and volume and pan are set
    // before play so the sound does not start with the previous one's settings.
    m_channelGain[slot] = clampUnit(params.gain);
    applyChannelVolume(channel);
    m_device->setPan(channel, params.pan);
    if (!m_device->play(channel, sound, params.loop)) return 0;
    const SoundId id = m_nextId++;
    // Skips 0 when the counter wraps after 4294967295, as 0 means nothing was played.
    if (m_nextId == 0) m_nextId = 1;
    m_channelOwner[slot] = id;
    return id;
}

int AudioEngine::channelOf(SoundId id) const {
    if (id == 0 || !live()) return -1;
    for (size_t i = 0; i < m_channelOwner.size(); ++i) {
        // A sound that ends by itself leaves its id in the table, so a match counts only while the
        // voice still plays. A reused voice has a new owner, so the old id is no longer found.
        if (m_channelOwner[i] == id) return m_device->isPlaying(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

void AudioEngine::applyChannelVolume(int channel) {
    // Both factors lie in 0 to 1, and so does the product: gain 0.5 at effects volume 0.4 gives
    // 0.2.
    m_device->setVolume(channel, m_channelGain[static_cast<size_t>(channel)] * m_effectsVolume);
}

void AudioEngine::stopEffect(SoundId id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    m_device->halt(channel);
    m_channelOwner[static_cast<size_t>(channel)] = 0;
}

void AudioEngine::stopAllEffects() {
    if (!live()) return;
    m_device->halt(AudioDevice::ALL_VOICES);
    std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0);
}

bool AudioEngine::isEffectPlaying(SoundId id) const {
    const int channel = channelOf(id);
    // The device counts a paused voice as playing, so pause is tested apart; stopEffect can still
    // stop such a sound.
    return channel >= 0 && !m_device->isPaused(channel);
}

// Takes the same path string the effect was loaded with, and drops its pitched copies too; an
// unknown path does nothing.
void AudioEngine::unloadEffect(const std::string& path) {
    // Freeing a sound halts the voices that play it.
    m_effects.erase(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampUnit(volume);
    for (size_t i = 0; i < m_channelOwner.size(); ++i) {
        // Sounds already playing change at once. Before the device opens the table is empty, and
        // the stored volume waits for playEffect.
        if (m_channelOwner[i] != 0) applyChannelVolume(static_cast<int>(i));
    }
}

void AudioEngine::pauseAllEffects() {
    // Tests live(), not hasDevice(), so pausing never opens a device.
    if (live()) m_device->pause(AudioDevice::ALL_VOICES);
}

void AudioEngine::resumeAllEffects() {
    if (live()) m_device->resume(AudioDevice::ALL_VOICES);
}

}  // namespace engine
