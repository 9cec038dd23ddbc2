#!/usr/bin/python3
"""Listens to the page in Chromium over the real AT-SPI bus, as a screen reader does, while real
keys take it through an exercise and the menus.

Started by page_screen_reader.sh, which gives the page's folder in KESTRIN1_PAGE and a folder
for Chromium's profile in KESTRIN1_WORK. Serves the folder on loopback, opens the page in
Chromium and checks what the events give a screen reader, which speaks what an event names with
the state it has cached from the events before it:
- a new exercise moves the focus to its open field only after the field's new state (open, no
  verdict) has been sent, the field heard open, and is then told with what is given and what is
  asked;
- a verdict is told once;
- Alt, the arrows and Enter in the window's menus move the focus to each title and item, the
  types' items with their check state, and the tick given with Enter is told on its item; then
  Test > New and Start as after Next.
Every wait has a timeout."""

import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi
from gi.repository import Atspi, GLib

WAIT = 30.0  # seconds for anything the page is asked to do
SETTLE = 1.0  # seconds for the events of a step to arrive after its result


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---- events ------------------------------------------------------------------------------

class Event:
    def __init__(self, event):
        self.type = event.type
        self.detail1 = event.detail1
        self.source = event.source
        self.data = event.any_data if isinstance(event.any_data, str) else None
        self.on_focus = False  # whether the source had the focus as the event came
        self.editable = None
        try:
            self.role = event.source.getRoleName()
            self.name = event.source.name
            self.description = event.source.description
            if self.focus():
                # As a screen reader hears the focus: with the states it holds of the object.
                state = event.source.getState()
                self.editable = (state.contains(pyatspi.STATE_EDITABLE) and
                                 not state.contains(pyatspi.STATE_READ_ONLY))
        except GLib.Error:
            self.role = self.name = self.description = "(gone)"

    def focus(self):
        return self.type == "object:state-changed:focused" and self.detail1 == 1

    def __repr__(self):
        data = f" {self.data!r}" if self.data else ""
        return f"{self.type} {self.detail1}{data} on {self.role} {self.name!r}"


events = []
focused = None  # what had the focus at the last event


def on_event(event):
    global focused
    e = Event(event)
    if e.focus():
        focused = e.source
    e.on_focus = focused is not None and e.source == focused
    events.append(e)


def pump(seconds):
    """Handles events for `seconds` in AT-SPI's own main loop, as a screen reader does: inside
    it, what has been read of an object is kept, and only the events listened to change it."""
    GLib.timeout_add(max(1, int(seconds * 1000)), lambda: Atspi.event_quit() and False)
    Atspi.event_main()


def wait_until(condition, what, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.05)
        try:
            if condition():
                return
        except GLib.Error:
            pass  # an object that went away while it was looked at; ask again
    raise Failure(f"timed out after {timeout:.0f} s waiting for {what}: {events[-30:]}")


def focus_events():
    return [e for e in events if e.focus()]


def last_focus():
    gains = focus_events()
    return gains[-1] if gains else None


def has_state(accessible, state):
    return accessible.getState().contains(state)


def keys(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=WAIT)


def step(what, *key_arguments, until):
    """Presses keys, waits for `until` over the events, then for the rest of the step's events."""
    events.clear()
    keys(*key_arguments)
    wait_until(lambda: until(), what)
    pump(SETTLE)


def spoken(e):
    """The text an event gives a screen reader to speak: a live region's new text, a focused
    object's name and description, a description of the focused object that changed."""
    if e.type == "object:text-changed:insert" and e.role != "entry":
        return e.data or ""
    if e.focus():
        return f"{e.name} {e.description}"
    if e.type == "object:property-change:accessible-description" and e.on_focus:
        return e.description
    return ""


# ---- the checks --------------------------------------------------------------------------

STATE_EVENTS = ("object:property-change:accessible-description",
                "object:property-change:accessible-name")


def focus_after_its_state(what):
    """The step moved the focus once, to an open entry, and after the last change of the entry's
    name and description, and it was heard open: a screen reader keeps what it has read of an
    object, updated by the events it listens to, so a focus event sent before a change, or a
    change it is not told of, is heard with the former state."""
    gains = focus_events()
    check(len(gains) == 1 and gains[0].role == "entry",
          f"{what}: the focus should move once, to an entry: {events}")
    field = gains[0].source
    at = events.index(gains[0])
    late = [e for e in events[at + 1:] if e.source == field and e.type in STATE_EVENTS]
    check(not late, f"{what}: the focus reached {gains[0].name!r} before its state: {late} "
          f"came after it ({events})")
    check(gains[0].editable and gains[0].description == "open",
          f"{what}: {gains[0].name!r} was heard {'editable' if gains[0].editable else 'read only'}, "
          f"described {gains[0].description!r}, not as the open field it is")
    return field


def entries(document):
    found = []

    def walk(accessible):
        for child in accessible:
            if child is None:
                continue
            if child.getRoleName() == "entry":
                found.append(child)
            walk(child)

    walk(document)
    return found


def heading(document):
    """The exercise's caption, as the page's text shows it."""
    stack = [document]
    while stack:
        accessible = stack.pop()
        if accessible is None:
            continue
        if accessible.getRoleName() == "heading" and accessible.name.startswith("Exercice"):
            return accessible.name
        stack.extend(list(accessible))
    raise Failure("no caption of an exercise in the page")


def exercise_told(document, caption, field, what):
    """Told after the focus moved: the caption, the given entries with their values, the asked."""
    shown = [e for e in entries(document) if e.name.startswith(("Side", "Angle", "Length"))]
    given = [f"{e.name} {e.queryText().getText(0, -1)}" for e in shown
             if has_state(e, pyatspi.STATE_READ_ONLY)]
    asked = [e.name for e in shown if not has_state(e, pyatspi.STATE_READ_ONLY)]
    expected = f"{caption} Given {', '.join(given)}. Asked {', '.join(asked)}."
    told = [i for i, e in enumerate(events) if spoken(e) == expected]
    focus_at = events.index(focus_events()[0])
    check(len(told) == 1 and told[0] > focus_at,
          f"{what}: {expected!r} should be told once, after the focus moved to {field.name!r}: "
          f"{events}")


def told_once(verdict, what):
    told = [e for e in events if spoken(e).split() and spoken(e).split()[-1] == verdict]
    check(len(told) == 1, f"{what}: the verdict {verdict!r} was told {len(told)} times: {told}")


def menu_focus(role, name, checked=None):
    def reached():
        e = last_focus()
        if not e or e.role != role or e.name != name:
            return False
        return checked is None or has_state(e.source, pyatspi.STATE_CHECKED) == checked
    return reached


# ---- the page ----------------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *arguments):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_document(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.get_process_id() != pid:
            continue
        stack = list(app)
        while stack:
            accessible = stack.pop()
            if accessible is None:
                continue
            if accessible.getRoleName() == "document web" and accessible.name == "Numerical trigonometry":
                return accessible
            stack.extend(list(accessible))
    return None


def run(pid):
    document = None

    def found():
        nonlocal document
        document = find_document(pid)
        return document is not None

    wait_until(found, "the page on the accessibility bus", 60)
    window_id = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
        check=True, capture_output=True, text=True, timeout=WAIT).stdout.split()[-1]
    keys("windowfocus", "--sync", window_id)
    # The program gives its button the focus at start-up; the canvas holds the keys.
    wait_until(menu_focus("push button", "Start"), "the focus on Start", 60)

    step("Start", "key", "space", until=lambda: any(e.focus() and e.role == "entry" for e in events))
    field = focus_after_its_state("Start")
    exercise_told(document, "Exercice 1: Pythagorean theorem.", field, "Start")
    print(f"page screen reader: Start gave the focus to {field.name!r}, open, then told the exercise")

    # Next until the open field was a given one the exercise before, the case a screen reader
    # heard wrong; the open side is drawn at random, so a few exercises reach it.
    given_before = {e.name for e in entries(document) if has_state(e, pyatspi.STATE_READ_ONLY)}
    turned_open = False
    number = 1
    while number < 3 or (not turned_open and number < 12):
        number += 1
        keys("type", "--delay", "30", "1")
        wait_until(lambda: field.queryText().getText(0, -1) == "1", "the entry typed")
        step("Shift+Tab", "key", "shift+Tab", until=menu_focus("push button", "Check"))
        step("Check", "key", "space", until=lambda: any(spoken(e).endswith("false") for e in events))
        told_once("false", f"the check of exercise {number - 1}")
        step("Next", "key", "space", until=lambda: any(e.focus() and e.role == "entry" for e in events))
        field = focus_after_its_state(f"Next to exercise {number}")
        exercise_told(document, f"Exercice {number}: Pythagorean theorem.", field, "Next")
        was = "given" if field.name in given_before else "open"
        turned_open = turned_open or was == "given"
        print(f"page screen reader: Next gave the focus to {field.name!r}, {was} before, heard open")
        given_before = {e.name for e in entries(document) if has_state(e, pyatspi.STATE_READ_ONLY)}
    check(turned_open, f"in {number} exercises no given field turned open")

    step("Alt", "key", "alt", until=menu_focus("menu item", "Test"))
    step("Right", "key", "Right", until=menu_focus("menu item", "Exercises"))
    step("Down", "key", "Down", until=menu_focus("check menu item", "Pythagorean theorem", True))
    step("Down", "key", "Down", until=menu_focus("check menu item", "Similar right triangles", False))
    # Enter ticks the type and closes the menu: the tick is told while the item has the focus.
    step("Enter", "key", "Return",
         until=lambda: last_focus() is not None and last_focus().source == field)
    ticked = [e for e in events if e.type == "object:state-changed:checked" and e.detail1 == 1 and
              e.name == "Similar right triangles"]
    check(ticked and ticked[0].on_focus and events.index(ticked[0]) < events.index(last_focus()),
          f"Enter: the tick was not told on the focused item before the focus left it: {events}")
    print("page screen reader: the menus heard from the keyboard, the tick told on its item")

    # Test > New from the keyboard, then Start: the fields keep the last exercise's state until
    # Start gives the new one.
    step("Alt", "key", "alt", until=menu_focus("menu item", "Test"))
    step("Down", "key", "Down", until=menu_focus("menu item", "New"))
    step("Enter", "key", "Return", until=menu_focus("push button", "Start"))
    step("Start", "key", "space", until=lambda: any(e.focus() and e.role == "entry" for e in events))
    field = focus_after_its_state("Start after Test > New")
    exercise_told(document, heading(document), field, "Start after Test > New")
    print(f"page screen reader: Start after Test > New gave the focus to {field.name!r}, heard open")


def main():
    # The events Orca listens to of these; the bus sends a listener no other, and the states a
    # listener holds of an object change only with the events it is sent.
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:state-changed:checked",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description", "object:text-changed:insert")
    server = serve(os.environ["KESTRIN1_PAGE"])
    profile = tempfile.mkdtemp(dir=os.environ["KESTRIN1_WORK"])
    sandbox = ["--no-sandbox"] if os.getuid() == 0 else []
    # The accessibility of a desktop with a screen reader running.
    environment = {**os.environ, "ACCESSIBILITY_ENABLED": "1"}
    browser = subprocess.Popen(
        [os.environ["CHROMIUM"], *sandbox, f"--user-data-dir={profile}", "--no-first-run",
         "--no-default-browser-check", "--force-renderer-accessibility", "--use-gl=swiftshader",
         "--enable-unsafe-swiftshader", "--window-position=0,0", "--window-size=1600,1000",
         f"--app=http://127.0.0.1:{server.server_address[1]}/kestrin1.html"],
        env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        run(browser.pid)
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"page screen reader: FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
