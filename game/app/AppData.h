// CAppData: the long-lived holders of the game, a plain member of the
// application delegate: the user data (first, so both share an address)
// and the key holder, plus the two local directories. Establish() prepares
// the directories and the search paths, then wires the user data.
#pragma once

#include <string>
#include <vector>

#include "app/KeyData.h"
#include "app/UserData.h"

class CAppData {
public:
    // The cache directory's folders, in the order they join the search paths.
    static constexpr const char* CACHE_FOLDERS[] = {"profile_pics/", "invite_pics/", "screen_shot/", "icon_promo/"};

    CAppData() = default;
    CAppData(const CAppData&) = delete;
    CAppData& operator=(const CAppData&) = delete;

    void Establish();
    void PrepareToShutdown() { m_cUserData.PrepareToShutdown(); }

    CUserData* GetUserData() { return &m_cUserData; }
    CKeyData* GetKeyData() { return &m_cKeyData; }
    const std::string& GetWritablePath() const { return m_strWritablePath; }
    const std::string& GetCacheDirectory() const { return m_strCacheDirectory; }

    // The search paths that launch appends after the existing ones (the
    // cache directory is util's CacheDirectoryFor).
    static std::vector<std::string> SearchPathsFor(const std::string& strWritablePath);

private:
    CUserData m_cUserData;
    CKeyData m_cKeyData;
    std::string m_strWritablePath;
    std::string m_strCacheDirectory;
};
