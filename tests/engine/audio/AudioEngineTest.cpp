// The audio engine on the SDL2_mixer device under SDL's dummy driver (no
// sound card needed), with no audio driver at all, and on the null device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/null/NullAudioDevice.h"
#include "support/ScratchDirectory.h"
#include "support/SdlAudio.h"

namespace engine {
namespace {

// A short mono sine as 16-bit PCM WAV.
void writeWav(const std::string& path, float seconds) {
    const int rate = 22050;
    // The cast drops the fraction: 0.5 s gives 11025 frames, and 0.05 s gives 1102 although the
    // product is 1102.5. The data size below comes from this count, so header and samples agree.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(i * 2.0 * M_PI * 440.0 / rate));
    }
    const uint32_t dataBytes = frames * 2;
    auto put32 = [](FILE* f, uint32_t v) { fwrite(&v, 4, 1, f); };
    auto put16 = [](FILE* f, uint16_t v) { fwrite(&v, 2, 1, f); };
    FILE* f = fopen(path.c_str(), "wb");
    // A fatal assertion returns from this function alone, so it has to return void. The caller
    // carries on after a failed open, and the tests that need the file then fail in turn.
    ASSERT_NE(f, nullptr);
    fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk with
    // its header, and 8 of the data chunk's header make 36, then the samples. For the 0.5 s tone
    // that is 36 + 22050 = 22086.
    put32(f, 36 + dataBytes);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, rate);
    // Bytes per second, then bytes per frame and bits per sample. One channel of 16 bits is 2
    // bytes a frame, so the rate is 22050 * 2 = 44100. A change to stereo or another sample width
    // must change all three together.
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    fwrite(samples.data(), 2, frames, f);
    fclose(f);
}

class AudioEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Being static, the directory object lives until the program exits, so it outlasts the
        // tests that read its files. File names are appended straight to its path, which therefore
        // has to end in a separator.
        static const ScratchDirectory scratch;
        s_dir = scratch.path();
        writeWav(s_dir + "tone.wav", 0.5f);
        writeWav(s_dir + "click.wav", 0.05f);
        engine_test::useSdlAudioDevice();
    }
    static void TearDownTestSuite() { AudioEngine::setDeviceFactory(nullptr); }
    // Runs before each test. As nothing has been played yet, hasDevice() itself has to open the
    // device here, after the previous test's end() closed down the engine. A failed assertion
    // skips the test body.
    void SetUp() override { ASSERT_TRUE(audio().hasDevice()) << "the dummy driver should open"; }
    void TearDown() override { AudioEngine::end(); }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    static std::string tone() { return s_dir + "tone.wav"; }
    static std::string click() { return s_dir + "click.wav"; }

    static std::string s_dir;
};

std::string AudioEngineTest::s_dir;

// The tone lasts just half a second, so tests that ask whether a sound still plays loop it. A
// false answer then comes from what the test did and not from the sound running out.
const EffectParams kLooped{true, 1.f, 0.f, 1.f};

TEST_F(AudioEngineTest, EachPlayReturnsItsOwnId) {
    const SoundId a = audio().playEffect(tone(), kLooped);
    const SoundId b = audio().playEffect(tone(), kLooped);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio().isEffectPlaying(a));
    EXPECT_TRUE(audio().isEffectPlaying(b));
    audio().stopEffect(a);
    EXPECT_FALSE(audio().isEffectPlaying(a));
    EXPECT_TRUE(audio().isEffectPlaying(b));
}

TEST_F(AudioEngineTest, MissingFileGivesNoId) {
    EXPECT_FALSE(audio().preloadEffect(s_dir + "missing.wav"));
    // Zero is the id that stands for no sound, so a failed play can be told from a real one.
    // playMusic hands nothing back, which is why its failure is read from the music state.
    EXPECT_EQ(audio().playEffect(s_dir + "missing.wav"), 0u);
    audio().playMusic(s_dir + "missing.mp3", true);
    EXPECT_EQ(audio().musicState(), MusicState::Stopped);
}

TEST_F(AudioEngineTest, UnknownAndStaleIdsAreHarmless) {
    audio().stopEffect(0);
    audio().stopEffect(123456);
    audio().unloadEffect(s_dir + "never-loaded.wav");
    EXPECT_FALSE(audio().isEffectPlaying(123456));

    // Stop a sound, then start another that may take the freed channel: the
    // old id must not reach the new sound.
    const SoundId old = audio().playEffect(tone(), kLooped);
    audio().stopEffect(old);
    const SoundId fresh = audio().playEffect(tone(), kLooped);
    audio().stopEffect(old);
    EXPECT_TRUE(audio().isEffectPlaying(fresh));
}

TEST_F(AudioEngineTest, UnloadStopsPlaysAndAllowsReload) {
    ASSERT_TRUE(audio().preloadEffect(tone()));
    const SoundId plain = audio().playEffect(tone(), kLooped);
    // A second play at pitch 1.5 runs beside the plain one, so that unloading by file name is
    // checked to stop both kinds. The last play then has to load the file again without a preload.
    const SoundId pitched = audio().playEffect(tone(), {true, 1.5f, 0.f, 1.f});
    audio().unloadEffect(tone());
    EXPECT_FALSE(audio().isEffectPlaying(plain));
    EXPECT_FALSE(audio().isEffectPlaying(pitched));
    EXPECT_NE(audio().playEffect(tone()), 0u);
}

TEST_F(AudioEngineTest, PlaysWithAnyPitchPanAndGain) {
    // Some values lie far outside the usual range, such as pan 5, gain -1 and pitch 10, and still
    // have to start a sound. The click lasts 0.05 s, about 5 ms at pitch 10, so it loops to be
    // still playing when asked. How it sounds is not checked.
    const EffectParams cases[] = {
        {true, 0.5f, -1.f, 1.f},  {true, 2.f, 1.f, 0.5f}, {true, 0.1f, 0.3f, 0.f},
        {true, 10.f, -0.7f, 2.f}, {true, 1.f, 5.f, -1.f}, {true, 0.75f, 0.f, 1.f},
    };
    for (const EffectParams& p : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << p.pitch << " pan " << p.pan << " gain " << p.gain);
        const SoundId id = audio().playEffect(click(), p);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(audio().isEffectPlaying(id));
    }
}

TEST_F(AudioEngineTest, MoreSoundsThanChannelsStealTheOldest) {
    std::vector<SoundId> ids;
    // Forty looped plays must outnumber the device's channels, as none ends by itself. Each still
    // gets an id, so a full device takes a channel back instead of refusing. Only the first and
    // last ids are checked for playing, which leaves the exact channel count open.
    for (int i = 0; i < 40; ++i) ids.push_back(audio().playEffect(tone(), kLooped));
    for (SoundId id : ids) EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio().isEffectPlaying(ids.front()));
    EXPECT_TRUE(audio().isEffectPlaying(ids.back()));
}

TEST_F(AudioEngineTest, PauseAndResumeAllEffects) {
    const SoundId id = audio().playEffect(tone(), kLooped);
    audio().pauseAllEffects();
    // A paused effect counts as not playing, yet its id stays good: the same id reports playing
    // again after the resume. A false answer therefore doesn't mean that the sound is gone.
    EXPECT_FALSE(audio().isEffectPlaying(id));
    audio().resumeAllEffects();
    EXPECT_TRUE(audio().isEffectPlaying(id));
}

TEST_F(AudioEngineTest, PausingAndResumingEverythingKeepsTheMusicState) {
    const MusicState states[] = {MusicState::Playing, MusicState::Paused, MusicState::Stopped};
    for (MusicState state : states) {
        SCOPED_TRACE(static_cast<int>(state));
        audio().playMusic(tone(), true);
        if (state == MusicState::Paused) audio().pauseMusic();
        if (state == MusicState::Stopped) audio().stopMusic(false);
        ASSERT_EQ(audio().musicState(), state);

        audio().pauseAllEffects();
        EXPECT_EQ(audio().musicState(), state);
        audio().resumeAllEffects();
        EXPECT_EQ(audio().musicState(), state);

        // Going to the background and back: music that was stopped stays so.
        const bool wasPaused = state == MusicState::Paused;
        // Pausing twice is the same as pausing once, so music that was already paused comes back
        // as Playing after one resume. The three passes end in Playing, Playing and Stopped.
        audio().pauseMusic();
        audio().resumeMusic();
        EXPECT_EQ(audio().musicState(), wasPaused ? MusicState::Playing : state);
    }
}

TEST_F(AudioEngineTest, StopWithReleaseThenPlayAgain) {
    audio().playMusic(tone(), true);
    audio().stopMusic(true);
    EXPECT_EQ(audio().musicState(), MusicState::Stopped);
    audio().resumeMusic();
    EXPECT_EQ(audio().musicState(), MusicState::Stopped);
    audio().playMusic(tone(), true);
    EXPECT_EQ(audio().musicState(), MusicState::Playing);
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    // Each pair holds the value set and the value read back: -0.5 becomes 0, 0.3 stays, and 1.7
    // becomes 1.
    const float cases[][2] = {{-0.5f, 0.f}, {0.3f, 0.3f}, {1.7f, 1.f}};
    for (const auto& c : cases) {
        audio().setMusicVolume(c[0]);
        audio().setEffectsVolume(c[0]);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c[1]);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c[1]);
    }
}

TEST_F(AudioEngineTest, OldIdsAreHarmlessAfterEnd) {
    const SoundId id = audio().playEffect(tone(), kLooped);
    audio().playMusic(tone(), true);
    AudioEngine::end();
    audio().stopEffect(id);
    EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_EQ(audio().musicState(), MusicState::Stopped);
}

// Every call of a device-less engine, harmless and silent.
void expectHarmlessAndSilent() {
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_FALSE(audio.preloadEffect("tone.wav"));
    EXPECT_EQ(audio.playEffect("tone.wav"), 0u);
    audio.stopEffect(1);
    audio.unloadEffect("tone.wav");
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.setEffectsVolume(0.5f);
    audio.playMusic("music.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
    audio.stopMusic(true);
    // Ending the engine lets the next call start afresh with whatever factory is set by then. The
    // null device test relies on this when it runs these checks twice in a row.
    AudioEngine::end();
}

TEST(AudioEngineWithoutDevice, EverythingIsHarmlessAndSilent) {
    // Drops an engine that may have an open device, so that the next use has to open one under the
    // settings made below.
    AudioEngine::end();
    engine_test::useSdlAudioDevice();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because a later setenv may invalidate the pointer from getenv. Whether
    // the variable existed is read from the pointer, so an unset variable is unset again at the
    // end and not left empty.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    expectHarmlessAndSilent();
    AudioEngine::setDeviceFactory(nullptr);
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(AudioEngineWithoutDevice, TheNullDeviceAndNoBackendAtAllAreSilentToo) {
    AudioEngine::end();
    AudioEngine::setDeviceFactory([] { return std::unique_ptr<AudioDevice>(new NullAudioDevice()); });
    expectHarmlessAndSilent();
    AudioEngine::setDeviceFactory(nullptr);
    expectHarmlessAndSilent();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An open device that plays nothing but remembers its music volume.
class OpenQuietDevice : public NullAudioDevice {
public:
    // The engine owns the device, so the volume goes out through a pointer to the test's own
    // variable. That variable must outlive the device, which is why the test calls end() before it
    // returns.
    explicit OpenQuietDevice(float* musicVolume) : m_musicVolume(musicVolume) {}
    bool isOpen() const override { return true; }
    int voiceCount() const override { return 4; }
    void setMusicVolume(float volume) override { *m_musicVolume = volume; }

private:
    float* m_musicVolume;
};

// Opening a device loads its backend's libraries, so a launch that only
// sets volumes and stops nothing must not open one; the first sound does,
// once, and finds the volumes set before it.
TEST(AudioEngineDeviceOpening, WaitsForTheFirstSoundAndKeepsTheVolumesSetBefore) {
    AudioEngine::end();
    int opened = 0;
    // A volume of -1 lies outside the clamped range, so it can't be mistaken for one the engine
    // has sent.
    float deviceMusicVolume = -1.f;
    AudioEngine::setDeviceFactory([&] {
        ++opened;
        return std::unique_ptr<AudioDevice>(new OpenQuietDevice(&deviceMusicVolume));
    });
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setMusicVolume(0.3f);
    audio.setEffectsVolume(0.6f);
    audio.stopAllEffects();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopEffect(7);
    audio.stopMusic(true);
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
    EXPECT_EQ(opened, 0);

    audio.preloadEffect("tone.wav");
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(deviceMusicVolume, 0.3f);
    audio.playEffect("tone.wav");
    audio.playMusic("music.mp3", true);
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_EQ(opened, 1);
    AudioEngine::end();
    // The factory holds references to this test's local variables, so it must be gone before they
    // are.
    AudioEngine::setDeviceFactory(nullptr);
}

TEST(AudioEngineDeviceOpening, ADeviceThatDoesNotOpenIsTriedOnce) {
    AudioEngine::end();
    int opened = 0;
    AudioEngine::setDeviceFactory([&] {
        ++opened;
        return std::unique_ptr<AudioDevice>(new NullAudioDevice());
    });
    AudioEngine& audio = AudioEngine::getInstance();
    // Three calls in a row need a device, but the factory runs once: the failed opening is
    // remembered and not tried again for each sound.
    EXPECT_EQ(audio.playEffect("tone.wav"), 0u);
    EXPECT_FALSE(audio.preloadEffect("tone.wav"));
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(opened, 1);
    AudioEngine::end();
    AudioEngine::setDeviceFactory(nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AudioEngineDeviceOpening, PreparingRunsTheHostsStepAheadAndOpensNothing) {
    AudioEngine::end();
    int opened = 0, prepared = 0;
    AudioEngine::setDeviceFactory(
        [&] {
            ++opened;
            return std::unique_ptr<AudioDevice>(new NullAudioDevice());
        },
        [&] { ++prepared; });
    AudioEngine::prepareDevice();
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(opened, 0);
    // Clearing the factory drops the preparing step with it, so the count stays at 1 after the
    // second call.
    AudioEngine::setDeviceFactory(nullptr);
    AudioEngine::prepareDevice();  // no host step: nothing to run
    EXPECT_EQ(prepared, 1);
}

}  // namespace
}  // namespace engine
