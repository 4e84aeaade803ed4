/*
 * Plays music and effects through the audio engine only when the matching player setting is
 * nonzero. The settings object given to Establish decides on and off, and the current track is
 * remembered apart from it, so switching music on can start it again. A switch stores and saves
 * the setting, resets the volumes, then starts or stops sound as needed.
 */
#include "app/AudioFront.h"

#include "config/AssetNames.h"
#include "persistence/CommonUserData.h"

using namespace engine;

namespace {

CAudioFront* s_pcInstance = nullptr;

constexpr float MUSIC_VOLUME_PER_SETTING = 0.3f;
constexpr float EFFECTS_VOLUME_PER_SETTING = 0.6f;

}  // namespace

CAudioFront* CAudioFront::getInstance() {
    if (!s_pcInstance) s_pcInstance = new CAudioFront();
    return s_pcInstance;
}

void CAudioFront::purgeInstance() {
    delete s_pcInstance;
    s_pcInstance = nullptr;
}

void CAudioFront::Establish(CCommonUserData* pcCommonUserData) {
    m_pcCommonUserData = pcCommonUserData;
    if (IsAudioBGMOn() || IsAudioSFXOn()) AudioEngine::prepareDevice();
}

void CAudioFront::AudioBGMPlay(K_BGM nBGM) {
    if (nBGM == m_nCurrentBGM) return;
    // Remembered even with music off, so AudioSwitchBGM can start it later. Stopping does not
    // clear it: asking for the same track here again returns above, while AudioBGMPlay() restarts
    // it.
    m_nCurrentBGM = nBGM;
    AudioBGMPlay();
}

void CAudioFront::AudioBGMPlay() {
    if (IsAudioBGMOn() && m_nCurrentBGM == BGM_MAIN) AudioEngine::getInstance().playMusic(ASSET_MUSIC, true);
}

void CAudioFront::AudioBGMStop() { AudioEngine::getInstance().stopMusic(true); }

SoundId CAudioFront::AudioSFXPlay(const std::string& strFile, bool bLoop) {
    if (!IsAudioSFXOn()) return 0;
    EffectParams params;
    params.loop = bLoop;
    params.pitch = 1.f;
    params.pan = 0.f;
    params.gain = 1.f;
    return AudioEngine::getInstance().playEffect(strFile, params);
}

void CAudioFront::AudioSFXPreload(const std::string& strFile) {
    if (IsAudioSFXOn()) AudioEngine::getInstance().preloadEffect(strFile);
}

void CAudioFront::AudioSFXStop(SoundId nId) { AudioEngine::getInstance().stopEffect(nId); }

void CAudioFront::AudioSFXUnload(const std::string& strFile) { AudioEngine::getInstance().unloadEffect(strFile); }

void CAudioFront::AudioApplySettings(const CCommonUserData& common) {
    AudioEngine& audio = AudioEngine::getInstance();
    // A setting of 1 gives music 0.3 and effects 0.6; 0 gives volume 0.
    audio.setMusicVolume(static_cast<float>(common.GetSettingBGM()) * MUSIC_VOLUME_PER_SETTING);
    audio.setEffectsVolume(static_cast<float>(common.GetSettingSFX()) * EFFECTS_VOLUME_PER_SETTING);
}

bool CAudioFront::IsAudioBGMOn() const { return m_pcCommonUserData && m_pcCommonUserData->GetSettingBGM() != 0; }

bool CAudioFront::IsAudioSFXOn() const { return m_pcCommonUserData && m_pcCommonUserData->GetSettingSFX() != 0; }

void CAudioFront::AudioSwitchBGM(bool bOn) {
    // Without settings IsAudioBGMOn reads false, so but for the first test a call with true would
    // reach StoreSoundSetting and a null pointer.
    if (!m_pcCommonUserData || IsAudioBGMOn() == bOn) return;
    // Stored first because AudioBGMPlay checks the setting and would start nothing while it is
    // still 0.
    StoreSoundSetting(&CCommonUserData::SetSettingBGM, bOn);
    if (bOn) {
        AudioBGMPlay();
    } else {
        AudioBGMStop();
    }
}

void CAudioFront::AudioSwitchSFX(bool bOn) {
    if (!m_pcCommonUserData || IsAudioSFXOn() == bOn) return;
    StoreSoundSetting(&CCommonUserData::SetSettingSFX, bOn);
    if (!bOn) AudioEngine::getInstance().stopAllEffects();
}

void CAudioFront::StoreSoundSetting(void (CCommonUserData::*set)(int32_t), bool bOn) {
    (m_pcCommonUserData->*set)(bOn ? 1 : 0);
    m_pcCommonUserData->SaveData();
    AudioApplySettings(*m_pcCommonUserData);
}
