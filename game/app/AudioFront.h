// CAudioFront: music and effects behind the player's sound settings. Every
// screen plays its sounds here; the scene switcher wires it to the common
// user data when it is established and forwards its own audio calls to it.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/Scenes.h"
#include "engine/audio/AudioEngine.h"

class CCommonUserData;

class CAudioFront {
public:
    static CAudioFront* getInstance();
    static void purgeInstance();

    // The settings the front reads; until then music and effects are off.
    // Takes the settings; with either sound on, the audio backend starts
    // loading behind the launch, as the title sounds when it opens.
    void Establish(CCommonUserData* pcCommonUserData);

    void AudioBGMPlay(K_BGM nBGM);
    void AudioBGMPlay();
    void AudioBGMStop();
    K_BGM GetCurrentBGM() const { return m_nCurrentBGM; }
    // 0 when effects are off.
    engine::SoundId AudioSFXPlay(const std::string& strFile, bool bLoop = false);
    void AudioSFXPreload(const std::string& strFile);
    void AudioSFXStop(engine::SoundId nId);
    void AudioSFXUnload(const std::string& strFile);
    // The player's sound settings as volumes: music "SettingBGM" x 0.3,
    // effects "SettingSFX" x 0.6. The launch and the switches both use it.
    static void AudioApplySettings(const CCommonUserData& common);
    // The sound switches (title buttons, desktop keys): store the setting,
    // save it, and apply it now. Music off stops the music, on starts the
    // current track again; effects off also stops those still playing.
    // Asking for the state the setting already has does nothing.
    void AudioSwitchBGM(bool bOn);
    void AudioSwitchSFX(bool bOn);
    bool IsAudioBGMOn() const;
    bool IsAudioSFXOn() const;

private:
    CAudioFront() = default;

    // Writes a sound setting (1 or 0), saves, and sets the volumes from it.
    void StoreSoundSetting(void (CCommonUserData::*set)(int32_t), bool bOn);

    CCommonUserData* m_pcCommonUserData = nullptr;
    K_BGM m_nCurrentBGM = BGM_NONE;
};
