// What the page tests share: a static server for the page folder, headless Chromium's page
// opened at a size, waits with timeouts, screenshots named by step, pixels of the page, and the
// window's controls found where its layout puts them.

import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, existsSync } from 'node:fs';
import { basename, extname, join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// A static server on loopback, as any web server would serve the folder; the files named in
// `missing` are answered as absent, as by a server the folder was copied to incompletely.
export function serve(folder, missing = []) {
    const root = resolve(folder);
    const server = createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = join(root, name === '/' ? 'kestrin1.html' : name);
        if (!file.startsWith(root) || !existsSync(file) || missing.includes(basename(file))) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
        response.end(readFileSync(file));
    });
    return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Starts the serve script on a free port of loopback for `folder`, with its further `options`
// and, when `nofile` is given, under that limit of descriptors; resolves to its process, the
// origin it prints and its port.
export function startServeScript(script, folder, options = [], nofile = undefined) {
    const command = [script, '--bind', '127.0.0.1', '--port', '0', ...options, folder];
    const child = nofile
        ? spawn('sh', ['-c', `ulimit -n ${nofile} && exec "$@"`, 'sh', ...command], { stdio: ['ignore', 'pipe', 'ignore'] })
        : spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'ignore'] });
    return new Promise((done, fail) => {
        let output = '';
        const timer = setTimeout(() => fail(new Error(`the serve script printed no address: ${output}`)), 10000);
        child.stdout.on('data', (data) => {
            output += data;
            const found = output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
            if (found) {
                clearTimeout(timer);
                done({ child, origin: `http://127.0.0.1:${found[1]}`, port: Number(found[1]) });
            }
        });
        child.on('exit', (code) => fail(new Error(`the serve script ended (${code}): ${output}`)));
    });
}

// Whether `probe` gives a true value within `seconds`.
export async function becomes(probe, seconds = 10) {
    try {
        await waitFor('a change', probe, seconds);
        return true;
    } catch {
        return false;
    }
}

// Polls `probe` until it gives a true value; fails after `seconds`.
export async function waitFor(what, probe, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const value = await probe();
        if (value) {
            return value;
        }
        if (Date.now() > end) {
            throw new Error(`timed out after ${seconds} s waiting for ${what}`);
        }
        await new Promise((done) => setTimeout(done, 100));
    }
}


// Screenshots are named by step and never overwritten: a run's pictures go into a folder of its
// own, named by the time it started.
export let runDir;
let shotCount = 0;
export function startShots(shotDir) {
    runDir = join(shotDir, new Date().toISOString().replace(/[:.]/g, '-'));
    mkdirSync(runDir, { recursive: true });
    return runDir;
}
export async function shot(page, name) {
    const file = join(runDir, `${String(++shotCount).padStart(2, '0')}-${name}.png`);
    await page.screenshot({ path: file });
    return file;
}

// Screenshot options for a part of the page as it is shown. Puppeteer would otherwise take a
// clipped screenshot "beyond the viewport", which resizes the page for a moment: the program
// refits its window to that size and the next screenshot may catch it.
export function inViewport(options) {
    return { captureBeyondViewport: false, ...options };
}

// RGBA pixels of a part of the page, decoded in the page itself.
export async function pixels(page, clip) {
    const png = await page.screenshot(inViewport({ clip, encoding: 'base64' }));
    return decodePng(page, png);
}

export async function decodePng(page, base64) {
    return page.evaluate(async (data) => {
        const blob = await (await fetch('data:image/png;base64,' + data)).blob();
        const bitmap = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const image = context.getImageData(0, 0, bitmap.width, bitmap.height);
        return { width: image.width, height: image.height, data: Array.from(image.data) };
    }, base64);
}

export function samePixels(a, b) {
    return a.width === b.width && a.height === b.height && a.data.every((v, i) => v === b.data[i]);
}

// Mean absolute difference per channel between a shown part and a picture drawn over the colour
// of the part's first pixel, at the offset inside the part where they agree best (the control
// may centre its picture).
export function distanceToPicture(shown, picture) {
    const back = shown.data.slice(0, 3);
    let best = Infinity;
    for (let dy = 0; dy + picture.height <= shown.height; ++dy) {
        for (let dx = 0; dx + picture.width <= shown.width; ++dx) {
            let sum = 0;
            for (let y = 0; y < picture.height; ++y) {
                for (let x = 0; x < picture.width; ++x) {
                    const p = (y * picture.width + x) * 4;
                    const s = ((y + dy) * shown.width + x + dx) * 4;
                    const alpha = picture.data[p + 3] / 255;
                    for (let c = 0; c < 3; ++c) {
                        const expected = picture.data[p + c] * alpha + back[c] * (1 - alpha);
                        sum += Math.abs(expected - shown.data[s + c]);
                    }
                }
            }
            best = Math.min(best, sum / (picture.width * picture.height * 3));
        }
    }
    return best;
}

export const failures = [];
export const errors = [];
export function check(condition, what) {
    console.log(`${condition ? 'PASS' : 'FAIL'}: ${what}`);
    if (!condition) {
        failures.push(what);
    }
}

// The form's controls, from the window's layout (app/kestrin1.ui), in form coordinates.
export const controls = {
    edT1ac: [1021, 128, 75, 31],
    edT1bc: [1021, 176, 75, 31],
    edT1ab: [1021, 224, 75, 31],
    sgEval: [932, 476, 162, 112],
    imEval: [1131, 595, 31, 31],
    btTest: [1176, 595, 94, 31],
    imExercise: [10, 88, 900, 500],
};

export class Window {
    constructor(page, form, menu) {
        this.page = page;
        this.form = form; // the form's top left on the page
        this.menu = menu; // the menu bar's top left
    }
    rect(name) {
        const [x, y, width, height] = controls[name];
        return { x: this.form.x + x, y: this.form.y + y, width, height };
    }
    async click(name) {
        const r = this.rect(name);
        await this.page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
        await settle(this.page);
    }
    async look(name) {
        return pixels(this.page, this.rect(name));
    }
    // The text of an answer field, through the clipboard: select all and copy, as a pupil would.
    async fieldText() {
        await this.page.evaluate(() => navigator.clipboard.writeText('\u2205'));
        await this.page.keyboard.down('Control');
        await this.page.keyboard.press('KeyA');
        await this.page.keyboard.press('KeyC');
        await this.page.keyboard.up('Control');
        await settle(this.page);
        const text = await this.page.evaluate(() => navigator.clipboard.readText());
        return text === '\u2205' ? '' : text;
    }
    // Opens the menu whose title is at `titleX` on the menu bar and clicks its item `index`.
    // The item is clicked once the menu is drawn and has stopped changing: a popup can take
    // longer than a frame or two to show.
    async menuItem(titleX, index) {
        const item = { x: this.menu.x + titleX + 20, y: this.menu.y + 38 + 27 * index };
        const under = { x: item.x - 10, y: this.menu.y + 26, width: 60, height: item.y - this.menu.y - 20 };
        const closed = await pixels(this.page, under);
        await this.page.mouse.click(this.menu.x + titleX, this.menu.y + 12);
        await waitFor('the menu to open', async () => {
            const first = await pixels(this.page, under);
            if (samePixels(first, closed)) {
                return undefined;
            }
            await settle(this.page);
            return samePixels(first, await pixels(this.page, under)) ? first : undefined;
        }, 10);
        await this.page.mouse.click(item.x, item.y);
        await settle(this.page);
    }
}

export async function running(page) {
    return page.evaluate(() => qtLoader.status === 'Running');
}

// Waits for the page to draw what the last input caused: two animation frames.
export async function settle(page) {
    await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)))));
}

// The form's top left: the figure's black frame, 10, 88 in the form, found on the page.
export async function findForm(page) {
    const column = await pixels(page, { x: 400, y: 0, width: 1, height: 300 });
    const row = await pixels(page, { x: 0, y: 0, width: 300, height: 1 });
    const black = (image, i) => image.data.slice(i * 4, i * 4 + 3).every((v) => v < 40);
    let top = -1;
    for (let y = 0; y < column.height && top < 0; ++y) {
        if (black(column, y)) {
            top = y;
        }
    }
    if (top < 0) {
        return undefined;
    }
    const line = await pixels(page, { x: 0, y: top + 100, width: 300, height: 1 });
    let left = -1;
    for (let x = 0; x < line.width && left < 0; ++x) {
        if (black(line, x)) {
            left = x;
        }
    }
    void row;
    return left < 0 ? undefined : { x: left - 10, y: top - 88 };
}

// A page of its own, in the browser's language `language` (or its default), opened at `viewport`,
// its address ending in `query` ("?types=3,4&..." or nothing).
export async function openPage(browser, origin, language, viewport = { width: 1440, height: 900 }, query = '') {
    const page = await browser.newPage();
    page.setDefaultTimeout(30000);
    page.on('pageerror', (error) => errors.push(error.message));
    if (language) {
        await page.evaluateOnNewDocument((tag) => {
            Object.defineProperty(navigator, 'language', { get: () => tag });
            Object.defineProperty(navigator, 'languages', { get: () => [tag] });
        }, language);
    }
    await page.setViewport(viewport);
    const loadStart = Date.now();
    await page.goto(`${origin}/kestrin1.html${query}`, { waitUntil: 'load', timeout: 60000 });
    await page.waitForFunction(() => typeof qtLoader !== 'undefined' && qtLoader.status === 'Running',
        { timeout: 60000 });
    page.loadStart = loadStart;
    return page;
}

export async function showWindow(page, name) {
    const form = await waitFor('the window', () => findForm(page), 30);
    console.log(`the window shows ${Date.now() - page.loadStart} ms after the page was opened`);
    await shot(page, name);
    return new Window(page, form, { x: form.x, y: form.y - 24 });
}

// Headless Chromium drawing WebGL in software, as on a machine without a GPU.
export function launchChromium(protocolTimeout = 60000) {
    const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: [...sandbox, '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
        protocolTimeout,
    });
}

// Headless Chromium, with the clipboard allowed for pages of `origin`.
export async function launchBrowser(origin) {
    const browser = await launchChromium();
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    return browser;
}

// Counts an error that ended a test's steps as a failure, with a screenshot of every open page.
export async function failedWith(browser, error, shotName) {
    failures.push(String(error.stack || error));
    console.log(`FAIL: ${error.stack || error}`);
    for (const page of await browser.pages()) {
        await page.screenshot({ path: join(runDir, shotName) }).catch(() => {});
    }
}

// Serves `pageDir`, runs `steps(browser, origin)` in headless Chromium, closes both whatever
// happened, and ends the process with the outcome of the test called `name`.
export async function runPageTest(pageDir, name, shotName, steps) {
    const server = await serve(pageDir);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const browser = await launchBrowser(origin);
    try {
        await steps(browser, origin);
    } catch (error) {
        await failedWith(browser, error, shotName);
    } finally {
        await browser.close();
        server.close();
    }
    finish(name);
}

// Counts the page errors as failures, prints the outcome and ends the process with it.
export function finish(name) {
    for (const error of errors) {
        failures.push(`page error: ${error}`);
        console.log(`FAIL: page error: ${error}`);
    }
    console.log(`screenshots: ${runDir}`);
    if (failures.length > 0) {
        console.log(`${failures.length} failure(s)`);
        process.exit(1);
    }
    console.log(`${name} passed`);
}
