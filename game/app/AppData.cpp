#include "app/AppData.h"

#include "engine/storage/FileUtils.h"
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

    // A directory that cannot be made is logged by MakeDirectory and still
    // searched: the files simply are not there.
    std::vector<std::string> searchPaths = files->getSearchPaths();
    for (const std::string& path : SearchPathsFor(m_strWritablePath)) {
        if (path != m_strWritablePath) MakeDirectoryRecursive(path);
        searchPaths.push_back(path);
    }
    files->setSearchPaths(searchPaths);

    m_cUserData.Establish();
}
