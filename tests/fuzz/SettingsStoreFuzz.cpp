// The engine's key-value settings store loading "settings.plist" from disk:
// the bytes become the file, the store is pointed at its folder (which makes
// it read the file afresh) and every kind of getter runs. Never a crash; a
// value set afterwards is read back, whatever the file held.
#include <sys/stat.h>  // mkdir

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/ScratchDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    // The store reloads when the writable path changes: two folders, in turn.
    static int turn = 0;
    const std::string folder = fuzzing::scratchFolder() + (turn++ % 2 ? "a/" : "b/");
    ::mkdir(folder.c_str(), 0700);
    if (!fuzzing::writeWhole(folder + engine::SettingsStore::kFileName, data, size)) return 0;
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    for (const char* key : {"ParseLastSync", "Rated", "Volume", "UserName", ""}) {
        (void)store->getBoolForKey(key);
        (void)store->getIntegerForKey(key, -1);
        (void)store->getFloatForKey(key);
        (void)store->getDoubleForKey(key);
        (void)store->getStringForKey(key);
    }
    if (!store->setIntegerForKey("FuzzProbe", 4242) || store->getIntegerForKey("FuzzProbe") != 4242) std::abort();
    return 0;
}
