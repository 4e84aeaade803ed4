#include "shell/TransitionHelper.h"

#include <cmath>  // lround

#include "app/AdsFront.h"
#include "app/AdsLayer.h"
#include "app/AppDataAccessHelper.h"
#include "app/AudioFront.h"
#include "config/AssetNames.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "online/ParseUserData.h"
#include "scene/TrackScene.h"
#include "shell/BootScene.h"
#include "shell/KeypadLayer.h"
#include "ui/CustomAction.h"

using namespace engine;

namespace {

CTransitionHelper* s_pcInstance = nullptr;

// The one compulsory texture the title screen draws from: the others load
// behind its first frame (or when first drawn).
constexpr const char* TITLE_TEXTURE = "ui_main.pvr.ccz";

// The textures whose sheets the game's mipmapped UI draws scaled down.
const char* const MIPMAPPED_TEXTURES[] = {"ui_main.pvr.ccz", "ui_effect.pvr.ccz"};

Scheduler* GetScheduler() { return Director::getInstance()->getScheduler(); }

void SetMipmapParameters(Texture2D* texture) {
    texture->setFilters(Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR);
    texture->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
    texture->generateMipmap();
}

}  // namespace

CTransitionHelper* CTransitionHelper::getInstance() {
    if (!s_pcInstance) s_pcInstance = new CTransitionHelper();
    return s_pcInstance;
}

CTransitionHelper* CTransitionHelper::peekInstance() { return s_pcInstance; }

CTransitionHelper::CTransitionHelper() { Register(this); }

void CTransitionHelper::purgeInstance() {
    if (!s_pcInstance) return;
    CTransitionHelper* instance = s_pcInstance;
    s_pcInstance = nullptr;
    Register(nullptr);
    instance->release();
    CAdsFront::purgeInstance();
    CAudioFront::purgeInstance();
    AudioEngine::end();
}

CTransitionHelper::~CTransitionHelper() {
    GetScheduler()->unscheduleAllForTarget(this);
    safeRelease(m_pcRootScene);
}

void CTransitionHelper::Establish() {
    if (m_pcRootScene) return;
    m_pcRootScene = Scene::create();
    m_pcRootScene->retain();
    LoadCompulsoryTextures();

    const Size win = Director::getInstance()->getWinSize();
    m_pcFadeLayer = LayerColor::create(Color4B(0, 0, 0, 255), win.width, win.height);
    m_pcFadeLayer->setCascadeColorEnabled(true);
    m_pcFadeLayer->setCascadeOpacityEnabled(true);
    m_pcFadeLayer->setOpacity(0);
    m_pcFadeLayer->setVisible(false);
    m_pcRootScene->addChild(m_pcFadeLayer, FADE_LAYER_Z, FADE_LAYER_Z);
    m_pcRootScene->addChild(CKeypadLayer::create(), KEYPAD_LAYER_Z, KEYPAD_LAYER_Z);
    CAdsLayer* ads = CAdsLayer::create();
    m_pcRootScene->addChild(ads, ADS_LAYER_Z, ADS_LAYER_Z);

    CCommonUserData* common = CAppDataAccessHelper::m_pcCommonUserData;
    CAudioFront::getInstance()->Establish(common);
    CAdsFront::getInstance()->Establish(ads, common);
}

// --- Scene switching ------------------------------------------------------------------

void CTransitionHelper::ScheduleStep(void (CTransitionHelper::*step)(), const char* szKey, float fDelay) {
    // A delay of 0 runs on the next frame's tick.
    GetScheduler()->scheduleOnce([this, step](float) { (this->*step)(); }, this, szKey, fDelay);
}

void CTransitionHelper::NextStep(void (CTransitionHelper::*step)(), const char* szKey) {
    if (m_bSwitchAtOnce) {
        (this->*step)();
    } else {
        ScheduleStep(step, szKey, 0.f);
    }
}

void CTransitionHelper::GoToScene(K_SCENE nNext) {
    if (nNext == m_nCurrentScene || !m_pcRootScene) return;
    if (m_nState != TRANSITION_IDLE) {
        // A second switch would remove and create layers twice over.
        log("Scene switch to %d ignored: a switch to %d is under way", nNext, m_nNextScene);
        return;
    }
    m_nNextScene = nNext;
    // Before the first scene, and from the boot scene, the screen is black
    // and shows nothing: a fade-out would show the player nothing either,
    // and the steps need no frames of their own to be seen. They run in a
    // row on the next frame; the fade layer is black at once, so the next
    // scene fades in as it would after a fade-out.
    if (m_nCurrentScene == SCENE_NONE || m_nCurrentScene == SCENE_BOOT) {
        m_bSwitchAtOnce = true;
        if (m_nCurrentScene == SCENE_NONE) {
            m_nState = TRANSITION_LOADING_RESOURCES;
            ScheduleStep(&CTransitionHelper::PerformLoadResources, "TransitionLoad", 0.f);
            return;
        }
        m_pcFadeLayer->setOpacity(255);
        m_pcFadeLayer->setVisible(true);
        m_nState = TRANSITION_RELEASING;
        ScheduleStep(&CTransitionHelper::PerformRelease, "TransitionRelease", 0.f);
        return;
    }
    m_nState = TRANSITION_FADING_OUT;
    CCustomAction::PerformTransitionOut(m_pcFadeLayer, 0.f, TRANSITION_DURATION);
    ScheduleStep(&CTransitionHelper::PerformRelease, "TransitionRelease", TRANSITION_DURATION);
}

void CTransitionHelper::PerformRelease() {
    m_nState = TRANSITION_RELEASING;
    if (Node* layer = GetCurrentSceneChild()) m_pcRootScene->removeChild(layer, true);
    NextStep(&CTransitionHelper::PerformReleaseResources, "TransitionReleaseResources");
}

void CTransitionHelper::PerformReleaseResources() {
    m_nState = TRANSITION_RELEASING_RESOURCES;
    if (m_nCurrentScene == SCENE_TRACK) CTrackScene::releaseResources();
    TextureCache::getInstance()->removeUnusedTextures();
    NextStep(&CTransitionHelper::PerformLoadResources, "TransitionLoad");
}

void CTransitionHelper::PerformLoadResources() {
    m_nState = TRANSITION_LOADING_RESOURCES;
    LoadCompulsoryTextures();
    // Straight from the boot scene the sounds wait for the title's first
    // frame: opening the audio device and decoding the effects would only
    // hold that frame back, and the music starts a frame later unheard.
    m_bSoundsBehind = m_bSwitchAtOnce && m_nNextScene == SCENE_TRACK;
    if (m_nNextScene == SCENE_TRACK && !m_bSoundsBehind) CTrackScene::loadResources();
    NextStep(&CTransitionHelper::PerformCreate, "TransitionCreate");
}

void CTransitionHelper::PerformCreate() {
    m_nState = TRANSITION_CREATING;
    const bool bFromBlack = m_bSwitchAtOnce;
    m_bSwitchAtOnce = false;
    Node* layer = nullptr;
    if (m_nNextScene == SCENE_BOOT) layer = CBootScene::create();
    if (m_nNextScene == SCENE_TRACK) layer = CTrackScene::create();
    if (layer) {
        m_pcRootScene->addChild(layer, SCENE_LAYER_Z, m_nNextScene);
    } else {
        log("Scene %d could not be created", m_nNextScene);
    }
    if (bFromBlack && m_nCurrentScene != SCENE_NONE) {
        // The screen is black already: the fade's first frame, all black
        // too, would show nothing new, so the scene shows through from this
        // frame at the fade's second step and the fade keeps its pace.
        m_pcFadeLayer->setOpacity(uint8_t(std::lround(255.f * (1.f - Director::FIXED_STEP / TRANSITION_DURATION))));
        CCustomAction::PerformTransitionIn(m_pcFadeLayer, 0.f, TRANSITION_DURATION - Director::FIXED_STEP);
    } else if (m_nCurrentScene != SCENE_NONE) {
        CCustomAction::PerformTransitionIn(m_pcFadeLayer, 0.f, TRANSITION_DURATION);
    }
    m_nCurrentScene = m_nNextScene;
    m_nState = TRANSITION_IDLE;
    if (layer && m_nCurrentScene == SCENE_TRACK) {
        static_cast<CTrackScene*>(layer)->BuildLayers();
        // Shader and blend states cost their first use dearly on software
        // GL: the title builds its own in its first frame, and the rest are
        // built one a frame behind it, from the frame after, before play;
        // the textures it does not show load behind it too.
        ScheduleStep(&CTransitionHelper::PerformWarmUp, "TransitionWarmUp", 0.f);
        if (CParseUserData* online = CAppDataAccessHelper::m_pcParseUserData) {
            online->TryToRefreshMyFriends(true);
            online->ProcessEstablishAuthenticationResult();
        }
    }
}

void CTransitionHelper::PerformWarmUp() {
    if (m_bSoundsBehind) {
        m_bSoundsBehind = false;
        CTrackScene::loadResources();
    }
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->warmUpBehind();
    // One deferred texture a frame, so no frame of the title stalls long.
    GetScheduler()->schedule(
        [this](float) {
            if (!TextureCache::getInstance()->loadNextDeferredTexture()) {
                GetScheduler()->unschedule(this, "TransitionLoadDeferred");
            }
        },
        this, "TransitionLoadDeferred", 0.f);
}

Node* CTransitionHelper::GetCurrentSceneChild() const {
    if (!m_pcRootScene || m_nCurrentScene == SCENE_NONE) return nullptr;
    return m_pcRootScene->getChildByTag(m_nCurrentScene);
}

// --- Textures -----------------------------------------------------------------------------

void CTransitionHelper::PrefetchTitleTexture() { TextureCache::getInstance()->prefetchImage(TITLE_TEXTURE); }

void CTransitionHelper::LoadCompulsoryTextures() {
    TextureCache* textures = TextureCache::getInstance();
    for (const SAssetAtlas& atlas : GetAssetAtlases()) {
        if (textures->getTextureForKey(atlas.strTexture)) continue;
        if (atlas.strTexture != TITLE_TEXTURE) textures->addImageDeferred(atlas.strTexture);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas.strSheet, atlas.strTexture);
        if (Texture2D* texture = textures->getTextureForKey(atlas.strTexture)) {
            texture->setFilters(Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR);
        }
    }
}

void CTransitionHelper::TriggerReloadSceneRecources() {
    ScheduleStep(&CTransitionHelper::PerformReloadSceneRecources, "ReloadSceneRecources", RELOAD_DELAY);
}

void CTransitionHelper::PerformReloadSceneRecources() {
    LoadCompulsoryTextures();
    TextureCache* textures = TextureCache::getInstance();
    for (const char* name : MIPMAPPED_TEXTURES) {
        if (Texture2D* texture = textures->getTextureForKey(name)) SetMipmapParameters(texture);
    }
    if (m_nNextScene != SCENE_TRACK) return;
    for (const SAssetAtlas& atlas : GetAssetAtlases()) {
        Texture2D* texture = textures->getTextureForKey(atlas.strTexture);
        if (!texture) continue;
        if (!texture->hasMipmaps()) SetMipmapParameters(texture);
        texture->setFilters(Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR);
    }
}

// --- Audio and ads --------------------------------------------------------------------------

void CTransitionHelper::AudioBGMPlay(K_BGM nBGM) { CAudioFront::getInstance()->AudioBGMPlay(nBGM); }

void CTransitionHelper::AudioBGMPlay() { CAudioFront::getInstance()->AudioBGMPlay(); }

void CTransitionHelper::AudioBGMStop() { CAudioFront::getInstance()->AudioBGMStop(); }

K_BGM CTransitionHelper::GetCurrentBGM() const { return CAudioFront::getInstance()->GetCurrentBGM(); }

SoundId CTransitionHelper::AudioSFXPlay(const std::string& strFile, bool bLoop) {
    return CAudioFront::getInstance()->AudioSFXPlay(strFile, bLoop);
}

void CTransitionHelper::AudioSFXPreload(const std::string& strFile) {
    CAudioFront::getInstance()->AudioSFXPreload(strFile);
}

void CTransitionHelper::AudioSFXStop(SoundId nId) { CAudioFront::getInstance()->AudioSFXStop(nId); }

void CTransitionHelper::AudioSFXUnload(const std::string& strFile) {
    CAudioFront::getInstance()->AudioSFXUnload(strFile);
}

bool CTransitionHelper::PokeAdsBannerTop(bool bShow) { return CAdsFront::getInstance()->PokeAdsBannerTop(bShow); }

bool CTransitionHelper::PokeAdsBannerBottom(bool bShow) { return CAdsFront::getInstance()->PokeAdsBannerBottom(bShow); }

bool CTransitionHelper::PokeAdsBoxPause(bool bShow) { return CAdsFront::getInstance()->PokeAdsBoxPause(bShow); }

bool CTransitionHelper::PokeAdsBoxExit(bool bShow) { return CAdsFront::getInstance()->PokeAdsBoxExit(bShow); }

void CTransitionHelper::PokeAdsInterstitialCache(const char* szPlacement, bool bForce) {
    CAdsFront::getInstance()->PokeAdsInterstitialCache(szPlacement, bForce);
}

void CTransitionHelper::PokeAdsInterstitialShow(const char* szPlacement, bool bForce) {
    CAdsFront::getInstance()->PokeAdsInterstitialShow(szPlacement, bForce);
}

void CTransitionHelper::PokeVirality() { CAdsFront::getInstance()->PokeVirality(); }
