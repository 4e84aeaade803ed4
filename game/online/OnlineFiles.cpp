/*
 * Places the online layer's files and guards access to the downloaded ones. Cache calls take full
 * paths, reduce them to the part below the cache directory and pass that to a PrivateFolder, so a
 * path elsewhere is turned away before any file is touched. The shared HTTP client also gets its
 * time limits here.
 */
#include "online/OnlineFiles.h"

#include "config/OnlineSettings.h"
#include "config/PersistenceKeys.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PrivateFolder.h"
#include "util/Directory.h"
#include "util/Utility.h"

// The struct holds a pointer to the key, which lives as long as the program.
SHashCheckInfo OnlineFileCheckInfo() {
    return SHashCheckInfo{ONLINE_FILE_CHUNK_SIZE, ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, nullptr};
}

std::string OnlineFilePath(const char* name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

std::string OnlineCacheDirectory() { return CacheDirectoryFor(engine::FileUtils::getInstance()->getWritablePath()); }

engine::HttpClient& OnlineHttpClient() {
    engine::HttpClient& client = engine::HttpClient::getInstance();
    // The comma expression sets the limits and then yields true; being a static's initialiser, it
    // runs only on the first call.
    static const bool limited = (client.setTimeLimits({HTTP_CONNECT_TIMEOUT_SECONDS, HTTP_LOW_SPEED_BYTES_PER_SECOND,
                                                       HTTP_LOW_SPEED_SECONDS, HTTP_DEADLINE_SECONDS}),
                                 true);
    (void)limited;
    return client;
}

namespace {

// The part of path below the cache directory, "" when it is not below it.
std::string BelowCache(const std::string& path) {
    const std::string cache = OnlineCacheDirectory();
    // The comparison is strict, so the cache directory itself also gives "". With cache
    // "/w/cache/", the path "/w/cache/profile_pics/7" gives "profile_pics/7".
    return path.size() > cache.size() && path.compare(0, cache.size(), cache) == 0 ? path.substr(cache.size())
                                                                                   : std::string();
}

}  // namespace

bool WriteCacheFile(const std::string& path, const void* data, size_t size) {
    const std::string relative = BelowCache(path);
    if (relative.empty()) return false;
    return engine::PrivateFolder(engine::FileUtils::getInstance()->getWritablePath(), CACHE_FOLDER_NAME)
        .writeFile(relative, data, size);
}

// Starts from true, so a path outside the cache or an unreadable modification time asks for a
// download; only a known time can clear it.
void NeedToDownloadCacheFile(const std::string& path, bool& need, int64_t maxAgeSeconds) {
    need = true;
    const std::string relative = BelowCache(path);
    int64_t modified = 0;
    if (relative.empty() ||
        !engine::PrivateFolder(engine::FileUtils::getInstance()->getWritablePath(), CACHE_FOLDER_NAME)
             .modificationTime(relative, modified)) {
        return;
    }
    need = IsCopyTooOld(modified, maxAgeSeconds);
}

bool ReadCacheFile(const std::string& path, std::vector<uint8_t>& out) {
    // Cleared first, so a refused path doesn't leave the caller with old bytes.
    out.clear();
    const std::string relative = BelowCache(path);
    if (relative.empty()) return false;
    return engine::PrivateFolder(engine::FileUtils::getInstance()->getWritablePath(), CACHE_FOLDER_NAME)
        .readFile(relative, out);
}
