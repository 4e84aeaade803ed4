#include "online/OnlineFiles.h"

#include "config/OnlineSettings.h"
#include "config/PersistenceKeys.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "util/Directory.h"

SHashCheckInfo OnlineFileCheckInfo() {
    return SHashCheckInfo{ONLINE_FILE_CHUNK_SIZE, ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, nullptr};
}

std::string OnlineFilePath(const char* name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

std::string OnlineCacheDirectory() { return CacheDirectoryFor(engine::FileUtils::getInstance()->getWritablePath()); }

engine::HttpClient& OnlineHttpClient() {
    engine::HttpClient& client = engine::HttpClient::getInstance();
    static const bool limited = (client.setTimeLimits({HTTP_CONNECT_TIMEOUT_SECONDS, HTTP_LOW_SPEED_BYTES_PER_SECOND,
                                                       HTTP_LOW_SPEED_SECONDS, HTTP_DEADLINE_SECONDS}),
                                 true);
    (void)limited;
    return client;
}
