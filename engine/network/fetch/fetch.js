// The page's half of the fetch transport (HttpFetchTransport.cpp): one
// fetch per request with its AbortController; the body read as a stream and
// counted against the cap; the answer handed back through _velmo_fetch_done.
Module.velmoInstallFetch = function() {
    if (Module.velmoFetch) return;
    const requests = Module.velmoFetch = {};
    const done = function(id, status, failed, bytes, error) {
        delete requests[id];
        const at = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, at);
        const reason = lengthBytesUTF8(error) + 1;
        const reasonAt = _malloc(reason);
        stringToUTF8(error, reasonAt, reason);
        _velmo_fetch_done(id, status, failed, at, bytes.length, reasonAt);
        _free(reasonAt);
        _free(at);
    };
    requests.start = function(id, method, url, body, uploadPath, uploadField, cap) {
        const controller = new AbortController();
        requests[id] = controller;
        const init = {method: method, signal: controller.signal, redirect: 'follow'};
        if (uploadPath) {
            const form = new FormData();
            const name = uploadPath.substring(uploadPath.lastIndexOf('/') + 1);
            try {
                form.append(uploadField, new Blob([FS.readFile(uploadPath)]), name);
            } catch (e) {
                done(id, 0, 1, new Uint8Array(0), 'the file to upload cannot be read');
                return;
            }
            init.body = form;
        } else if (method == 'POST') {
            init.headers = {'Content-Type': 'application/x-www-form-urlencoded'};
            init.body = body;
        }
        fetch(url, init)
            .then(async function(response) {
                const reader = response.body ? response.body.getReader() : null;
                const parts = [];
                let size = 0;
                while (reader) {
                    const part = await reader.read();
                    if (part.done) break;
                    size += part.value.length;
                    if (size > cap) {
                        controller.abort();
                        done(id, response.status, 1, new Uint8Array(0), 'the body is larger than allowed');
                        return;
                    }
                    parts.push(part.value);
                }
                const bytes = new Uint8Array(size);
                let offset = 0;
                parts.forEach(function(p) {
                    bytes.set(p, offset);
                    offset += p.length;
                });
                done(id, response.status, 0, bytes, '');
            })
            .catch(function(e) {
                if (!(id in requests)) return;  // called off: nothing is delivered
                done(
                    id, 0, 1, new Uint8Array(0), e && e.name == 'AbortError' ? 'aborted' : 'no answer from the server');
            });
    };
    requests.cancel = function(id) {
        const controller = requests[id];
        if (!controller) return;
        delete requests[id];
        controller.abort();
    };
};
