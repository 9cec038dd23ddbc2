// Drives the Kestrin1 page in headless Chromium through changes of the page: resizes and a
// rotation with an exercise open, pixel ratios changed under an open exercise, a high-density
// page at load, the menus by keyboard, and a swipe over a scrolled form. Every step leaves a
// screenshot; every wait has a timeout.
//
//   node page_fit_test.mjs <page folder> <screenshot folder>
//
// The window fills the page, its menu bar at the top; where the page cannot hold the form as laid
// out (1279 x 635 below the menu bar) the form is scrolled. Wherever it is scrolled to, it is
// found by matching the page against a picture of the whole form taken on a larger page.

import {
    becomes, check, controls, decodePng, inViewport, openPage, runPageTest, samePixels, settle, shot,
    startShots, waitFor,
} from './page_harness.mjs';

const [pageDir, shotDir] = process.argv.slice(2);
if (!pageDir || !shotDir) {
    console.error('usage: node page_fit_test.mjs <page folder> <screenshot folder>');
    process.exit(2);
}
startShots(shotDir);

const formSize = { width: 1279, height: 635 };
const menuHeight = 24;

// The page as its device pixels show it: a PNG screenshot of the whole page, decoded.
async function devicePixels(page, clip) {
    const png = await page.screenshot(inViewport({ encoding: 'base64', ...(clip ? { clip } : {}) }));
    return decodePng(page, png);
}

const at = (image, x, y) => image.data.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3);
const isBlack = (rgb) => rgb.every((v) => v < 40);
const isWhite = (rgb) => rgb.every((v) => v > 215);
const darkShare = (image) => {
    let dark = 0;
    for (let i = 0; i < image.data.length; i += 4) {
        if (image.data[i] + image.data[i + 1] + image.data[i + 2] < 120) {
            ++dark;
        }
    }
    return dark / (image.width * image.height);
};

// The figure's black frame on a page at `ratio`: the first black device pixel down the column
// through the figure's middle, and along the row below it; in CSS pixels, the form's top left.
async function findFormAt(page, ratio) {
    const image = await devicePixels(page);
    const column = Math.round(400 * ratio);
    for (let y = 0; y < image.height; ++y) {
        if (isBlack(at(image, column, y))) {
            const row = y + Math.round(100 * ratio);
            for (let x = 0; x < Math.min(image.width, column); ++x) {
                if (isBlack(at(image, x, row))) {
                    return { x: Math.round(x / ratio) - 10, y: Math.round(y / ratio) - 88, image };
                }
            }
            return undefined;
        }
    }
    return undefined;
}

// Where the form's picture `form` (taken unscrolled) lies on the page `shown`, both at ratio 1:
// of the positions its scrolling allows, the one where its dark pixels match the page's. The
// strips along the page's right and bottom edges, where a cut form's scroll bars lie over it,
// are left out: what they hide depends on the exercise drawn (a leg BC just under the bar hid a
// twentieth of the form's dark pixels). Run in the page, on the pictures' PNGs.
async function locateForm(page, formPng, shownPng) {
    return page.evaluate(async (formData, shownData) => {
        const decode = async (data) => {
            const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            return context.getImageData(0, 0, bitmap.width, bitmap.height);
        };
        const form = await decode(formData);
        const shown = await decode(shownData);
        const scrollBar = 16;
        const samples = [];
        for (let y = 0; y < form.height; y += 2) {
            for (let x = 0; x < form.width; x += 2) {
                const i = (y * form.width + x) * 4;
                if (form.data[i] + form.data[i + 1] + form.data[i + 2] < 200) {
                    samples.push([x, y, form.data[i], form.data[i + 1], form.data[i + 2]]);
                }
            }
        }
        const score = (ox, oy, step, fewest) => {
            let inside = 0;
            let same = 0;
            for (let s = 0; s < samples.length; s += step) {
                const [x, y, r, g, b] = samples[s];
                const px = x + ox;
                const py = y + oy;
                if (px < 0 || py < 24 || px >= shown.width - scrollBar || py >= shown.height - scrollBar) {
                    continue;
                }
                ++inside;
                const i = (py * shown.width + px) * 4;
                if (Math.abs(shown.data[i] - r) + Math.abs(shown.data[i + 1] - g) + Math.abs(shown.data[i + 2] - b) < 24) {
                    ++same;
                }
            }
            return inside < fewest ? 0 : same / inside;
        };
        const candidates = [];
        for (let oy = Math.min(24, shown.height - form.height - 40); oy <= 24; ++oy) {
            for (let ox = Math.min(0, shown.width - form.width - 40); ox <= 0; ++ox) {
                candidates.push([ox, oy, score(ox, oy, 29, 10)]);
            }
        }
        candidates.sort((a, b) => b[2] - a[2]);
        let best = { x: 0, y: 0, match: 0 };
        for (const [ox, oy] of candidates.slice(0, 40)) {
            const match = score(ox, oy, 1, 200);
            if (match > best.match) {
                best = { x: ox, y: oy, match };
            }
        }
        return best;
    }, formPng, shownPng);
}

async function pageShot(page, viewport) {
    return page.screenshot(inViewport({ encoding: 'base64', clip: { x: 0, y: 0, width: viewport.width, height: viewport.height } }));
}

// Turns the mouse wheel over the form until it stops scrolling that way.
async function wheelTo(page, viewport, deltaX, deltaY) {
    await page.mouse.move(viewport.width / 2, viewport.height / 2);
    for (let i = 0; i < 8; ++i) {
        // One way at a time: a scroll area turns the wheel along its larger delta.
        await page.mouse.wheel({ deltaX });
        await page.mouse.wheel({ deltaY });
    }
    await settle(page);
}

const rectIn = (form, name) => {
    const [x, y, width, height] = controls[name];
    return { x: form.x + x, y: form.y + y, width, height };
};

// The page of `viewport` shows the form at `where`, matching its picture; the visible part of
// the figure is drawn as it was on the large page.
async function formShows(page, viewport, formPng, what) {
    await page.mouse.move(1, 1);
    await settle(page);
    const shownPng = await pageShot(page, viewport);
    const where = await locateForm(page, formPng, shownPng);
    check(where.match > 0.97, `${what}: the form is found on the page (match ${where.match.toFixed(3)} at ${where.x},${where.y})`);
    return where;
}

function figureSeen(where, viewport) {
    const [fx, fy, fw, fh] = controls.imExercise;
    const left = Math.max(fx, -where.x);
    const top = Math.max(fy, menuHeight - where.y);
    const right = Math.min(fx + fw, viewport.width - where.x);
    const bottom = Math.min(fy + fh, viewport.height - where.y);
    return { left, top, right, bottom };
}

// With an exercise open on a page `large` enough for the form, the page becomes `viewport`: the
// form is scrolled where it must be, the keys still go to the open field, the wheel reaches every
// side of the form, the whole figure is seen across them, and the button, scrolled to, takes a
// click.
async function refitsTo(page, large, viewport, name) {
    await page.setViewport(large);
    const unscrolled = await waitFor('the form on the large page', async () => {
        const form = await findFormAt(page, 1);
        return form && form.x === 0 && form.y === menuHeight ? form : undefined;
    }, 20).catch(() => undefined);
    check(unscrolled !== undefined,
        `${name}: on a ${large.width} x ${large.height} page the form lies unscrolled below the menu bar`);
    await page.mouse.move(large.width - 2, large.height - 2);
    await settle(page);
    const formPng = await page.screenshot(inViewport({ encoding: 'base64', clip: { x: 0, y: menuHeight, ...formSize } }));

    await page.setViewport(viewport);
    await settle(page);
    await settle(page);
    const cut = viewport.width < formSize.width || viewport.height < formSize.height + menuHeight;
    check(await becomes(async () => {
        const shown = await devicePixels(page);
        return shown.width === viewport.width && shown.height === viewport.height;
    }), `${name}: the page shows ${viewport.width} x ${viewport.height}`);
    await shot(page, `fit-${name}`);
    const first = await formShows(page, viewport, formPng, `${name}, as refitted`);

    // The open field keeps the keyboard.
    await page.keyboard.type('5');
    await settle(page);
    const typed = await fieldText(page);
    check(typed === '5', `${name}: after the refit the keys still go to the open field (read "${typed}")`);
    await page.keyboard.press('Backspace');

    await wheelTo(page, viewport, -3000, -3000);
    await shot(page, `fit-${name}-top-left`);
    const topLeft = await formShows(page, viewport, formPng, `${name}, scrolled to the top left`);
    await wheelTo(page, viewport, 3000, 3000);
    await shot(page, `fit-${name}-bottom-right`);
    const bottomRight = await formShows(page, viewport, formPng, `${name}, scrolled to the bottom right`);
    check(cut === (first.x < 0 || first.y < menuHeight || bottomRight.x < 0 || bottomRight.y < menuHeight),
        `${name}: the form is ${cut ? '' : 'not '}scrolled, as the page ${cut ? 'cannot' : 'can'} hold it`);
    const a = figureSeen(topLeft, viewport);
    const b = figureSeen(bottomRight, viewport);
    const [fx, fy, fw, fh] = controls.imExercise;
    check(Math.min(a.left, b.left) <= fx && Math.max(a.right, b.right) >= fx + fw &&
          Math.min(a.top, b.top) <= fy && Math.max(a.bottom, b.bottom) >= fy + fh &&
          a.right >= b.left && a.bottom >= b.top,
        `${name}: scrolled from corner to corner, the whole figure is seen (${JSON.stringify([a, b])})`);

    const button = rectIn(bottomRight, 'btTest');
    check(button.x >= 0 && button.y >= menuHeight && button.x + button.width <= viewport.width &&
          button.y + button.height <= viewport.height,
        `${name}: the button lies inside the page once scrolled to (${JSON.stringify(button)})`);
    const before = await devicePixels(page, button);
    await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
    await settle(page);
    await page.mouse.move(1, 1);
    await settle(page);
    const where = await locateForm(page, formPng, await pageShot(page, viewport));
    const after = await devicePixels(page, rectIn(where, 'btTest'));
    check(!samePixels(before, after), `${name}: a click on the button checks the exercise (its caption changes)`);
    await shot(page, `fit-${name}-checked`);
    // The next exercise, for the next page size.
    await page.keyboard.press('Space');
    await settle(page);
}

// The text of the focused field, through the clipboard.
async function fieldText(page) {
    await page.evaluate(() => navigator.clipboard.writeText('\u2205'));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await settle(page);
    const text = await page.evaluate(() => navigator.clipboard.readText());
    return text === '\u2205' ? '' : text;
}

async function resizes(browser, origin) {
    const page = await openPage(browser, origin, undefined, { width: 1440, height: 900 });
    await waitFor('the window', () => findFormAt(page, 1), 30);
    await page.mouse.click(1176 + 47, menuHeight + 595 + 15);
    await settle(page);
    await shot(page, 'fit-exercise');
    const large = { width: 1440, height: 900 };
    await refitsTo(page, large, { width: 1024, height: 768 }, '1024x768');
    await refitsTo(page, large, { width: 800, height: 600 }, '800x600');
    // The edge dragged from 1440 to 1000.
    await refitsTo(page, large, { width: 1000, height: 900 }, 'dragged-to-1000');
    // A tablet turned from landscape to portrait.
    await refitsTo(page, { width: 1280, height: 800 }, { width: 800, height: 1280 }, 'turned-to-portrait');
    await page.close();
}

// The figure as the page's device pixels show it at `ratio`: the frame one pixel of the control
// wide, every pixel of the frame's edge black or white (not blurred), and the inside white but
// for the drawing.
async function figureAtRatio(page, ratio, name) {
    const form = await waitFor(`the figure at ratio ${ratio}`, async () => {
        const found = await findFormAt(page, ratio);
        return found && found.image.width === Math.round(1440 * ratio) ? found : undefined;
    }, 20).catch(() => undefined);
    check(form !== undefined, `ratio ${ratio} (${name}): the page shows the window at ${Math.round(1440 * ratio)} device pixels across`);
    if (!form) {
        return undefined;
    }
    await shot(page, `ratio-${name}`);
    const image = form.image;
    check(darkShare(image) < 0.05, `ratio ${ratio}: the page is not blank (dark share ${darkShare(image).toFixed(3)})`);
    check(form.x === 0 && form.y === menuHeight, `ratio ${ratio}: the form lies below the menu bar at ${form.x},${form.y}`);
    const [fx, fy, fw, fh] = controls.imExercise;
    const left = Math.round((form.x + fx) * ratio);
    const top = Math.round((form.y + fy) * ratio);
    const width = Math.round(fw * ratio);
    const height = Math.round(fh * ratio);
    const thickness = Math.round(ratio);
    // Down the figure's middle column and across its middle row: the frame, then white.
    const profile = (i, across) => (across ? at(image, left + i, top + Math.round(height / 3))
                                           : at(image, left + Math.round(width / 3), top + i));
    let sharp = true;
    for (const across of [false, true]) {
        for (let i = 0; i < thickness; ++i) {
            sharp &&= isBlack(profile(i, across));
        }
        sharp &&= isWhite(profile(thickness, across)) && isWhite(profile(thickness + 1, across));
    }
    check(sharp, `ratio ${ratio}: the figure's frame is ${thickness} device pixel(s) wide, then white`);
    let blurred = 0;
    for (let x = left; x < left + width; ++x) {
        for (const y of [top, top + thickness, top + height - 1 - thickness, top + height - 1]) {
            const rgb = at(image, x, y);
            if (!isBlack(rgb) && !isWhite(rgb)) {
                ++blurred;
            }
        }
    }
    check(blurred === 0, `ratio ${ratio}: no grey pixel along the frame's edges (${blurred} found)`);
    const figure = { width, height, data: [] };
    for (let y = top; y < top + height; ++y) {
        for (let x = left; x < left + width; ++x) {
            figure.data.push(...at(image, x, y));
        }
    }
    return figure;
}

// Only the exercise type at `index` of the Exercises menu ticked, by keyboard: Alt, Right to the
// menu, Down into it (on the first type), Down to the type, Enter; then the first type, ticked at
// start, unticked the same way.
async function onlyExerciseType(page, index) {
    const pick = async (downs) => {
        await page.keyboard.press('Alt');
        await settle(page);
        await page.keyboard.press('ArrowRight');
        await settle(page);
        for (let i = 0; i <= downs; ++i) {
            await page.keyboard.press('ArrowDown');
            await settle(page);
        }
        await page.keyboard.press('Enter');
        await settle(page);
    };
    await pick(index);
    await pick(0);
}

// With an exercise open, the page's ratio goes 1 -> 2 -> 1.25 at the same size. The exercise is an
// oblique triangle, whose figure always has a triangle and its height to draw finer (a
// Pythagorean one may be flat, a single line along the frame's grid).
async function ratios(browser, origin) {
    const page = await openPage(browser, origin, undefined, { width: 1440, height: 900 });
    await waitFor('the window', () => findFormAt(page, 1), 30);
    await onlyExerciseType(page, 3);
    await page.mouse.click(1176 + 47, menuHeight + 595 + 15);
    await page.mouse.move(1400, 850);
    await settle(page);
    const atOne = await figureAtRatio(page, 1, '1');
    for (const [ratio, name] of [[2, '2'], [1.25, '1.25']]) {
        await page.setViewport({ width: 1440, height: 900, deviceScaleFactor: ratio });
        await settle(page);
        const figure = await figureAtRatio(page, ratio, name);
        if (ratio === 2 && figure && atOne) {
            // Drawn again at the new ratio, not blown up: it differs from the ratio-1 figure with
            // each pixel doubled.
            let differing = 0;
            for (let y = 0; y < figure.height; ++y) {
                for (let x = 0; x < figure.width; ++x) {
                    const s = ((y >> 1) * atOne.width + (x >> 1)) * 3;
                    const d = (y * figure.width + x) * 3;
                    if (Math.abs(figure.data[d] - atOne.data[s]) > 60) {
                        ++differing;
                    }
                }
            }
            check(differing > 200, `ratio 2: the figure is drawn at the new ratio, finer than ratio 1 doubled (${differing} pixels differ)`);
        }
    }
    // The page still takes input: the button checks the exercise.
    const button = { x: 1176, y: menuHeight + 595, width: 94, height: 31 };
    const before = await devicePixels(page, button);
    await page.mouse.click(button.x + 47, button.y + 15);
    await page.mouse.move(1400, 850);
    await settle(page);
    check(await becomes(async () => !samePixels(before, await devicePixels(page, button))),
        'ratio 1.25: a click on the button still checks the exercise');
    await shot(page, 'ratio-1.25-checked');
    await page.close();
}

// Pages opened at ratio 2 (and one at 1.25): the window fills the page from its top left,
// nothing dark around it, and Space on the focused button starts an exercise.
async function highDensityAtLoad(browser, origin) {
    for (const viewport of [
        { width: 1366, height: 768, deviceScaleFactor: 2 },
        { width: 1280, height: 800, deviceScaleFactor: 2 },
        { width: 1920, height: 1080, deviceScaleFactor: 2 },
        { width: 1024, height: 768, deviceScaleFactor: 2 },
        { width: 1024, height: 700, deviceScaleFactor: 1 },
    ]) {
        const name = `${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor}`;
        const page = await openPage(browser, origin, undefined, viewport);
        const ratio = viewport.deviceScaleFactor;
        const cut = viewport.width < formSize.width || viewport.height < formSize.height + menuHeight;
        const shown = await waitFor(`the window at ${name}`, async () => {
            const image = await devicePixels(page);
            return darkShare(image) < 0.05 && (cut || (await findFormAt(page, ratio))) ? image : undefined;
        }, 30).catch(() => undefined);
        await shot(page, `load-${name}`);
        check(shown !== undefined, `${name}: the window shows with nothing dark on the page`);
        if (!shown) {
            await page.close();
            continue;
        }
        // The menu bar starts at the page's top left corner, in the window's colours.
        const corner = at(shown, 1, 1);
        check(corner.every((v) => v > 200), `${name}: the window fills the page from its top left (corner ${corner})`);
        const bottomRight = at(shown, shown.width - 2, shown.height - 2);
        check(bottomRight.every((v) => v > 200), `${name}: the window reaches the page's bottom right (${bottomRight})`);
        if (!cut) {
            const form = await findFormAt(page, ratio);
            check(form.x === 0 && form.y === menuHeight, `${name}: the form lies below the menu bar (${form.x},${form.y})`);
        }
        // Space on the button draws an exercise in the blank figure; typed into a field, it
        // leaves the figure blank. Every exercise draws there, the flat Pythagorean one (a
        // single line and its letters) the least: a few hundred pixels at ratio 1.
        const [fx, fy, fw, fh] = controls.imExercise;
        const figure = {
            x: fx + 1, y: menuHeight + fy + 1,
            width: Math.min(fw - 2, viewport.width - fx - 1), height: Math.min(fh - 2, viewport.height - menuHeight - fy - 1),
        };
        const blank = await devicePixels(page, figure);
        const changed = (image) => {
            let count = 0;
            for (let i = 0; i < image.data.length; i += 4) {
                count += image.data[i] !== blank.data[i] || image.data[i + 1] !== blank.data[i + 1]
                    || image.data[i + 2] !== blank.data[i + 2] ? 1 : 0;
            }
            return count;
        };
        await page.keyboard.press('Space');
        check(await becomes(async () => changed(await devicePixels(page, figure)) > 100 * ratio * ratio),
            `${name}: the focus is on the button at load, Space starts an exercise`);
        await shot(page, `load-${name}-space`);
        await page.close();
    }
}

// The menus by keyboard: Alt, then the arrows, Enter and Escape.
async function menusByKeyboard(browser, origin) {
    const page = await openPage(browser, origin, undefined, { width: 1440, height: 900 });
    await waitFor('the window', () => findFormAt(page, 1), 30);
    const below = { x: 0, y: menuHeight, width: 400, height: 200 };
    const quiet = await devicePixels(page, below);
    // The Exercises menu opened with the mouse, as it looks once drawn; closed again.
    const exercisesMenu = async (name) => {
        await page.mouse.click(90, 12);
        const look = await waitFor('the Exercises menu', async () => {
            await settle(page);
            const now = await devicePixels(page, below);
            return samePixels(now, quiet) ? undefined : now;
        }, 10);
        await settle(page);
        await shot(page, name);
        const drawn = await devicePixels(page, below);
        // Escape closes the menu and leaves its title highlighted, the bar taking the keys, as
        // on a desktop; a second Escape leaves the bar.
        await page.keyboard.press('Escape');
        await settle(page);
        await page.keyboard.press('Escape');
        await settle(page);
        void look;
        return drawn;
    };
    const unticked = await exercisesMenu('keys-menu-by-mouse');
    check(await becomes(async () => samePixels(quiet, await devicePixels(page, below))), 'a menu opened by the mouse closes with Escape');

    // Alt then Down opens the Test menu; Escape twice closes it and leaves the menu bar.
    await page.keyboard.press('Alt');
    await settle(page);
    await page.keyboard.press('ArrowDown');
    check(await becomes(async () => !samePixels(quiet, await devicePixels(page, below))), 'Alt then Down opens the Test menu');
    await shot(page, 'keys-test-menu');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    check(await becomes(async () => samePixels(quiet, await devicePixels(page, below))), 'Escape closes the menu again');

    // Alt, Right to Exercises, Down into it, Down to the second type, Enter ticks it.
    await page.keyboard.press('Alt');
    await settle(page);
    await page.keyboard.press('ArrowRight');
    await settle(page);
    await page.keyboard.press('ArrowDown');
    await settle(page);
    check(await becomes(async () => !samePixels(quiet, await devicePixels(page, below))), 'Alt, Right, Down opens the Exercises menu');
    await shot(page, 'keys-exercises-menu');
    await page.keyboard.press('ArrowDown');
    await settle(page);
    await page.keyboard.press('Enter');
    check(await becomes(async () => samePixels(quiet, await devicePixels(page, below))), 'Enter on an item closes the menu');
    const ticked = await exercisesMenu('keys-ticked');
    // Only the second item's row changed: its check mark.
    const rows = new Set();
    for (let y = 0; y < ticked.height; ++y) {
        for (let x = 0; x < ticked.width; ++x) {
            const i = (y * ticked.width + x) * 4;
            if (ticked.data[i] !== unticked.data[i] || ticked.data[i + 1] !== unticked.data[i + 1]) {
                rows.add(Math.floor((y + menuHeight - 24) / 27));
            }
        }
    }
    check(rows.size === 1 && rows.has(1), `the second exercise type is ticked, nothing else changed (rows ${[...rows]})`);
    await page.close();
}

// A swipe on a 768 x 1024 tablet pans the form sideways; a mouse drag does not.
async function swipe(browser, origin) {
    const page = await openPage(browser, origin, undefined, { width: 1440, height: 900 });
    await waitFor('the window', () => findFormAt(page, 1), 30);
    await page.mouse.move(1400, 850);
    await settle(page);
    const formPng = await page.screenshot(inViewport({ encoding: 'base64', clip: { x: 0, y: menuHeight, ...formSize } }));
    const tablet = { width: 768, height: 1024 };
    await page.setViewport({ ...tablet, hasTouch: true, isMobile: false });
    await settle(page);
    await settle(page);
    await wheelTo(page, tablet, 3000, 0);
    const start = await formShows(page, tablet, formPng, 'tablet, scrolled to the right');
    check(start.x < -400, `the form is scrolled to its right on the tablet (${start.x})`);
    await shot(page, 'swipe-before');

    // A mouse drag over the figure leaves the form where it is.
    await page.mouse.move(200, 400);
    await page.mouse.down();
    for (let x = 200; x <= 600; x += 40) {
        await page.mouse.move(x, 400);
    }
    await page.mouse.up();
    await settle(page);
    const dragged = await formShows(page, tablet, formPng, 'tablet, after a mouse drag');
    check(dragged.x === start.x, `a mouse drag does not pan the form (${start.x} -> ${dragged.x})`);

    const client = await page.target().createCDPSession();
    const touch = (type, x) => client.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: 400, id: 1 }],
    });
    await touch('touchStart', 150);
    for (let x = 150; x <= 650; x += 25) {
        await touch('touchMove', x);
        await new Promise((done) => setTimeout(done, 16));
    }
    await touch('touchEnd', 650);
    await new Promise((done) => setTimeout(done, 1500));
    await settle(page);
    await shot(page, 'swipe-after');
    const swiped = await formShows(page, tablet, formPng, 'tablet, after a swipe');
    check(swiped.x > start.x + 300, `a swipe to the right pans the form (${start.x} -> ${swiped.x})`);
    await page.close();
}

async function main() {
    await runPageTest(pageDir, 'the page through its changes', 'failure.png', async (browser, origin) => {
        await resizes(browser, origin);
        await ratios(browser, origin);
        await highDensityAtLoad(browser, origin);
        await menusByKeyboard(browser, origin);
        await swipe(browser, origin);
    });
}

await main();
