/*
 * Shows a promotion's icon from the cache directory and fetches it over HTTP when the cached file
 * is missing or too old. Download and display meet only through the file: the response handler
 * writes it, and a repeating poll tries to load it until a sprite appears. The poll ends with the
 * first picture shown, and leaving the screen or destroying the node cancels a running download.
 */
#include "online_ui/IconPromo.h"

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "online/GraphRequests.h"
#include "online/OnlineFiles.h"
#include "online_ui/CachedPicture.h"
#include "online_ui/OnlineVisuals.h"
#include "util/Utility.h"

using namespace engine;

namespace {
constexpr const char* POLL_KEY = "poll";
constexpr float ICON_SIZE = 80.f;
constexpr float POLL_INTERVAL = 1.f;
}  // namespace

CIconPromo* CIconPromo::createIconPromo(const char* szName, const char* szUrl, float fDelay) {
    auto* icon = new CIconPromo();
    if (!icon->initIconPromo(szName, szUrl, fDelay)) {
        icon->release();
        return nullptr;
    }
    return autoreleased(icon);
}

CIconPromo::~CIconPromo() {
    // A node destroyed before its icon came still has its poll scheduled, and that callback holds
    // this.
    unschedule(POLL_KEY);
    CancelDownload();
}

void CIconPromo::onExit() {
    CancelDownload();
    Node::onExit();
}

void CIconPromo::CancelDownload() {
    // The flag makes repeated calls harmless, as when onExit and then the destructor come here.
    // Cancelling goes by the owner, so other nodes' requests keep running.
    if (m_bDownloading) OnlineHttpClient().cancelAllFor(m_cDownloads);
    m_bDownloading = false;
}

bool CIconPromo::IsPolling() const { return isScheduled(POLL_KEY); }

// An empty or refused name still returns true: the node stays as an empty square of its normal
// size, with neither download nor poll.
bool CIconPromo::initIconPromo(const char* szName, const char* szUrl, float fDelay) {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Set before any loading, since the picture is fitted to this size and centred in it.
    setContentSize(Size(OnlinePx(ICON_SIZE), OnlinePx(ICON_SIZE)));
    const std::string name = szName ? szName : "";
    if (name.empty()) return true;
    // The name comes from the backend and becomes a file name.
    if (!CGraphRequests::IsSafeFileName(name)) {
        log("Promotion icon refused: its name is no plain file name");
        return true;
    }
    m_strCachePath = OnlineCacheDirectory() + ICON_FOLDER + name;
    // Starts as true, and the check below may change it through the reference.
    bool need = true;
    NeedToDownloadCacheFile(m_strCachePath, need, ICON_MAX_AGE_SECONDS);
    if (need) Download(szUrl ? szUrl : "", name);
    // A fresh file with no delay is shown at once, without a timer. A pending download needs the
    // poll, and so does a delay, since the poll is what carries fDelay.
    if (need || fDelay > 0.f) {
        schedule([this](float dt) { loadIcon(dt); }, POLL_KEY, POLL_INTERVAL, Scheduler::REPEAT_FOREVER, fDelay);
    } else {
        loadIcon(0.f);
    }
    return true;
}

void CIconPromo::loadIcon(float) {
    m_pcIcon = ShowCachedPicture(this, m_strCachePath, getContentSize());
    // Stopping at the first success also keeps a second sprite from being added on the next tick.
    if (m_pcIcon) unschedule(POLL_KEY);
}

void CIconPromo::Download(const std::string& strUrl, const std::string& strName) {
    if (strUrl.empty()) return;
    HttpRequest request;
    request.type = HttpRequestType::Get;
    request.url = strUrl;
    request.tag = strName;
    request.maxBodyBytes = ICON_MAX_BYTES;
    // Ties the request to this node's owner object, which CancelDownload names when it calls
    // requests off.
    request.owner = m_cDownloads.token();
    // Whole or nothing, so that a poll never reads half an icon.
    const std::string path = OnlineCacheDirectory() + ICON_FOLDER + strName;
    // Captures the path by value and not this, so the handler touches no member of the node.
    request.onResponse = [path](const HttpResponse& response) {
        // A failed answer writes nothing, so an error page cannot take the icon's place in the
        // cache.
        if (!response.succeeded || response.tag.empty()) return;
        WriteCacheFile(path, response.body.data(), response.body.size());
    };
    OnlineHttpClient().send(std::move(request));
    m_bDownloading = true;
}
