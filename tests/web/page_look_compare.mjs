// Compares, pixel for pixel at ratio 1 in headless Chromium, what two builds of the page show: the
// window at load, each menu open, the About box, a refused entry's message box, a field's context
// menu, and an exercise of each type as drawn, checked and marked. Both builds must draw the same
// exercises: they are linked with the same fixed seed (tools/web_look builds them so). Each screen
// of both is kept.
//
//   node page_look_compare.mjs <page folder A> <page folder B> <screenshot folder>
//
// Exits 1 when a screen differs, naming it and how many pixels differ.

import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
    decodePng, inViewport, launchBrowser, openPage, samePixels, serve, settle, startShots, waitFor, findForm,
} from './page_harness.mjs';

const [folderA, folderB, shotDir] = process.argv.slice(2);
if (!folderA || !folderB || !shotDir) {
    console.error('usage: node page_look_compare.mjs <page folder A> <page folder B> <screenshot folder>');
    process.exit(2);
}
const runDir = startShots(shotDir);
const viewport = { width: 1440, height: 900, deviceScaleFactor: 1 };
const menuHeight = 24;
// The menus' titles on the menu bar, and the form's controls that the steps use.
const titles = { test: 20, exercises: 90, help: 160 };
const button = { x: 1176 + 47, y: menuHeight + 595 + 15 };
const fields = [[1021, 128], [1021, 176], [1021, 224]].map(([x, y]) => ({ x: x + 37, y: menuHeight + y + 15 }));

// The page as shown, once two screenshots a moment apart agree (a popup may take a few frames).
async function steadyShot(page) {
    let last = await page.screenshot(inViewport({ encoding: 'base64' }));
    for (let i = 0; i < 20; ++i) {
        await settle(page);
        const now = await page.screenshot(inViewport({ encoding: 'base64' }));
        if (now === last) {
            return now;
        }
        last = now;
    }
    return last;
}

async function press(page, ...keys) {
    for (const key of keys) {
        await page.keyboard.press(key);
        await settle(page);
    }
}

// Only the exercise type at `index` ticked, by keyboard (the first type is ticked at start).
async function onlyType(page, index) {
    if (index === 0) {
        return;
    }
    await press(page, 'Alt', 'ArrowRight', ...Array(index + 1).fill('ArrowDown'), 'Enter');
    await press(page, 'Alt', 'ArrowRight', 'ArrowDown', 'Enter');
}

// The screens, each from a freshly opened page, so that both builds draw from the seed alike.
const scenarios = [
    ['load', async () => {}],
    ['test-menu', async (page) => page.mouse.click(titles.test, 12)],
    ['exercises-menu', async (page) => page.mouse.click(titles.exercises, 12)],
    ['help-menu', async (page) => page.mouse.click(titles.help, 12)],
    ['about-box', async (page) => {
        await page.mouse.click(titles.help, 12);
        await settle(page);
        await settle(page);
        await page.mouse.click(titles.help + 20, 38);
    }],
    ['refused-entry', async (page) => {
        await page.mouse.click(button.x, button.y);
        await settle(page);
        for (const field of fields) {
            await page.mouse.click(field.x, field.y);
            await page.keyboard.type('x');
        }
        await page.mouse.click(button.x, button.y);
    }],
    // The context menu of each side's field, locked or open (with text typed into the open one).
    ...fields.map((field, i) => [`field-${i}-context-menu`, async (page) => {
        await page.mouse.click(button.x, button.y);
        await settle(page);
        await page.keyboard.type('12');
        await page.mouse.click(field.x, field.y, { button: 'right' });
    }]),
    ...[0, 1, 2, 3, 4].flatMap((type) => [
        [`type-${type}`, async (page) => {
            await onlyType(page, type);
            await page.mouse.click(button.x, button.y);
        }],
        [`type-${type}-checked`, async (page) => {
            await onlyType(page, type);
            await page.mouse.click(button.x, button.y);
            await settle(page);
            // One answer typed, the others left empty: marks of both kinds, the table, the picture.
            await page.mouse.click(fields[2].x, fields[2].y);
            await page.keyboard.type('1');
            await page.mouse.click(button.x, button.y);
        }],
    ]),
];

async function screens(folder) {
    const server = await serve(folder);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const browser = await launchBrowser(origin);
    const shown = new Map();
    try {
        for (const [name, steps] of scenarios) {
            const page = await openPage(browser, origin, 'en-US', viewport);
            await waitFor('the window', () => findForm(page), 30);
            await settle(page);
            await steps(page);
            await settle(page);
            // The mouse away from the window's controls, so that nothing is drawn hovered.
            await page.mouse.move(viewport.width - 2, viewport.height - 2);
            const png = await steadyShot(page);
            shown.set(name, { png, image: await decodePng(page, png) });
            await page.close();
        }
        return shown;
    } finally {
        await browser.close();
        server.close();
    }
}

async function main() {
    const a = await screens(folderA);
    const b = await screens(folderB);
    let differing = 0;
    for (const [name] of scenarios) {
        const shotA = a.get(name);
        const shotB = b.get(name);
        writeFileSync(join(runDir, `${name}-a.png`), Buffer.from(shotA.png, 'base64'));
        writeFileSync(join(runDir, `${name}-b.png`), Buffer.from(shotB.png, 'base64'));
        const same = samePixels(shotA.image, shotB.image);
        let count = 0;
        if (!same) {
            ++differing;
            for (let i = 0; i < shotA.image.data.length; i += 4) {
                if ([0, 1, 2, 3].some((k) => shotA.image.data[i + k] !== shotB.image.data[i + k])) {
                    ++count;
                }
            }
        }
        console.log(`${same ? 'same:   ' : 'DIFFERS:'} ${name}${same ? '' : ` (${count} pixels)`}`);
    }
    console.log(`${scenarios.length - differing} of ${scenarios.length} screens the same to the pixel; shots in ${runDir}`);
    process.exit(differing ? 1 : 0);
}

await main();
