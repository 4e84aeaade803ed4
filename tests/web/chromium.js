// What the browser test, the fetch check and the page's measured run share:
// Debian's chromium launched headless through playwright-core (which
// downloads no browser), and a static server for a build folder on
// 127.0.0.1, on a port of the system's choosing.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const {chromium} = require('playwright-core');

const TYPES = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm'
};

// WebGL on the CPU (SwiftShader), which every machine has.
function launchChromium() {
    const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // the sandbox refuses root
    return chromium.launch({executablePath: '/usr/bin/chromium', args});
}

// Serves folder's files; other(request, response, body) answers what is not
// a file (404 when not given). Resolves to the listening server.
function serve(folder, other) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        let body = '';
        request.on('data', (part) => (body += part));
        request.on('end', () => {
            const name =
                decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
            const file = path.join(root, path.normalize(name));
            if (file.startsWith(root + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile()) {
                response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
                fs.createReadStream(file).pipe(response);
            } else if (other) {
                other(request, response, body);
            } else {
                response.writeHead(404);
                response.end();
            }
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = {
    launchChromium,
    serve
};
