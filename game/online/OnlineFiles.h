// Where the online layer keeps its files and how they are sealed: the
// record and the caches in the writable path, with the online-data key and
// 256-byte chunks; downloaded pictures under the cache directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/HashCheckInputStream.h"

namespace engine {
class HttpClient;
}

constexpr uint32_t ONLINE_FILE_CHUNK_SIZE = 256;

SHashCheckInfo OnlineFileCheckInfo();
// The writable path followed by name.
std::string OnlineFilePath(const char* name);
// The cache directory of the writable path (ends in "cache/").
std::string OnlineCacheDirectory();
// A file of the cache directory, named by its full path, replaced whole or
// read, never through a link on any component below the cache directory.
// False for a path outside it.
bool WriteCacheFile(const std::string& path, const void* data, size_t size);
bool ReadCacheFile(const std::string& path, std::vector<uint8_t>& out);
// NeedToDownloadFile for a file of the cache directory: a link, or no plain
// file, there counts as missing.
void NeedToDownloadCacheFile(const std::string& path, bool& need, int64_t maxAgeSeconds);

// The application's HTTP client with the online layer's time limits.
engine::HttpClient& OnlineHttpClient();
