// The web build in a real browser: Debian's chromium, headless, driven over
// its DevTools protocol (playwright-core, told where the installed browser
// is; it downloads none). The page is served from the build tree on
// 127.0.0.1. The test plays as a person would, with real touch events and
// the mouse, and reads what the game holds through the page's dumps:
//   - the welcome tapped away, Linker started, the round started by a tap;
//   - a touch drag, a mouse drag and a two-finger touch, each checked
//     against the rule that the dragged bead swaps with every bead on its
//     way (the others each slide back one cell), and that a second finger
//     starts no drag of its own;
//   - the page hidden (no frames run, the music pauses) and shown again;
//   - the WebGL context lost (no frames run) and restored (frames run and
//     the board is drawn again);
//   - the tab reloaded right after the round was saved: the round comes
//     back paused, with its score and clock;
//   - the round played out, the tab reloaded: the best score is the round's;
//   - without WebGL the page explains itself.
// Usage: node browser-test.js WEB_BUILD_DIR   (exit 77: no web build there)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launchChromium, serve} = require('./chromium');

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'velmo.js'))) {
    console.log(`no web build in ${dir} (cmake --build --preset web)`);
    process.exit(process.env.CI === 'true' ? 1 : 77);
}

// The page is 390 x 585 CSS pixels, the design's 2:3, so a design pixel of
// the 640 x 960 layout is 390/640 of a CSS pixel in both directions.
const VIEW = {
    width: 390,
    height: 585
};
const SCALE = VIEW.width / 640;
// Cell centres on the 640 x 960 layout, y down from the top; row 0 is the bottom one.
const CELL_X = [127, 255, 383, 511];
const CELL_Y = [770, 642, 514, 386];
const cellPoint = (x, y) => ({x: CELL_X[x] * SCALE, y: CELL_Y[y] * SCALE});

function fail(message) { throw new Error(message); }

// --- what the page holds ----------------------------------------------------------------------

const board = (page) => page.evaluate(() => velmo.boardDump().board);
const scene = (page) => page.evaluate(() => velmo.sceneDump().scene);

// Nodes drawn on screen (own and every ancestor's visibility, some opacity).
function visibleNodes(node, out = [], shown = true) {
    const here = shown && node.visible && node.displayedOpacity > 0;
    if (here) out.push(node);
    for (const child of node.children || []) visibleNodes(child, out, here);
    return out;
}

// The CSS point of the button whose picture is frame, or null.
function buttonPoint(root, frame) {
    const button = visibleNodes(root).find(
        (n) => n.kind === 'CCMenuItemSpriteBounce' && n.children.some((c) => c.frame === frame));
    if (!button) return null;
    const [dx, dy] = button.world.design;  // y from the bottom
    return {x: dx * SCALE, y: VIEW.height - dy * SCALE};
}

const phaseAt = (b, x, y) => b.cells[y * b.width + x].phase;
const beadAt = (b, x, y) => b.cells[y * b.width + x].bead;
const row = (b, y) => [0, 1, 2, 3].map((x) => phaseAt(b, x, y));
const column = (b, x) => [0, 1, 2, 3].map((y) => phaseAt(b, x, y));
// What the drag rule makes of a line of cells walked from its first to its last.
const dragAlong = (line) => [...line.slice(1), line[0]];

async function waitFor(page, what, test, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const value = await test();
        if (value) return value;
        if (Date.now() > end) fail(`timed out waiting for ${what}`);
        await page.waitForTimeout(100);
    }
}

const atRest = async (page) => {
    const b = await board(page);
    return b && b.state && b.state.playing && b.state.boardState === 0 && b.state.animationCount === 0 ? b : null;
};

// Until what the game saved is in the browser's storage.
const synced = (page) => page.evaluate(() => {
    const s = velmo.storage();
    return s && !s.running && s.completed === s.requested && s.requested > 0;
});

// --- input: real touch events and the mouse ---------------------------------------------------

async function touch(cdp, type, points) {
    await cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: points.map((p) => ({x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1})),
    });
}

async function tap(page, cdp, point) {
    await touch(cdp, 'touchStart', [{...point, id: 1}]);
    await page.waitForTimeout(60);
    await touch(cdp, 'touchEnd', []);
    await page.waitForTimeout(200);
}

// Steps of a straight move, each given a frame or two to land.
async function glide(page, from, to, step) {
    for (let i = 1; i <= 8; ++i) {
        await step({x: from.x + (to.x - from.x) * i / 8, y: from.y + (to.y - from.y) * i / 8});
        await page.waitForTimeout(50);
    }
    await page.waitForTimeout(150);
}

// --- the screen's pixels ----------------------------------------------------------------------

// How many pixels of a PNG screenshot are bright (8-bit RGB or RGBA, no interlace).
function brightPixels(png) {
    let at = 8, width = 0, height = 0, channels = 4;
    const data = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8);
        if (type === 'IHDR') {
            width = png.readUInt32BE(at + 8);
            height = png.readUInt32BE(at + 12);
            channels = png[at + 17] === 6 ? 4 : 3;
        }
        if (type === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    let previous = Buffer.alloc(stride), bright = 0;
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0, b = previous[i],
                  c = i >= channels ? previous[i - channels] : 0;
            const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
            line[i] = (line[i] + predictor) & 255;
        }
        for (let x = 0; x < width; ++x) {
            const o = x * channels;
            if (line[o] + line[o + 1] + line[o + 2] > 300) ++bright;
        }
        previous = line;
    }
    return bright;
}

// --- the run ----------------------------------------------------------------------------------

async function openGame(context, url) {
    const page = await context.newPage();
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    await page.goto(url);
    await waitFor(page, 'the first frame', () => page.evaluate(() => window.velmo && velmo.firstFrameAt !== null));
    return {page, cdp: await context.newCDPSession(page)};
}

async function startLinker(page, cdp) {
    const linker = await waitFor(
        page, 'the title\'s Linker button',
        async () => buttonPoint(await scene(page), 'ui_main_button_gamemode_linker.png'));
    await tap(page, cdp, linker);
    await waitFor(page, 'the Linker board', async () => {
        const b = await board(page);
        return b && b.mode === 2 && b.state;
    });
    await page.waitForTimeout(800);         // the screen change's fade
    await tap(page, cdp, cellPoint(1, 1));  // the first touch of a round starts it
    return waitFor(page, 'the round at rest', () => atRest(page));
}

async function main() {
    const server = await serve(dir);
    const url = `http://127.0.0.1:${server.address().port}/index.html?seed=7`;
    const browser = await launchChromium();
    const context = await browser.newContext({viewport: VIEW, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
    try {
        let {page, cdp} = await openGame(context, url);

        // A first run: the welcome's two steps go with a tap each.
        await page.waitForTimeout(1000);
        for (let i = 0; i < 2; ++i) await tap(page, cdp, {x: 10, y: 10});
        let before = await startLinker(page, cdp);
        console.log('Linker started');

        // A touch drag along row 0, held at its end: the model's swaps are there.
        await touch(cdp, 'touchStart', [{...cellPoint(0, 0), id: 1}]);
        await page.waitForTimeout(100);
        await glide(page, cellPoint(0, 0), cellPoint(3, 0), (p) => touch(cdp, 'touchMove', [{...p, id: 1}]));
        let held = await board(page);
        if (JSON.stringify(row(held, 0)) !== JSON.stringify(dragAlong(row(before, 0)))) {
            fail(`touch drag: row 0 went from ${row(before, 0)} to ${row(held, 0)}, not ${dragAlong(row(before, 0))}`);
        }
        if (!held.beads[beadAt(held, 3, 0)].dragged) fail('touch drag: the bead at the finger is not the dragged one');
        await touch(cdp, 'touchEnd', []);
        before = await waitFor(page, 'the board at rest after the touch drag', () => atRest(page));
        console.log('touch drag answered as the model says');

        // The mouse as a finger: up column 1.
        const bottom = cellPoint(1, 0), top = cellPoint(1, 3);
        await page.mouse.move(bottom.x, bottom.y);
        await page.mouse.down();
        await page.waitForTimeout(100);
        await glide(page, bottom, top, (p) => page.mouse.move(p.x, p.y));
        held = await board(page);
        if (JSON.stringify(column(held, 1)) !== JSON.stringify(dragAlong(column(before, 1)))) {
            fail(`mouse drag: column 1 went from ${column(before, 1)} to ${column(held, 1)}, not ${
                dragAlong(column(before, 1))}`);
        }
        await page.mouse.up();
        before = await waitFor(page, 'the board at rest after the mouse drag', () => atRest(page));
        console.log('mouse drag answered as the model says');

        // Two fingers: the first drags row 2; the second, down later on row 1, starts no drag.
        const first = (p) => ({...p, id: 1}), second = (p) => ({...p, id: 2});
        await touch(cdp, 'touchStart', [first(cellPoint(0, 2))]);
        await page.waitForTimeout(60);
        await touch(cdp, 'touchStart', [first(cellPoint(0, 2)), second(cellPoint(3, 1))]);
        await page.waitForTimeout(60);
        await glide(
            page, cellPoint(3, 1), cellPoint(0, 1),
            (p) => touch(cdp, 'touchMove', [first(cellPoint(0, 2)), second(p)]));
        await glide(
            page, cellPoint(0, 2), cellPoint(3, 2),
            (p) => touch(cdp, 'touchMove', [first(p), second(cellPoint(0, 1))]));
        held = await board(page);
        if (JSON.stringify(row(held, 2)) !== JSON.stringify(dragAlong(row(before, 2)))) {
            fail(`two fingers: row 2 went from ${row(before, 2)} to ${row(held, 2)}, not ${dragAlong(row(before, 2))}`);
        }
        if (JSON.stringify(row(held, 1)) !== JSON.stringify(row(before, 1))) {
            fail(`two fingers: the second finger moved row 1 from ${row(before, 1)} to ${row(held, 1)}`);
        }
        await touch(cdp, 'touchEnd', [second(cellPoint(0, 1))]);
        await touch(cdp, 'touchEnd', []);
        before = await waitFor(page, 'the board at rest after the two fingers', () => atRest(page));
        console.log('two fingers: the first dragged, the second started nothing');

        // The page hidden (another tab, the phone's home screen): the game goes to
        // the background, no frames run and the music pauses; shown, both go on.
        const music = () => page.evaluate(() => {
            const voices = Module.velmoAudio.voices;
            return voices[voices.length - 1].state;
        });
        if ((await music()) !== 'playing') fail(`the music is ${await music()}, not playing`);
        const setHidden = (hidden) => page.evaluate((h) => {
            Object.defineProperty(document, 'hidden', {value: h, configurable: true});
            Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
            document.dispatchEvent(new Event('visibilitychange'));
            return velmo.frames();
        }, hidden);
        const hiddenAt = await setHidden(true);
        await page.waitForTimeout(500);
        if ((await page.evaluate(() => velmo.frames())) > hiddenAt + 1) fail('frames ran while the page was hidden');
        if ((await music()) !== 'paused') fail(`hidden, the music is ${await music()}, not paused`);
        const shownAt = await setHidden(false);
        await waitFor(
            page, 'frames after the page showed',
            async () => (await page.evaluate(() => velmo.frames())) > shownAt + 10);
        if ((await music()) !== 'playing') fail(`shown again, the music is ${await music()}, not playing`);
        console.log('page hidden and shown: the frames and the music stopped and went on');

        // The context lost: no frames run; restored: they run and draw the board again.
        await page.evaluate(() => {
            window.velmoLoseContext =
                document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
            velmoLoseContext.loseContext();
        });
        await page.waitForTimeout(300);
        const lostAt = await page.evaluate(() => velmo.frames());
        await page.waitForTimeout(500);
        if ((await page.evaluate(() => velmo.frames())) !== lostAt) fail('frames ran while the context was lost');
        await page.evaluate(() => velmoLoseContext.restoreContext());
        await waitFor(
            page, 'frames after the restore', async () => (await page.evaluate(() => velmo.frames())) > lostAt + 30);
        const bright = brightPixels(await page.screenshot());
        if (bright < 2000) fail(`after the restore only ${bright} pixels are bright: the board is not drawn`);
        console.log(`context lost and restored; ${bright} bright pixels after`);

        // Reloaded right after the round's save reached the storage: the round is
        // back, paused, as it was when the board came to rest (when it is saved;
        // its clock has run on since, in whole seconds).
        await waitFor(page, 'the saved round in storage', () => synced(page));
        const saved = before;
        await page.reload();
        await waitFor(page, 'the first frame after the reload', () => page.evaluate(() => velmo.firstFrameAt !== null));
        const resumed = await waitFor(page, 'the resumed round', async () => {
            const b = await board(page);
            return b && b.mode === 2 ? b : null;
        });
        if (resumed.score !== saved.score || Math.abs(resumed.time - saved.time) > 1 ||
            JSON.stringify(resumed.cells.map((c) => c.phase)) !== JSON.stringify(saved.cells.map((c) => c.phase))) {
            fail(
                `the resumed round (score ${resumed.score}, ${resumed.time} s) is not the saved one ` +
                `(score ${saved.score}, ${saved.time} s)`);
        }
        await page.waitForTimeout(1500);
        if ((await board(page)).time !== resumed.time) fail('the resumed round is not paused: its clock runs');
        console.log(`reloaded: the round came back paused at score ${resumed.score}, ${resumed.time} s`);

        // Played out: the resume button (the pause button, paused) starts the clock; it runs out.
        cdp = await context.newCDPSession(page);
        const resume = await waitFor(
            page, 'the resume button', async () => buttonPoint(await scene(page), 'ui_main_button_playing_resume.png'));
        await tap(page, cdp, resume);
        const over = await waitFor(page, 'the end of the round', async () => {
            const b = await board(page);
            return b && b.state && b.state.gameOverTriggered ? b : null;
        }, 120);
        await page.waitForTimeout(3000);
        await waitFor(page, 'the result in storage', () => synced(page));
        console.log(`round over at score ${over.score}`);

        // A new tab's worth of page: the best score is that round's.
        await page.reload();
        await waitFor(
            page, 'the first frame after the second reload', () => page.evaluate(() => velmo.firstFrameAt !== null));
        await startLinker(page, await context.newCDPSession(page));
        const labels = visibleNodes(await scene(page)).filter((n) => n.kind === 'BitmapLabel');
        // The top row's two boxes: best, then score (left to right).
        const topRow =
            labels.filter((n) => n.world.design[1] > 800).sort((a, b) => a.world.design[0] - b.world.design[0]);
        if (topRow.length < 2 || topRow[0].text !== String(over.score)) {
            fail(`after the reload the best shows ${topRow.map((n) => n.text)}, not ${over.score}`);
        }
        console.log(`reloaded: best score ${over.score} kept`);

        // A browser without WebGL gets words, not a blank page.
        const bare = await browser.newContext({viewport: VIEW});
        await bare.addInitScript(() => {
            const getContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function(
                kind, ...rest) { return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest); };
        });
        const plain = await bare.newPage();
        await plain.goto(url);
        const words = await plain.locator('#message').innerText();
        if (!(await plain.locator('#message').isVisible()) || !/WebGL/.test(words)) {
            fail(`without WebGL the page says "${words}"`);
        }
        if (await plain.evaluate(() => typeof Module === 'object' && typeof Module._velmo_frames === 'function')) {
            fail('without WebGL the game was loaded anyway');
        }
        await bare.close();
        console.log('without WebGL: the page says so');
    } finally {
        await browser.close();
        server.close();
    }
}

main().then(() => console.log('web browser test passed'), (error) => {
    console.error(`web browser test failed: ${error.message}`);
    process.exit(1);
});
