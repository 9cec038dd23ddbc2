// Measures the page against two pages built the same way: the floor (the same widgets, geometry
// and fonts in plain code) and a bare window with one label. Sizes of what a first visit loads
// (raw, gzip -9, brotli -q 11), and the time from opening the page to its first frame showing the
// window, median of interleaved loads in headless Chromium, each in a fresh profile, each page
// served compressed by the serve script. Then the page and the bare page on a school's line, as
// Chromium throttles it (20 and 10 Mbit/s down, 5 up, 40 ms latency), cold, interleaved: the time
// from navigation to the window drawn, the bytes on the wire until then, and whether the program
// was compiled while it downloaded.
//
//   node page_bench.mjs <serve script> <rounds> <page folder> <floor folder> <bare folder> [line rounds]
//
// Exits 3 when a target is missed: gzip size <= the bare page's, time <= 1.05 x the floor's,
// the window within 1.5 s at 20 Mbit/s and within 2.5 s at 10 Mbit/s, the program compiled as it
// streams in.

import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launchChromium, startServeScript } from './page_harness.mjs';

const [serveScript, roundsText, ...rest] = process.argv.slice(2);
const rounds = Number(roundsText);
const folders = rest.slice(0, 3);
const lineRounds = Number(rest[3] ?? 5);
if (!serveScript || !(rounds > 0) || folders.length !== 3 || !(lineRounds > 0) || rest.length > 4) {
    console.error('usage: node page_bench.mjs <serve script> <rounds> <page folder> <floor folder> <bare folder> [line rounds]');
    process.exit(2);
}
// The school lines: Mbit/s down and up, latency in ms, and the longest time to the window, in ms.
const lines = [
    { name: '20 Mbit/s', down: 20, up: 5, latency: 40, target: 1500 },
    { name: '10 Mbit/s', down: 10, up: 5, latency: 40, target: 2500 },
];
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
    // Whether the program was compiled as it came in, and when that ended.
    const streaming = WebAssembly.compileStreaming;
    WebAssembly.compileStreaming = function (...args) {
        window.compiledStreaming = 'started';
        return streaming.apply(this, args).then((module) => {
            window.compiledStreaming = performance.now();
            return module;
        }, (error) => {
            window.compiledStreaming = `failed: ${error}`;
            throw error;
        });
    };
    const compile = WebAssembly.compile;
    WebAssembly.compile = function (...args) {
        window.compiledWhole = true;
        return compile.apply(this, args);
    };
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

// One cold load in a fresh profile: the time to the window drawn, in ms from navigation. On a
// `line`, also the bytes on the wire until then (headers and compressed bodies, as received)
// and how the program was compiled.
async function timeOnce(browser, origin, line) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({ width: 1440, height: 900 });
        await page.evaluateOnNewDocument(markFirstWindowFrame);
        let bytes = 0;
        if (line) {
            const client = await page.createCDPSession();
            await client.send('Network.enable');
            await client.send('Network.setCacheDisabled', { cacheDisabled: true });
            await client.send('Network.emulateNetworkConditions', {
                offline: false,
                latency: line.latency,
                downloadThroughput: (line.down * 1e6) / 8,
                uploadThroughput: (line.up * 1e6) / 8,
            });
            client.on('Network.loadingFinished', (event) => {
                bytes += event.encodedDataLength;
            });
        }
        await page.goto(`${origin}/kestrin1.html`, { waitUntil: 'load', timeout: 60000 });
        const handle = await page.waitForFunction(() => window.firstWindowFrame, { timeout: 60000, polling: 50 });
        const time = await handle.jsonValue();
        if (!line) {
            return time;
        }
        const compiled = await page.evaluate(() => {
            const wasm = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('/kestrin1.wasm'));
            return { streaming: window.compiledStreaming, whole: !!window.compiledWhole, downloaded: wasm?.responseEnd };
        });
        return { time, bytes, compiled };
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
        // The school lines: the page and the bare page, interleaved, each load cold.
        for (const line of lines) {
            line.loads = { page: [], bare: [] };
            for (let round = 0; round < lineRounds; ++round) {
                for (const name of round % 2 ? ['bare', 'page'] : ['page', 'bare']) {
                    line.loads[name].push(await timeOnce(browser, servers[names.indexOf(name)].origin, line));
                }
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

    console.log(`\nschool line (cold, median of ${lineRounds})  window (ms)  on the wire (MB)`);
    for (const line of lines) {
        for (const name of ['page', 'bare']) {
            const loads = line.loads[name];
            line[name] = { time: median(loads.map((load) => load.time)), bytes: median(loads.map((load) => load.bytes)) };
            console.log(`${`${name}, ${line.name}`.padEnd(32)} ${line[name].time.toFixed(0).padStart(11)} `
                + `${mb(line[name].bytes).padStart(17)}`);
        }
    }
    for (const line of lines) {
        verdict(line.page.time < line.target,
            `the window at ${line.name} / ${line.latency} ms in ${line.page.time.toFixed(0)} ms (< ${line.target})`);
    }
    // Compiled as it streamed in: by compileStreaming, never whole after the download, and done
    // shortly after the last byte (what is left to compile then is the last chunk's).
    const compiles = lines.flatMap((line) => line.loads.page.map((load) => load.compiled));
    const streamed = compiles.every((c) => typeof c.streaming === 'number' && !c.whole);
    const after = median(compiles.map((c) => (typeof c.streaming === 'number' ? c.streaming - c.downloaded : Infinity)));
    verdict(streamed, `the program is compiled while it downloads (compiled ${after.toFixed(0)} ms after its last byte, median)`);
    process.exit(missed ? 3 : 0);
}

await main();
