// The web build's data directory: a folder of emscripten's IndexedDB file
// system, so saves outlive the tab. Its files live in memory and reach the
// browser's storage only when synced: every committed atomic write and
// every durable deletion (AtomicFile.h) asks for a sync, and syncs that overlap run one after the
// other, the last one taking every write before it. The page reads
// Module.velmoStorage ({ requested, completed, failed }) to know when what
// it saved is durable.
#pragma once

#include <string>

namespace engine {

// Mounts folder (made if missing), loads what the browser kept there, then
// calls ready on the main thread (with false when the browser gives no
// persistent storage: the folder then lives in memory only, with a log line).
// Installs the commit sync.
void mountPersistentFolder(const std::string& folder, void (*ready)(bool persistent));

// Writes the folder through to the browser's storage now (the page hiding).
void syncPersistentFolder();

}  // namespace engine
