// The page's half of the persistent folder (WebStorage.cpp): IndexedDB
// mounted, loaded, then written through on request, one sync at a time.
Module.velmoMountStorage = function(folder) {
    const state = Module.velmoStorage = {requested: 0, completed: 0, failed: 0, running: false, again: false};
    // One sync at a time; requests during one are taken by the next.
    const run = function() {
        if (state.running) {
            state.again = true;
            return;
        }
        state.running = true;
        const upTo = state.requested;
        FS.syncfs(false, function(error) {
            state.running = false;
            if (error)
                state.failed++;
            else
                state.completed = upTo;
            if (state.again) {
                state.again = false;
                run();
            }
        });
    };
    state.sync = function() {
        state.requested++;
        run();
    };
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        _velmo_storage_mounted(0);
        return;
    }
    FS.syncfs(true, function(error) { _velmo_storage_mounted(error ? 0 : 1); });
};
