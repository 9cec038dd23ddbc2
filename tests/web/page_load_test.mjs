// How the page loads and what it says when it cannot run, in headless Chromium: the serving
// script (compression by Accept-Encoding, types, only the page's own files, silent connections
// bounded), a stalled download, the progress bar on a
// slow line, a second visit served by the service worker with the server gone and the browser
// offline, and the messages for a page opened as a file, a missing program file, a browser without
// WebAssembly and one without JavaScript. Every step leaves a screenshot; every wait has a
// timeout.
//
//   node page_load_test.mjs <page folder> <serve script> <screenshot folder>

import { readdirSync, readFileSync } from 'node:fs';
import { connect } from 'node:net';
import { createServer, request } from 'node:http';
import { resolve } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import {
    check, errors, failedWith, findForm, finish, inViewport, launchBrowser, runDir, samePixels, serve, settle,
    shot, startServeScript as startServe, startShots, waitFor, Window,
} from './page_harness.mjs';

const [pageDir, serveScript, shotDir] = process.argv.slice(2);
if (!pageDir || !serveScript || !shotDir) {
    console.error('usage: node page_load_test.mjs <page folder> <serve script> <screenshot folder>');
    process.exit(2);
}
startShots(shotDir);

const startServeScript = () => startServe(serveScript, pageDir);

// One plain HTTP request; resolves to the status, headers and body bytes.
function get(origin, path, headers = {}) {
    return new Promise((done, fail) => {
        const url = new URL(origin);
        const req = request({ host: url.hostname, port: url.port, path, headers }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        });
        req.on('error', fail);
        req.setTimeout(20000, () => req.destroy(new Error(`no answer for ${path}`)));
        req.end();
    });
}

async function serveScriptChecks(origin) {
    const wasm = readFileSync(resolve(pageDir, 'kestrin1.wasm'));
    const cases = [
        ['br', 'gzip, deflate, br', brotliDecompressSync],
        ['gzip', 'gzip, deflate', gunzipSync],
        ['gzip', 'br;q=0, gzip', gunzipSync],
        [undefined, undefined, (body) => body],
        [undefined, 'identity', (body) => body],
    ];
    for (const [encoding, accept, decode] of cases) {
        const answer = await get(origin, '/kestrin1.wasm', accept ? { 'Accept-Encoding': accept } : {});
        check(answer.status === 200 && answer.headers['content-encoding'] === encoding
            && answer.headers['content-type'] === 'application/wasm' && decode(answer.body).equals(wasm),
            `serve: for Accept-Encoding "${accept ?? ''}" the program goes out as ${encoding ?? 'itself'}, `
            + `typed application/wasm, and arrives whole (${answer.status}, ${answer.headers['content-encoding']}, `
            + `${answer.headers['content-type']}, ${answer.body.length} bytes)`);
    }
    for (const [path, type] of [['/kestrin1.html', 'text/html'], ['/kestrin1.js', 'text/javascript'],
        ['/service-worker.js', 'text/javascript'], ['/kestrin1.webmanifest', 'application/manifest+json'],
        ['/kestrin1-192.png', 'image/png'], ['/kestrin1.svg', 'image/svg+xml'], ['/licenses.txt', 'text/plain']]) {
        const answer = await get(origin, path, { 'Accept-Encoding': 'gzip, br' });
        const shown = (answer.headers['content-type'] || '').split(';')[0];
        check(answer.status === 200 && shown === type, `serve: ${path} is sent as ${type} (${answer.status}, ${shown})`);
    }
    // The page names its icons, each served as an image: a browser then asks for no /favicon.ico.
    const html = (await get(origin, '/kestrin1.html')).body.toString();
    const icons = [...html.matchAll(/<link rel="icon" href="([^"]+)" type="([^"]+)"/g)];
    for (const [, href, type] of icons) {
        const answer = await get(origin, `/${href}`);
        check(answer.status === 200 && answer.headers['content-type'] === type,
            `serve: the page's icon ${href} is sent as ${type} (${answer.status}, ${answer.headers['content-type']})`);
    }
    check(icons.some(([, , type]) => type === 'image/png') && icons.some(([, , type]) => type === 'image/svg+xml'),
        `the page names a drawn icon and a picture one (${icons.map(([, href]) => href).join(', ')})`);
    const root = await get(origin, '/');
    check(root.status === 302 && root.headers.location === '/kestrin1.html',
        `serve: the folder's address leads to the page (${root.status} ${root.headers.location})`);
    const first = await get(origin, '/kestrin1.js');
    const again = await get(origin, '/kestrin1.js', { 'If-Modified-Since': first.headers['last-modified'] });
    check(again.status === 304 && again.body.length === 0, `serve: an unchanged file is not sent again (${again.status})`);
    for (const path of ['/../CMakeLists.txt', '/..%2fCMakeLists.txt', '/%2e%2e/%2e%2e/etc/passwd',
        '/kestrin1.wasm.gz', '/.hidden', '/nothing.html', '//etc/passwd']) {
        const answer = await get(origin, path);
        check(answer.status === 404, `serve: ${path} is refused (${answer.status})`);
    }
}

// A class's devices opening connections and never asking: the threads stay few, a real client is
// served at once, and the silent connections are closed after the idle time.
async function serveUnderIdleConnections() {
    const idleSeconds = 3;
    const served = await startServe(serveScript, pageDir, ['--idle-seconds', String(idleSeconds)]);
    const threads = () => readdirSync(`/proc/${served.child.pid}/task`).length;
    const sockets = [];
    try {
        const url = new URL(served.origin);
        const opened = await Promise.all([...Array(1500)].map(() => new Promise((done) => {
            const socket = connect({ host: url.hostname, port: Number(url.port) });
            socket.on('error', () => {});
            socket.on('close', () => { socket.closedAt = Date.now(); });
            socket.on('connect', () => done(true));
            setTimeout(() => done(false), 10000);
            sockets.push(socket);
        })));
        // A half-sent request, too: it must not hold a thread for ever either.
        sockets[0].write('GET /kestrin1.html HTTP/1.1\r\nHost: x\r\n');
        const started = Date.now();
        await new Promise((done) => setTimeout(done, 500));
        const busyThreads = threads();
        const page = await get(served.origin, '/kestrin1.html');
        const took = Date.now() - started - 500;
        check(opened.filter(Boolean).length >= 1000 && page.status === 200 && page.body.includes('Numerical trigonometry')
            && took < 3000,
            `serve: with ${opened.filter(Boolean).length} silent connections open, a real client gets the page at once `
            + `(${page.status} in ${took} ms)`);
        check(busyThreads <= 24, `serve: silent connections take no thread each (${busyThreads} threads)`);
        await waitFor('the silent connections closed', () => sockets.every((s) => s.closedAt), idleSeconds + 10)
            .catch(() => {});
        const open = sockets.filter((s) => !s.closedAt).length;
        check(open === 0, `serve: silent connections are closed after ${idleSeconds} s (${open} still open)`);
        const after = await get(served.origin, '/kestrin1.html');
        check(after.status === 200 && threads() <= 24,
            `serve: the page is served after them, with few threads (${after.status}, ${threads()} threads)`);
    } finally {
        sockets.forEach((s) => s.destroy());
        served.child.kill();
    }
}

// A line that stops passing bytes without closing: the server sends part of the program and
// then holds the connection. The pupil is told within the stated wait (20 s without a byte);
// once the line is back, a reload starts the program.
async function stalledDownload(browser) {
    const wasm = readFileSync(resolve(pageDir, 'kestrin1.wasm'));
    let stalling = true;
    const held = [];
    const server = createServer((req, response) => {
        const name = new URL(req.url, 'http://127.0.0.1').pathname.slice(1) || 'kestrin1.html';
        if (name === 'kestrin1.wasm' && stalling) {
            response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': wasm.length });
            response.write(wasm.subarray(0, Math.floor(wasm.length / 2)));
            held.push(response);
            return;
        }
        let body;
        try {
            body = readFileSync(resolve(pageDir, name));
        } catch {
            response.writeHead(404).end();
            return;
        }
        const types = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm', svg: 'image/svg+xml' };
        response.writeHead(200, { 'Content-Type': types[name.split('.').pop()] || 'application/octet-stream',
            'Cache-Control': 'no-cache' });
        response.end(body);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    const origin = `http://127.0.0.1:${server.address().port}`;
    const context = await browser.createBrowserContext();
    try {
        const page = await freshPage(context);
        const started = Date.now();
        await page.goto(`${origin}/kestrin1.html`, { waitUntil: 'load', timeout: 30000 });
        const expected = 'The download of the program stopped: nothing arrived for 20 seconds. '
            + 'Check the network and reload the page.';
        let text = '';
        const said = await waitFor('the message of a stalled download', async () => {
            text = await page.evaluate(() => document.getElementById('status').innerText);
            return text === expected;
        }, 40).catch(() => false);
        const seconds = (Date.now() - started) / 1000;
        await shot(page, 'fail-stalled');
        check(said && seconds < 30, `a stalled download says so in the page's words after ${seconds.toFixed(1)} s `
            + `(${JSON.stringify(text)})`);
        stalling = false;
        held.forEach((response) => response.destroy());
        await page.reload({ waitUntil: 'load', timeout: 30000 });
        const form = await windowShown(page).catch(() => undefined);
        await shot(page, 'stalled-reloaded');
        check(form !== undefined, 'with the line back, a reload starts the program');
    } finally {
        await context.close();
        held.forEach((response) => response.destroy());
        server.close();
    }
}

// A fresh profile's page with its page errors counted.
async function freshPage(context) {
    const page = await context.newPage();
    page.setDefaultTimeout(30000);
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({ width: 1440, height: 900 });
    return page;
}

async function windowShown(page) {
    return waitFor('the window', () => findForm(page), 60);
}

// First visit on a slow line: the progress bar fills as the program arrives; the service worker
// then keeps the page. Second visit with the server gone and the browser offline: the window opens.
async function progressAndOffline(browser) {
    const served = await startServeScript();
    // The browser's own profile: a private window can neither keep the page nor install it.
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(served.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    try {
        const page = await freshPage(context);
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        // About 24 Mbit/s: the program takes a few seconds to arrive.
        await cdp.send('Network.emulateNetworkConditions',
            { offline: false, latency: 20, downloadThroughput: 3e6, uploadThroughput: 1e6 });
        const seen = [];
        let midShot = false;
        await page.goto(`${served.origin}/kestrin1.html`, { waitUntil: 'domcontentloaded', timeout: 60000 });
        // The link to the licences: seen and clickable while the page loads, under the window after.
        const licences = () => page.evaluate(() => {
            const link = document.querySelector('#licences a');
            const box = link?.getBoundingClientRect();
            const top = box && document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
            return { href: link?.getAttribute('href'), text: link?.textContent, top: top === link ? 'link' : top?.id };
        });
        const whileLoading = await licences();
        check(whileLoading.href === 'licenses.txt' && whileLoading.text === 'Licences' && whileLoading.top === 'link',
            `while the page loads it links its licences (${JSON.stringify(whileLoading)})`);
        await waitFor('the window after the download', async () => {
            const state = await page.evaluate(() => {
                const bar = document.getElementById('progress');
                return {
                    value: bar.hidden || !bar.hasAttribute('value') ? undefined : bar.value,
                    text: document.getElementById('status').textContent,
                    shown: getComputedStyle(document.getElementById('screen')).visibility !== 'hidden',
                };
            });
            if (state.value !== undefined) {
                seen.push(state);
                if (!midShot && state.value > 0.2 && state.value < 0.8) {
                    midShot = true;
                    await shot(page, 'load-progress');
                }
            }
            return state.shown;
        }, 120);
        const between = new Set(seen.filter((s) => s.value > 0 && s.value < 1).map((s) => s.value));
        check(between.size >= 3 && midShot, `the progress bar fills as the program arrives (${between.size} steps seen)`);
        check(seen.every((s, i) => i === 0 || s.value >= seen[i - 1].value),
            'the progress bar never goes back');
        const said = seen.map((s) => s.text).find((text) => /Loading the program: [\d.]+ of [\d.]+ MB/.test(text));
        check(said !== undefined, `the page says how much has arrived ("${said}")`);
        const form = await windowShown(page);
        await shot(page, 'load-first-visit');
        const underWindow = await licences();
        check(underWindow.href === 'licenses.txt' && underWindow.top === 'screen',
            `once the window shows, the link is under it, still in the page (${JSON.stringify(underWindow)})`);
        await fallbackFace(page, new Window(page, form, { x: form.x, y: form.y - 24 }));

        const cached = await waitFor('the service worker and its cache', () => page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            if (!registration?.active) {
                return undefined;
            }
            const names = await caches.keys();
            const entries = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
            return entries.length > 0 ? entries.map((r) => r.url.split('/').pop()) : undefined;
        }), 60);
        check(['kestrin1.html', 'kestrin1.js', 'kestrin1.wasm', 'qtloader.js', 'kestrin1.webmanifest', 'licenses.txt']
            .every((name) => cached.includes(name)), `the service worker keeps the page's files (${cached.join(', ')})`);
        const manifest = await cdp.send('Page.getAppManifest');
        check(manifest.errors.length === 0 && JSON.parse(manifest.data).name === 'Numerical trigonometry',
            `the web app manifest is read without errors (${JSON.stringify(manifest.errors)})`);
        const installable = await cdp.send('Page.getInstallabilityErrors');
        check(installable.installabilityErrors.length === 0,
            `the page can be installed (${JSON.stringify(installable.installabilityErrors)})`);
        await page.close();

        served.child.kill();
        await new Promise((done) => served.child.once('exit', done));
        const offline = await freshPage(context);
        await offline.setOfflineMode(true);
        await offline.goto(`${served.origin}/kestrin1.html`, { waitUntil: 'load', timeout: 60000 });
        const offlineForm = await windowShown(offline).catch(() => undefined);
        await shot(offline, 'load-offline');
        check(offlineForm !== undefined, 'with the server gone and the browser offline, the second visit opens the window');
        const offlineLicences = await offline.evaluate(() => fetch('licenses.txt').then((r) => r.text()).catch(() => ''));
        check(offlineLicences.includes('GNU LESSER GENERAL PUBLIC LICENSE'), 'offline too, the licences can be read');
        await offline.close();
    } finally {
        served.child.kill();
    }
}

// The page's faces keep only some characters; any other a pupil enters is drawn by Qt's own
// face. Pasted into the open field after Start: a Cyrillic letter, which the page's faces lack,
// must look neither like an empty field nor like a character no face has (the missing-glyph box).
async function fallbackFace(page, w) {
    const fields = ['edT1ac', 'edT1bc', 'edT1ab'];
    await w.click('btTest');
    const paste = async (text) => {
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyA');
        await page.keyboard.press('KeyV');
        await page.keyboard.up('Control');
        await settle(page);
    };
    const empty = await Promise.all(fields.map((name) => w.look(name)));
    await paste('\u0416\u0436');
    const cyrillic = await Promise.all(fields.map((name) => w.look(name)));
    const open = fields.findIndex((name, i) => !samePixels(empty[i], cyrillic[i]));
    await page.screenshot(inViewport({ path: `${runDir}/load-fallback-face.png`, clip: w.rect(fields[Math.max(open, 0)]) }));
    await paste('\uE000\uE000');
    const missing = open < 0 ? undefined : await w.look(fields[open]);
    check(open >= 0 && !samePixels(cyrillic[open], missing),
        `a character the page's faces lack is drawn by Qt's own face (field ${fields[open]})`);
    await paste('');
}

// Opens `url` in a fresh profile, prepared by `prepare`, and reads the page's words once they
// hold `expected`.
async function failurePage(browser, name, url, expected, prepare = async () => {}) {
    const context = await browser.createBrowserContext();
    try {
        const page = await freshPage(context);
        await prepare(page);
        const before = errors.length;
        await page.goto(url, { waitUntil: 'load', timeout: 30000 });
        let text = '';
        const found = await waitFor(`the message of ${name}`, async () => {
            text = await page.evaluate(() => document.getElementById('loading').innerText);
            return expected.every((part) => text.includes(part));
        }, 20).catch(() => false);
        // Anything the page would go on to do shows within a moment.
        await new Promise((done) => setTimeout(done, 1000));
        text = await page.evaluate(() => document.getElementById('loading').innerText);
        await shot(page, `fail-${name}`);
        const canvasShown = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).visibility !== 'hidden');
        check(found && expected.every((part) => text.includes(part)) && !text.includes('Loading')
            && !/Error|TypeError|undefined/.test(text) && !canvasShown,
            `${name}: the page says so in its own words (${JSON.stringify(text)})`);
        check(errors.length === before, `${name}: no page error (${errors.slice(before).join('; ')})`);
    } finally {
        await context.close();
    }
}

async function main() {
    const browser = await launchBrowser('http://127.0.0.1');
    const missing = await serve(pageDir, ['kestrin1.wasm']);
    const plain = await serve(pageDir);
    try {
        const served = await startServeScript();
        try {
            await serveScriptChecks(served.origin);
        } finally {
            served.child.kill();
        }
        await serveUnderIdleConnections();
        await stalledDownload(browser);
        await progressAndOffline(browser);

        const title = 'Numerical trigonometry';
        await failurePage(browser, 'file', `file://${resolve(pageDir, 'kestrin1.html')}`,
            [title, 'web server', 'python3 -m http.server 8000', 'http://localhost:8000/kestrin1.html']);
        await failurePage(browser, 'missing-program', `http://127.0.0.1:${missing.address().port}/kestrin1.html`,
            [title, 'kestrin1.wasm could not be loaded', '404']);
        await failurePage(browser, 'no-webassembly', `http://127.0.0.1:${plain.address().port}/kestrin1.html`,
            [title, 'WebAssembly is turned off or missing'],
            (page) => page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }));
        await failurePage(browser, 'no-javascript', `http://127.0.0.1:${plain.address().port}/kestrin1.html`,
            [title, 'The exercises need JavaScript.'], (page) => page.setJavaScriptEnabled(false));
    } catch (error) {
        await failedWith(browser, error, 'load-failure.png');
    } finally {
        await browser.close();
        missing.close();
        plain.close();
    }
    finish('the page loading');
}

await main();
