#include "online/OnlineFiles.h"

#include "config/PersistenceKeys.h"
#include "engine/storage/FileUtils.h"
#include "util/Directory.h"

SHashCheckInfo OnlineFileCheckInfo() {
    return SHashCheckInfo{ONLINE_FILE_CHUNK_SIZE, ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, nullptr};
}

std::string OnlineFilePath(const char* name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

std::string OnlineCacheDirectory() { return CacheDirectoryFor(engine::FileUtils::getInstance()->getWritablePath()); }
