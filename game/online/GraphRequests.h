// CGraphRequests: what the online user data asks of the Facebook Graph API
// itself, through the engine's HTTP client: friends' and invitable friends'
// pictures into the cache directory, deleting consumed requests, and the
// give-item story. The base address is a setting; everything that goes
// into a path, a query or a form comes from outside and is escaped, and
// names of downloaded files are checked before they touch the disk.
//
// Main thread only; responses come back there too, and none runs once this
// object is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/network/HttpRequest.h"

namespace engine {
class HttpClient;
}

class CGraphRequests {
public:
    static constexpr const char* PROFILE_PICTURES_FOLDER = "profile_pics/";
    static constexpr const char* INVITE_PICTURES_FOLDER = "invite_pics/";
    // A cached picture is fetched again once it is older than this.
    static constexpr int64_t PICTURE_MAX_AGE_SECONDS = 259200;
    // A profile picture is a few kilobytes; anything far bigger is not one.
    static constexpr size_t PICTURE_MAX_BYTES = size_t(1) << 20;

    // client null: the application's client.
    explicit CGraphRequests(engine::HttpClient* client = nullptr);

    // Scheme and host, without a trailing "/".
    void SetBaseUrl(const std::string& baseUrl) { m_strBaseUrl = baseUrl; }
    const std::string& GetBaseUrl() const { return m_strBaseUrl; }

    // "profile_pics/<facebookId>", from <base>/<facebookId>/picture?type=square.
    void DownloadProfilePicture(const std::string& facebookId);
    // "invite_pics/<pictureName>", from the full address given.
    void DownloadInvitePicture(const std::string& url, const std::string& pictureName);
    // DELETE <base>/<requestId>?access_token=<token>; the answer is ignored.
    void DeleteRequest(const std::string& requestId, const std::string& token, const std::string& tag);
    // POST <base>/me/pramble:give with item=<give item id>&access_token=<token>.
    void PublishGiveItem(const std::string& token);

    void Shutdown();

    // A name that may be joined to a cache folder: not empty, no "/", "\\",
    // NUL, and not ".." (nor ".").
    static bool IsSafeFileName(const std::string& name);
    // Percent-escapes every byte but the unreserved ones (RFC 3986).
    static std::string Escape(const std::string& text);

private:
    engine::HttpClient& Client();
    void Download(const std::string& url, const char* folder, const std::string& name);

    engine::HttpClient* m_pcClient;
    std::string m_strBaseUrl;
    engine::HttpRequestOwner m_cRequests;
};
