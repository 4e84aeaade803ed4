// The web build's figures, measured in Debian's headless chromium (the
// browser test's playwright-core drives it): the page's download (wasm, JS,
// packed assets, the page) raw and gzip-compressed; the time from navigation
// to the first frame drawn; and each frame's work (input, update, draw) in an
// autoplayed Linker round, as median and 99th percentile. Not a test: it
// prints what it measured.
// Usage: node tests/bench/web_page_bench.js build-web/web [SECONDS_OF_PLAY]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launchChromium, serve} = require('../web/chromium');

const dir = process.argv[2] || 'build-web/web';
const playSeconds = Number(process.argv[3] || 40);
const FILES = ['index.html', 'velmo.js', 'velmo.wasm', 'velmo.data'];
// Fetched apart: waited for only in Japanese.
const LATE_FILES = ['DroidSansFallbackFull.ttf'];

function sizes(files, what) {
    let raw = 0, gzip = 0;
    for (const name of files) {
        const bytes = fs.readFileSync(path.join(dir, name));
        const packed = zlib.gzipSync(bytes, {level: 9}).length;
        console.log(`  ${name.padEnd(11)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB raw  ${
            (packed / 1024).toFixed(0).padStart(6)} KiB gzip`);
        raw += bytes.length;
        gzip += packed;
    }
    console.log(`  ${what}: ${(raw / 1048576).toFixed(2)} MiB raw, ${(gzip / 1048576).toFixed(2)} MiB gzip`);
}

function percentile(sorted, p) { return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))]; }

async function main() {
    console.log('page download:');
    sizes(FILES, 'the page');
    console.log('and in Japanese:');
    sizes(LATE_FILES, 'the Japanese font');
    const server = await serve(dir);
    const base = `http://127.0.0.1:${server.address().port}/index.html`;
    const browser = await launchChromium();
    try {
        // A fresh profile each time: nothing cached, nothing saved.
        const firsts = [], titles = [];
        for (let i = 0; i < 5; ++i) {
            const context = await browser.newContext({viewport: {width: 390, height: 585}, deviceScaleFactor: 2});
            const page = await context.newPage();
            await page.goto(base);
            await page.waitForFunction(() => window.velmo && velmo.firstFrameAt !== null, null, {timeout: 60000});
            firsts.push(await page.evaluate(() => velmo.firstFrameAt));
            // The title: the track scene's first frame, a frame after the boot scene's.
            titles.push(await page.evaluate(() => new Promise((resolve) => {
                                                const look = () => {
                                                    const scene = velmo.sceneDump().scene;
                                                    if (scene && scene.children.some((n) => n.kind === 'CTrackScene'))
                                                        resolve(performance.now());
                                                    else
                                                        requestAnimationFrame(look);
                                                };
                                                look();
                                            })));
            await context.close();
        }
        firsts.sort((a, b) => a - b);
        titles.sort((a, b) => a - b);
        console.log(`navigation to the first frame: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms (median ${
            percentile(firsts, 0.5).toFixed(0)})`);
        console.log(`navigation to the title's first frame: ${titles.map((t) => t.toFixed(0)).join(', ')} ms (median ${
            percentile(titles, 0.5).toFixed(0)})`);

        const context = await browser.newContext({viewport: {width: 390, height: 585}, deviceScaleFactor: 2});
        const page = await context.newPage();
        await page.goto(`${base}?autoplay=linker&seed=7`);
        await page.waitForFunction(() => window.velmo && velmo.firstFrameAt !== null, null, {timeout: 60000});
        // The title and the start of the round come first; the frames of play after.
        await page.waitForFunction(() => {
            const b = velmo.boardDump().board;
            return b && b.state && b.state.playing;
        }, null, {timeout: 60000, polling: 250});
        const from = await page.evaluate(() => {
            // Frame to frame, as the player sees it: the browser's animation frames.
            window.benchIntervals = [];
            let last = performance.now();
            const tick = (now) => {
                benchIntervals.push(now - last);
                last = now;
                requestAnimationFrame(tick);
            };
            requestAnimationFrame(tick);
            return velmo.frameTimes().length;
        });
        await page.waitForTimeout(playSeconds * 1000);
        const intervals = (await page.evaluate(() => benchIntervals.slice(1))).sort((a, b) => a - b);
        const times = (await page.evaluate(() => velmo.frameTimes())).slice(from).sort((a, b) => a - b);
        console.log(`autoplayed Linker, ${times.length} frames in ${playSeconds} s: frame work median ${
            percentile(times, 0.5).toFixed(2)} ms, p99 ${percentile(times, 0.99).toFixed(2)} ms, max ${
            times[times.length - 1].toFixed(2)} ms`);
        console.log(`  frame to frame: median ${percentile(intervals, 0.5).toFixed(2)} ms, p99 ${
            percentile(intervals, 0.99).toFixed(2)} ms`);
    } finally {
        await browser.close();
        server.close();
    }
}

main().catch((error) => {
    console.error(error.message);
    process.exit(1);
});
