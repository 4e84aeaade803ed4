// test-label: e2e
// The scene switcher under fixed-step frames on the offscreen view: the
// switches of the launch at once on a black screen, others fade out,
// release, free, load, create and fade in one step a frame; requests for the current scene (or during
// a switch) ignored; textures restored after a lost GL context; the audio
// front behind the settings; the interstitial and rating gates.
#include "shell/TransitionHelper.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "config/AssetNames.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "persistence/CommonUserData.h"
#include "scene/TrackScene.h"
#include "shell/AppDelegate.h"
#include "shell/BootScene.h"
#include "support/RenderTestContext.h"
#include "support/RenderedAssets.h"
#include "support/SdlAudio.h"
#include "support/app/LaunchedGame.h"

using namespace engine;

namespace {

struct SAudioCounts {
    int prepared = 0, opened = 0;
};

class TransitionHelperTest : public app_test::LaunchedGame {
protected:
    // Launches to the title with these sound settings, counting how often
    // the audio backend was prepared and a device opened.
    SAudioCounts LaunchCountingAudio(int nBGM, int nSFX) {
        SAudioCounts counts;
        AudioEngine::setDeviceFactory(
            [&counts] {
                ++counts.opened;
                return std::unique_ptr<AudioDevice>();
            },
            [&counts] { ++counts.prepared; });
        WriteSettings({{"SettingBGM", nBGM}, {"SettingSFX", nSFX}, {"TotalPlayGlobal", 1}});
        LaunchToTrackScene();
        Step(5);  // the title's first frames and the sounds loaded behind them
        AudioEngine::end();
        engine_test::useSdlAudioDevice();
        return counts;
    }
    static CTransitionHelper* Transition() { return CTransitionHelper::getInstance(); }
    static CCommonUserData* Common() { return CAppDataAccessHelper::m_pcCommonUserData; }
};

// What one frame leaves behind.
struct SFrame {
    CTransitionHelper::K_TRANSITION_STATE state;
    bool boot, track, fadeVisible;
    bool operator==(const SFrame& o) const {
        return state == o.state && boot == o.boot && track == o.track && fadeVisible == o.fadeVisible;
    }
};

// Frames that look the same, and how many of them came in a row.
struct SRun {
    SFrame frame;
    int count;
    bool operator==(const SRun& o) const { return frame == o.frame && count == o.count; }
};

std::ostream& operator<<(std::ostream& out, const SRun& run) {
    return out << "{state " << run.frame.state << (run.frame.boot ? ", boot" : "") << (run.frame.track ? ", track" : "")
               << (run.frame.fadeVisible ? ", fade" : "") << " x" << run.count << "}";
}

// Frames as the switcher leaves them, run together where they look the same.
std::vector<SRun> RecordFrames(int frames, const std::function<void()>& step) {
    Scene* root = CTransitionHelper::getInstance()->GetRootScene();
    std::vector<SRun> runs;
    for (int i = 0; i < frames; ++i) {
        step();
        CTransitionHelper* transition = CTransitionHelper::getInstance();
        const SFrame frame{transition->GetTransitionState(), root->getChildByTag(SCENE_BOOT) != nullptr,
                           root->getChildByTag(SCENE_TRACK) != nullptr, transition->GetFadeLayer()->isVisible()};
        if (!runs.empty() && runs.back().frame == frame) {
            ++runs.back().count;
        } else {
            runs.push_back({frame, 1});
        }
    }
    return runs;
}

// Until the title, the screen is black: no scene yet, then the boot scene,
// which shows nothing. No fade-out is waited for and the steps run in a row
// on one frame; the title fades in from black as after a fade-out.
TEST_F(TransitionHelperTest, LaunchSwitchesToBootThenTrackWithNoFramesOnABlackScreen) {
    WriteSettings({{"TotalPlayGlobal", 1}});  // no welcome, whose overlay darkens with tex_darken
    Launch();
    TextureCache::getInstance()->addImage("tex_darken.png");  // held by nobody: freed on the release step

    const std::vector<SRun> runs = RecordFrames(40, [this] { Step(); });
    using T = CTransitionHelper;
    const std::vector<SRun> expected = {
        {{T::TRANSITION_IDLE, true, false, false}, 1},  // loaded and created: boot asks on its first frame
        // Released, freed, loaded, created; fading in for 0.2 s, from its
        // second step: its first, all black, would show nothing new.
        {{T::TRANSITION_IDLE, false, true, true}, 11},
        {{T::TRANSITION_IDLE, false, true, false}, 28},
    };
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("tex_darken.png"), nullptr);
    EXPECT_EQ(Transition()->GetCurrentScene(), SCENE_TRACK);
    EXPECT_EQ(Transition()->GetFadeLayer()->getOpacity(), 0);
    // The compulsory sheets stay loaded through the switch.
    for (const SAssetAtlas& atlas : GetAssetAtlases()) {
        EXPECT_NE(TextureCache::getInstance()->getTextureForKey(atlas.strTexture), nullptr) << atlas.strTexture;
    }
}

// Away from a scene that shows something, each step has its frame: the
// fade-out for 0.2 s, release, free, load, create and fade in.
TEST_F(TransitionHelperTest, SwitchFromAShownSceneFadesOutThenStepsAFrame) {
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    Transition()->GoToScene(SCENE_BOOT);
    TextureCache::getInstance()->addImage("tex_darken.png");
    bool darkenFreedWhileReleasing = false;
    const std::vector<SRun> runs = RecordFrames(20, [this, &darkenFreedWhileReleasing] {
        Step();
        if (Transition()->GetTransitionState() == CTransitionHelper::TRANSITION_RELEASING_RESOURCES) {
            darkenFreedWhileReleasing = !TextureCache::getInstance()->getTextureForKey("tex_darken.png");
        }
    });
    using T = CTransitionHelper;
    const std::vector<SRun> expected = {
        {{T::TRANSITION_FADING_OUT, false, true, true}, 11},  // 0.2 s from the request
        {{T::TRANSITION_RELEASING, false, false, true}, 1},
        {{T::TRANSITION_RELEASING_RESOURCES, false, false, true}, 1},
        {{T::TRANSITION_LOADING_RESOURCES, false, false, true}, 1},
        {{T::TRANSITION_IDLE, true, false, true}, 1},  // the boot scene, which asks for the track scene
        {{T::TRANSITION_IDLE, false, true, true}, 5},  // on its first frame: black to black, at once
    };
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(darkenFreedWhileReleasing);
}

TEST_F(TransitionHelperTest, RequestsForTheCurrentSceneOrDuringASwitchAreIgnored) {
    LaunchToTrackScene();
    Transition()->GoToScene(SCENE_TRACK);
    EXPECT_EQ(Transition()->GetTransitionState(), CTransitionHelper::TRANSITION_IDLE);

    Transition()->GoToScene(SCENE_BOOT);
    ASSERT_EQ(Transition()->GetTransitionState(), CTransitionHelper::TRANSITION_FADING_OUT);
    Step(5);
    Transition()->GoToScene(SCENE_TRACK);  // still current mid-fade
    Transition()->GoToScene(SCENE_BOOT);   // already on its way
    EXPECT_EQ(Transition()->GetNextScene(), SCENE_BOOT);
    Step(30);  // the boot scene came and asked for the track scene again
    EXPECT_EQ(Transition()->GetCurrentScene(), SCENE_TRACK);
    // One track layer, one each of the permanent layers.
    EXPECT_EQ(Transition()->GetRootScene()->getChildrenCount(), 4u);

    Transition()->GoToScene(SCENE_TRACK);
    EXPECT_EQ(Transition()->GetTransitionState(), CTransitionHelper::TRANSITION_IDLE);
}

TEST_F(TransitionHelperTest, TexturesAreRestoredAfterALostContext) {
    WriteSettings({{"TotalPlayGlobal", 1}});  // no welcome fading in while the pixels are compared
    engine_test::drawFrames();
    LaunchToTrackScene();
    const engine_test::RenderTestContext& view = engine_test::RenderTestContext::get();
    const int points[][2] = {{20, 20}, {320, 480}, {600, 900}};
    std::vector<Color4B> before;
    for (const auto& p : points) before.push_back(view.pixel(p[0], p[1]));

    // The context goes: every GL texture is gone. It comes back empty, the
    // engine uploads its textures anew, and the game asks for its own.
    std::vector<std::string> keys = {CTrackScene::BACKGROUND_TEXTURE};
    for (const SAssetAtlas& atlas : GetAssetAtlases()) keys.push_back(atlas.strTexture);
    for (const std::string& key : keys) {
        Texture2D* texture = TextureCache::getInstance()->getTextureForKey(key);
        ASSERT_NE(texture, nullptr) << key;
        const GLuint name = texture->getName();
        glDeleteTextures(1, &name);
    }
    TextureCache::getInstance()->reloadAllTextures();
    Delegate()->onGLContextRestored();
    EXPECT_TRUE(Log().contains("Resuming, the GL context is restored"));
    Step(13);  // 0.2 s later the compulsory sheets are filtered and mipmapped again
    for (const char* name : {"ui_main.pvr.ccz", "ui_effect.pvr.ccz", "tex_bead.pvr.ccz"}) {
        EXPECT_TRUE(TextureCache::getInstance()->getTextureForKey(name)->hasMipmaps()) << name;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        const Color4B after = view.pixel(points[i][0], points[i][1]);
        EXPECT_TRUE(after == before[i]) << "pixel " << i;
    }
    EXPECT_FALSE(before[1] == Color4B(0, 0, 0, 255)) << "the background is not drawn";
}

TEST_F(TransitionHelperTest, MusicStartsOnceAndOnlyForTrackZeroWithMusicOn) {
    LaunchToTrackScene();
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_EQ(Transition()->GetCurrentBGM(), BGM_MAIN);  // the track scene asked for it
    EXPECT_EQ(audio.musicState(), MusicState::Playing);
    Transition()->AudioBGMPlay(BGM_MAIN);  // the same choice: nothing starts again
    EXPECT_EQ(audio.musicState(), MusicState::Playing);
    Transition()->AudioBGMPlay(static_cast<K_BGM>(1));  // another choice does not stop the track
    EXPECT_EQ(audio.musicState(), MusicState::Playing);
    Transition()->AudioBGMStop();
    EXPECT_EQ(audio.musicState(), MusicState::Stopped);
}

TEST_F(TransitionHelperTest, SettingsOffKeepMusicAndEffectsSilent) {
    WriteSettings({{"SettingBGM", 0}, {"SettingSFX", 0}});
    LaunchToTrackScene();
    EXPECT_EQ(Transition()->GetCurrentBGM(), BGM_MAIN);
    EXPECT_EQ(AudioEngine::getInstance().musicState(), MusicState::Stopped);
    EXPECT_EQ(Transition()->AudioSFXPlay("se_popup.wav"), 0u);
}

// The title sounds as it opens, so with a sound on the launch has the
// audio backend load ahead; with both off nothing of it loads or opens.
TEST_F(TransitionHelperTest, TheAudioBackendLoadsAheadWithMusicOnAlone) {
    EXPECT_EQ(LaunchCountingAudio(1, 0).prepared, 1);
}

TEST_F(TransitionHelperTest, WithBothSoundsOffNoAudioBackendLoadsOrOpens) {
    const SAudioCounts counts = LaunchCountingAudio(0, 0);
    EXPECT_EQ(counts.prepared, 0);
    EXPECT_EQ(counts.opened, 0);
}

TEST_F(TransitionHelperTest, EffectsPlayWhenOn) {
    LaunchToTrackScene();
    ASSERT_TRUE(AudioEngine::getInstance().hasDevice()) << "tests run on SDL's dummy audio driver";
    EXPECT_NE(Transition()->AudioSFXPlay("se_popup.wav"), 0u);
}

TEST_F(TransitionHelperTest, InterstitialsPassEveryThirdGameUnlessForced) {
    Launch();
    TakeBridgeCalls();
    struct GateCase {
        int total;
        bool force;
        bool passes;
    };
    const GateCase cases[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, false, true},
                              {4, false, false}, {5, false, false}, {6, false, true},  {9, false, true},
                              {0, true, true},   {1, true, true},   {5, true, true}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "TotalPlayGlobal " << c.total << (c.force ? ", forced" : ""));
        Common()->ModifyTotalPlayGlobal(c.total - Common()->GetTotalPlayGlobal());
        Transition()->PokeAdsInterstitialCache("gameover", c.force);
        Transition()->PokeAdsInterstitialShow("gamepause", c.force);
        const std::vector<std::string> expected =
            c.passes ? std::vector<std::string>{"cacheInterstitial", "reportEvent", "showInterstitial", "reportEvent"}
                     : std::vector<std::string>{};
        EXPECT_EQ(TakeBridgeCalls(), expected);
    }
}

TEST_F(TransitionHelperTest, RatingThenLikeEveryFourthGame) {
    Launch();
    TakeBridgeCalls();
    struct PromptCase {
        int total;
        bool rated, liked;
        std::vector<std::string> calls;
    };
    const PromptCase cases[] = {
        {4, false, false, {"offerToRate"}},
        {8, false, false, {"offerToRate"}},
        {5, false, false, {}},
        {0, false, false, {}},
        {4, true, false, {"offerToLike"}},
        {6, true, false, {}},
        {4, true, true, {}},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "TotalPlayGlobal " << c.total << " rated " << c.rated << " liked "
                                        << c.liked);
        Common()->ResetData();
        if (c.rated) Common()->onViralRated();
        if (c.liked) Common()->onViralLiked();
        Common()->ModifyTotalPlayGlobal(c.total);
        Transition()->PokeVirality();
        EXPECT_EQ(TakeBridgeCalls(), c.calls);
    }
}

TEST_F(TransitionHelperTest, AdPokesReportChangesAndDoNothingBeforeEstablish) {
    CTransitionHelper* fresh = CTransitionHelper::getInstance();
    EXPECT_FALSE(fresh->PokeAdsBannerTop(true));
    EXPECT_FALSE(fresh->PokeAdsBoxExit(true));
    EXPECT_TRUE(TakeBridgeCalls().empty());

    Launch();
    TakeBridgeCalls();
    EXPECT_TRUE(Transition()->PokeAdsBannerTop(true));
    EXPECT_FALSE(Transition()->PokeAdsBannerBottom(true));  // one banner at a time
    EXPECT_TRUE(Transition()->PokeAdsBannerBottom(false));  // hides it wherever it is
    EXPECT_FALSE(Transition()->PokeAdsBannerTop(false));
    EXPECT_TRUE(Transition()->PokeAdsBoxPause(true));
    EXPECT_TRUE(Transition()->PokeAdsBoxPause(false));
    EXPECT_TRUE(Transition()->PokeAdsBoxExit(true));
    EXPECT_TRUE(Transition()->PokeAdsBoxExit(false));
    const std::vector<std::string> expected = {"showBannerTop", "hideBanner",  "showBoxPause",
                                               "hideBoxPause",  "showBoxExit", "hideBoxExit"};
    EXPECT_EQ(TakeBridgeCalls(), expected);
}

}  // namespace
