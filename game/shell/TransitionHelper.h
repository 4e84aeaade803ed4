// CTransitionHelper: the process-wide scene switcher. The game runs in one
// engine scene for its whole life; this singleton owns it and swaps the two
// scene layers (boot, track) in and out of it, one step per frame: fade to
// black, remove the old layer, free unused textures, load the next layer's
// textures, create it and fade back in. Above the scene layer sit three
// permanent layers: the black fade layer, the key layer and the ads layer.
//
// Its audio and ad calls forward to the ground floor's CAudioFront and
// CAdsFront, which it establishes; screens call those fronts directly. It
// reloads textures after the GL context returns. Main thread only; every
// delayed step is a one-shot scheduler entry on it.
#pragma once

#include <cstdint>
#include <string>

#include "app/SceneSwitcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"

namespace engine {
class LayerColor;
class Node;
class Scene;
}  // namespace engine

class CTransitionHelper : public engine::Ref, public ISceneSwitcher {
public:
    // Children of the root scene above the scene layer (z-order and tag).
    static constexpr int FADE_LAYER_Z = 7;
    static constexpr int KEYPAD_LAYER_Z = 8;
    static constexpr int ADS_LAYER_Z = 9;
    static constexpr int SCENE_LAYER_Z = 0;
    static constexpr float TRANSITION_DURATION = 0.2f;
    static constexpr float RELOAD_DELAY = 0.2f;

    // Where a scene switch stands; each step but the fade takes one frame.
    enum K_TRANSITION_STATE {
        TRANSITION_IDLE,
        TRANSITION_FADING_OUT,
        TRANSITION_RELEASING,
        TRANSITION_RELEASING_RESOURCES,
        TRANSITION_LOADING_RESOURCES,
        TRANSITION_CREATING,
    };

    static CTransitionHelper* getInstance();
    // The singleton when it exists; never creates one (for destructors).
    static CTransitionHelper* peekInstance();
    // Releases the root scene and the two fronts, and ends the audio engine.
    static void purgeInstance();

    // Root scene, compulsory textures, the three permanent layers, and the
    // two fronts wired to the holders from CAppDataAccessHelper.
    void Establish();
    bool IsEstablished() const { return m_pcRootScene != nullptr; }
    engine::Scene* GetRootScene() const { return m_pcRootScene; }
    engine::LayerColor* GetFadeLayer() const { return m_pcFadeLayer; }

    // Switches to the scene; a request for the current scene, or one while
    // a switch is under way, is ignored.
    void GoToScene(K_SCENE nNext);
    K_SCENE GetCurrentScene() const override { return m_nCurrentScene; }
    K_SCENE GetNextScene() const { return m_nNextScene; }
    K_TRANSITION_STATE GetTransitionState() const { return m_nState; }
    // The root scene's child tagged with the current scene.
    engine::Node* GetCurrentSceneChild() const override;

    // The five sheets every scene layer needs, loaded once and kept.
    static void LoadCompulsoryTextures();
    // Starts reading the title's atlas while the window opens, for the
    // first LoadCompulsoryTextures.
    static void PrefetchTitleTexture();
    // After the GL context was restored: reloads and re-filters them 0.2 s later.
    void TriggerReloadSceneRecources();
    void PerformReloadSceneRecources();

    // --- Audio and ads: CAudioFront's and CAdsFront's, forwarded ---------------
    void AudioBGMPlay(K_BGM nBGM);
    void AudioBGMPlay();
    void AudioBGMStop();
    K_BGM GetCurrentBGM() const;
    engine::SoundId AudioSFXPlay(const std::string& strFile, bool bLoop = false);
    void AudioSFXPreload(const std::string& strFile);
    void AudioSFXStop(engine::SoundId nId);
    void AudioSFXUnload(const std::string& strFile);
    bool PokeAdsBannerTop(bool bShow);
    bool PokeAdsBannerBottom(bool bShow);
    bool PokeAdsBoxPause(bool bShow);
    bool PokeAdsBoxExit(bool bShow);
    void PokeAdsInterstitialCache(const char* szPlacement, bool bForce);
    void PokeAdsInterstitialShow(const char* szPlacement, bool bForce);
    void PokeVirality();

private:
    CTransitionHelper();
    ~CTransitionHelper() override;

    void ScheduleStep(void (CTransitionHelper::*step)(), const char* szKey, float fDelay);
    // The step after this one: on the next frame, or at once in a switch
    // that nothing on screen shows.
    void NextStep(void (CTransitionHelper::*step)(), const char* szKey);
    void PerformRelease();
    void PerformReleaseResources();
    void PerformLoadResources();
    void PerformCreate();
    void PerformWarmUp();

    engine::Scene* m_pcRootScene = nullptr;
    K_SCENE m_nCurrentScene = SCENE_NONE;
    K_SCENE m_nNextScene = SCENE_NONE;
    engine::LayerColor* m_pcFadeLayer = nullptr;
    K_TRANSITION_STATE m_nState = TRANSITION_IDLE;
    bool m_bSwitchAtOnce = false;
    bool m_bSoundsBehind = false;  // the next scene's sounds load behind its first frame
};
