// Measures the page against two pages built the same way: the floor (the same widgets, geometry
// and fonts in plain code) and a bare window with one label. Sizes of what a first visit loads
// (raw, gzip -9, brotli -q 11), and the time from opening the page to its first frame showing the
// window, median of interleaved loads in headless Chromium, each in a fresh profile, each page
// served compressed by the serve script.
//
//   node page_bench.mjs <serve script> <rounds> <page folder> <floor folder> <bare folder>
//
// Exits 3 when a target is missed: gzip size <= the bare page's, time <= 1.05 x the floor's.

import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launchChromium, startServeScript } from './page_harness.mjs';

const [serveScript, roundsText, ...folders] = process.argv.slice(2);
const rounds = Number(roundsText);
if (!serveScript || !(rounds > 0) || folders.length !== 3) {
    console.error('usage: node page_bench.mjs <serve script> <rounds> <page folder> <floor folder> <bare folder>');
    process.exit(2);
}
const names = ['page', 'floor', 'bare'];
const loaded = ['kestrin1.html', 'qtloader.js', 'kestrin1.js', 'kestrin1.wasm'];
// Loaded where the folder has it: the page's text for screen readers.
const loadedWhereThere = ['page_mirror.js'];

// The bytes of a file as sent plain, gzipped and brotli'd; the build's compressed copies where
// there are some.
function sizes(folder) {
    const total = { raw: 0, gzip: 0, brotli: 0 };
    for (const name of [...loaded, ...loadedWhereThere.filter((name) => existsSync(join(folder, name)))]) {
        const file = join(folder, name);
        const data = readFileSync(file);
        total.raw += data.length;
        total.gzip += existsSync(`${file}.gz`) ? readFileSync(`${file}.gz`).length
            : gzipSync(data, { level: 9 }).length;
        total.brotli += existsSync(`${file}.br`) ? readFileSync(`${file}.br`).length
            : brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    }
    return total;
}

const startServer = (folder) => startServeScript(serveScript, folder);

// Marks the first frame that draws a window: Qt's compositor uploads a window's backing store
// (a texture at least as wide as the window) once the window has been painted, then draws it.
function markFirstWindowFrame() {
    let uploaded = false;
    for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
        for (const [name, widthAt] of [['texImage2D', 3], ['texSubImage2D', 4]]) {
            const original = proto[name];
            proto[name] = function (...args) {
                const width = args.length >= 9 ? args[widthAt] : args[args.length - 1]?.width;
                if (width >= 1000) {
                    uploaded = true;
                }
                return original.apply(this, args);
            };
        }
        for (const name of ['drawArrays', 'drawElements']) {
            const original = proto[name];
            proto[name] = function (...args) {
                const result = original.apply(this, args);
                if (uploaded && window.firstWindowFrame === undefined) {
                    window.firstWindowFrame = performance.now();
                }
                return result;
            };
        }
    }
}

async function timeOnce(browser, origin) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({ width: 1440, height: 900 });
        await page.evaluateOnNewDocument(markFirstWindowFrame);
        await page.goto(`${origin}/kestrin1.html`, { waitUntil: 'load', timeout: 60000 });
        const handle = await page.waitForFunction(() => window.firstWindowFrame, { timeout: 60000, polling: 50 });
        return await handle.jsonValue();
    } finally {
        await context.close();
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
    const measured = names.map((name, i) => ({ name, sizes: sizes(folders[i]), times: [] }));
    const servers = await Promise.all(folders.map(startServer));
    const browser = await launchChromium(120000);
    try {
        // One unrecorded round warms the browser and the file cache.
        for (const server of servers) {
            await timeOnce(browser, server.origin);
        }
        for (let round = 0; round < rounds; ++round) {
            // The order turns each round, so that no page always follows the same one.
            for (let k = 0; k < names.length; ++k) {
                const i = (round + k) % names.length;
                measured[i].times.push(await timeOnce(browser, servers[i].origin));
            }
        }
    } finally {
        await browser.close();
        for (const server of servers) {
            server.child.kill();
        }
    }
    const mb = (bytes) => (bytes / 1e6).toFixed(2);
    console.log(`page        raw (MB)  gzip (MB)  brotli (MB)  first frame (ms, median of ${rounds})`);
    for (const m of measured) {
        m.time = median(m.times);
        console.log(`${m.name.padEnd(10)} ${mb(m.sizes.raw).padStart(9)} ${mb(m.sizes.gzip).padStart(10)} `
            + `${mb(m.sizes.brotli).padStart(12)} ${m.time.toFixed(0).padStart(12)}`);
    }
    const [page, floor, bare] = measured;
    let missed = false;
    const verdict = (ok, text) => {
        console.log(`  ${ok ? 'met:   ' : 'MISSED:'} ${text}`);
        missed ||= !ok;
    };
    for (const kind of ['raw', 'brotli']) {
        console.log(`  info:   ${kind} size ${(page.sizes[kind] / bare.sizes[kind]).toFixed(3)} x the bare page`);
    }
    verdict(page.sizes.gzip <= bare.sizes.gzip,
        `gzip size ${(page.sizes.gzip / bare.sizes.gzip).toFixed(3)} x the bare page (<= 1)`);
    verdict(page.time <= 1.05 * floor.time, `first frame ${(page.time / floor.time).toFixed(3)} x the floor (<= 1.05)`);
    console.log(`  info:   first frame ${(page.time / bare.time).toFixed(3)} x the bare page`);
    process.exit(missed ? 3 : 0);
}

await main();
