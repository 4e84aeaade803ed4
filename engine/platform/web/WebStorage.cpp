/*
 * Hands folder mounting and syncing to the page's script and turns its report into a callback,
 * keeping one callback at a time.
 */
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

void (*readyCallback)(bool) = nullptr;

void syncAfterCommit(const std::string&) { syncPersistentFolder(); }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmo_storage_mounted(int persistent) {
    if (!persistent) log("storage: the browser keeps no files; saves last until the tab closes");
    // Installed before ready runs, so files committed inside that callback already ask for a sync.
    setCommitSyncHook(&syncAfterCommit);
    if (readyCallback) readyCallback(persistent != 0);
}

void mountPersistentFolder(const std::string& folder, void (*ready)(bool persistent)) {
    // Stored first, so the script's report finds it however soon it comes.
    readyCallback = ready;
    EM_ASM({ Module.velmoMountStorage(UTF8ToString($0)); }, folder.c_str());
}

void syncPersistentFolder() {
    EM_ASM({
        if (Module.velmoStorage) Module.velmoStorage.sync();
    });
}

}  // namespace engine
