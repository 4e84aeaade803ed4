// CIconPromo: a promoted app's icon on the title screen, an 80 x 80 node
// that stays empty until the icon is in the cache directory ("icon_promo/"),
// fetching it when it is missing or older than fourteen days and polling
// once a second for the file. The download lives as long as the node: a
// node that goes (the screen left) calls it off.
#pragma once

#include <string>

#include "engine/network/HttpRequest.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class CIconPromo : public engine::Node {
public:
    static constexpr const char* ICON_FOLDER = "icon_promo/";
    static constexpr int64_t ICON_MAX_AGE_SECONDS = 1209600;
    static constexpr size_t ICON_MAX_BYTES = size_t(1) << 20;

    // Null when the node cannot be made.
    static CIconPromo* createIconPromo(const char* szName, const char* szUrl, float fDelay);

    bool IsIconShown() const { return m_pcIcon != nullptr; }
    bool IsPolling() const;

private:
    CIconPromo() = default;
    ~CIconPromo() override;
    // Off the screen at once, not when the node is freed: an answer that
    // lands in between writes nothing.
    void onExit() override;
    void CancelDownload();
    bool initIconPromo(const char* szName, const char* szUrl, float fDelay);
    void loadIcon(float);
    void Download(const std::string& strUrl, const std::string& strName);

    std::string m_strCachePath;
    engine::Sprite* m_pcIcon = nullptr;
    // Leaving the screen takes the icon with it, and its download too.
    engine::HttpRequestOwner m_cDownloads;
    bool m_bDownloading = false;
};
