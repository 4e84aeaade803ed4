/*
 * Plays sounds and music by calling a script object on the page, Module.velmoAudio, with ids,
 * voice numbers and heap addresses. The page holds the decoded buffers; this side keeps their ids
 * and, once asked for, a copy of the samples. Voice numbers are checked here before they index the
 * page's voices, and the music uses the slot just past them. When opening yields no sample rate,
 * m_open stays false and later calls do nothing or report failure.
 */
#include "engine/platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A sound is the page's id of its decoded buffer.
class WebSound : public AudioSound {
public:
    explicit WebSound(int id) : m_id(id) {}
    ~WebSound() override {
        // The page's buffer has this object as its one owner, so an id must not be put into two
        // sounds.
        EM_ASM({ Module.velmoAudio.free($0); }, m_id);
    }
    int id() const { return m_id; }
    // Copied out of the browser on the first ask after decoding.
    std::vector<int16_t>& samples() const { return m_samples; }

private:
    int m_id;
    // Mutable because samplesOf takes a const sound and fills this on demand.
    mutable std::vector<int16_t> m_samples;
};

// The file's bytes handed to the page for decoding; 0 when it cannot be read.
int decodeFile(const std::string& fullPath) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) return 0;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An empty file is treated like one that cannot be read.
    if (bytes.empty()) return 0;
    // slice copies the bytes out of the program's heap, so the vector may go when this returns.
    // The buffer of a mere view would be the whole heap.
    return EM_ASM_INT({ return Module.velmoAudio.load(HEAPU8.slice($0, $0 + $1).buffer); }, bytes.data(),
                      static_cast<int>(bytes.size()));
}

}  // namespace

std::unique_ptr<WebAudioDevice> WebAudioDevice::open() {
    std::unique_ptr<WebAudioDevice> device(new WebAudioDevice());
    device->m_sampleRate = EM_ASM_INT({ return Module.velmoOpenAudio($0); }, kVoices);
    // The page answers with its sample rate; zero or less means there is no audio.
    device->m_open = device->m_sampleRate > 0;
    if (!device->m_open) log("audio: the browser has no Web Audio; playing nothing");
    return device;
}

WebAudioDevice::~WebAudioDevice() {
    if (!m_open) return;
    EM_ASM({ Module.velmoAudio.close(); });
}

std::unique_ptr<AudioSound> WebAudioDevice::loadSound(const std::string& fullPath) {
    if (!m_open) return nullptr;
    const int id = decodeFile(fullPath);
    if (id == 0) {
        log("audio: cannot read %s", fullPath.c_str());
        return nullptr;
    }
    return std::make_unique<WebSound>(id);
}

std::unique_ptr<AudioSound> WebAudioDevice::makeSound(std::vector<int16_t> samples) {
    // A stereo frame takes two samples, so fewer make no sound.
    if (!m_open || samples.size() < 2) return nullptr;
    const int id =
        EM_ASM_INT({ return Module.velmoAudio.fromSamples($0, $1); }, samples.data(), static_cast<int>(samples.size()));
    auto sound = std::make_unique<WebSound>(id);
    // Kept so that samplesOf can answer without copying them back from the page.
    sound->samples() = std::move(samples);
    return sound;
}

const int16_t* WebAudioDevice::samplesOf(const AudioSound& sound, size_t& sampleCount) const {
    const auto& web = static_cast<const WebSound&>(sound);
    std::vector<int16_t>& samples = web.samples();
    // An empty vector means not copied yet. While the page reports no samples it stays empty, and
    // the next call asks again. Once filled it is not resized, so the returned pointer holds while
    // the sound lives.
    if (samples.empty() && m_open) {
        const int count = EM_ASM_INT({ return Module.velmoAudio.sampleCount($0); }, web.id());
        if (count > 0) {
            samples.resize(static_cast<size_t>(count));
            EM_ASM({ Module.velmoAudio.copySamples($0, $1); }, web.id(), samples.data());
        }
    }
    sampleCount = samples.size();
    return samples.empty() ? nullptr : samples.data();
}

int WebAudioDevice::freeVoice() {
    if (!m_open) return -1;
    return EM_ASM_INT({ return Module.velmoAudio.freeVoice($0); }, kVoices);
}

bool WebAudioDevice::play(int voice, const AudioSound& sound, bool loop) {
    if (!m_open || voice < 0 || voice >= kVoices) return false;
    EM_ASM({ Module.velmoAudio.play($0, $1, $2); }, voice, static_cast<const WebSound&>(sound).id(), loop);
    // True means the request was handed over, not that sound is already heard.
    return true;
}

void WebAudioDevice::forVoices(int voice, VoiceStep step, float value) const {
    if (!m_open) return;
    // ALL_VOICES becomes 0 to 31, voice 5 becomes 5 to 5. Voice 32 is turned away below, so these
    // calls cannot reach the music's slot.
    const int first = voice == ALL_VOICES ? 0 : voice;
    const int last = voice == ALL_VOICES ? kVoices - 1 : voice;
    if (first < 0 || last >= kVoices) return;
    // The step crosses as its number, Halt 0 to Pan 4, so the order of VoiceStep is part of the
    // agreement with the page's script.
    EM_ASM({ Module.velmoAudio.forVoices($0, $1, $2, $3); }, first, last, static_cast<int>(step), value);
}

void WebAudioDevice::halt(int voice) { forVoices(voice, VoiceStep::Halt); }
void WebAudioDevice::pause(int voice) { forVoices(voice, VoiceStep::Pause); }
void WebAudioDevice::resume(int voice) { forVoices(voice, VoiceStep::Resume); }
void WebAudioDevice::setVolume(int voice, float volume) { forVoices(voice, VoiceStep::Volume, volume); }
void WebAudioDevice::setPan(int voice, float pan) { forVoices(voice, VoiceStep::Pan, pan); }

bool WebAudioDevice::isPlaying(int voice) const {
    if (!m_open || voice < 0 || voice >= kVoices) return false;
    // Whatever is not idle counts, a paused voice included.
    return EM_ASM_INT({ return Module.velmoAudio.voices[$0].state != 'idle'; }, voice);
}

bool WebAudioDevice::isPaused(int voice) const {
    if (!m_open || voice < 0 || voice >= kVoices) return false;
    return EM_ASM_INT({ return Module.velmoAudio.voices[$0].state == 'paused'; }, voice);
}

bool WebAudioDevice::openMusic(const std::string& fullPath) {
    if (!m_open) return false;
    closeMusic();
    // The track is decoded whole, by the same path as a sound.
    m_music = decodeFile(fullPath);
    if (m_music == 0) log("audio: cannot read %s", fullPath.c_str());
    return m_music != 0;
}

void WebAudioDevice::closeMusic() {
    if (m_music == 0) return;
    // Stops the slot before its buffer is freed; the id then returns to 0, so closing twice is
    // harmless.
    haltMusic();
    EM_ASM({ Module.velmoAudio.free($0); }, m_music);
    m_music = 0;
}

bool WebAudioDevice::playMusic(bool loop) {
    // The id is nonzero only on an open device, so m_open needs no check of its own.
    if (m_music == 0) return false;
    EM_ASM({ Module.velmoAudio.play($0, $1, $2); }, kMusicVoice, m_music, loop);
    return true;
}

void WebAudioDevice::pauseMusic() {
    if (m_open) EM_ASM({ Module.velmoAudio.pause($0); }, kMusicVoice);
}

void WebAudioDevice::resumeMusic() {
    if (m_open) EM_ASM({ Module.velmoAudio.resume($0); }, kMusicVoice);
}

void WebAudioDevice::haltMusic() {
    if (m_open) EM_ASM({ Module.velmoAudio.halt($0); }, kMusicVoice);
}

bool WebAudioDevice::isMusicPlaying() const {
    // Stricter than isPlaying: a paused track answers false.
    return m_open && EM_ASM_INT({ return Module.velmoAudio.voices[$0].state == 'playing'; }, kMusicVoice);
}

void WebAudioDevice::setMusicVolume(float volume) {
    // The first gain is the voice's gain node, the second that node's parameter.
    if (m_open) EM_ASM({ Module.velmoAudio.voices[$0].gain.gain.value = $1; }, kMusicVoice, volume);
}

}  // namespace engine
