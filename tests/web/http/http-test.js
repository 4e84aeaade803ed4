// The fetch transport in Debian's headless chromium: serves the check page
// (HttpFetchCheck.cpp, built by the web preset) and the endpoints it calls
// on 127.0.0.1, and reads the page's verdict.
// Usage: node http-test.js WEB_BUILD_DIR   (exit 77: no web build there)
'use strict';

const fs = require('fs');
const path = require('path');
const {launchChromium, serve} = require('../chromium');

const dir = process.argv[2] && path.resolve(process.argv[2], 'http');
if (!dir || !fs.existsSync(path.join(dir, 'velmo_http_check.js'))) {
    console.log(`no fetch check in ${dir} (cmake --build --preset web)`);
    process.exit(process.env.CI === 'true' ? 1 : 77);
}

// The endpoints the check calls; the check page and its files come from dir.
function answer(request, response, body) {
    if (request.url === '/body') {
        response.end('hello web');
    } else if (request.url === '/echo') {
        response.end(`${request.method} ${request.headers['content-type'] || ''} ${body}`);
    } else if (request.url === '/big') {
        response.end('x'.repeat(1000));
    } else if (request.url === '/slow') {
        setTimeout(() => response.end('late'), 2000);
    } else {
        response.writeHead(404);
        response.end('no such thing');
    }
}

async function main() {
    const server = await serve(dir, answer);
    const browser = await launchChromium();
    try {
        const page = await browser.newPage();
        page.on('console', (m) => console.log(m.text()));
        await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
        await page.waitForFunction(() => window.Module && Module.velmoHttpResult, null, {timeout: 60000});
        const [passed, failures] = await page.evaluate(() => Module.velmoHttpResult);
        if (!passed) throw new Error(failures);
    } finally {
        await browser.close();
        server.close();
    }
}

main().then(() => console.log('web http test passed'), (error) => {
    console.error(`web http test failed: ${error.message}`);
    process.exit(1);
});
