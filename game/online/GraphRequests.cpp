/*
 * Builds Graph API requests and hands them to an HTTP client, sending the answers to picture
 * requests into the online cache. Both picture calls meet in one private download step, which
 * checks the file name and the age of the cached copy before anything is sent. Picture, delete and
 * give requests carry this object's owner token, which ties their callbacks to its lifetime.
 */
#include "online/GraphRequests.h"

#include "config/OnlineSettings.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "online/OnlineFiles.h"
#include "util/Utility.h"

CGraphRequests::CGraphRequests(engine::HttpClient* client) : m_pcClient(client), m_strBaseUrl(GRAPH_API_BASE_URL) {}

// Resolved at each use, so the application's client is first touched when a request needs it, not
// at construction.
engine::HttpClient& CGraphRequests::Client() { return m_pcClient ? *m_pcClient : OnlineHttpClient(); }

bool CGraphRequests::IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is needed: without it the string would end at the NUL and NUL would not be
    // among the refused characters.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Works byte by byte, so a space becomes "%20" and the two UTF-8 bytes of "é" become "%C3%A9".
std::string CGraphRequests::Escape(const std::string& text) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A plain char may be negative; unsigned keeps both table indexes within 0 to 15.
        const unsigned char u = static_cast<unsigned char>(c);
        const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                                u == '-' || u == '.' || u == '_' || u == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

void CGraphRequests::DownloadProfilePicture(const std::string& facebookId) {
    Download(m_strBaseUrl + "/" + Escape(facebookId) + "/picture?type=square", PROFILE_PICTURES_FOLDER, facebookId);
}

// The address goes out as given; escaping it whole would turn its ":" and "/" into "%3A" and
// "%2F".
void CGraphRequests::DownloadInvitePicture(const std::string& url, const std::string& pictureName) {
    Download(url, INVITE_PICTURES_FOLDER, pictureName);
}

// The name check comes before the path is built, and a cached copy that is recent enough ends the
// call without a request.
void CGraphRequests::Download(const std::string& url, const char* folder, const std::string& name) {
    if (!IsSafeFileName(name)) {
        engine::log("Graph picture refused: its name is no plain file name");
        return;
    }
    const std::string path = OnlineCacheDirectory() + folder + name;
    bool need = true;
    NeedToDownloadCacheFile(path, need, PICTURE_MAX_AGE_SECONDS);
    if (!need) return;

    engine::HttpRequest request;
    request.type = engine::HttpRequestType::Get;
    request.url = url;
    request.tag = name;
    request.maxBodyBytes = PICTURE_MAX_BYTES;
    request.owner = m_cRequests.token();
    // The whole body or nothing: a reader never finds half a picture.
    request.onResponse = [path](const engine::HttpResponse& response) {
        // A failed download returns before writing, so an older cached picture stays in place.
        if (!response.succeeded || response.tag.empty()) return;
        WriteCacheFile(path, response.body.data(), response.body.size());
    };
    Client().send(std::move(request));
}

void CGraphRequests::DeleteRequest(const std::string& requestId, const std::string& token, const std::string& tag) {
    engine::HttpRequest request;
    request.type = engine::HttpRequestType::Delete;
    request.url = m_strBaseUrl + "/" + Escape(requestId) + "?access_token=" + Escape(token);
    request.tag = tag;
    request.owner = m_cRequests.token();
    Client().send(std::move(request));
}

void CGraphRequests::PublishGiveItem(const std::string& token) {
    engine::HttpRequest request;
    request.type = engine::HttpRequestType::Post;
    request.url = m_strBaseUrl + "/me/pramble:give";
    // Escaping keeps a "&" or "=" inside a value from starting a new form field.
    request.body = "item=" + Escape(GRAPH_GIVE_ITEM_ID) + "&access_token=" + Escape(token);
    request.owner = m_cRequests.token();
    Client().send(std::move(request));
}

void CGraphRequests::Shutdown() { Client().shutdown(); }
