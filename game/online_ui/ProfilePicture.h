// Picture nodes fed from the cache directory: CProfilePictureFriend (a
// friend's or the player's Facebook picture in the friend strip) and
// CProfilePictureInvite (an invitable friend's picture in the invite grid).
// Each is built on the placeholder portrait with a border over it, starts
// the download when the cached file is missing or stale, and polls once a
// second for the file: it never waits for the download's answer, it looks
// for the file, and swaps the picture in as soon as it can be read.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class SpriteBatchNode;
}

class CProfilePicture : public engine::Sprite {
public:
    static constexpr const char* PLACEHOLDER_PICTURE = "ui_common_portrait_default.png";
    static constexpr const char* BORDER_PICTURE = "ui_common_portrait_border.png";
    static constexpr float POLL_INTERVAL = 1.f;

    // Scales the whole sprite so that the placeholder fits inside size and
    // refits the loading picture, the border and the picture.
    void setContentSize2(const engine::Size& size);

    bool IsPictureShown() const { return m_pcPicture != nullptr; }
    bool IsLoading() const { return m_pcLoading != nullptr; }
    const std::string& GetCachePath() const { return m_strCachePath; }

protected:
    CProfilePicture() = default;
    ~CProfilePicture() override;
    // The placeholder frame and the border, grown by fBorderGrow design
    // pixels on each axis.
    bool initPicture(float fBorderGrow);
    void AddLoading();
    void StartPolling(float fDelay);
    // Shows the cached file when it can be read; stops polling then.
    void Poll();

    std::string m_strCachePath;
    engine::Node* m_pcParent = nullptr;
    engine::Sprite* m_pcPicture = nullptr;
    engine::Node* m_pcLoading = nullptr;
    engine::Sprite* m_pcBorder = nullptr;
    engine::Size m_sFitSize;
    float m_fBorderGrow = 0.f;

private:
    void FitChildren();
};

class CProfilePictureFriend : public CProfilePicture {
public:
    // batch is a picture batch node or null; the sprite joins it, else
    // parent, at nZOrder. Null when the placeholder is missing.
    static CProfilePictureFriend* createProfilePictureFriend(float fDelay, const char* szFacebookId,
                                                             engine::SpriteBatchNode* pcBatch, engine::Node* pcParent,
                                                             int, int nZOrder);

private:
    CProfilePictureFriend() = default;
    bool initProfilePictureFriend(float fDelay, const char* szFacebookId, engine::SpriteBatchNode* pcBatch,
                                  engine::Node* pcParent, int nZOrder);
    void loadProfilePictureFriend(float) { Poll(); }

    engine::SpriteBatchNode* m_pcBatch = nullptr;
};

class CProfilePictureInvite : public CProfilePicture {
public:
    static CProfilePictureInvite* createProfilePictureInvite(float fDelay, const char* szPictureUrl,
                                                             const char* szPictureName, engine::Node* pcParent, int,
                                                             int nZOrder);

private:
    CProfilePictureInvite() = default;
    bool initProfilePictureInvite(float fDelay, const char* szPictureUrl, const char* szPictureName,
                                  engine::Node* pcParent, int nZOrder);
    void loadProfilePictureInvite(float) { Poll(); }
};
