// The shared body of the four social-cache fuzz targets: the bytes become
// the cache file, which the online user data loads as it does at launch,
// walks, saves and loads again. Never a crash, never a read past the data.
//
// The first byte picks the form: 0 writes the rest as the file itself,
// 1 seals the rest with the online-data key, 2 deflates and seals it (a
// payload of counts and records as the game writes them), so damaged
// payloads get past the tag and the zlib stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "online/OnlineFiles.h"
#include "online/ParseUserData.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "support/ScratchDirectory.h"

namespace fuzzing {

template <class Load, class Save, class Walk>
int fuzzOnlineCache(const uint8_t* data, size_t size, const char* name, Load load, Save save, Walk walk) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    engine::FileUtils::getInstance()->setWritablePath(scratchFolder());
    const std::string path = OnlineFilePath(name);
    std::vector<uint8_t> bytes(data + 1, data + size);
    switch (data[0] % 3) {
        case 0:
            if (!writeWhole(path, bytes.data(), bytes.size())) return 0;
            break;
        case 1: {
            CHmacSha256 hmac;
            hmac.Begin(ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH);
            hmac.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
            bytes.resize(bytes.size() + 32);
            hmac.End(bytes.data() + bytes.size() - 32);
            if (!writeWhole(path, bytes.data(), bytes.size())) return 0;
            break;
        }
        default: {
            COutputHashCheckZipFileStreamT<CHmacSha256> stream;
            if (!stream.Open(path.c_str(), ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, ONLINE_FILE_CHUNK_SIZE,
                             ZIP_COMPRESS_DEFAULT)) {
                return 0;
            }
            stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
            if (!stream.Close()) return 0;
        }
    }
    // Each walk reads every field; the sink keeps the reads from being dropped.
    static volatile size_t sink = 0;
    CParseUserData holder;
    load(holder);
    sink = sink + walk(holder);
    save(holder);
    CParseUserData again;
    load(again);
    sink = sink + walk(again);
    return 0;
}

}  // namespace fuzzing
