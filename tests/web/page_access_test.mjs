// What a screen reader is given by the page, and the three ways of pasting, in headless Chromium.
// The accessibility tree is read after Start, after a right and a wrong Check and with the error
// and About boxes open: the names, values and verdicts of the window's text beside the canvas,
// the live region's announcements, and typing, the button and the box's OK worked from that
// text. Then Ctrl+V, Shift+Insert and the context menu's Paste, each with the system clipboard
// holding "22.5" and the page's last copy "111". Every step leaves a screenshot; every wait has a
// timeout.
//
//   node page_access_test.mjs <page folder> <assets folder> <screenshot folder>

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
    check, decodePng, distanceToPicture, openPage, runPageTest, settle, shot, showWindow, startShots, waitFor,
} from './page_harness.mjs';

const [pageDir, assetsDir, shotDir] = process.argv.slice(2);
if (!pageDir || !assetsDir || !shotDir) {
    console.error('usage: node page_access_test.mjs <page folder> <assets folder> <screenshot folder>');
    process.exit(2);
}
startShots(shotDir);

async function main() {
    await runPageTest(pageDir, 'the page\'s accessibility and paste', 'access-failure.png', async (browser, origin) => {
        const page = await openPage(browser, origin, undefined);
        await screenReader(page, await showWindow(page, 'access-start'));
        await page.close();
        const pasting = await openPage(browser, origin, undefined);
        await pastes(pasting, await showWindow(pasting, 'paste-start'));
    });
}

// The page's accessibility tree as Chromium gives it to a screen reader, every node with its
// role, name, value, description, states and children.
async function tree(page) {
    return page.accessibility.snapshot({ interestingOnly: false });
}

function nodes(root, keep = () => true, found = []) {
    if (keep(root)) {
        found.push(root);
    }
    for (const child of root.children || []) {
        nodes(child, keep, found);
    }
    return found;
}

// The text a node reads as: its descendants' static texts.
function textOf(node) {
    return nodes(node, (n) => n.role === 'StaticText').map((n) => n.name).join(' ');
}

// The window's text: the region named after the window, read as a screen reader walks it.
async function windowText(page) {
    const root = await tree(page);
    const region = nodes(root, (n) => n.role === 'region' && n.name === 'Numerical trigonometry')[0];
    if (!region) {
        return undefined;
    }
    const all = nodes(region);
    const of = (role) => all.filter((n) => n.role === role);
    const table = of('table')[0];
    const dialogs = [...of('dialog'), ...of('alertdialog')];
    return {
        root,
        region,
        headings: of('heading').map((n) => n.name),
        fields: of('textbox').map((n) => ({
            name: n.name, value: n.value ?? '', description: n.description ?? '', readOnly: !!n.readonly,
            focused: !!n.focused,
        })),
        images: of('image').map((n) => ({ name: n.name, description: n.description ?? '' })),
        buttons: of('button').map((n) => ({ name: n.name, description: n.description ?? '', focused: !!n.focused })),
        menuBars: of('menubar').map((bar) => nodes(bar, (n) => n.role === 'menuitem' && menuTitles.includes(n.name))
            .map((n) => ({ name: n.name, popup: n.haspopup, expanded: !!n.expanded }))),
        menus: of('menu').map((n) => ({
            name: n.name,
            items: nodes(n, (i) => i.role === 'menuitem' || i.role === 'menuitemcheckbox')
                .map((i) => (i.role === 'menuitemcheckbox' ? `${i.name}: ${i.checked === true ? 'ticked' : 'not ticked'}` : i.name)),
        })),
        table: table && {
            name: table.name,
            columns: nodes(table, (n) => n.role === 'columnheader').map((n) => n.name),
            rows: nodes(table, (n) => n.role === 'rowheader').map((n) => n.name),
            cells: nodes(table, (n) => n.role === 'cell').map((n) => n.name),
        },
        groups: of('group').map((n) => ({
            name: n.name, fields: nodes(n, (f) => f.role === 'textbox').map((f) => f.name),
        })),
        dialogs: dialogs.map((n) => ({ role: n.role, name: n.name, description: n.description ?? '' })),
        texts: nodes(region, (n) => n.role === 'StaticText').map((n) => n.name),
    };
}

// The polite live region's text, found in the full tree by its live property.
async function liveText(page) {
    const cdp = await page.createCDPSession();
    try {
        const { nodes: all } = await cdp.send('Accessibility.getFullAXTree');
        const byId = new Map(all.map((n) => [n.nodeId, n]));
        const live = (n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite');
        const roots = all.filter((n) => live(n) && !(n.parentId && live(byId.get(n.parentId))));
        if (roots.length !== 1) {
            return { count: roots.length, text: undefined };
        }
        const texts = [];
        const walk = (n) => {
            if (n.role?.value === 'StaticText') {
                texts.push(n.name?.value ?? '');
            }
            for (const id of n.childIds || []) {
                walk(byId.get(id));
            }
        };
        walk(roots[0]);
        return { count: 1, text: texts.join(' ') };
    } finally {
        await cdp.detach();
    }
}

const menuTitles = ['Test', 'Exercises', 'Help'];
const sameList = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const show = (value) => JSON.stringify(value);

async function waitForText(page, what, probe, seconds = 10) {
    return waitFor(what, async () => {
        const text = await windowText(page);
        return text && probe(text) ? text : undefined;
    }, seconds);
}

async function waitForLive(page, expected, what) {
    let last;
    const ok = await waitFor(what, async () => {
        last = await liveText(page);
        return last.count === 1 && last.text === expected;
    }, 10).catch(() => false);
    check(ok, `${what}: the live region announces ${show(expected)} (read ${show(last)})`);
}

// The result picture the canvas shows: "correct", "false" or "none".
async function shownPicture(page, w) {
    const picture = (name) => decodePng(page, readFileSync(join(assetsDir, name)).toString('base64'));
    const shown = await w.look('imEval');
    const toCorrect = distanceToPicture(shown, await picture('correct.png'));
    const toWrong = distanceToPicture(shown, await picture('false.png'));
    if (toCorrect < 8 && toCorrect < toWrong) {
        return 'correct';
    }
    return toWrong < 8 && toWrong < toCorrect ? 'false' : 'none';
}

// The text of a field of the canvas, clicked and copied as a pupil would.
async function canvasField(w, name) {
    await w.click(name);
    return w.fieldText();
}

// Gives the text's control `id` the focus and keeps it there: a change of the window moves the
// focus in the text two frames later (to a refused entry, or back from a box), and a key pressed
// meanwhile went to where the focus was moved (a Space meant for a type pressed Check).
async function focusInText(page, id) {
    await waitFor(`the focus on ${id}`, async () => {
        await page.focus(`#${id}`);
        await settle(page);
        return page.evaluate((wanted) => document.activeElement?.id === wanted, id);
    }, 10);
}

// Presses a control of the window's text from the keyboard, as a screen reader's user does.
async function pressInText(page, id) {
    await focusInText(page, id);
    await page.keyboard.press('Enter');
    await settle(page);
}

const fieldNames = ['edT1ac', 'edT1bc', 'edT1ab'];

async function screenReader(page, w) {
    // At load: the canvas is named, the text is there, pinch zoom is allowed.
    let text = await waitForText(page, 'the window\'s text', (t) => t.buttons.length > 0, 20);
    const canvases = nodes(text.root, (n) => n.role === 'Canvas' || n.role === 'application');
    check(canvases.length === 1 && canvases[0].role === 'application' && canvases[0].name === 'Numerical trigonometry',
        `the canvas is the named window to a screen reader (${show(canvases.map((n) => [n.role, n.name]))})`);
    check(sameList(text.headings, ['Numerical trigonometry: Triangles.', 'Exercise.', 'Evaluation:']),
        `at load the headings are the window's title, caption and table caption (${show(text.headings)})`);
    check(sameList(text.fields.map((f) => f.name),
        ['Side AC', 'Side BC', 'Side AB', 'cos(α)', 'cos(α)', 'cos(α)', "Side A'C'", "Side B'C'", "Side A'B'"]),
    `at load the nine fields read with their captions (${show(text.fields.map((f) => f.name))})`);
    check(sameList(text.buttons.map((b) => b.name), ['Start']), `at load the button reads "Start" (${show(text.buttons)})`);
    check(sameList(text.images, [{ name: 'Figure', description: 'Empty figure' }]),
        `at load the figure is an empty one (${show(text.images)})`);
    const viewport = await page.$eval('meta[name=viewport]', (m) => m.content);
    check(!/user-scalable\s*=\s*(0|no)/.test(viewport) && !/maximum-scale/.test(viewport),
        `the viewport lets the page be pinch-zoomed (${viewport})`);

    // Start, on the canvas: the exercise, its fields, and its announcement.
    await w.click('btTest');
    text = await waitForText(page, 'the exercise in the text', (t) => t.buttons[0]?.name === 'Check');
    await shot(page, 'access-exercise');
    check(text.headings[1] === 'Exercice 1: Pythagorean theorem.', `after Start the caption is read (${show(text.headings)})`);
    check(sameList(text.fields.map((f) => f.name), ['Side AC', 'Side BC', 'Side AB']),
        `after Start the three sides are the fields (${show(text.fields)})`);
    // A Pythagorean exercise whose leg BC is 0 (given so, or asked where AC = AB) is drawn flat.
    const [sideAC, sideBC, sideAB] = text.fields;
    const flat = sideBC.readOnly ? Number(sideBC.value) === 0 : sideAC.value === sideAB.value;
    const figure = flat ? 'Flat triangle ABC: the line AC, with B at C' : 'Right triangle ABC with the right angle at C';
    check(sameList(text.images, [{ name: 'Figure', description: figure }]),
        `after Start the figure says what it shows (${show(text.images)})`);
    const open = text.fields.filter((f) => !f.readOnly);
    check(open.length === 1 && open[0].value === '' && open[0].description === 'open',
        `one field is open, empty and read as "open" (${show(open)})`);
    const sides = {};
    for (let i = 0; i < 3; ++i) {
        const shown = await canvasField(w, fieldNames[i]);
        const field = text.fields[i];
        if (field.readOnly) {
            check(field.value === shown && field.value !== '',
                `${field.name} reads the given value the canvas shows (${show(field.value)}, shown ${show(shown)})`);
            sides[field.name] = Number(field.value);
        }
    }
    const given = text.fields.filter((f) => f.readOnly).map((f) => `${f.name} ${f.value}`).join(', ');
    await waitForLive(page, `Exercice 1: Pythagorean theorem. Given ${given}. Asked ${open[0]?.name}.`, 'after Start');
    check(text.table?.name === 'Evaluation' && sameList(text.table.columns, ['Title', 'Value']) &&
        sameList(text.table.rows, ['Exercises', 'Correct', 'False', 'Success']),
    `the table is named "Evaluation" with its columns and rows (${show(text.table)})`);

    // A right answer typed into the text's field and checked with its button.
    const [ac, bc, ab] = ['Side AC', 'Side BC', 'Side AB'].map((n) => sides[n]);
    const answer = ab === undefined ? Math.hypot(ac, bc) : Math.sqrt(ab * ab - (ac ?? bc) ** 2);
    const openIndex = text.fields.findIndex((f) => !f.readOnly);
    await page.focus(`#mirror-${fieldNames[openIndex]}`);
    await page.keyboard.type(answer.toFixed(3), { delay: 10 });
    await settle(page);
    const typed = await canvasField(w, fieldNames[openIndex]);
    check(typed === answer.toFixed(3), `typing in the text reaches the window's field (read ${show(typed)})`);
    await pressInText(page, 'mirror-btTest');
    text = await waitForText(page, 'the verdict in the text', (t) => t.buttons[0]?.name === 'Next');
    await shot(page, 'access-checked-right');
    check(await shownPicture(page, w) === 'correct', 'the text\'s button checked the answer on the canvas');
    const right = text.fields[openIndex];
    check(right.description === 'correct' && right.value === answer.toFixed(3),
        `the checked field reads its value and "correct" (${show(right)})`);
    check(text.fields.filter((f) => f.readOnly).every((f) => f.description === ''), 'the given fields have no verdict');
    // The verdict is told once, by the live region: the focused button is not described by it.
    check(text.buttons[0].description === '' && text.buttons[0].focused,
        `the button reads "Next", undescribed, and keeps the focus (${show(text.buttons)})`);
    check(text.images.some((i) => i.name === 'correct'), `the result picture reads "correct" (${show(text.images)})`);
    check(sameList(text.table.cells, ['Exercises: 1', 'Correct: 1', 'False: 0', 'Success: 100%']),
        `the table's values read with their titles (${show(text.table.cells)})`);
    await waitForLive(page, 'correct', 'after a right Check');

    // Next from the text: the focus goes to the first open field there, as on the desktop.
    await pressInText(page, 'mirror-btTest');
    text = await waitForText(page, 'the next exercise', (t) => t.buttons[0]?.name === 'Check');
    const first = text.fields.find((f) => !f.readOnly);
    await waitForLive(page, `Exercice 2: Pythagorean theorem. Given ${text.fields.filter((f) => f.readOnly)
        .map((f) => `${f.name} ${f.value}`).join(', ')}. Asked ${first?.name}.`, 'after Next');
    check(first?.focused && first.description === 'open' && !text.images.some((i) => i.name === 'correct'),
        `after Next the first open field has the focus and the verdicts are gone (${show(text.fields)})`);

    // A wrong answer typed on the canvas and checked there.
    const wrongIndex = text.fields.findIndex((f) => !f.readOnly);
    await w.click(fieldNames[wrongIndex]);
    await page.keyboard.type('0.001', { delay: 10 });
    await w.click('btTest');
    text = await waitForText(page, 'the wrong verdict', (t) => t.buttons[0]?.name === 'Next');
    await shot(page, 'access-checked-wrong');
    const wrong = text.fields[wrongIndex];
    check(wrong.value === '0.001' && wrong.description === 'false',
        `the wrong field reads what was typed on the canvas and "false" (${show(wrong)})`);
    check(text.buttons[0].description === '' && text.images.some((i) => i.name === 'false'),
        `the result picture reads "false", the button is undescribed (${show([text.buttons, text.images])})`);
    check(sameList(text.table.cells, ['Exercises: 2', 'Correct: 1', 'False: 1', 'Success: 50%']),
        `after a wrong Check the table reads ${show(text.table.cells)}`);
    await waitForLive(page, 'false', 'after a wrong Check');

    // The error box, closed with the text's OK; the focus goes back to the refused entry. The entry
    // looks like markup, and stays text everywhere in the page.
    await pressInText(page, 'mirror-btTest');
    text = await waitForText(page, 'the third exercise', (t) => t.buttons[0]?.name === 'Check');
    const refusedIndex = text.fields.findIndex((f) => !f.readOnly);
    await page.focus(`#mirror-${fieldNames[refusedIndex]}`);
    const refusedEntry = '<i>abc</i>';
    await page.keyboard.type(refusedEntry, { delay: 10 });
    await pressInText(page, 'mirror-btTest');
    text = await waitForText(page, 'the error box in the text', (t) => t.dialogs.length > 0);
    await shot(page, 'access-error-box');
    check(sameList(text.dialogs, [{ role: 'alertdialog', name: 'Kestrin1', description: `"${refusedEntry}" is an invalid float` }]),
        `the error box reads its title and text (${show(text.dialogs)})`);
    const markup = await page.$$eval('#mirror i, #mirror img, #mirror script', (found) => found.length);
    check(markup === 0, `the entry's markup makes no element in the page (${markup} found)`);
    const ok = nodes(text.region, (n) => n.role === 'button' && n.name === 'OK');
    check(ok.length === 1 && ok[0].focused, `the box's OK is there and has the focus (${show(text.buttons)})`);
    await page.keyboard.press('Enter');
    await settle(page);
    text = await waitForText(page, 'the box closed', (t) => t.dialogs.length === 0);
    await shot(page, 'access-error-box-closed');
    const refused = text.fields[refusedIndex];
    check(refused.focused && refused.value === refusedEntry,
        `after OK the refused entry has the focus again (${show(refused)})`);
    const afterBox = await canvasField(w, fieldNames[refusedIndex]);
    check(afterBox === refusedEntry, `the window takes input again after the text's OK (read ${show(afterBox)})`);

    // Entries that would hide or reorder what they hold, and one wider than the box: the box writes
    // the hidden characters out as code points and sets such an entry apart from its sentence,
    // and shows a long word's start and end around an ellipsis, as on the desktop.
    const sevens = '7'.repeat(300);
    const hostile = [
        ['\u202E5.21\u200B', '\u200E"\u2068<U+202E>5.21<U+200B>\u2069" is an invalid float'],
        [sevens, null],
    ];
    for (const [entry, shown] of hostile) {
        await page.focus(`#mirror-${fieldNames[refusedIndex]}`);
        await page.$eval(`#mirror-${fieldNames[refusedIndex]}`, (input) => input.select());
        await page.keyboard.type(entry);
        await pressInText(page, 'mirror-btTest');
        text = await waitForText(page, 'the error box of a hostile entry', (t) => t.dialogs.length > 0);
        const said = text.dialogs[0]?.description ?? '';
        const cut = said.indexOf('\u2026');
        check(shown !== null ? said === shown
            : cut > 1 && said.startsWith('"777') && said.endsWith('777" is an invalid float') &&
              said.length < entry.length,
        `the error box reads ${show(said)} for ${show(entry.slice(0, 20))}`);
        await page.keyboard.press('Enter');
        await settle(page);
        text = await waitForText(page, 'the box closed', (t) => t.dialogs.length === 0);
    }

    // The About box, opened from the menu and closed with Escape on the canvas.
    await w.menuItem(160, 0);
    text = await waitForText(page, 'the About box in the text', (t) => t.dialogs.length > 0);
    await shot(page, 'access-about-box');
    const about = text.dialogs[0];
    check(about.role === 'dialog' && about.name === 'About "Kestrin1"' &&
        about.description.includes('Numerical trigonometry: Triangles.') &&
        about.description.includes('Version 1.0, by the Kestrin1 developers, 2026.'),
    `the About box reads its title and text (${show(about)})`);
    await page.keyboard.press('Escape');
    text = await waitForText(page, 'the About box closed', (t) => t.dialogs.length === 0);
    check(text.dialogs.length === 0, 'Escape on the canvas takes the About box out of the text');
    await shot(page, 'access-about-closed');

    // The menus, worked from the text: another type ticked, Test > New, Start, About.
    check(sameList(text.menuBars, [[{ name: 'Test', popup: 'menu', expanded: false },
        { name: 'Exercises', popup: 'menu', expanded: false }, { name: 'Help', popup: 'menu', expanded: false }]]),
    `one menu bar holds the three menus' titles, closed (${show(text.menuBars)})`);
    check(sameList(text.menus, [
        { name: 'Test', items: ['New', 'Exit'] },
        { name: 'Exercises', items: ['Pythagorean theorem: ticked', 'Similar right triangles: not ticked',
            'Trigonometric ratios: not ticked', 'Oblique triangles: not ticked', 'Law of sines: not ticked'] },
        { name: 'Help', items: ['About'] }]), `the menus read with their items (${show(text.menus)})`);
    await focusInText(page, 'mirror-mExercises5');
    await page.keyboard.press('Space');
    const tickedOne = await waitForText(page, 'a type ticked', (t) => t.menus[1]?.items[4] === 'Law of sines: ticked')
        .catch(() => undefined);
    const focusAfterTick = await page.evaluate(() => document.activeElement?.id);
    check(tickedOne !== undefined && focusAfterTick === 'mirror-mExercises5',
        `Space ticks a type in the text and the focus stays on it (on ${show(focusAfterTick)})`);
    await focusInText(page, 'mirror-mExercises1');
    await page.keyboard.press('Space');
    const ticked = await waitForText(page, 'the types ticked', (t) => t.menus[1]?.items[4] === 'Law of sines: ticked' &&
        t.menus[1].items[0] === 'Pythagorean theorem: not ticked').catch(() => undefined);
    text = ticked || await windowText(page);
    check(ticked !== undefined,
        `Space ticks and unticks the types in the text (${show(text.menus[1])})`);
    await pressInText(page, 'mirror-mTestNew');
    text = await waitForText(page, 'Test > New', (t) => t.buttons[0]?.name === 'Start');
    check(text.headings[1] === 'Exercise.' && sameList(text.table.cells, ['', '', '', '']) &&
        !text.images.some((i) => i.name === 'correct' || i.name === 'false'),
    `Test > New from the text starts the count again (${show([text.headings, text.table.cells])})`);
    await pressInText(page, 'mirror-btTest');
    text = await waitForText(page, 'a law-of-sines exercise', (t) => t.buttons[0]?.name === 'Check');
    await shot(page, 'access-law-of-sines');
    check(text.headings[1] === 'Exercice 1: Law of sines.' &&
        sameList(text.fields.map((f) => f.name), ['Side AC', 'Side BC', 'Side AB', 'Angle α', 'Angle β', 'Angle γ']) &&
        text.fields.filter((f) => f.readOnly).length === 3,
    `the ticked type's exercise reads with its six fields, three given (${show([text.headings[1], text.fields])})`);
    await waitForLive(page, `Exercice 1: Law of sines. Given ${text.fields.filter((f) => f.readOnly)
        .map((f) => `${f.name} ${f.value}`).join(', ')}. Asked ${text.fields.filter((f) => !f.readOnly)
        .map((f) => f.name).join(', ')}.`, 'after Start from the text');
    await pressInText(page, 'mirror-mHelpAbout');
    text = await waitForText(page, 'the About box from the text', (t) => t.dialogs.length > 0);
    check(text.dialogs[0].name === 'About "Kestrin1"', `Help > About from the text opens the box (${show(text.dialogs)})`);
    await page.keyboard.press('Enter');
    text = await waitForText(page, 'the About box closed from the text', (t) => t.dialogs.length === 0);
    check(text.buttons[0].name === 'Check', 'Enter on the text\'s OK closes the About box');

    // The captions of the rows and the fields follow the exercise type.
    await tickOnly(page, 2);
    await pressInText(page, 'mirror-btTest'); // Check
    await waitForText(page, 'the check', (t) => t.buttons[0]?.name === 'Next');
    await pressInText(page, 'mirror-btTest'); // Next
    text = await waitForText(page, 'a similar-triangles exercise', (t) => t.buttons[0]?.name === 'Check');
    await shot(page, 'access-similar-triangles');
    check(sameList(text.groups, [
        { name: 'Triangle 1', fields: ['Side AC', 'Side BC', 'Side AB'] },
        { name: 'Triangle 2', fields: ["Side A'C'", "Side B'C'", "Side A'B'"] }]),
    `a similar-triangles exercise reads its two triangles' fields in two groups (${show(text.groups)})`);
    await tickOnly(page, 3);
    await pressInText(page, 'mirror-btTest');
    await waitForText(page, 'the check', (t) => t.buttons[0]?.name === 'Next');
    await pressInText(page, 'mirror-btTest');
    text = await waitForText(page, 'a ratios exercise', (t) => t.buttons[0]?.name === 'Check');
    await shot(page, 'access-ratios');
    const ratio = /^(cos|sin|tan|cot|sec|csc)\(α\)$/;
    const group = text.groups.length === 1 ? text.groups[0] : { fields: [] };
    check(group.name === 'Triangle' && group.fields.length === 6 &&
        sameList(group.fields.slice(0, 3), ['Side AC', 'Side BC', 'Side AB']) &&
        group.fields.slice(3).every((name) => ratio.test(name)) &&
        text.fields.slice(3).every((f) => !f.readOnly && f.description === 'open'),
    `a ratios exercise reads the three sides and three open ratios (${show(text.groups)})`);

    // Test > Exit from the text ends the program, and nothing of the window is left to read.
    await pressInText(page, 'mirror-mTestExit');
    const gone = await waitFor('the text gone', async () => (await windowText(page)) === undefined, 10)
        .catch(() => false);
    await shot(page, 'access-exit');
    const left = await page.$eval('#mirror', (m) => m.textContent);
    check(gone && left === '', `after Test > Exit the window's text is gone (left ${show(left)})`);
}

// The system clipboard's text and the page's last copy differ; every paste takes the former.
async function pastes(page, w) {
    await w.click('btTest');
    const text = await waitForText(page, 'the exercise', (t) => t.buttons[0]?.name === 'Check');
    const field = fieldNames[text.fields.findIndex((f) => !f.readOnly)];
    const ways = [
        ['Ctrl+V', async () => {
            await page.keyboard.down('Control');
            await page.keyboard.press('KeyV');
            await page.keyboard.up('Control');
        }],
        ['Shift+Insert', async () => {
            await page.keyboard.down('Shift');
            await page.keyboard.press('Insert');
            await page.keyboard.up('Shift');
        }],
        ['the context menu\'s Paste', async () => {
            const r = w.rect(field);
            const at = { x: r.x + 20, y: r.y + 10 };
            await page.mouse.click(at.x, at.y, { button: 'right' });
            await settle(page);
            await shot(page, 'paste-menu');
            // The menu opens at the pointer; Paste is its sixth row, under Undo, Redo, Cut and Copy.
            await page.mouse.click(at.x + 50, at.y + 121);
        }],
    ];
    for (const [name, paste] of ways) {
        // The page's last copy: "111", copied from the field; then the system's text changes.
        await w.click(field);
        await selectAll(page);
        await page.keyboard.type('111', { delay: 10 });
        await selectAll(page);
        await keyWithControl(page, 'KeyC');
        await page.keyboard.press('Backspace');
        await settle(page);
        await page.evaluate(() => navigator.clipboard.writeText('22.5'));
        await paste();
        let got;
        const pasted = await waitFor(`${name} pasting`, async () => {
            got = await page.$eval(`#mirror-${field}`, (i) => i.value);
            return got !== '';
        }, 10).catch(() => false);
        await shot(page, `paste-${name.replace(/[^A-Za-z]+/g, '-').toLowerCase()}`);
        const shown = pasted ? await canvasField(w, field) : '';
        check(shown === '22.5', `${name} pastes the system clipboard's "22.5" (the field reads ${show(shown)})`);
    }
}

// Ticks exactly the exercise type `type` (1 to 5) in the text's Exercises menu, with Space.
async function tickOnly(page, type) {
    const ticked = () => page.$$eval('#mirror [role=menuitemcheckbox]',
        (items) => items.map((i) => i.getAttribute('aria-checked') === 'true'));
    for (let i = 1; i <= 5; ++i) {
        if ((await ticked())[i - 1] !== (i === type)) {
            await focusInText(page, `mirror-mExercises${i}`);
            await page.keyboard.press('Space');
            await waitFor(`type ${i} toggled`, async () => (await ticked())[i - 1] === (i === type), 10);
        }
    }
}

async function keyWithControl(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
    await settle(page);
}

async function selectAll(page) {
    await keyWithControl(page, 'KeyA');
}

await main();
