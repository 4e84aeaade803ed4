/*
 * Shows a portrait placeholder at once and replaces it when the picture file can be read from the
 * cache directory. The create functions run initPicture, work out m_strCachePath, ask the online
 * data for a download and then poll. The download and the display share nothing but that path:
 * Poll looks for the file and ends the polling itself on success. FitChildren keeps border,
 * loading picture and portrait in proportion, and has to run again whenever one of the first two
 * is added or the sprite's scale changes.
 */
#include "online_ui/ProfilePicture.h"

#include "app/AppDataAccessHelper.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "online/GraphRequests.h"
#include "online/OnlineFiles.h"
#include "online/ParseUserData.h"
#include "online_ui/CachedPicture.h"
#include "online_ui/OnlineVisuals.h"
#include "util/Utility.h"

using namespace engine;

namespace {
constexpr const char* POLL_KEY = "poll";
constexpr float LOADING_SHARE = 0.66f;
constexpr float DEFAULT_FIT = 50.f;
constexpr float FRIEND_BORDER_GROW = 2.f;
constexpr float INVITE_BORDER_GROW = 9.f;

// Common end of the create functions: a picture whose init failed is released and reported as
// null, a good one is handed out autoreleased, so the caller must add or retain it to keep it.
template <class T>
T* Finish(T* pcPicture, bool bOk) {
    if (!bOk) {
        pcPicture->release();
        return nullptr;
    }
    return autoreleased(pcPicture);
}
}  // namespace

// ---- shared -------------------------------------------------------------------------

CProfilePicture::~CProfilePicture() { unschedule(POLL_KEY); }

bool CProfilePicture::initPicture(float fBorderGrow) {
    SpriteFrame* placeholder = SpriteFrameCache::getInstance()->getSpriteFrameByName(PLACEHOLDER_PICTURE);
    // A missing placeholder is the one failure that makes creation fail, because its size is the
    // measure for all the children. A missing border is simply left out.
    if (!placeholder) return false;
    setSpriteFrame(placeholder);
    // Lets a tint or fade applied to this sprite reach the border, the loading picture and the
    // portrait.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_fBorderGrow = fBorderGrow;
    m_sFitSize = Size(OnlinePx(DEFAULT_FIT), OnlinePx(DEFAULT_FIT));
    m_pcBorder = Sprite::createWithSpriteFrameName(BORDER_PICTURE);
    if (m_pcBorder) addChild(m_pcBorder, 3);
    FitChildren();
    return true;
}

void CProfilePicture::AddLoading() {
    m_pcLoading = CreateLoadingPicture();
    if (m_pcLoading) addChild(m_pcLoading, 2);
    FitChildren();
}

void CProfilePicture::StartPolling(float fDelay) {
    schedule([this](float) { Poll(); }, POLL_KEY, POLL_INTERVAL, Scheduler::REPEAT_FOREVER, fDelay);
}

void CProfilePicture::Poll() {
    // Null means the file cannot be read yet; the loading picture stays and the next tick tries
    // again.
    m_pcPicture = ShowCachedPicture(this, m_strCachePath, getContentSize());
    if (!m_pcPicture) return;
    if (m_pcLoading) {
        m_pcLoading->removeFromParent();
        m_pcLoading = nullptr;
    }
    unschedule(POLL_KEY);
}

void CProfilePicture::setContentSize2(const Size& size) {
    m_sFitSize = size;
    // The scale has to be set before FitChildren, which divides by it. The content size itself
    // stays that of the placeholder frame.
    setScale(FitScale(getContentSize(), size));
    FitChildren();
}

void CProfilePicture::FitChildren() {
    const Size content = getContentSize();
    const Vec2 centre(content.width * 0.5f, content.height * 0.5f);
    // Lengths given on screen are divided by the sprite's own scale.
    const float grow = OnlinePx(m_fBorderGrow) / (getScale() > 0.f ? getScale() : 1.f);
    if (m_pcBorder) {
        const Size border = m_pcBorder->getContentSize();
        m_pcBorder->setScale(FitScale(border, Size(content.width + grow, content.height + grow)));
        m_pcBorder->setPosition(centre);
    }
    if (m_pcLoading) {
        const Size loading = m_pcLoading->getContentSize();
        m_pcLoading->setScale(FitScale(loading, Size(content.width * LOADING_SHARE, content.height * LOADING_SHARE)));
        m_pcLoading->setPosition(centre);
    }
    if (m_pcPicture) {
        m_pcPicture->setScale(FitScale(m_pcPicture->getContentSize(), content));
        m_pcPicture->setPosition(centre);
    }
}

// ---- a friend's picture ------------------------------------------------------------------

CProfilePictureFriend* CProfilePictureFriend::createProfilePictureFriend(float fDelay, const char* szFacebookId,
                                                                         SpriteBatchNode* pcBatch, Node* pcParent, int,
                                                                         int nZOrder) {
    auto* picture = new CProfilePictureFriend();
    return Finish(picture, picture->initProfilePictureFriend(fDelay, szFacebookId, pcBatch, pcParent, nZOrder));
}

bool CProfilePictureFriend::initProfilePictureFriend(float fDelay, const char* szFacebookId, SpriteBatchNode* pcBatch,
                                                     Node* pcParent, int nZOrder) {
    if (!initPicture(FRIEND_BORDER_GROW)) return false;
    m_pcBatch = pcBatch;
    m_pcParent = pcParent;
    const std::string id = szFacebookId ? szFacebookId : "";
    // The id becomes the file name in the cache path, so an empty or refused one never gets that
    // far. Such a picture keeps the placeholder and border, with no download and no polling.
    if (!id.empty() && CGraphRequests::IsSafeFileName(id)) {
        m_strCachePath = OnlineCacheDirectory() + CGraphRequests::PROFILE_PICTURES_FOLDER + id;
        // Fetches only when the file is missing or stale.
        if (CParseUserData* parse = CAppDataAccessHelper::m_pcParseUserData) {
            parse->DownloadFacebookProfilePictureFriendSingle(id.c_str());
        }
        AddLoading();
        // Polls even when the file is already there; unlike the invite picture, this one has no
        // direct path to Poll.
        StartPolling(fDelay);
    }
    // The batch node wins over the parent. With neither given, the picture is still returned, but
    // belongs to no node.
    if (Node* holder = pcBatch ? static_cast<Node*>(pcBatch) : pcParent) holder->addChild(this, nZOrder);
    return true;
}

// ---- an invitable friend's picture -----------------------------------------------------------

CProfilePictureInvite* CProfilePictureInvite::createProfilePictureInvite(float fDelay, const char* szPictureUrl,
                                                                         const char* szPictureName, Node* pcParent, int,
                                                                         int nZOrder) {
    auto* picture = new CProfilePictureInvite();
    return Finish(picture, picture->initProfilePictureInvite(fDelay, szPictureUrl, szPictureName, pcParent, nZOrder));
}

bool CProfilePictureInvite::initProfilePictureInvite(float fDelay, const char* szPictureUrl, const char* szPictureName,
                                                     Node* pcParent, int nZOrder) {
    if (!initPicture(INVITE_BORDER_GROW)) return false;
    m_pcParent = pcParent;
    const std::string name = szPictureName ? szPictureName : "";
    if (!name.empty() && CGraphRequests::IsSafeFileName(name)) {
        m_strCachePath = OnlineCacheDirectory() + CGraphRequests::INVITE_PICTURES_FOLDER + name;
        // Starts as true, so the picture is fetched unless NeedToDownloadFile says otherwise.
        bool need = true;
        NeedToDownloadFile(m_strCachePath, need, CGraphRequests::PICTURE_MAX_AGE_SECONDS);
        if (need) {
            if (CParseUserData* parse = CAppDataAccessHelper::m_pcParseUserData) {
                parse->DownloadFacebookProfilePictureInviteSingle(szPictureUrl ? szPictureUrl : "", name.c_str());
            }
        }
        // A fresh file with no delay is shown at once, without a loading picture; the invite grid
        // passes 0, so scrolling back to a cached friend does not start the wait again. With a
        // delay, even a fresh file goes through polling, which puts off reading it.
        if (need || fDelay > 0.f) {
            AddLoading();
            StartPolling(fDelay);
        } else {
            Poll();
        }
    }
    if (pcParent) pcParent->addChild(this, nZOrder);
    return true;
}
