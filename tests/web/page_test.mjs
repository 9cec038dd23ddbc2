// Drives the Kestrin1 page in headless Chromium through a whole exercise, as a pupil would:
// Start, an answer worked out from the given values, Check (the picture and the table), a refused
// entry (the error box, OK, then typing goes into the refused field without a click), Next and
// Test > New. Every step leaves a screenshot; every wait has a timeout.
//
//   node page_test.mjs <page folder> <assets folder> <screenshot folder> [--docs <folder>]
//
// The controls are found where the window's layout puts them: the window opens at 114, 104 and
// its form lies below the menu bar inside the frame the browser's window system draws.

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
    becomes, check, decodePng, distanceToPicture, inViewport, openPage, pixels, runDir, running, runPageTest,
    samePixels, settle, shot, showWindow, startShots, waitFor,
} from './page_harness.mjs';

const [pageDir, assetsDir, shotDir, ...rest] = process.argv.slice(2);
if (!pageDir || !assetsDir || !shotDir) {
    console.error('usage: node page_test.mjs <page folder> <assets folder> <screenshot folder> [--docs <folder>]');
    process.exit(2);
}
const docsDir = rest[0] === '--docs' ? rest[1] : undefined;
startShots(shotDir);


async function main() {
    await runPageTest(pageDir, 'the page', 'failure.png', async (browser, origin) => {
        const page = await openPage(browser, origin, undefined);
        const w = await showWindow(page, 'start');
        await runExercise(page, w);
        await aboutBox(page, w);
        await page.close();

        // In a browser set to German the numbers take a decimal comma.
        const german = await openPage(browser, origin, 'de-DE');
        await germanAnswer(german, await showWindow(german, 'german-start'));
    });
}

// A shown number read as the program writes it, with the locale's decimal separator.
function readShown(text, separator) {
    return Number(text.replace(separator, '.'));
}

// The Pythagorean exercise's open side, from the two given ones, as the pupil would work it out.
function thirdSide(sides) {
    if (sides.ab === undefined) {
        return Math.hypot(sides.ac, sides.bc);
    }
    const leg = sides.ac === undefined ? sides.bc : sides.ac;
    return Math.sqrt(sides.ab * sides.ab - leg * leg);
}

// Reads the three sides' fields (clicking each, as a pupil may) and returns the given values and
// the name of the open one, which is left empty.
async function readSides(w, separator) {
    const sides = {};
    let open;
    for (const [name, key] of [['edT1ac', 'ac'], ['edT1bc', 'bc'], ['edT1ab', 'ab']]) {
        // A locked field keeps its text when typed into; the open one takes the key.
        await w.click(name);
        await w.page.keyboard.press('End');
        await typeText(w.page, 'x');
        const text = await w.fieldText();
        if (text.endsWith('x')) {
            open = name;
            await w.page.keyboard.press('Backspace');
        } else {
            sides[key] = readShown(text, separator);
        }
    }
    return { sides, open };
}

async function resultPictures() {
    const picture = (name) => readFileSync(join(assetsDir, name)).toString('base64');
    return { correct: picture('correct.png'), wrong: picture('false.png') };
}

async function showsPicture(page, w, files) {
    const shown = await w.look('imEval');
    const correct = await decodePng(page, files.correct);
    const wrong = await decodePng(page, files.wrong);
    const toCorrect = distanceToPicture(shown, correct);
    const toWrong = distanceToPicture(shown, wrong);
    if (toCorrect < 8 && toCorrect < toWrong) {
        return 'correct';
    }
    if (toWrong < 8 && toWrong < toCorrect) {
        return 'false';
    }
    return 'none';
}

async function typeText(page, text) {
    await page.keyboard.type(text, { delay: 10 });
    await settle(page);
}

// Help > About: the box, closed with Escape; the keyboard is back on the button, whose Space
// starts an exercise.
async function aboutBox(page, w) {
    const before = await pixels(page, { x: 0, y: 0, width: 1440, height: 900 });
    const figure = await w.look('imExercise');
    await w.menuItem(160, 0);
    await waitFor('the About box', async () =>
        !samePixels(await pixels(page, { x: 0, y: 0, width: 1440, height: 900 }), before), 10);
    await shot(page, 'about');
    check(await running(page), 'the program runs on while the About box is up');
    await page.keyboard.press('Escape');
    check(await becomes(async () =>
        samePixels(await pixels(page, { x: 0, y: 0, width: 1440, height: 900 }), before)),
        'Escape closes the About box and the window looks as before');
    await page.keyboard.press('Space');
    check(await becomes(async () => !samePixels(await w.look('imExercise'), figure)),
        'after the About box, Space on the focused button starts an exercise');
    await shot(page, 'after-about');
}

// With the browser's language German, the pupil answers with a decimal comma.
async function germanAnswer(page, w) {
    const files = await resultPictures();
    await w.click('btTest');
    const { sides, open } = await readSides(w, ',');
    await w.click(open);
    const answer = thirdSide(sides).toFixed(3).replace('.', ',');
    await typeText(page, answer);
    await w.click('btTest');
    await waitFor('the result picture', async () => (await showsPicture(page, w, files)) !== 'none', 10);
    await shot(page, 'german-checked');
    check((await showsPicture(page, w, files)) === 'correct',
        `in German, ${answer} is read with the decimal comma and judged right`);
}

const wholePage = { x: 0, y: 0, width: 1440, height: 900 };

// The bounds of what differs between two pictures of the figure's side of the page, where a box
// opens (centred on the window); the answer panel changes too, with the refused entry selected.
function changedBounds(a, b) {
    let left = Infinity, top = Infinity, right = -1, bottom = -1;
    for (let y = 0; y < a.height; ++y) {
        for (let x = 0; x < Math.min(a.width, 915); ++x) {
            const i = (y * a.width + x) * 4;
            if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) {
                left = Math.min(left, x);
                right = Math.max(right, x);
                top = Math.min(top, y);
                bottom = Math.max(bottom, y);
            }
        }
    }
    return right < 0 ? undefined : { left, top, right, bottom };
}

// Types `entry` into the focused open field and presses Check: the error box opens and blocks
// the window; it is closed with `closing` (a click on OK, or a key), and the keyboard is back
// in the refused field at once, the entry selected.
async function refuseEntry(page, w, entry, closing) {
    await typeText(page, entry);
    const beforeBox = await pixels(page, wholePage);
    await w.click('btTest');
    check(await becomes(async () => !samePixels(await pixels(page, wholePage), beforeBox)),
        `"${entry}" opens the error box`);
    await shot(page, `error-box-${closing}`);
    check(await running(page), 'the program runs on while the error box is up');
    const withBox = await pixels(page, wholePage);
    const box = changedBounds(beforeBox, withBox);

    // A locked field would show a text cursor, the button and the table would change. The
    // pointer is moved off the controls before each look, so that no hover look counts.
    const parts = ['edT1ac', 'btTest', 'sgEval', 'imEval'];
    const away = async () => {
        await page.mouse.move(w.form.x + 600, w.form.y + 60);
        await settle(page);
    };
    await away();
    const partsWithBox = await Promise.all(parts.map((name) => w.look(name)));
    for (const name of parts) {
        await page.screenshot(inViewport({ clip: w.rect(name), path: join(runDir, `before-${name}-${closing}.png`) }));
    }
    await w.click('btTest');
    await w.click('edT1ac');
    await page.keyboard.type('9');
    await away();
    const partsAfter = await Promise.all(parts.map((name) => w.look(name)));
    const changed = parts.filter((name, i) => !samePixels(partsAfter[i], partsWithBox[i]));
    for (const name of changed) {
        await page.screenshot(inViewport({ clip: w.rect(name), path: join(runDir, `changed-${name}-${closing}.png`) }));
    }
    check(changed.length === 0,
        `while the box is up, clicks on the window and a key change nothing there (changed: ${changed.join(', ') || 'none'})`);

    if (closing === 'click') {
        // OK stands at the box's lower right corner.
        await page.mouse.click(box.right - 55, box.bottom - 28);
    } else {
        await page.keyboard.press(closing);
    }
    check(await becomes(async () => {
        const now = await pixels(page, wholePage);
        return !samePixels(now, withBox) && changedBounds(beforeBox, now) === undefined;
    }), `${closing === 'click' ? 'a click on OK' : closing} closes the box`);
    await shot(page, `box-closed-${closing}`);
    const refused = await w.fieldText();
    check(refused === entry, `after the box, the keys go to the refused entry (read "${refused}")`);
}

async function runExercise(page, w) {
    const files = await resultPictures();
    const blankTable = await w.look('sgEval');
    const startButton = await w.look('btTest');
    const blankFigure = await w.look('imExercise');
    check((await showsPicture(page, w, files)) === 'none', 'no result picture before the first check');

    // Start: a Pythagorean exercise (the type selected at start-up), two sides given.
    await w.click('btTest');
    await shot(page, 'exercise');
    check(!samePixels(await w.look('imExercise'), blankFigure), 'the figure is drawn');
    // The keyboard is in the open field: what is typed now lands there.
    await typeText(page, '7');
    const typed = await w.fieldText();
    check(typed === '7', `typing after Start goes into the open field (read "${typed}")`);
    await page.keyboard.press('Backspace');
    const { sides, open } = await readSides(w, '.');
    check(open !== undefined && Object.keys(sides).length === 2,
        `two sides are given and one is open (${JSON.stringify(sides)}, open ${open})`);

    // An answer worked out from the given values, then Check.
    await w.click(open);
    await typeText(page, thirdSide(sides).toFixed(3));
    await w.click('btTest');
    await waitFor('the result picture', async () => (await showsPicture(page, w, files)) !== 'none', 10);
    await shot(page, 'checked');
    if (docsDir) {
        await page.screenshot({ path: join(docsDir, 'web-checked.png') });
    }
    check((await showsPicture(page, w, files)) === 'correct', 'the right answer shows the correct picture');
    const afterCheck = await w.look('sgEval');
    check(!samePixels(afterCheck, blankTable), 'the evaluation table is written');
    check(!samePixels(await w.look('btTest'), startButton), 'the button no longer says Start');

    // Next, then a refused entry: the error box; the window takes no input while it is up.
    await w.click('btTest');
    await shot(page, 'next');
    if (docsDir) {
        await page.screenshot({ path: join(docsDir, 'web-exercise.png') });
    }
    check((await showsPicture(page, w, files)) === 'none', 'Next clears the result picture');
    // Closed once with a click on OK, once with Enter; each time the keys go to the refused
    // field at once, its text selected.
    await refuseEntry(page, w, 'abc', 'click');
    await refuseEntry(page, w, '1..2', 'Enter');
    await typeText(page, '12');
    const mended = await w.fieldText();
    check(mended === '12', `the mended entry is in the field (read "${mended}")`);
    await w.click('btTest');
    await waitFor('the result picture', async () => (await showsPicture(page, w, files)) !== 'none', 10);
    await shot(page, 'checked-false');
    check((await showsPicture(page, w, files)) === 'false', 'a wrong answer shows the false picture');

    // Test > New: the count starts again and the button says Start.
    await w.menuItem(20, 0);
    await shot(page, 'test-new');
    check(samePixels(await w.look('btTest'), startButton), 'after Test > New the button says Start');
    check(samePixels(await w.look('sgEval'), blankTable), 'after Test > New the table is as at start-up');
    check((await showsPicture(page, w, files)) === 'none', 'after Test > New no result picture shows');
}

await main();
