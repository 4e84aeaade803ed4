// The game's settings and best scores, "dat1.bin", read from disk as the
// game reads it at launch: the sealed envelope, the zlib stream, the string
// item and the property list inside, then every getter. Never a crash, and
// what loaded saves and loads again as the same settings.
//
// The first byte picks the mode: even writes the rest as the file (a saved
// file passes its tag), odd seals the rest with the game's key first, so
// that damaged streams get past the tag.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "persistence/CommonUserData.h"
#include "persistence/HmacSha256.h"
#include "support/ScratchDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    engine::FileUtils::getInstance()->setWritablePath(fuzzing::scratchFolder());
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1) {
        CHmacSha256 hmac;
        hmac.Begin(SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH);
        hmac.Update(file.data(), static_cast<uint32_t>(file.size()));
        file.resize(file.size() + 32);
        hmac.End(file.data() + file.size() - 32);
    }
    if (!fuzzing::writeWhole(CCommonUserData::GetSettingsFilePath(), file.data(), file.size())) return 0;
    CCommonUserData settings;
    settings.LoadData();
    for (int mode = 0; mode <= GAME_MODE_NONE; ++mode) (void)settings.GetBestScore(K_GAME_MODE(mode));
    (void)settings.GetBestPhase();
    (void)settings.GetSettingSFX();
    (void)settings.GetTotalPlayGlobal();
    (void)settings.IsGameCenterSignedIn();
    for (const auto& [key, value] : settings.GetSettings()) (void)value.asString();

    // Compared as written text: NaN never equals itself.
    std::string loaded, reloaded;
    engine::writePropertyList(settings.GetSettings(), loaded);
    settings.SaveData();
    CCommonUserData again;
    again.LoadData();
    engine::writePropertyList(again.GetSettings(), reloaded);
    if (loaded != reloaded) std::abort();
    return 0;
}
