// The window's text for screen readers, beside the canvas: the program hands over its state
// after every change (show), and what the pupil does here goes back to it (attach). Every text
// is set as text, never parsed as markup: the fields hold whatever the pupil types.
'use strict';

window.kestrin1Mirror = (() => {
    let program; // the program's handlers: type, press, focus
    let root;
    let built = false;
    const fields = new Map(); // field id -> its elements
    let parts;
    let windowFocus; // the control the window's focus was on at the last change
    let pendingFocus; // the focus to move once the rest of a change has reached screen readers
    let focusScheduled = false;

    const element = (tag, attributes = {}, text) => {
        const node = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes)) {
            node.setAttribute(name, value);
        }
        if (text !== undefined) {
            node.textContent = text;
        }
        return node;
    };
    const setText = (node, text) => {
        if (node.textContent !== text) {
            node.textContent = text;
        }
    };
    const setAttribute = (node, name, value) => {
        if (value === undefined || value === null || value === '') {
            node.removeAttribute(name);
        } else if (node.getAttribute(name) !== value) {
            node.setAttribute(name, value);
        }
    };
    // Out of the tab order: Tab stays in the window; a screen reader still reaches the control.
    const control = (tag, attributes) => element(tag, { tabindex: '-1', ...attributes });

    // The text's control for the window's field `id`.
    function fieldInput(id) {
        const input = control('input', { type: 'text', id: `mirror-${id}`, autocomplete: 'off',
            spellcheck: 'false', 'aria-describedby': `mirror-${id}-state` });
        input.addEventListener('input', () => program && program.type(id, input.value));
        input.addEventListener('focus', () => program && program.focus(id));
        return input;
    }

    function build(state) {
        root = document.getElementById('mirror');
        const canvas = document.getElementById('screen');
        if (canvas) {
            // The canvas is where the keys go; to a screen reader it is the window, named.
            canvas.setAttribute('role', 'application');
            canvas.setAttribute('aria-label', state.title);
            // The window's text is the window's own, so that its focus can be the canvas's active
            // descendant. Owned, not moved in: the canvas takes the keys of its content. A canvas
            // owns nothing to Chromium without fallback content of its own.
            canvas.replaceChildren(element('span'));
            canvas.setAttribute('aria-owns', 'mirror');
            // The program keeps the browser's focus where it is on a click; a click on the
            // window after working in this text gives the keys back to the window.
            canvas.addEventListener('pointerdown', () => {
                if (root.contains(document.activeElement)) {
                    canvas.focus({ preventScroll: true });
                }
            }, true);
        }
        const section = element('section');
        parts = {
            section,
            // Which set a class link opened, or what was wrong with the link: first, read first.
            link: element('p', { id: 'mirror-link', hidden: '' }),
            heading: element('h1'),
            caption: element('h2'),
            figure: element('p', { role: 'img', 'aria-describedby': 'mirror-figure-description' }),
            figureDescription: element('p', { id: 'mirror-figure-description' }),
            hint: element('p'),
            rows: [],
            evaluationCaption: element('h2'),
            table: element('table'),
            cells: [],
            result: element('p', { role: 'img' }),
            button: control('button', { type: 'button', id: 'mirror-btTest', 'aria-describedby': 'mirror-button-description' }),
            buttonDescription: element('p', { id: 'mirror-button-description' }),
            box: element('div', { role: 'alertdialog', 'aria-modal': 'true', hidden: '',
                'aria-labelledby': 'mirror-box-title', 'aria-describedby': 'mirror-box-text' }),
            boxTitle: element('h2', { id: 'mirror-box-title' }),
            boxText: element('p', { id: 'mirror-box-text' }),
            boxButton: control('button', { type: 'button', id: 'mirror-boxOk' }),
            live: element('div', { 'aria-live': 'polite', 'aria-atomic': 'true', id: 'mirror-live' }),
        };
        section.append(parts.link);
        // The menu bar, its menus and their items, a type a checkable item; the keyboard's place
        // in the window's menus is the canvas's active descendant (show), so a screen reader
        // speaks each title and item as the arrows reach it, with its state. Every item stays in
        // the text while its menu is closed, so that it can be read and pressed here.
        parts.menuBar = element('div', { role: 'menubar', 'aria-label': 'Menu' });
        parts.menus = state.menus.map((menu, m) => {
            const wrapper = element('div', { role: 'none' });
            const title = control('div', { role: 'menuitem', id: `mirror-menu-${m}`, 'aria-haspopup': 'menu',
                'aria-expanded': 'false', 'aria-controls': `mirror-menu-${m}-items` });
            const list = element('div', { role: 'menu', id: `mirror-menu-${m}-items`, 'aria-labelledby': title.id });
            wrapper.append(title, list);
            const items = menu.items.map((item) => {
                const node = control('button', { type: 'button', id: `mirror-${item.id}`,
                    role: item.checkable ? 'menuitemcheckbox' : 'menuitem' });
                // The program ticks the item itself; the text shows what the program holds.
                node.addEventListener('click', () => program && program.press(item.id));
                list.append(node);
                return node;
            });
            parts.menuBar.append(wrapper);
            return { title, items };
        });
        section.append(parts.menuBar);
        section.append(parts.heading, parts.caption, parts.figure, parts.figureDescription, parts.hint);
        for (const row of state.rows) {
            const group = element('div', { role: 'group' });
            const rowParts = { group, caption: element('p', { id: `mirror-row-${parts.rows.length}` }) };
            group.append(rowParts.caption);
            for (const field of row.fields) {
                const box = element('p');
                const label = element('label', { for: `mirror-${field.id}`, id: `mirror-${field.id}-name` });
                const input = fieldInput(field.id);
                const status = element('span', { id: `mirror-${field.id}-state` });
                box.append(label, ' ', input, ' ', status);
                group.append(box);
                fields.set(field.id, { box, label, input, status });
            }
            parts.rows.push(rowParts);
            section.append(group);
        }
        const head = element('tr');
        head.append(element('th', { scope: 'col' }), element('th', { scope: 'col' }));
        const body = element('tbody');
        for (let i = 0; i < state.evaluation.length; ++i) {
            const line = element('tr');
            const title = element('th', { scope: 'row' });
            const value = element('td');
            line.append(title, value);
            body.append(line);
            parts.cells.push({ title, value });
        }
        parts.columns = [...head.children];
        const thead = element('thead');
        thead.append(head);
        parts.table.append(thead, body);
        parts.button.addEventListener('click', () => program && program.press('btTest'));
        parts.button.addEventListener('focus', () => program && program.focus('btTest'));
        parts.boxButton.addEventListener('click', () => program && program.press('boxOk'));
        parts.box.append(parts.boxTitle, parts.boxText, parts.boxButton);
        section.append(parts.evaluationCaption, parts.table, parts.result, parts.button, parts.buttonDescription,
            parts.box);
        root.replaceChildren(section, parts.live);
        built = true;
    }

    // The control of this text that stands for the window's focus `id`.
    function focusTarget(id) {
        return id === 'boxOk' ? parts.boxButton : id === 'btTest' ? parts.button : fields.get(id)?.input;
    }

    function show(json) {
        const state = JSON.parse(json);
        if (!built) {
            build(state);
        }
        setAttribute(parts.section, 'aria-label', state.title);
        setText(parts.link, state.link);
        parts.link.hidden = state.link === '';
        let menuFocus; // the title or item the keyboard is on in the window's menus
        let refocus = false; // whether a control with the focus was made anew
        state.menus.forEach((menu, m) => {
            const { title, items } = parts.menus[m];
            setText(title, menu.title);
            title.setAttribute('aria-expanded', String(menu.open));
            if (menu.current) {
                menuFocus = title;
            }
            menu.items.forEach((item, i) => {
                const node = items[i];
                setText(node, item.text);
                node.disabled = !item.enabled;
                if (item.checkable) {
                    // Ticked with Enter, the item still has the focus as this changes: a screen
                    // reader says so before the focus leaves the closed menu.
                    node.setAttribute('aria-checked', String(item.checked));
                }
                if (item.current) {
                    menuFocus = node;
                }
            });
        });
        setText(parts.heading, state.heading);
        setText(parts.caption, state.caption);
        setAttribute(parts.figure, 'aria-label', state.figure);
        setText(parts.figure, state.figure);
        setText(parts.figureDescription, state.figureDescription);
        setText(parts.hint, state.hint);
        state.rows.forEach((row, r) => {
            const rowParts = parts.rows[r];
            setText(rowParts.caption, row.caption);
            rowParts.caption.hidden = row.caption === '';
            setAttribute(rowParts.group, 'aria-labelledby', row.caption === '' ? '' : rowParts.caption.id);
            rowParts.group.hidden = !row.fields.some((field) => field.shown);
            for (const field of row.fields) {
                const entry = fields.get(field.id);
                const { box, label, status } = entry;
                let { input } = entry;
                box.hidden = !field.shown;
                setText(label, field.name);
                if (input.readOnly !== field.readOnly) {
                    // A field that turns given or open is a new control: a screen reader keeps
                    // the states it has read of a control, and is not told when this one turns
                    // editable, so it would go on hearing "read only" on the new open field.
                    const fresh = fieldInput(field.id);
                    fresh.readOnly = field.readOnly;
                    refocus = refocus || document.activeElement === input;
                    input.replaceWith(fresh);
                    input = entry.input = fresh;
                }
                if (input.value !== field.value) {
                    input.value = field.value;
                }
                // A given value reads as the field's value; an open field says so until checked.
                setText(status, field.verdict || (field.readOnly ? '' : 'open'));
            }
        });
        setText(parts.evaluationCaption, state.evaluationCaption);
        setAttribute(parts.table, 'aria-label', state.evaluationName);
        parts.columns.forEach((column, i) => setText(column, state.columns[i]));
        state.evaluation.forEach((row, i) => {
            setText(parts.cells[i].title, row.title);
            setText(parts.cells[i].value, row.value);
            setAttribute(parts.cells[i].value, 'aria-label', row.text);
        });
        setText(parts.result, state.result);
        setAttribute(parts.result, 'aria-label', state.result);
        parts.result.hidden = state.result === '';
        setText(parts.button, state.button);
        setText(parts.buttonDescription, state.buttonDescription);
        parts.buttonDescription.hidden = state.buttonDescription === '';

        const wasOpen = !parts.box.hidden;
        if (state.box) {
            parts.box.setAttribute('role', state.box.alert ? 'alertdialog' : 'dialog');
            setText(parts.boxTitle, state.box.title);
            setText(parts.boxText, state.box.text);
            setText(parts.boxButton, state.box.button);
        }
        parts.box.hidden = !state.box;

        // The focus moves last, once the browser has given screen readers the rest of this
        // change: a focus event sent with it would carry the control's former state (a new open
        // field heard read-only, or with the last verdict). The announcement follows it, so that
        // the focus's words do not cut it short.
        const focusMoved = state.focus !== windowFocus;
        windowFocus = state.focus;
        const inText = root.contains(document.activeElement) ||
            (wasOpen && !state.box && document.activeElement === document.body);
        // Changes that come before the focus has moved add up.
        pendingFocus = {
            menuFocus,
            moveInText: (focusMoved && inText) || refocus || !!pendingFocus?.moveInText,
            announce: state.announce || pendingFocus?.announce,
        };
        if (!focusScheduled) {
            focusScheduled = true;
            afterScreenReaders(moveFocus);
        }
    }

    // Runs `then` once the browser has handed screen readers what changed before: after the
    // next frame, whose rendering sends the accessibility tree's changes.
    function afterScreenReaders(then) {
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(then, 0)));
    }

    function moveFocus() {
        focusScheduled = false;
        if (!built || !pendingFocus) {
            return;
        }
        const { menuFocus, moveInText, announce } = pendingFocus;
        pendingFocus = undefined;
        // While the pupil works in the canvas, the keys stay there and the window's focus (or the
        // keyboard's place in its menus) is the canvas's active descendant in this text: a
        // screen reader hears each move.
        const canvas = document.getElementById('screen');
        const focused = focusTarget(windowFocus);
        const heard = menuFocus || (focused && !focused.closest('[hidden]') ? focused : undefined);
        if (canvas) {
            setAttribute(canvas, 'aria-activedescendant', heard ? heard.id : '');
        }
        // While the pupil works in this text, its focus follows the window's when that moves (to
        // the next field, a box, back to a refused entry); ticking a type here leaves it where it is.
        if (moveInText && focused && !focused.closest('[hidden]') && document.activeElement !== focused) {
            focused.focus();
        }
        if (announce) {
            // After the focus's own event, a turn later: sent with it, the words would come first.
            afterScreenReaders(() => {
                if (built) {
                    // A new node each time, so that the same words are announced again.
                    parts.live.replaceChildren(element('p', {}, announce));
                }
            });
        }
    }

    // The program has ended: nothing of its window is left to read.
    function clear() {
        document.getElementById('screen')?.removeAttribute('aria-activedescendant');
        if (root) {
            root.replaceChildren();
        }
        fields.clear();
        built = false;
        windowFocus = undefined;
        pendingFocus = undefined;
    }

    function attach(type, press, focus) {
        program = { type, press, focus };
    }

    return { attach, clear, show };
})();
