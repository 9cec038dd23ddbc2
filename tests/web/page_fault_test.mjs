// Drives the Kestrin1 page in headless Chromium through the faults a class met, each as a pupil
// meets it, with real input: the keys after a menu item chosen with the mouse, the pixel ratio
// falling under an open exercise, the page zoomed out below ratio 1, the window's focus as a
// screen reader hears it, and several pages loading side by side on a busy machine. Every step leaves a screenshot; every wait has a
// timeout.
//
//   node page_fault_test.mjs <page folder> <screenshot folder>

import {
    becomes, check, decodePng, errors, inViewport, openPage, runPageTest, settle, shot, showWindow, startShots,
    waitFor,
} from './page_harness.mjs';

const [pageDir, shotDir] = process.argv.slice(2);
if (!pageDir || !shotDir) {
    console.error('usage: node page_fault_test.mjs <page folder> <screenshot folder>');
    process.exit(2);
}
startShots(shotDir);

const show = (value) => JSON.stringify(value);

// The window's state as its text for screen readers holds it.
function windowState(page) {
    return page.evaluate(() => {
        const button = document.getElementById('mirror-btTest');
        const fields = [...document.querySelectorAll('#mirror input[type=text]')];
        return {
            button: button ? button.textContent : undefined,
            values: fields.map((f) => f.value),
            live: document.getElementById('mirror-live')?.textContent,
            active: document.activeElement?.id,
            descendant: document.getElementById('screen').getAttribute('aria-activedescendant'),
        };
    });
}

const buttonSays = (page, text, seconds = 5) =>
    becomes(async () => (await windowState(page)).button === text, seconds);

// The share of the page's pixels that are dark: Qt's screen behind a window smaller than the page.
function darkShare(image) {
    let dark = 0;
    for (let i = 0; i < image.data.length; i += 4) {
        if (image.data[i] + image.data[i + 1] + image.data[i + 2] < 240) {
            ++dark;
        }
    }
    return dark / (image.width * image.height);
}

async function pagePixels(page) {
    const png = await page.screenshot(inViewport({ encoding: 'base64' }));
    return decodePng(page, png);
}

// Start, an answer, Check, then Test > New with the mouse: Space on the focused button starts an
// exercise at once. Then a type ticked in the Exercises menu with the mouse: the keys still reach
// the open field and Tab moves on.
async function keysAfterMouseMenu(browser, origin) {
    const page = await openPage(browser, origin);
    const w = await showWindow(page, 'keys-start');
    await w.click('btTest');
    check(await buttonSays(page, 'Check'), 'a click on Start opens an exercise');
    await page.keyboard.type('7', { delay: 10 });
    await w.click('btTest');
    check(await buttonSays(page, 'Next'), 'a click on Check checks it');
    await w.menuItem(20, 0);
    check(await buttonSays(page, 'Start'), 'Test > New chosen with the mouse starts the count again');
    await page.keyboard.press('Space');
    check(await buttonSays(page, 'Check', 3),
        `after Test > New chosen with the mouse, Space on the button starts an exercise (${show(await windowState(page))})`);
    await shot(page, 'keys-after-new');

    // Similar right triangles ticked beside the Pythagorean theorem; the exercise stays open.
    await w.menuItem(75, 1);
    await page.keyboard.type('5', { delay: 10 });
    check(await becomes(async () => (await windowState(page)).values.includes('5'), 3),
        `after a type ticked with the mouse, a digit reaches the open field (${show(await windowState(page))})`);
    const before = (await windowState(page)).descendant;
    await page.keyboard.press('Tab');
    check(await becomes(async () => {
        const now = (await windowState(page)).descendant;
        return now && now !== before;
    }, 3), `after a type ticked with the mouse, Tab moves the window's focus on (from ${show(before)} to `
        + `${show((await windowState(page)).descendant)})`);
    await shot(page, 'keys-after-tick');
    await page.close();
}

// With an exercise open and an answer typed, the ratio goes down and up: each time the canvas
// takes the new ratio's backing size, the window fills the page and the answer stays.
async function fallingRatio(browser, origin) {
    const size = { width: 1366, height: 768 };
    const page = await openPage(browser, origin, undefined, { ...size, deviceScaleFactor: 2 });
    await waitFor('the window at ratio 2', async () => (await windowState(page)).button === 'Start', 30);
    await settle(page);
    await page.mouse.click(1176 + 47, 24 + 595 + 15);
    check(await buttonSays(page, 'Check'), 'ratio 2: a click on Start opens an exercise');
    await page.keyboard.type('12', { delay: 10 });
    await settle(page);
    for (const ratio of [1, 1.5, 1, 2, 1.25, 1]) {
        await page.setViewport({ ...size, deviceScaleFactor: ratio });
        const wanted = { width: Math.round(size.width * ratio), height: Math.round(size.height * ratio) };
        const backing = await waitFor(`the canvas at ratio ${ratio}`, async () => {
            const shown = await page.evaluate(() => {
                const canvas = document.getElementById('screen');
                return { width: canvas.width, height: canvas.height };
            });
            // Qt sets the backing size from the exact product, which the canvas truncates.
            return Math.abs(shown.width - wanted.width) <= 1 && Math.abs(shown.height - wanted.height) <= 1
                ? shown : undefined;
        }, 5).catch(async () => page.evaluate(() => {
            const canvas = document.getElementById('screen');
            return { width: canvas.width, height: canvas.height, stale: true };
        }));
        await settle(page);
        await settle(page);
        const dark = darkShare(await pagePixels(page));
        await shot(page, `ratio-fell-to-${ratio}`);
        const state = await windowState(page);
        check(!backing.stale, `ratio ${ratio}: the canvas is ${wanted.width} x ${wanted.height} device pixels (${show(backing)})`);
        check(dark < 0.2, `ratio ${ratio}: the window fills the page (dark share ${dark.toFixed(3)})`);
        check(state.values.includes('12'), `ratio ${ratio}: the typed answer is kept (${show(state.values)})`);
    }
    await page.close();
}

// How far a screenshot at a ratio below 1 is from one at ratio 1 of the same page area, shrunk
// to its size, in tiles of the page: the mean difference per channel in each, worst first. A tile
// the window leaves undrawn, or draws at the wrong scale, is far from the shrunk one (20 to 35
// where the window was drawn in part; below 5 where it is drawn whole).
function tilesApart(page, shownPng, wholePng, columns = 16, rows = 12) {
    return page.evaluate(async (shownData, wholeData, across, down) => {
        const bitmap = async (data) => createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
        const [shown, whole] = [await bitmap(shownData), await bitmap(wholeData)];
        const read = (draw) => {
            const canvas = new OffscreenCanvas(shown.width, shown.height);
            const context = canvas.getContext('2d');
            context.imageSmoothingQuality = 'high';
            draw(context);
            return context.getImageData(0, 0, shown.width, shown.height).data;
        };
        const a = read((context) => context.drawImage(shown, 0, 0));
        const b = read((context) => context.drawImage(whole, 0, 0, shown.width, shown.height));
        const tiles = [];
        for (let row = 0; row < down; ++row) {
            for (let column = 0; column < across; ++column) {
                const x0 = Math.floor(column * shown.width / across), x1 = Math.floor((column + 1) * shown.width / across);
                const y0 = Math.floor(row * shown.height / down), y1 = Math.floor((row + 1) * shown.height / down);
                let sum = 0;
                for (let y = y0; y < y1; ++y) {
                    for (let x = x0; x < x1; ++x) {
                        const i = (y * shown.width + x) * 4;
                        sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
                    }
                }
                tiles.push({ x: x0, y: y0, apart: sum / ((x1 - x0) * (y1 - y0) * 3) });
            }
        }
        return tiles.sort((p, q) => q.apart - p.apart);
    }, shownPng, wholePng, columns, rows);
}

// Zoomed out, as Ctrl - gives it on a 1366 x 768 page area (the ratio falls and the page grows
// in CSS pixels at once), with an exercise open and an answer typed: at each ratio the whole
// window is drawn, as ratio 1 draws the same page area just before, shrunk, and the answer stays.
// Then a page opened already zoomed out, an answer typed there, and zoomed back (Ctrl 0).
async function zoomedOut(browser, origin) {
    const area = { width: 1366, height: 768 };
    const cssAt = (ratio) => ({ width: Math.round(area.width / ratio), height: Math.round(area.height / ratio) });
    const screen = (page) => page.screenshot(inViewport({ encoding: 'base64' }));
    // The watch reads the ratio twice a second.
    const drawn = async (page) => {
        await new Promise((done) => setTimeout(done, 700));
        await settle(page);
        await settle(page);
    };
    const drawnWhole = async (page, what, shown, whole) => {
        const tiles = await tilesApart(page, shown, whole);
        const far = tiles.filter((t) => t.apart > 8);
        check(far.length === 0, `${what}: the whole window is drawn, as at ratio 1 shrunk (${far.length} of `
            + `${tiles.length} tiles far off; the worst at x, y, difference: `
            + `${show(tiles.slice(0, 3).map((t) => [t.x, t.y, Number(t.apart.toFixed(1))]))})`);
    };
    const answerKept = async (page, what, answer) => {
        const state = await windowState(page);
        check(state.values.includes(answer), `${what}: the typed answer is kept (${show(state.values)})`);
    };

    const page = await openPage(browser, origin, undefined, { ...area, deviceScaleFactor: 1 });
    const w = await showWindow(page, 'zoom-start');
    await w.click('btTest');
    check(await buttonSays(page, 'Check'), 'ratio 1: a click on Start opens an exercise');
    await page.keyboard.type('12', { delay: 10 });
    await settle(page);
    for (const ratio of [0.9, 0.8, 0.75, 0.67, 0.5]) {
        await page.setViewport({ ...cssAt(ratio), deviceScaleFactor: 1 });
        await drawn(page);
        const whole = await screen(page);
        await page.setViewport({ ...cssAt(ratio), deviceScaleFactor: ratio });
        await drawn(page);
        const shown = await screen(page);
        await shot(page, `zoomed-out-to-${ratio}`);
        await drawnWhole(page, `ratio ${ratio}`, shown, whole);
        await answerKept(page, `ratio ${ratio}`, '12');
    }
    await page.close();

    const opened = await openPage(browser, origin, undefined, { ...cssAt(0.9), deviceScaleFactor: 0.9 });
    await waitFor('the window opened at ratio 0.9', async () => (await windowState(opened)).button === 'Start', 30);
    await drawn(opened);
    // Start, where the form has it in CSS pixels.
    await opened.mouse.click(1176 + 47, 24 + 595 + 15);
    check(await buttonSays(opened, 'Check'), 'opened at ratio 0.9: a click on Start opens an exercise');
    await opened.keyboard.type('7', { delay: 10 });
    await drawn(opened);
    const shown = await screen(opened);
    await shot(opened, 'opened-zoomed-out');
    await answerKept(opened, 'opened at ratio 0.9', '7');
    await opened.setViewport({ ...cssAt(0.9), deviceScaleFactor: 1 });
    await drawn(opened);
    await drawnWhole(opened, 'opened at ratio 0.9', shown, await screen(opened));
    await answerKept(opened, 'opened at ratio 0.9, then ratio 1', '7');
    await opened.close();
}

// The pupil works in the canvas: the keys stay there, and the window's focus is the text's active
// descendant, so a screen reader hears each move, in the menus too. Test > New says so in the
// live region.
async function focusHeard(browser, origin) {
    const page = await openPage(browser, origin);
    const w = await showWindow(page, 'heard-start');
    // What a screen reader hears as focused: the focused node of the accessibility tree, or the
    // node that is its active descendant there (a relation the tree holds only for a node inside).
    const focusedNode = async () => {
        const cdp = await page.createCDPSession();
        try {
            const { nodes } = await cdp.send('Accessibility.getFullAXTree');
            const property = (n, name) => (n.properties || []).find((p) => p.name === name);
            const focused = nodes.filter((n) => property(n, 'focused')?.value.value && n.role?.value !== 'RootWebArea');
            return focused.map((n) => {
                const related = property(n, 'activedescendant')?.value.relatedNodes?.[0]?.backendDOMNodeId;
                const active = related && nodes.find((m) => m.backendDOMNodeId === related);
                const heard = active || n;
                const checked = property(heard, 'checked')?.value.value;
                const expanded = property(heard, 'expanded')?.value.value;
                return { role: heard.role?.value, name: heard.name?.value,
                    ...(checked === undefined ? {} : { checked }), ...(expanded === undefined ? {} : { expanded }) };
            });
        } finally {
            await cdp.detach();
        }
    };
    await w.click('btTest');
    await buttonSays(page, 'Check');
    let state;
    let heard;
    const follows = async (what, name) => {
        const ok = await becomes(async () => {
            state = await windowState(page);
            heard = await focusedNode();
            return state.active === 'screen' && heard.length === 1 && heard[0].name === name;
        }, 3);
        check(ok, `${what}: the keys stay on the canvas and a screen reader hears ${show(name)} `
            + `(focus on ${show(state.active)}, active descendant ${show(state.descendant)}, heard ${show(heard)})`);
    };
    const firstOpen = await page.evaluate(() => [...document.querySelectorAll('#mirror input[type=text]')]
        .find((f) => !f.readOnly && !f.closest('[hidden]'))?.labels[0]?.textContent);
    await follows('an exercise opened by a click', firstOpen);
    await page.keyboard.type('3', { delay: 10 });
    check(await becomes(async () => (await windowState(page)).values.includes('3'), 3),
        'a digit typed in the canvas still reaches the window');
    await page.keyboard.press('Tab');
    const next = await page.evaluate(() => {
        const fields = [...document.querySelectorAll('#mirror input[type=text]')]
            .filter((f) => !f.readOnly && !f.closest('[hidden]'));
        return fields.length > 1 ? fields[1].labels[0].textContent : document.getElementById('mirror-btTest').textContent;
    });
    await follows('Tab in the canvas', next);
    await shot(page, 'heard-tab');

    // The menus from the keyboard: Alt, the arrows and Enter in the canvas. Each title and item
    // the keyboard reaches is heard with its role and state.
    const heardAs = async (what, expected) => {
        const ok = await becomes(async () => {
            state = await windowState(page);
            heard = await focusedNode();
            return state.active === 'screen' && heard.length === 1 && show(heard[0]) === show(expected);
        }, 3);
        check(ok, `${what}: a screen reader hears ${show(expected)} (heard ${show(heard)}, `
            + `active descendant ${show(state.descendant)})`);
    };
    const titleExpanded = (name) => page.evaluate((title) => [...document.querySelectorAll('#mirror [role=menubar] '
        + '[aria-haspopup]')].find((t) => t.textContent === title)?.getAttribute('aria-expanded'), name);
    await page.keyboard.press('Alt');
    await heardAs('Alt', { role: 'menuitem', name: 'Test', expanded: false });
    await page.keyboard.press('ArrowRight');
    await heardAs('Alt, then Right', { role: 'menuitem', name: 'Exercises', expanded: false });
    await page.keyboard.press('ArrowDown');
    await heardAs('the Exercises menu opened', { role: 'menuitemcheckbox', name: 'Pythagorean theorem', checked: 'true' });
    check(await titleExpanded('Exercises') === 'true', 'the open menu\'s title reads expanded');
    await shot(page, 'heard-menu-open');
    await page.keyboard.press('ArrowDown');
    await heardAs('Down in the menu', { role: 'menuitemcheckbox', name: 'Similar right triangles', checked: 'false' });
    await page.keyboard.press('Enter');
    await follows('Enter on a type', next);
    const tickedNow = await page.$eval('#mirror-mExercises2', (item) => item.getAttribute('aria-checked'));
    check(tickedNow === 'true', `the type ticked with Enter reads ticked (${show(tickedNow)})`);
    check(await titleExpanded('Exercises') === 'false', 'the closed menu\'s title reads collapsed');
    await page.keyboard.press('Alt');
    await heardAs('Alt again', { role: 'menuitem', name: 'Test', expanded: false });
    await page.keyboard.press('Escape');
    await follows('Escape out of the menu bar', next);

    await w.menuItem(20, 0);
    await buttonSays(page, 'Start');
    check(await becomes(async () => (await windowState(page)).live === 'New test: Start gives the first exercise.', 3),
        `Test > New says so in the live region (${show((await windowState(page)).live)})`);
    await page.close();
}

// Six pages load side by side on a machine six times slower. The program sizes its screen, and
// the window on it, from the canvas's size whenever it measures it; measured on a canvas hidden
// without a size, the window shrinks to its least size until the next measure is handled. The
// canvas has the page's size from the start, and every size the program gives it is the page's.
async function busyLoads(browser, origin) {
    const size = { width: 1024, height: 700 };
    const pages = await Promise.all([...Array(6)].map(() => browser.newPage()));
    await Promise.all(pages.map(async (page) => {
        page.on('pageerror', (error) => errors.push(error.message));
        await page.setViewport(size);
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
        page.cdp = cdp;
        await page.evaluateOnNewDocument(() => {
            window.kestrin1Sizes = [];
            document.addEventListener('DOMContentLoaded', () => {
                const canvas = document.getElementById('screen');
                const seen = () => {
                    const box = canvas.getBoundingClientRect();
                    const shown = getComputedStyle(canvas);
                    window.kestrin1Sizes.push({ backing: [canvas.width, canvas.height], set: canvas.hasAttribute('width'),
                        css: [Math.round(box.width), Math.round(box.height)],
                        shown: shown.display !== 'none' && shown.visibility !== 'hidden' });
                };
                new MutationObserver(seen).observe(canvas, { attributes: true, attributeFilter: ['width', 'height', 'style'] });
            });
        });
    }));
    await Promise.all(pages.map((page) => page.goto(`${origin}/kestrin1.html`, { waitUntil: 'load', timeout: 120000 })));
    await Promise.all(pages.map((page) => page.waitForFunction(
        () => typeof qtLoader !== 'undefined' && qtLoader.status === 'Running', { timeout: 120000 })));
    await new Promise((done) => setTimeout(done, 3000));
    const records = [];
    for (const page of pages) {
        await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        records.push(await page.evaluate(() => window.kestrin1Sizes));
    }
    await pages[5].bringToFront();
    await shot(pages[5], 'busy-loads');
    const whole = (pair) => pair[0] === size.width && pair[1] === size.height;
    // The canvas's backing size is the program's own (the default until it first sets one).
    const wrong = records.map((list) => list.filter((r) => (r.set && !whole(r.backing)) || !whole(r.css)));
    check(records.every((list) => list.some((r) => r.shown && r.set && whole(r.backing)))
        && wrong.every((list) => list.length === 0),
        `six pages loading on a busy machine: the canvas has the page's size from the start and the program `
        + `sizes its screen at it each time (${show(wrong.map((list) => list.slice(0, 3)))})`);
    await Promise.all(pages.map((page) => page.close()));
}

const only = process.env.KESTRIN1_FAULTS ? process.env.KESTRIN1_FAULTS.split(',') : undefined;
const steps = { keysAfterMouseMenu, fallingRatio, zoomedOut, focusHeard, busyLoads };
await runPageTest(pageDir, 'the page\'s faults', 'fault-failure.png', async (browser, origin) => {
    for (const [name, step] of Object.entries(steps)) {
        if (!only || only.includes(name)) {
            console.log(`-- ${name}`);
            await step(browser, origin);
        }
    }
});
