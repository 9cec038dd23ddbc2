#!/usr/bin/python3
"""Walks the program's accessible tree and listens to its events over the real AT-SPI bus, as a
screen reader does, while the keyboard takes it through a test: Start, a right answer, Next, a
wrong answer, then an oblique-triangle exercise chosen through the Exercises menu.

Started by screen_reader.sh, which gives the program's process id in KESTRIN1_PID. Checks the
roles, names and descriptions of the fields, the pictures and the evaluation table after Start,
after each Check and after Next; that a Check announces the verdict once with the focus left on
the button; and that a new exercise moves the focus once, then is told with what is given and
what is asked. Every wait has a timeout."""

import math
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

WAIT = 20.0  # seconds for anything the program is asked to do
SETTLE = 0.5  # seconds for the events of a step to arrive after its result shows

FIELDS_AT_START = ["Side AC", "Side BC", "Side AB", "cos(α)", "cos(α)", "cos(α)",
                   "Side A'C'", "Side B'C'", "Side A'B'"]
TITLES = ["Exercises", "Correct", "False", "Success"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, expected, what):
    check(actual == expected, f"{what}: {actual!r}, expected {expected!r}")


# ---- events ------------------------------------------------------------------------------

class Event:
    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        self.source = event.source
        try:
            self.role = event.source.getRoleName()
            self.name = event.source.name
            # What the event gives a screen reader to speak: a new description, or the name
            # of what showed or took the focus.
            self.said = (event.source.description
                         if event.type.endswith("accessible-description") else self.name)
        except GLib.Error:
            self.role = self.name = self.said = "(gone)"

    def __repr__(self):
        return f"{self.type} {self.detail1} on {self.role} {self.name!r}"


events = []
# The events a screen reader speaks of an object.
SPOKEN = ("object:state-changed:focused", "object:state-changed:showing",
          "object:property-change:accessible-description", "object:property-change:accessible-name")


def on_event(event):
    events.append(Event(event))


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_until(condition, what, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.05)
        try:
            if condition():
                return
        except GLib.Error:
            pass  # an object that went away while it was looked at; ask again
    raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")


def focus_gains():
    return [e for e in events if e.type == "object:state-changed:focused" and e.detail1 == 1]


# ---- the tree ----------------------------------------------------------------------------

def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def find_program():
    pid = int(os.environ["KESTRIN1_PID"])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


class Window:
    """The controls of the main window, found once by role and place."""

    def __init__(self, app):
        frames = [c for c in app if c is not None and c.getRoleName() == "frame"]
        expect_equal([f.name for f in frames], ["Numerical trigonometry"], "the program's windows")
        self.frame = frames[0]
        everything = list(descendants(self.frame))
        by_role = {}
        for accessible in everything:
            by_role.setdefault(accessible.getRoleName(), []).append(accessible)
        self.everything = everything
        self.fields = by_role.get("text", [])
        self.images = by_role.get("image", [])
        self.tables = by_role.get("table", [])
        self.notices = by_role.get("notification", [])
        self.fillers = by_role.get("filler", [])
        buttons = by_role.get("push button", [])
        expect_equal(len(buttons), 1, "push buttons")
        self.button = buttons[0]
        self.menu_items = {m.name: m for m in by_role.get("menu item", [])}

    def shown_fields(self):
        return [f for f in self.fields if has_state(f, pyatspi.STATE_SHOWING)]

    def focused_field(self):
        focused = [f for f in self.fields if has_state(f, pyatspi.STATE_FOCUSED)]
        expect_equal(len(focused), 1, "focused fields")
        return focused[0]


def text_of(field):
    return field.queryText().getText(0, -1)


def verify_pictures(window, figure_description, verdict):
    # Both pictures are images, in layout order; no filler stands for one.
    expect_equal(len(window.images), 2, "images")
    figure, result = window.images
    expect_equal(figure.name, "Figure", "the figure's name")
    expect_equal(figure.description, figure_description, "the figure's description")
    expect_equal(result.name, verdict, "the result picture's name")
    named_fillers = [f.name for f in window.fillers if f.name or f.description]
    expect_equal(named_fillers, [], "fillers with a name, which a screen reader skips")


def verify_table(window, values):
    expect_equal(len(window.tables), 1, "tables")
    table = window.tables[0]
    expect_equal(table.name, "Evaluation", "the table's name")
    grid = table.queryTable()
    expect_equal((grid.nRows, grid.nColumns), (4, 2), "the table's rows and columns")
    expect_equal([grid.getColumnDescription(c) for c in range(2)], ["Title", "Value"],
                 "the table's column descriptions")
    expect_equal([grid.getRowDescription(r) for r in range(4)], TITLES,
                 "the table's row descriptions")
    expect_equal([grid.getColumnHeader(c).name for c in range(2)], ["Title", "Value"],
                 "the table's column headers")
    expect_equal([grid.getRowHeader(r).name for r in range(4)], TITLES, "the table's row headers")
    cells = [[grid.getAccessibleAt(r, c).name for c in range(2)] for r in range(4)]
    expected = [[title, f"{title}: {value}" if value else ""] for title, value in
                zip(TITLES, values)]
    expect_equal(cells, expected, "the table's cells")


def verify_verdict(window, verdict):
    """The result picture and the notice agree on the verdict, or both hold none; the button is
    not described by it, which would have it spoken again."""
    expect_equal(window.images[1].name, verdict, "the result picture's name")
    expect_equal(window.button.description, "", "the button's description")
    expect_equal(len(window.notices), 1, "notices")
    notice = window.notices[0]
    expect_equal(notice.name, verdict, "the notice's name")
    expect_equal(has_state(notice, pyatspi.STATE_SHOWING), bool(verdict), "the notice showing")


def verify_field_descriptions(window, marked):
    """`marked` maps a field's name to its verdict; every other shown field has none."""
    for field in window.shown_fields():
        expect_equal(field.description, marked.get(field.name, ""),
                     f"the description of the field {field.name!r}")


# ---- the keyboard ------------------------------------------------------------------------

def keys(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=WAIT)


def wait_for_focus_on(window, accessible, what):
    wait_until(lambda: has_state(accessible, pyatspi.STATE_FOCUSED), what)


def press_button(window, caption_after, what):
    """Presses the focused button with Space and waits for its new caption and the events."""
    check(has_state(window.button, pyatspi.STATE_FOCUSED), f"{what}: the button has no focus")
    events.clear()
    keys("key", "space")
    wait_until(lambda: window.button.name == caption_after, f"{what}: the caption {caption_after}")
    pump(SETTLE)


def answer(window, field, text):
    """Types into the focused field and goes back to the button with Shift+Tab."""
    keys("type", "--delay", "20", "--", text)
    wait_until(lambda: text_of(field) == text, f"the entry {text!r}")
    keys("key", "shift+Tab")
    wait_for_focus_on(window, window.button, "the focus back on the button")


def verify_one_focus_change(to, what):
    gains = focus_gains()
    check(len(gains) == 1 and gains[0].source == to,
          f"{what}: the focus should move once, to {to.name!r}; it moved: {gains}")


# ---- the steps ---------------------------------------------------------------------------

def start_up(window):
    expect_equal(window.button.name, "Start", "the button at start-up")
    expect_equal(window.button.description, "", "the button's description at start-up")
    expect_equal([f.name for f in window.fields], FIELDS_AT_START, "the fields at start-up")
    verify_field_descriptions(window, {})
    verify_pictures(window, "Empty figure", "")
    verify_table(window, [""] * 4)
    verify_verdict(window, "")
    exercises = [window.menu_items[name] for name in
                 ["Pythagorean theorem", "Similar right triangles", "Trigonometric ratios",
                  "Oblique triangles", "Law of sines"]]
    expect_equal([has_state(m, pyatspi.STATE_CHECKED) for m in exercises],
                 [True, False, False, False, False], "the Exercises menu's check marks")


def right_triangle_answer(window):
    """The asked side of the Pythagorean exercise on screen, from the two given whole sides."""
    shown = window.shown_fields()
    expect_equal([f.name for f in shown], ["Side AC", "Side BC", "Side AB"], "the shown fields")
    open_field = window.focused_field()
    sides = {f.name: float(text_of(f)) for f in shown if f != open_field}
    if open_field.name == "Side AB":
        value = math.sqrt(sides["Side AC"] ** 2 + sides["Side BC"] ** 2)
    else:
        other = "Side BC" if open_field.name == "Side AC" else "Side AC"
        value = math.sqrt(sides["Side AB"] ** 2 - sides[other] ** 2)
    return open_field, f"{value:.3f}"


def right_triangle_figure(window):
    """The description of the Pythagorean figure on screen: flat where the leg BC is 0, given so
    or asked where AC = AB."""
    ac, bc, ab = window.shown_fields()
    if has_state(bc, pyatspi.STATE_READ_ONLY):
        flat = float(text_of(bc)) == 0
    else:
        flat = text_of(ac) == text_of(ab)
    if flat:
        return "Flat triangle ABC: the line AC, with B at C"
    return "Right triangle ABC with the right angle at C"


def exercise_told(window, caption, what):
    """A new exercise is told once, after the focus moved, by a notice that is not the verdict's:
    the caption, the given fields with their values as shown, the open ones asked."""
    shown = window.shown_fields()
    given = [f"{f.name} {text_of(f)}" for f in shown if has_state(f, pyatspi.STATE_READ_ONLY)]
    asked = [f.name for f in shown if not has_state(f, pyatspi.STATE_READ_ONLY)]
    expected = f"{caption} Given {', '.join(given)}. Asked {', '.join(asked)}."
    told = [i for i, e in enumerate(events) if e.type == "object:state-changed:showing" and
            e.detail1 == 1 and e.role == "notification"]
    check(len(told) == 1 and events[told[0]].name == expected,
          f"{what}: {expected!r} should be told once by a notice: {events}")
    check(events[told[0]].source != window.notices[0], f"{what}: told by the verdict's notice")
    gains = [i for i, e in enumerate(events) if e in focus_gains()]
    check(gains and gains[-1] < told[0], f"{what}: told before the focus moved: {events}")


def new_right_triangle(window, number, table_values):
    press_button(window, "Check", f"exercise {number}")
    field, entry = right_triangle_answer(window)
    verify_one_focus_change(field, f"exercise {number}")
    exercise_told(window, f"Exercice {number}: Pythagorean theorem.", f"exercise {number}")
    verify_pictures(window, right_triangle_figure(window), "")
    verify_verdict(window, "")
    verify_field_descriptions(window, {})
    verify_table(window, table_values)
    return field, entry


def check_exercise(window, field, entry, verdict, table_values):
    answer(window, field, entry)
    press_button(window, "Next", f"the check of {entry}")
    check(not focus_gains(), f"the check moved the focus: {focus_gains()}")
    check(has_state(window.button, pyatspi.STATE_FOCUSED), "the check took the focus away")
    verify_verdict(window, verdict)
    verify_field_descriptions(window, {field.name: verdict})
    verify_table(window, table_values)
    # The verdict is announced, after the button's new caption, so that it is the last thing
    # a screen reader speaks.
    shown = [i for i, e in enumerate(events) if e.type == "object:state-changed:showing" and
             e.detail1 == 1 and e.role == "notification"]
    renamed = [i for i, e in enumerate(events)
               if e.type == "object:property-change:accessible-name" and e.source == window.button]
    check(len(shown) == 1 and window.notices[0].name == verdict,
          f"the verdict {verdict!r} was not announced once: {events}")
    check(renamed and shown[0] > renamed[-1],
          f"the verdict was announced before the button's new caption: {events}")
    # Spoken once: no other event of the step carries the verdict to a screen reader, which
    # speaks what changes on the focused button and what a notice says as it shows.
    told = [e for e in events if e.said == verdict and e.type in SPOKEN and
            (e.source == window.button or
             e.role == "notification" and e.type == "object:state-changed:showing")]
    check(len(told) == 1, f"the verdict {verdict!r} was told {len(told)} times: {told}")


def oblique_exercise(window, table_values):
    # Through the menu's actions, as a screen reader offers them; the focus stays on the button.
    events.clear()
    for name in ["Pythagorean theorem", "Oblique triangles"]:
        item = window.menu_items[name]
        action = item.queryAction()
        check(action.nActions > 0, f"the menu item {name!r} offers no action")
        action.doAction(0)
    wait_until(lambda: has_state(window.menu_items["Oblique triangles"], pyatspi.STATE_CHECKED) and
               not has_state(window.menu_items["Pythagorean theorem"], pyatspi.STATE_CHECKED),
               "the Exercises menu to select oblique triangles only")
    pump(SETTLE)
    check(not focus_gains(), f"the menu moved the focus: {focus_gains()}")

    press_button(window, "Check", "the oblique exercise")
    # AB is always given, so the first open field in grid order is AC; before it got the focus
    # the walk through the fields gave it to the other three open ones.
    shown = window.shown_fields()
    expect_equal([f.name for f in shown],
                 ["Side AC", "Side BC", "Side AB", "Length AD", "Angle α", "Angle β", "Angle γ"],
                 "the shown fields of an oblique exercise")
    verify_one_focus_change(shown[0], "the oblique exercise")
    exercise_told(window, "Exercice 3: Oblique triangles.", "the oblique exercise")
    verify_pictures(window, "Triangle ABC with the height from B to its foot D on the line AC", "")
    verify_verdict(window, "")
    verify_field_descriptions(window, {})
    verify_table(window, table_values)


def main():
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:state-changed:showing",
        "object:property-change:accessible-name", "object:property-change:accessible-description")

    app = None

    def program_registered():
        nonlocal app
        app = find_program()
        return app is not None

    wait_until(program_registered, "the program on the accessibility bus")
    # Every answer is asked of the program, not of a cache that an event may have missed.
    app.set_cache_mask(Atspi.Cache.NONE)
    wait_until(lambda: any(c is not None and c.getRoleName() == "frame" for c in app),
               "the main window on the bus")
    window = Window(app)

    # No window manager gives the window the keyboard: it is given by hand.
    window_id = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--pid", os.environ["KESTRIN1_PID"]],
        check=True, capture_output=True, text=True, timeout=WAIT).stdout.split()[0]
    keys("windowfocus", "--sync", window_id)
    wait_for_focus_on(window, window.button, "the focus on the button at start-up")

    start_up(window)
    print("screen reader: start-up read as expected")

    field, entry = new_right_triangle(window, 1, [""] * 4)
    check_exercise(window, field, entry, "correct", ["1", "1", "0", "100%"])
    print(f"screen reader: the right answer {entry} in {field.name} announced correct")

    field, _ = new_right_triangle(window, 2, ["1", "1", "0", "100%"])
    check_exercise(window, field, "-1", "false", ["2", "1", "1", "50%"])
    print(f"screen reader: the wrong answer -1 in {field.name} announced false")

    oblique_exercise(window, ["2", "1", "1", "50%"])
    print("screen reader: the oblique exercise moved the focus once, to Side AC")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"screen reader: FAIL: {failure}", file=sys.stderr)
        print(f"screen reader: the events of the last step: {events}", file=sys.stderr)
        sys.exit(1)
