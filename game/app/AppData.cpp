#include "app/AppData.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PrivateFolder.h"
#include "util/Directory.h"

std::vector<std::string> CAppData::SearchPathsFor(const std::string& strWritablePath) {
    const std::string cache = CacheDirectoryFor(strWritablePath);
    std::vector<std::string> paths = {strWritablePath, cache};
    for (const char* folder : CACHE_FOLDERS) paths.push_back(cache + folder);
    return paths;
}

void CAppData::Establish() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_strWritablePath = files->getWritablePath();
    m_strCacheDirectory = CacheDirectoryFor(m_strWritablePath);

    // The cache's folders are the player's alone (0700) and made without
    // following links; one that cannot be made is logged and still searched:
    // the files simply are not there. No download of this run has begun,
    // so every temporary file in them is one a killed write left.
    const engine::PrivateFolder cache(m_strWritablePath, CACHE_FOLDER_NAME);
    for (const char* folder : CACHE_FOLDERS) {
        if (cache.makeFolders(folder)) engine::removeLeftoverTemporariesIn(m_strCacheDirectory + folder);
    }
    std::vector<std::string> searchPaths = files->getSearchPaths();
    for (const std::string& path : SearchPathsFor(m_strWritablePath)) searchPaths.push_back(path);
    files->setSearchPaths(searchPaths);

    m_cUserData.Establish();
}
