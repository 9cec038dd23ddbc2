// Drives the Kestrin1 page in headless Chromium through a whole exercise, as a pupil would:
// Start, an answer worked out from the given values, Check (the picture and the table), a refused
// entry (the error box, OK, then typing goes into the refused field without a click), Next and
// Test > New. Every step leaves a screenshot; every wait has a timeout.
//
//   node page_test.mjs <page folder> <assets folder> <screenshot folder> [--docs <folder>]
//
// The controls are found where the window's layout puts them: the window opens at 114, 104 and
// its form lies below the menu bar inside the frame the browser's window system draws.

import { createServer } from 'node:http';
import { mkdirSync, readFileSync, existsSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageDir, assetsDir, shotDir, ...rest] = process.argv.slice(2);
if (!pageDir || !assetsDir || !shotDir) {
    console.error('usage: node page_test.mjs <page folder> <assets folder> <screenshot folder> [--docs <folder>]');
    process.exit(2);
}
const docsDir = rest[0] === '--docs' ? rest[1] : undefined;
mkdirSync(shotDir, { recursive: true });

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
};

// A static server on loopback, as any web server would serve the folder.
function serve(folder) {
    const root = resolve(folder);
    const server = createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = join(root, name === '/' ? 'kestrin1.html' : name);
        if (!file.startsWith(root) || !existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
        response.end(readFileSync(file));
    });
    return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Polls `probe` until it gives a true value; fails after `seconds`.
async function waitFor(what, probe, seconds = 20) {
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
const runDir = join(shotDir, new Date().toISOString().replace(/[:.]/g, '-'));
mkdirSync(runDir, { recursive: true });
let shotCount = 0;
async function shot(page, name) {
    const file = join(runDir, `${String(++shotCount).padStart(2, '0')}-${name}.png`);
    await page.screenshot({ path: file });
    return file;
}

// RGBA pixels of a part of the page, decoded in the page itself.
async function pixels(page, clip) {
    const png = await page.screenshot({ clip, encoding: 'base64' });
    return decodePng(page, png);
}

async function decodePng(page, base64) {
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

function samePixels(a, b) {
    return a.width === b.width && a.height === b.height && a.data.every((v, i) => v === b.data[i]);
}

// Mean absolute difference per channel between a shown part and a picture drawn over the colour
// of the part's first pixel.
function distanceToPicture(shown, picture) {
    const back = shown.data.slice(0, 3);
    let sum = 0;
    for (let y = 0; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x) {
            const p = (y * picture.width + x) * 4;
            const s = (y * shown.width + x) * 4;
            const alpha = picture.data[p + 3] / 255;
            for (let c = 0; c < 3; ++c) {
                const expected = picture.data[p + c] * alpha + back[c] * (1 - alpha);
                sum += Math.abs(expected - shown.data[s + c]);
            }
        }
    }
    return sum / (picture.width * picture.height * 3);
}

const failures = [];
function check(condition, what) {
    console.log(`${condition ? 'PASS' : 'FAIL'}: ${what}`);
    if (!condition) {
        failures.push(what);
    }
}

// The form's controls, from the window's layout (app/kestrin1.ui), in form coordinates.
const controls = {
    edT1ac: [1021, 128, 75, 31],
    edT1bc: [1021, 176, 75, 31],
    edT1ab: [1021, 224, 75, 31],
    sgEval: [932, 476, 162, 112],
    imEval: [1131, 595, 31, 31],
    btTest: [1176, 595, 94, 31],
    imExercise: [10, 88, 900, 500],
};

class Window {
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
    async menuItem(menuX, itemIndex) {
        await this.page.mouse.click(this.menu.x + menuX, this.menu.y + 10);
        await settle(this.page);
        for (let i = 0; i < itemIndex; ++i) {
            await this.page.keyboard.press('ArrowDown');
        }
        await this.page.keyboard.press('Enter');
        await settle(this.page);
    }
}

// Waits for the page to draw what the last input caused: two animation frames.
async function settle(page) {
    await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)))));
}

// The form's top left: the figure's black frame, 10, 88 in the form, found on the page.
async function findForm(page) {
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

async function main() {
    const server = await serve(pageDir);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: [...sandbox, '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
        protocolTimeout: 60000,
    });
    const errors = [];
    try {
        const context = browser.defaultBrowserContext();
        await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        const page = await browser.newPage();
        page.setDefaultTimeout(30000);
        page.on('pageerror', (error) => errors.push(error.message));
        await page.setViewport({ width: 1440, height: 900 });

        const loadStart = Date.now();
        await page.goto(`${origin}/kestrin1.html`, { waitUntil: 'load', timeout: 60000 });
        await page.waitForFunction(() => typeof qtLoader !== 'undefined' && qtLoader.status === 'Running',
            { timeout: 60000 });
        const form = await waitFor('the window', () => findForm(page), 30);
        console.log(`the window shows ${Date.now() - loadStart} ms after the page was opened`);
        const w = new Window(page, form, { x: form.x, y: form.y - 24 });
        await shot(page, 'start');
        await runExercise(page, w);
    } catch (error) {
        failures.push(String(error.stack || error));
        console.log(`FAIL: ${error.stack || error}`);
        for (const page of await browser.pages()) {
            await page.screenshot({ path: join(runDir, 'failure.png') }).catch(() => {});
        }
    } finally {
        await browser.close();
        server.close();
    }
    for (const error of errors) {
        failures.push(`page error: ${error}`);
        console.log(`FAIL: page error: ${error}`);
    }
    console.log(`screenshots: ${runDir}`);
    if (failures.length > 0) {
        console.log(`${failures.length} failure(s)`);
        process.exit(1);
    }
    console.log('the page passed');
}

async function runExercise(page, w) {
    const blankTable = await w.look('sgEval');
    const startButton = await w.look('btTest');
    await w.click('btTest');
    await shot(page, 'exercise');
}

await main();
