// The page in Firefox and WebKitGTK, in a real window on the X display given by DISPLAY (Xvfb):
// load, Start, type, Shift+Tab, a dead key then a digit, paste by Ctrl+V, Check and the verdict in
// the text for screen readers, in Firefox the page zoomed out (Ctrl - and Ctrl 0, and opened at
// devPixelsPerPx 0.9), a resize, and the keyboard after a menu item chosen with the mouse.
// The driver (puppeteer over WebDriver BiDi for Firefox, WebKitWebDriver for MiniBrowser) only
// loads the page and reads it; keys and clicks are real X events (xdotool), since the drivers'
// own keys are not the ones a keyboard gives (no dead keys, WebKit's Shift+Tab not as the
// engine reports it). Every wait has a timeout; a failure leaves a screenshot of the screen.
//
//   node page_engines_test.mjs firefox|webkit <page folder> <screenshot folder>
import { execFileSync, spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { becomes, check, controls, failures, finish, runDir, serve, startShots, waitFor } from './page_harness.mjs';

const [engine, pageDir, shotDir] = process.argv.slice(2);
if (!['firefox', 'webkit'].includes(engine) || !pageDir || !shotDir || !process.env.DISPLAY) {
    console.error('usage: DISPLAY=:N node page_engines_test.mjs firefox|webkit <page folder> <screenshot folder>');
    process.exit(2);
}
startShots(shotDir);

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const xdotool = (...args) => execFileSync('xdotool', args.map(String), { timeout: 10000 }).toString();

// The whole X screen, decoded: what the pupil sees, browser frame and all.
function screen() {
    const png = execFileSync('import', ['-window', 'root', 'png:-'], { timeout: 20000, maxBuffer: 64 << 20 });
    return decodePng(png);
}
function saveScreen(name) {
    const file = join(runDir, `${engine}-${name}.png`);
    try {
        execFileSync('import', ['-window', 'root', file], { timeout: 20000 });
    } catch {
        console.log(`the screen could not be saved as ${file}`);
    }
    return file;
}

// An 8-bit RGB or RGBA PNG without interlacing, as ImageMagick writes a screen.
function decodePng(png) {
    let width = 0, height = 0, channels = 0;
    const data = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            channels = { 2: 3, 6: 4 }[body[9]];
            if (body[8] !== 8 || !channels || body[12] !== 0) {
                throw new Error('a PNG of a kind this reader does not take');
            }
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const out = Buffer.alloc(width * height * 3);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0;
            const b = previous[i];
            const c = i >= channels ? previous[i - channels] : 0;
            let add = 0;
            if (filter === 1) add = a;
            else if (filter === 2) add = b;
            else if (filter === 3) add = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = (line[i] + add) & 255;
        }
        for (let x = 0; x < width; ++x) {
            line.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
        }
        previous = line;
    }
    return { width, height, at: (x, y) => out.subarray((y * width + x) * 3, (y * width + x) * 3 + 3) };
}

function sameRegion(a, b, r) {
    for (let y = r.y; y < r.y + r.height; ++y) {
        for (let x = r.x; x < r.x + r.width; ++x) {
            if (Buffer.compare(a.at(x, y), b.at(x, y)) !== 0) {
                return false;
            }
        }
    }
    return true;
}

// How far `region` of `shown` is from the same part of `whole` at ratio 1, shrunk by `ratio`, in
// tiles: the mean difference per channel in each, worst first. Both are compared in blocks of
// 3 x 3 shown pixels (the mean of each), so that the engine's filter for shrinking the canvas and
// this one's do not count. `region` is in shown pixels, `from` its top left in `whole`.
function tilesApart(shown, region, whole, from, ratio, columns = 16, rows = 8) {
    const block = 3;
    // The mean of `whole` over the shown pixels x0 <= x < x0 + block, y0 <= y < y0 + block.
    const wholeMean = (x0, y0, c) => {
        const left = from.x + x0 / ratio, top = from.y + y0 / ratio, side = block / ratio;
        let sum = 0, area = 0;
        for (let y = Math.floor(top); y < top + side; ++y) {
            const h = Math.min(y + 1, top + side) - Math.max(y, top);
            for (let x = Math.floor(left); x < left + side; ++x) {
                const w = Math.min(x + 1, left + side) - Math.max(x, left);
                sum += whole.at(x, y)[c] * w * h;
                area += w * h;
            }
        }
        return sum / area;
    };
    const shownMean = (x0, y0, c) => {
        let sum = 0;
        for (let y = y0; y < y0 + block; ++y) {
            for (let x = x0; x < x0 + block; ++x) {
                sum += shown.at(region.x + x, region.y + y)[c];
            }
        }
        return sum / (block * block);
    };
    const tiles = [];
    for (let row = 0; row < rows; ++row) {
        for (let column = 0; column < columns; ++column) {
            const x0 = Math.floor(column * region.width / columns), x1 = Math.floor((column + 1) * region.width / columns);
            const y0 = Math.floor(row * region.height / rows), y1 = Math.floor((row + 1) * region.height / rows);
            let sum = 0, count = 0;
            for (let y = y0; y + block <= y1; y += block) {
                for (let x = x0; x + block <= x1; x += block) {
                    for (let c = 0; c < 3; ++c) {
                        sum += Math.abs(shownMean(x, y, c) - wholeMean(x, y, c));
                    }
                    ++count;
                }
            }
            tiles.push({ x: x0, y: y0, apart: sum / (count * 3) });
        }
    }
    return tiles.sort((a, b) => b.apart - a.apart);
}

// Whether the window's form is drawn whole on `shown` at `ratio`, its top left at `at`, as it is
// on `whole` at ratio 1 from `from`: every tile near the shrunk picture (below 5 when it is; 20
// and more where the window was drawn in part).
function checkDrawnWhole(what, shown, at, whole, from, ratio) {
    const size = { width: 1280, height: 660 };
    const region = { x: Math.round(at.x), y: Math.round(at.y),
        width: Math.floor(size.width * ratio), height: Math.floor(size.height * ratio) };
    // The engine may place the shrunk canvas half a pixel off: the best of such places counts.
    let tiles;
    for (const dy of [-0.5, 0, 0.5]) {
        for (const dx of [-0.5, 0, 0.5]) {
            const placed = tilesApart(shown, region, whole, { x: from.x + dx, y: from.y + dy }, ratio);
            if (!tiles || placed[0].apart < tiles[0].apart) {
                tiles = placed;
            }
        }
    }
    const far = tiles.filter((t) => t.apart > 8);
    check(far.length === 0, `${what}: the whole window is drawn, as at ratio 1 shrunk (${far.length} of ${tiles.length} `
        + `tiles far off; the worst at x, y, difference: `
        + `${JSON.stringify(tiles.slice(0, 3).map((t) => [t.x, t.y, Number(t.apart.toFixed(1))]))})`);
}

// The form's top left on the screen: the figure's black frame, at 10, 88 in the form, found
// below the browser's own bar (a black line where the frame's top is, a black column at its left).
function findForm(image) {
    const black = (x, y) => [...image.at(x, y)].every((v) => v < 40);
    for (let y = 0; y + 500 < image.height; ++y) {
        for (let x = 0; x + 900 < image.width; ++x) {
            if (black(x, y) && black(x + 450, y) && black(x + 899, y) && black(x, y + 250) && black(x, y + 499)
                && !black(x - 1, y + 250) && !black(x + 1, y + 250) && !black(x, y - 1)) {
                return { x: x - 10, y: y - 88 };
            }
        }
    }
    return undefined;
}

// The browser, driven only to load the page and read it.
async function launchFirefox(url, prefs = {}) {
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        headless: false,
        protocol: 'webDriverBiDi',
        args: ['--width=1440', '--height=900'],
        protocolTimeout: 60000,
        env: { ...process.env, MOZ_ENABLE_WAYLAND: '0' },
        extraPrefsFirefox: prefs,
    });
    const page = (await browser.pages())[0];
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });
    return {
        read: (expression) => page.evaluate(expression),
        close: () => browser.close(),
    };
}

function freePort() {
    return new Promise((done) => {
        const server = createServer().listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => done(port));
        });
    });
}

// WebKitWebDriver's classic WebDriver over HTTP: a session, the address, scripts.
async function launchWebKit(url) {
    const port = await freePort();
    const driver = spawn(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
    const base = `http://127.0.0.1:${port}`;
    const call = async (method, path, body) => {
        const response = await fetch(base + path, {
            method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
            signal: AbortSignal.timeout(60000),
        });
        const answer = await response.json();
        if (!response.ok) {
            throw new Error(`WebKitWebDriver ${method} ${path}: ${JSON.stringify(answer.value)}`);
        }
        return answer.value;
    };
    await waitFor('WebKitWebDriver', () => fetch(`${base}/status`).then((r) => r.ok, () => false), 20);
    const browser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
    const session = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] } } },
    });
    const id = session.sessionId;
    await call('POST', `/session/${id}/window/rect`, { x: 0, y: 0, width: 1440, height: 900 });
    await call('POST', `/session/${id}/url`, { url });
    return {
        read: (expression) => call('POST', `/session/${id}/execute/sync`, { script: `return (${expression});`, args: [] }),
        close: async () => {
            await call('DELETE', `/session/${id}`).catch(() => {});
            driver.kill();
        },
    };
}

// The browser's window on the X screen: the largest one shown.
function browserWindow() {
    let best;
    for (const id of xdotool('search', '--onlyvisible', '--name', '.').trim().split('\n').filter(Boolean)) {
        const geometry = xdotool('getwindowgeometry', '--shell', id);
        const width = Number(geometry.match(/WIDTH=(\d+)/)[1]);
        const height = Number(geometry.match(/HEIGHT=(\d+)/)[1]);
        if (!best || width * height > best.area) {
            best = { id, area: width * height };
        }
    }
    return best?.id;
}

// The window's text for screen readers, as the test reads it.
const textState = `(() => {
    const field = (id) => { const input = document.getElementById('mirror-' + id);
        const state = document.getElementById('mirror-' + id + '-state');
        return input && { id, value: input.value, readOnly: input.readOnly,
            shown: !input.closest('[hidden]'), verdict: state ? state.textContent : '' }; };
    return { running: typeof qtLoader !== 'undefined' && qtLoader.status === 'Running',
        button: document.getElementById('mirror-btTest')?.textContent || '',
        fields: ['edT1ac', 'edT1bc', 'edT1ab'].map(field).filter(Boolean),
        width: innerWidth, height: innerHeight, screenX: window.mozInnerScreenX, screenY: window.mozInnerScreenY };
})()`;

async function main() {
    const server = await serve(pageDir);
    const url = `http://127.0.0.1:${server.address().port}/kestrin1.html`;
    // What the engine accepts for the program decides the copy tools/serve sends it.
    let told = false;
    server.on('request', (request) => {
        if (request.url.endsWith('/kestrin1.wasm') && !told) {
            told = true;
            console.log(`${engine} asks for the program with Accept-Encoding: ${request.headers['accept-encoding']}`);
        }
    });
    // A key that gives ^ as a dead key, where a French or German keyboard has one: BracketLeft.
    execFileSync('xmodmap', ['-e', 'keycode 34 = dead_circumflex dead_diaeresis'], { timeout: 10000 });
    let browser;
    try {
        browser = await (engine === 'firefox' ? launchFirefox : launchWebKit)(url);
        await steps(browser);
        if (engine === 'firefox') {
            await browser.close();
            browser = await launchFirefox(url, { 'layout.css.devPixelsPerPx': '0.9' });
            await openedZoomedOut(browser);
        }
    } catch (error) {
        failures.push(String(error.stack || error));
        console.log(`FAIL: ${error.stack || error}`);
    } finally {
        if (failures.length > 0) {
            console.log(`screen at the failure: ${saveScreen('failure')}`);
        }
        await browser?.close().catch(() => {});
        server.close();
    }
    finish(`the page in ${engine}`);
}

// The screen as the page was loaded at ratio 1, the form's top left on it and the window's state.
let loaded;

async function steps(browser) {
    const state = () => browser.read(textState);
    await waitFor('the program to run', async () => (await state()).running, 90);
    let form = await waitFor('the window', () => findForm(screen()), 30);
    const at = (name) => {
        const [x, y, width, height] = controls[name];
        return { x: form.x + x + Math.round(width / 2), y: form.y + y + Math.round(height / 2) };
    };
    const click = async (name) => {
        const p = typeof name === 'string' ? at(name) : name;
        xdotool('mousemove', p.x, p.y, 'click', 1);
        await pause(300);
    };
    const keys = async (...names) => {
        for (const name of names) {
            xdotool('key', '--delay', 60, name);
        }
        await pause(300);
    };
    const openField = async () => (await state()).fields.find((f) => f.shown && !f.readOnly);
    const valueOf = async (id) => (await state()).fields.find((f) => f.id === id)?.value;
    saveScreen('loaded');
    check(true, `the page loads and the window shows at ${form.x}, ${form.y}`);
    loaded = { screen: screen(), form, state: await state() };

    await click('btTest');
    check(await becomes(async () => (await state()).button === 'Check', 10), 'Start gives an exercise (the button says Check)');
    const open = await openField();
    check(open !== undefined, `the exercise has an open field (${JSON.stringify((await state()).fields)})`);
    if (!open) {
        return;
    }
    await click(open.id);
    xdotool('type', '--delay', 60, '12');
    check(await becomes(async () => (await valueOf(open.id)) === '12', 5), `typed digits arrive (read "${await valueOf(open.id)}")`);

    // Shift+Tab back from the next control: the next digit goes into the open field again.
    // (A field reached by Tab or Shift+Tab has its text selected, so the digit replaces it.)
    await keys('Tab', 'shift+Tab', '3');
    check(await becomes(async () => (await valueOf(open.id)) === '3', 5),
        `Shift+Tab moves the focus back (the field reads "${await valueOf(open.id)}")`);

    // ^ on a keyboard with it as a dead key, then a digit: the digit arrives, as itself or as
    // the engine's input method composes it with ^ (WebKitGTK's gives the superscript).
    await keys('dead_circumflex', '4');
    check(await becomes(async () => ['34', '3\u2074'].includes(await valueOf(open.id)), 5),
        `a digit after a dead key arrives (the field reads "${await valueOf(open.id)}")`);
    if (engine === 'webkit') {
        // The engine composes ^ and e: the composed character arrives.
        await keys('dead_circumflex', 'e');
        check(await becomes(async () => (await valueOf(open.id))?.endsWith('\u00ea'), 5),
            `a character composed after a dead key arrives (the field reads "${await valueOf(open.id)}")`);
    }
    saveScreen('typed');

    // Ctrl+V pastes the system clipboard's text over the field's.
    const clip = join(runDir, 'clipboard.txt');
    writeFileSync(clip, '7.25');
    // xclip stays behind to hold the selection, until the X server ends.
    execFileSync('xclip', ['-selection', 'clipboard', '-i', clip], { stdio: 'ignore', timeout: 10000 });
    await keys('ctrl+a', 'ctrl+v');
    check(await becomes(async () => (await valueOf(open.id)) === '7.25', 5),
        `Ctrl+V pastes the clipboard's text (the field reads "${await valueOf(open.id)}")`);

    // Shift+Insert reads the system clipboard by script. Where the engine refuses (Firefox here,
    // at once; for a pupil it first shows its own Paste button) or reads an empty text though the
    // clipboard holds one (WebKitGTK, even once the pupil allowed it), nothing is pasted: neither
    // the text of the last paste, which the clipboard no longer holds, nor an empty text over the
    // selected one.
    writeFileSync(clip, '9.5');
    execFileSync('xclip', ['-selection', 'clipboard', '-i', clip], { stdio: 'ignore', timeout: 10000 });
    await keys('ctrl+a', '1', 'ctrl+a');
    const beforeInsert = screen();
    await keys('shift+Insert');
    await pause(1000);
    const asking = { x: 0, y: 40, width: 400, height: 50 };
    if (engine === 'webkit' && !sameRegion(screen(), beforeInsert, asking)) {
        // MiniBrowser asks in a bar above the page, Yes at its right end; the pupil allows it.
        saveScreen('clipboard-request');
        const geometry = xdotool('getwindowgeometry', '--shell', browserWindow());
        await click({ x: Number(geometry.match(/WIDTH=(\d+)/)[1]) - 50, y: 69 });
        await pause(1000);
    }
    saveScreen('shift-insert');
    const inserted = await valueOf(open.id);
    check(['1', '9.5'].includes(inserted), `Shift+Insert pastes the clipboard's text or nothing (the field reads "${inserted}")`);
    if (engine === 'firefox') {
        await keys('Escape');
    }

    await click('btTest');
    const checked = await waitFor('the verdict', async () => {
        const s = await state();
        const field = s.fields.find((f) => f.id === open.id);
        return s.button === 'Next' && field.verdict !== 'open' && field.verdict !== '' ? field : undefined;
    }, 10).catch(() => undefined);
    check(checked !== undefined, `Check gives a verdict in the text for screen readers ("${checked?.verdict}")`);
    saveScreen('checked');

    if (engine === 'firefox') {
        await zoomedOut(state, form, open.id);
    }

    // The browser's window made smaller: the page refits, the window drawn, the answer kept.
    const before = await state();
    const win = browserWindow();
    xdotool('windowsize', '--sync', win, 1300, 820);
    const refitted = await becomes(async () => (await state()).width < before.width, 10);
    form = refitted ? await waitFor('the window after the resize', () => findForm(screen()), 15).catch(() => undefined) : undefined;
    const after = await state();
    const kept = before.fields.find((f) => f.id === open.id).value;
    check(refitted && form !== undefined && after.running && (await valueOf(open.id)) === kept,
        `after a resize (${before.width} x ${before.height} to ${after.width} x ${after.height}) the window is drawn and keeps the answer`);
    saveScreen('resized');
    if (!form) {
        return;
    }

    // Test > New with the mouse, then Space: the keys reach the window's focus, the button.
    const menu = { x: form.x, y: form.y - 24 };
    const item = { x: menu.x + 40, y: menu.y + 38 };
    const under = { x: item.x - 10, y: menu.y + 26, width: 60, height: 20 };
    const closed = screen();
    await click({ x: menu.x + 20, y: menu.y + 12 });
    await waitFor('the Test menu to open', () => !sameRegion(screen(), closed, under), 10);
    await pause(300);
    await click(item);
    check(await becomes(async () => (await state()).button === 'Start', 10), 'Test > New chosen with the mouse (the button says Start)');
    await keys('space');
    const keyboard = await becomes(async () => (await state()).button === 'Check', 5);
    check(keyboard, `the keyboard works after a menu item chosen with the mouse (Space on the button; it says "${(await state()).button}")`);
    if (!keyboard) {
        // Whether a click on an empty part of the window gives the keys back, as a pupil finds.
        saveScreen('menu-keyboard-lost');
        await click({ x: form.x + 1150, y: form.y + 350 });
        await keys('space');
        console.log(`after a click on the window, Space ${await becomes(async () => (await state()).button === 'Check', 5)
            ? 'works again' : 'still does nothing'}`);
    }
    saveScreen('after-menu');
}

// Ctrl - twice (90 %, 80 %) with an exercise checked, then Ctrl 0: at each the whole window is
// drawn, as at 100 % shrunk, and the answer stays. The page's top left on the screen is the
// engine's own (mozInnerScreenX, in the page's CSS pixels), the ratio the page area's shrinking.
async function zoomedOut(state, form, field) {
    const at100 = await state();
    const whole = screen();
    saveScreen('zoom-100');
    const inPage = { x: form.x - at100.screenX, y: form.y - 24 - at100.screenY };
    const answer = at100.fields.find((f) => f.id === field).value;
    for (const percent of [90, 80]) {
        xdotool('key', 'ctrl+minus');
        const zoomed = await waitFor(`the page at ${percent} %`, async () => {
            const now = await state();
            return Math.abs(at100.width / now.width - percent / 100) < 0.02 ? now : undefined;
        }, 10).catch(() => undefined);
        check(zoomed !== undefined, `Ctrl - zooms the page to ${percent} %`);
        if (!zoomed) {
            return;
        }
        await pause(1500);
        const ratio = at100.width / zoomed.width;
        saveScreen(`zoom-${percent}`);
        checkDrawnWhole(`at ${percent} % (ratio ${ratio.toFixed(3)})`, screen(),
            { x: (zoomed.screenX + inPage.x) * ratio, y: (zoomed.screenY + inPage.y) * ratio },
            whole, { x: form.x, y: form.y - 24 }, ratio);
        const kept = (await state()).fields.find((f) => f.id === field).value;
        check(kept === answer, `at ${percent} %: the answer is kept (the field reads "${kept}")`);
    }
    xdotool('key', 'ctrl+0');
    check(await becomes(async () => (await state()).width === at100.width, 10), 'Ctrl 0 gives the page at 100 % again');
    await pause(1500);
    checkDrawnWhole('back at 100 %', screen(), { x: form.x, y: form.y - 24 }, whole, { x: form.x, y: form.y - 24 }, 1);
    const kept = (await state()).fields.find((f) => f.id === field).value;
    check(kept === answer, `back at 100 %: the answer is kept (the field reads "${kept}")`);
}

// Firefox with layout.css.devPixelsPerPx 0.9 (a screen set to 90 %): the page opened zoomed out
// is drawn whole, as at ratio 1 shrunk, and takes an answer.
async function openedZoomedOut(browser) {
    const state = () => browser.read(textState);
    await waitFor('the program to run at ratio 0.9', async () => (await state()).running, 90);
    await pause(2000);
    const now = await state();
    const geometry = xdotool('getwindowgeometry', '--shell', browserWindow());
    const ratio = Number(geometry.match(/WIDTH=(\d+)/)[1]) / now.width;
    const inPage = { x: loaded.form.x - loaded.state.screenX, y: loaded.form.y - 24 - loaded.state.screenY };
    const at = { x: (now.screenX + inPage.x) * ratio, y: (now.screenY + inPage.y) * ratio };
    saveScreen('opened-at-0.9');
    checkDrawnWhole(`opened at devPixelsPerPx 0.9 (ratio ${ratio.toFixed(3)})`, screen(), at,
        loaded.screen, { x: loaded.form.x, y: loaded.form.y - 24 }, ratio);
    const inForm = (name) => {
        const [x, y, width, height] = controls[name];
        return { x: Math.round(at.x + (x + width / 2) * ratio), y: Math.round(at.y + (24 + y + height / 2) * ratio) };
    };
    const start = inForm('btTest');
    xdotool('mousemove', start.x, start.y, 'click', 1);
    check(await becomes(async () => (await state()).button === 'Check', 10), 'at ratio 0.9, a click on Start gives an exercise');
    const open = (await state()).fields.find((f) => f.shown && !f.readOnly);
    if (open) {
        const field = inForm(open.id);
        xdotool('mousemove', field.x, field.y, 'click', 1);
        xdotool('type', '--delay', 60, '25');
        check(await becomes(async () => (await state()).fields.find((f) => f.id === open.id).value === '25', 5),
            `at ratio 0.9, typed digits arrive in the open field (${JSON.stringify((await state()).fields)})`);
    }
    saveScreen('typed-at-0.9');
}

await main();
