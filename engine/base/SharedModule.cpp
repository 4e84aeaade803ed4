#include "engine/base/SharedModule.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {

void* findModuleEntry(const char* fileName, const char* symbol) {
    // Never closed: what the module made (a device, a worker) may outlive
    // any one caller, and a second open of the same file costs nothing.
    void* module = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        log("Module %s is missing: %s", fileName, dlerror());
        return nullptr;
    }
    void* entry = dlsym(module, symbol);
    if (!entry) log("Module %s has no %s", fileName, symbol);
    return entry;
}

}  // namespace engine
