// The class link in headless Chromium. A teacher's link, kestrin1.html?types=3,4&code=K7Q2M&form=B:
// the page's title and its text for screen readers name the set, the Exercises menu ticks its
// types, and after Start each of the first five exercises, read from the page's text, is the
// model's exercise of that form (the desktop build's form_dump): the type, the rows' headings,
// the figure's description, each field's caption and given value, and the model's answers typed
// into the open fields checked "correct". Test > New starts the set again from its first exercise.
// Then each wrong link: its one line in the page's text, the page as without a link (type 0 alone
// ticked, the usual title, an exercise at Start), the link's text never read as markup. Every
// step leaves a screenshot; every wait has a timeout.
//
//   node page_link_test.mjs <page folder> <form_dump program> <screenshot folder>

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { check, openPage, runPageTest, shot, showWindow, startShots, waitFor } from './page_harness.mjs';

const [pageDir, formDump, shotDir] = process.argv.slice(2);
if (!pageDir || !formDump || !shotDir) {
    console.error('usage: node page_link_test.mjs <page folder> <form_dump program> <screenshot folder>');
    process.exit(2);
}
if (!existsSync(formDump)) {
    const why = `the desktop build's ${formDump} is missing: tools/web builds it `
        + '(cmake --build --preset default --target form_dump)';
    if (process.env.KESTRIN1_NO_SKIP) {
        console.log(`FAIL: ${why}; KESTRIN1_NO_SKIP is set, so this is not skipped`);
        process.exit(1);
    }
    console.log(`SKIP: ${why}`);
    process.exit(77);
}
startShots(shotDir);

const title = 'Numerical trigonometry';
const show = (value) => JSON.stringify(value);
// The window's fields by the model's row and column (app/kestrin1.ui).
const fieldIds = [['edT1ac', 'edT1bc', 'edT1ab', 'edFunc1', 'edFunc2', 'edFunc3'], ['edT2ac', 'edT2bc', 'edT2ab']];
const onlyTypeZero = [true, false, false, false, false];

// The model's first `count` exercises of the form, with the texts of a point-separated locale, as
// the page shows them in US English.
function modelExercises(types, code, form, count) {
    const output = execFileSync(formDump, [types, code, form, String(count)],
        { env: { ...process.env, LC_ALL: 'C.UTF-8', LANG: 'C.UTF-8' } });
    return JSON.parse(output.toString());
}

// What the page's text for screen readers holds, and the browser's title.
function readPage(page) {
    return page.evaluate(() => {
        const mirror = document.getElementById('mirror');
        const link = document.getElementById('mirror-link');
        const seen = (node) => !node.closest('[hidden]');
        const text = (id) => document.getElementById(id)?.textContent ?? '';
        return {
            title: document.title,
            link: link && seen(link) ? link.textContent : '',
            linkChildren: link ? link.children.length : -1,
            caption: mirror.querySelector('h2')?.textContent ?? '',
            figure: text('mirror-figure-description'),
            rows: [0, 1].map((r) => {
                const caption = document.getElementById(`mirror-row-${r}`);
                return caption && seen(caption) ? caption.textContent : '';
            }),
            fields: [...mirror.querySelectorAll('input[type=text]')].filter(seen).map((input) => ({
                id: input.id.replace(/^mirror-/, ''), name: text(`${input.id}-name`), value: input.value,
                readOnly: input.readOnly,
            })),
            ticked: [...mirror.querySelectorAll('[role=menuitemcheckbox]')].map((item) => item.getAttribute('aria-checked') === 'true'),
            button: text('mirror-btTest'),
            result: mirror.querySelector('table ~ p[role=img]')?.textContent ?? '',
            elements: [...mirror.querySelectorAll('*')].map((node) => node.tagName.toLowerCase()),
        };
    });
}

async function waitForPage(page, what, probe, seconds = 20) {
    let last;
    return waitFor(what, async () => {
        last = await readPage(page);
        return probe(last) ? last : undefined;
    }, seconds).catch((error) => {
        throw new Error(`${error.message}; the page's text was ${show(last)}`);
    });
}

// Presses a control of the page's text, as a screen reader's user does.
async function press(page, id) {
    await page.$eval(`#mirror-${id}`, (control) => control.click());
}

// Types into a field of the page's text; the program takes it as typed into the window.
async function type(page, id, text) {
    await page.$eval(`#mirror-${id}`, (input, value) => {
        input.value = value;
        input.dispatchEvent(new Event('input'));
    }, text);
}

// Start, or Next: waits for exercise `number`.
async function nextExercise(page, number) {
    await press(page, 'btTest');
    return waitForPage(page, `exercise ${number}`,
        (p) => p.button === 'Check' && p.caption.startsWith(`Exercice ${number}:`));
}

// The exercise the page shows against the model's: everything the pupil reads of it. Then the
// model's answers typed in and checked.
async function compareExercise(page, shown, model, what) {
    check(shown.caption === `Exercice ${model.number}: ${model.name}.`,
        `${what}: the caption ${show(shown.caption)} names the model's type ${show(model.name)}`);
    check(shown.figure === model.figure,
        `${what}: the figure is the model's: ${show(shown.figure)} (model ${show(model.figure)})`);
    const headings = model.headings.map((h, r) => (model.cells.some((c) => c.row === r) ? h : ''));
    check(show(shown.rows) === show(headings),
        `${what}: the rows' headings ${show(shown.rows)} are the model's ${show(headings)}`);
    const expected = model.cells.map((cell) => ({
        id: fieldIds[cell.row][cell.column], name: cell.caption, value: cell.given ? cell.text : '',
        readOnly: cell.given,
    }));
    check(show(shown.fields) === show(expected),
        `${what}: the shown fields, their captions and given values are the model's: ${show(shown.fields)}`
        + ` (model ${show(expected)})`);
    for (const cell of model.cells.filter((c) => !c.given)) {
        await type(page, fieldIds[cell.row][cell.column], cell.text);
    }
    await press(page, 'btTest');
    const checked = await waitForPage(page, `${what} checked`, (p) => p.button === 'Next' && p.result !== '');
    check(checked.result === 'correct',
        `${what}: the model's answers ${show(model.cells.filter((c) => !c.given).map((c) => c.text))} `
        + `are judged "${checked.result}"`);
}

// The page opened from a good link: the set named, its types ticked, its first five exercises the
// model's, and Test > New starting them again.
async function goodLink(browser, origin, { query, types, code, form, names }) {
    const page = await openPage(browser, origin, 'en-US', undefined, query);
    await showWindow(page, `link-${code}-${form}-start`);
    const model = modelExercises(types, code, form, 5).map((e, i) => ({ ...e, number: i + 1 }));
    const atLoad = await waitForPage(page, 'the page\'s text', (p) => p.button === 'Start' && p.link !== '');
    check(atLoad.title === `${title}: set ${code}, form ${form}`, `${query}: the browser's title names the set (${show(atLoad.title)})`);
    check(atLoad.link === `Set ${code}, form ${form}: ${names}.`,
        `${query}: the page's text names the set and its types (${show(atLoad.link)})`);
    const ticked = [0, 1, 2, 3, 4].map((t) => types.split(',').includes(String(t)));
    check(show(atLoad.ticked) === show(ticked), `${query}: the Exercises menu ticks ${show(ticked)} (${show(atLoad.ticked)})`);

    for (const exercise of model) {
        const shown = await nextExercise(page, exercise.number);
        await shot(page, `link-${code}-${form}-exercise-${exercise.number}`);
        await compareExercise(page, shown, exercise, `${query} exercise ${exercise.number}`);
    }

    // Test > New in the middle of an exercise: the set from its first exercise again.
    await nextExercise(page, 6);
    await press(page, 'mTestNew');
    await waitForPage(page, 'the new test', (p) => p.button === 'Start');
    for (const exercise of model.slice(0, 2)) {
        const shown = await nextExercise(page, exercise.number);
        await compareExercise(page, shown, exercise, `${query} after Test > New, exercise ${exercise.number}`);
    }
    await shot(page, `link-${code}-${form}-new`);
    await page.close();
}

// The first two exercises of a test, as the page's text reads them.
async function twoExercises(page) {
    const seen = [];
    for (const number of [1, 2]) {
        const shown = await nextExercise(page, number);
        seen.push({ caption: shown.caption, figure: shown.figure, fields: shown.fields });
        await press(page, 'btTest');
        await waitForPage(page, `exercise ${number} checked`, (p) => p.button === 'Next');
    }
    return seen;
}

const usual = '; the page starts with its usual exercises.';
const wrongLinks = [
    ['?types=3,9&code=K7Q2M&form=B', 'The class link\'s types "3,9" are not a list of the exercise types 0 to 4'],
    ['?types=3,3&code=K7Q2M', 'The class link\'s types "3,3" are not a list of the exercise types 0 to 4'],
    ['?types=&code=K7Q2M&form=B', 'The class link\'s types "" are not a list of the exercise types 0 to 4'],
    ['?code=K7Q2M&form=B', 'The class link gives no exercise types'],
    ['?types=3,4&form=B', 'The class link gives no set code'],
    ['?types=3,4&code=K7Q2', 'The class link\'s code "K7Q2" is not a set code of 5 letters and digits'],
    ['?types=3,4&code=K7Q2O&form=B', 'The class link\'s code "K7Q2O" is not a set code of 5 letters and digits'],
    // A placeholder in the value is not filled in.
    ['?types=3,4&code=%252&form=B', 'The class link\'s code "%2" is not a set code of 5 letters and digits'],
    ['?types=%251&code=K7Q2M', 'The class link\'s types "%1" are not a list of the exercise types 0 to 4'],
    ['?types=3,4&code=K7Q2M&form=AA', 'The class link\'s form "AA" is not a letter from A to Z'],
    ['?types=3,4&code=K7Q2M&form=%C3%84', 'The class link\'s form "Ä" is not a letter from A to Z'],
    ['?types=3,4&code=K7Q2M&form=B&form=C', 'The class link gives its form more than once'],
    // Markup in the address stays text; a long value is cut short, on one line.
    ['?types=3,4&form=B&code=%3Cimg%20src%3Dx%20onerror%3Dh%3D1%3E',
        'The class link\'s code "<img src=x onerror=h=1>" is not a set code of 5 letters and digits'],
    ['?types=3,4&form=B&code=%3Cb%3Ebold%3C%2Fb%3E',
        'The class link\'s code "<b>bold</b>" is not a set code of 5 letters and digits'],
    ['?types=3,4&form=B&code=%3Cimg%20src%3Dx%20onerror%3D%22window.hacked%3D1%22%3E%0A%3Cb%3Ebold%3C%2Fb%3E',
        'The class link\'s code "<img src=x onerror="wind…" is not a set code of 5 letters and digits'],
];

// A page opened without a link, or with one that is wrong: its line (or none), and the page as
// it always starts.
async function usualPage(browser, origin, query, line, name) {
    const page = await openPage(browser, origin, 'en-US', undefined, query);
    await showWindow(page, name);
    const atLoad = await waitForPage(page, 'the page\'s text', (p) => p.button === 'Start');
    check(atLoad.link === line, `${show(query)}: the page's text says ${show(atLoad.link)} (expected ${show(line)})`);
    check(atLoad.linkChildren === 0 && !atLoad.elements.includes('img') && !atLoad.elements.includes('b'),
        `${show(query)}: the line is text alone, the page's text has no element from the link (${atLoad.linkChildren} in the line)`);
    check(atLoad.title === title, `${show(query)}: the browser's title is the usual ${show(atLoad.title)}`);
    check(show(atLoad.ticked) === show(onlyTypeZero), `${show(query)}: type 0 alone is ticked (${show(atLoad.ticked)})`);
    const first = await nextExercise(page, 1);
    check(first.caption === 'Exercice 1: Pythagorean theorem.' && first.fields.length === 3,
        `${show(query)}: Start gives the usual first exercise (${show(first.caption)}, ${first.fields.length} fields)`);
    check(await page.evaluate(() => window.hacked === undefined && window.h === undefined),
        `${show(query)}: nothing of the link ran`);
    await shot(page, `${name}-exercise`);
    return page;
}

async function main() {
    await runPageTest(pageDir, 'the class link', 'link-failure.png', async (browser, origin) => {
        await goodLink(browser, origin, {
            query: '?types=3,4&code=K7Q2M&form=B', types: '3,4', code: 'K7Q2M', form: 'B',
            names: 'Oblique triangles, Law of sines',
        });
        // Every type, the code in lower case, no form: form A.
        await goodLink(browser, origin, {
            query: '?code=zzzzz&types=4,0,2,1,3', types: '0,1,2,3,4', code: 'ZZZZZ', form: 'A',
            names: 'Pythagorean theorem, Similar right triangles, Trigonometric ratios, Oblique triangles, Law of sines',
        });

        (await usualPage(browser, origin, '', '', 'no-link')).close();
        (await usualPage(browser, origin, '?lang=de', '', 'other-parameter')).close();
        for (const [index, [query, line]] of wrongLinks.entries()) {
            const page = await usualPage(browser, origin, query, line + usual, `wrong-link-${index + 1}`);
            if (index === 0) {
                // The clock's seed, not a set's: Test > New goes on with other exercises.
                await press(page, 'btTest');
                await waitForPage(page, 'exercise 1 checked', (p) => p.button === 'Next');
                await press(page, 'mTestNew');
                await waitForPage(page, 'the new test', (p) => p.button === 'Start');
                const first = await twoExercises(page);
                await press(page, 'mTestNew');
                await waitForPage(page, 'the next new test', (p) => p.button === 'Start');
                const again = await twoExercises(page);
                check(show(first) !== show(again),
                    `${query}: Test > New does not start the same exercises again (${show(first)}, ${show(again)})`);
            }
            await page.close();
        }
    });
}

main();
