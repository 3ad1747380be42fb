"""The program as an assistive technology sees it: through the AT-SPI
accessibility bus, with pyatspi. Runs inside a D-Bus session of its own
(dbus-run-session), on an accessible desktop of its own."""

import os
import shutil
import tempfile
import unittest

from gi.repository import GLib

import desktop
from accessible_desktop import (application_of, pyatspi, setUpModule,  # noqa: F401
                                tearDownModule)
from desktop import PATIENCE, TIME_LINE, listing, split_report, wait_until

LABELS = ["Znajdz liczby a, b, c, takie ze:", "a^2 + b^2 = c^2", "dla c =1.."]
LAST_TRIPLE_LINE_AT_A_MILLION = 1980642  # counting from 1

def states(accessible):
    return set(accessible.getState().getStates())


def children(accessible):
    """The children there are: one that goes between the count and the
    read (an alert being dismissed) comes back as None."""
    found = (accessible.getChildAtIndex(i) for i in range(accessible.childCount))
    return [child for child in found if child is not None]


def named(accessible, name):
    """Whether an object, which may have gone since, has the name."""
    try:
        return accessible.name == name
    except GLib.GError:
        return False


def related(accessible, relation):
    return [r.getTarget(i) for r in accessible.getRelationSet()
            if r.getRelationType() == relation for i in range(r.getNTargets())]


class AccessibilityCase(unittest.TestCase):
    """The program and its application on the bus, each test's own."""

    env = None  # the program's environment; None: this process's

    def setUp(self):
        self.events = []
        self.process = desktop.start_program(env=self.env)
        self.addCleanup(desktop.end, self.process)
        self.app = wait_until(lambda: application_of(self.process.pid),
                              "the application on the bus")
        self.main = self.frame(desktop.MAIN)
        self.result = self.frame(desktop.RESULT)
        (self.label1, self.label2, self.label3, self.cin, self.close,
         self.ok) = children(self.main)
        self.memo = children(self.result)[0]
        # The window manager activates the main window on its own time,
        # which may come after the focus is in cin.
        wait_until(lambda: pyatspi.STATE_ACTIVE in states(self.main), "the main window active")
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(self.cin),
                   "the focus in cin")

    def frame(self, name):
        return next(w for w in children(self.app)
                    if w.getRole() == pyatspi.ROLE_FRAME and w.name == name)

    def alerts(self):
        return [w for w in children(self.app) if w.getRole() == pyatspi.ROLE_ALERT]

    def search(self, text):
        self.cin.queryEditableText().setTextContents(text)
        self.assertEqual(self.cin.queryText().getText(0, -1), text)
        self.ok.queryAction().doAction(0)

    def wait_result(self):
        wait_until(lambda: {pyatspi.STATE_SHOWING, pyatspi.STATE_ACTIVE}
                   <= states(self.result), "the result window active")
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(self.memo),
                   "the focus in the memo")
        return self.memo.queryText()

    def listen(self, event_type):
        pyatspi.Registry.registerEventListener(self.events.append, event_type)
        self.addCleanup(pyatspi.Registry.deregisterEventListener,
                        self.events.append, event_type)
        # One request answered: the program has heard of the listener, and
        # whatever it sent before the answer is here to be dropped, such as
        # the main window's own activation at start-up.
        self.cin.queryText().characterCount
        self.dispatch_events()
        self.events.clear()

    def dispatch_events(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_event(self, what, condition):
        def arrived():
            self.dispatch_events()
            return any(condition(e) for e in self.events)
        wait_until(arrived, what)


class AccessibilityTest(AccessibilityCase):

    def test_tree_has_the_windows_and_controls_with_roles_names_and_states(self):
        self.assertEqual(self.app.name, "pitagoras")
        self.assertEqual([(w.getRole(), w.name) for w in children(self.app)],
                         [(pyatspi.ROLE_FRAME, desktop.MAIN),
                          (pyatspi.ROLE_FRAME, desktop.RESULT)])
        self.assertEqual(
            [(c.getRole(), c.name) for c in children(self.main)],
            [(pyatspi.ROLE_LABEL, LABELS[0]), (pyatspi.ROLE_LABEL, LABELS[1]),
             (pyatspi.ROLE_LABEL, LABELS[2]), (pyatspi.ROLE_TEXT, LABELS[2]),
             (pyatspi.ROLE_PUSH_BUTTON, "Close"), (pyatspi.ROLE_PUSH_BUTTON, "OK")])
        self.assertEqual(related(self.cin, pyatspi.RELATION_LABELLED_BY), [self.label3])
        self.assertEqual(related(self.label3, pyatspi.RELATION_LABEL_FOR), [self.cin])
        self.assertLessEqual({pyatspi.STATE_ACTIVE, pyatspi.STATE_VISIBLE,
                              pyatspi.STATE_SHOWING}, states(self.main))
        self.assertNotIn(pyatspi.STATE_MODAL, states(self.main))
        self.assertNotIn(pyatspi.STATE_VISIBLE, states(self.result))
        self.assertLessEqual({pyatspi.STATE_FOCUSED, pyatspi.STATE_EDITABLE,
                              pyatspi.STATE_SINGLE_LINE}, states(self.cin))
        self.assertIn(pyatspi.STATE_IS_DEFAULT, states(self.ok))
        self.assertNotIn(pyatspi.STATE_IS_DEFAULT, states(self.close))
        for button in (self.close, self.ok):
            self.assertNotIn(pyatspi.STATE_FOCUSED, states(button))
            self.assertEqual(button.queryAction().getName(0), "click")
        self.assertEqual([c.getRole() for c in children(self.result)], [pyatspi.ROLE_TEXT])
        self.assertIn(pyatspi.STATE_MULTI_LINE, states(self.memo))
        self.assertNotIn(pyatspi.STATE_EDITABLE, states(self.memo))

    def test_ok_click_searches_and_the_memo_reads_the_report(self):
        self.search("25")
        text = self.wait_result()
        self.assertLessEqual({pyatspi.STATE_MODAL, pyatspi.STATE_VISIBLE},
                             states(self.result))
        self.assertNotIn(pyatspi.STATE_ACTIVE, states(self.main))
        report = text.getText(0, -1).encode()
        self.assertEqual(text.characterCount, len(report))
        body, time_line = split_report(report)
        self.assertEqual(body, listing(25))
        self.assertRegex(time_line, TIME_LINE)
        self.assertTrue(report.endswith(b"\n"))

    def test_a_key_moves_the_memo_caret_and_tells_where(self):
        self.search("25")
        text = self.wait_result()
        self.assertEqual(text.caretOffset, text.characterCount)
        self.listen("object:text-caret-moved")
        desktop.xdotool("key", "--clearmodifiers", "Up")
        time_line_start = len(listing(25))
        self.wait_event("the caret on the time line", lambda e:
                        e.source == self.memo and e.detail1 == time_line_start)
        self.assertEqual(text.caretOffset, time_line_start)

    def test_a_window_given_the_keyboard_says_so_before_the_one_that_lost_it(self):
        self.listen("object:state-changed:active")
        def told():
            return [(e.source.name, e.detail1) for e in self.events]
        self.search("25")
        self.wait_event("the main window deactivated", lambda e: e.source == self.main
                        and e.detail1 == 0)
        self.assertEqual(told(), [(desktop.RESULT, 1), (desktop.MAIN, 0)])
        self.events.clear()
        desktop.xdotool("key", "--clearmodifiers", "alt+F4")
        self.wait_event("the result window deactivated", lambda e: e.source == self.result
                        and e.detail1 == 0)
        self.assertEqual(told(), [(desktop.MAIN, 1), (desktop.RESULT, 0)])

    def test_the_context_menu_is_a_menu_whose_highlighted_item_takes_the_focus(self):
        desktop.xdotool("type", "--delay", "50", "12")
        desktop.xdotool("key", "--clearmodifiers", "shift+Home")
        self.listen("object:state-changed:focused")
        desktop.xdotool("key", "--clearmodifiers", "Menu")
        window = wait_until(lambda: next((w for w in children(self.app)
                                          if w.getRole() == pyatspi.ROLE_WINDOW), None),
                            "the menu's window")
        (menu,) = children(window)
        self.assertEqual(menu.getRole(), pyatspi.ROLE_MENU)
        items = children(menu)
        self.assertEqual([(i.getRole(), i.name) for i in items],
                         [(pyatspi.ROLE_MENU_ITEM, name) for name in
                          ("Undo", "Cut", "Copy", "Paste", "Delete", "Select All")])
        enabled = {i.name: pyatspi.STATE_ENABLED in states(i) for i in items}
        self.assertEqual({name: enabled[name] for name in ("Undo", "Cut", "Copy", "Delete",
                                                          "Select All")},
                         {"Undo": True, "Cut": True, "Copy": True, "Delete": True,
                          "Select All": False})
        for name in ("Undo", "Cut"):
            desktop.xdotool("key", "--clearmodifiers", "Down")
            self.wait_event(name + " focused", lambda e: e.source.name == name
                            and e.source.getRole() == pyatspi.ROLE_MENU_ITEM and e.detail1 == 1)
            self.assertLessEqual({pyatspi.STATE_FOCUSED, pyatspi.STATE_SELECTED},
                                 states(next(i for i in items if i.name == name)))
        desktop.xdotool("key", "--clearmodifiers", "Escape")
        wait_until(lambda: all(w.getRole() != pyatspi.ROLE_WINDOW for w in children(self.app)),
                   "the menu gone from the tree")
        self.assertEqual(self.cin.queryText().getText(0, -1), "12")

    def test_the_find_dialog_is_a_dialog_whose_button_finds_what_its_box_holds(self):
        self.search("25")
        text = self.wait_result()
        desktop.xdotool("key", "--clearmodifiers", "ctrl+f")
        dialog = wait_until(lambda: next((w for w in children(self.app)
                                          if w.getRole() == pyatspi.ROLE_DIALOG), None),
                            "the find dialog")
        self.assertEqual(dialog.name, "Znajdz")
        label, box, cancel, find = children(dialog)
        self.assertEqual([(c.getRole(), c.name) for c in (label, box, cancel, find)],
                         [(pyatspi.ROLE_LABEL, "Szukaj:"), (pyatspi.ROLE_TEXT, "Szukaj:"),
                          (pyatspi.ROLE_PUSH_BUTTON, "Anuluj"),
                          (pyatspi.ROLE_PUSH_BUTTON, "Znajdz nastepny")])
        self.assertEqual(related(box, pyatspi.RELATION_LABELLED_BY), [label])
        self.assertIn(pyatspi.STATE_IS_DEFAULT, states(find))
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(box), "the focus in the box")
        # An empty box greys the button.
        self.assertNotIn(pyatspi.STATE_ENABLED, states(find))
        box.queryEditableText().setTextContents("12\\t1")
        wait_until(lambda: pyatspi.STATE_ENABLED in states(find), "the button enabled")
        find.queryAction().doAction(0)
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(self.memo), "the focus in the memo")
        self.assertNotIn(dialog, children(self.app))
        start, end = text.getSelection(0)
        self.assertEqual(text.getText(start, end), "12\t1")
        self.assertEqual(text.getText(start - 2, start), "5\t")

    def test_bad_input_brings_an_alert_whose_ok_dismisses_it(self):
        self.search("abc")
        alert = wait_until(lambda: (self.alerts() or [None])[0], "the alert")
        self.assertEqual(alert.name, "pitagoras")
        message, ok = children(alert)
        self.assertEqual((message.getRole(), message.name),
                         (pyatspi.ROLE_LABEL, desktop.NOT_WHOLE))
        self.assertEqual((ok.getRole(), ok.name), (pyatspi.ROLE_PUSH_BUTTON, "OK"))
        ok.queryAction().doAction(0)
        wait_until(lambda: not self.alerts(), "the alert to go")
        wait_until(lambda: pyatspi.STATE_ACTIVE in states(self.main),
                   "the main window active again")

    def test_the_last_triple_line_at_a_million_is_read_by_offset(self):
        lines = listing(1000000).split(b"\n")
        wanted = lines[LAST_TRIPLE_LINE_AT_A_MILLION - 1]
        self.assertTrue(lines[LAST_TRIPLE_LINE_AT_A_MILLION].startswith(b"c=1000000\t"))
        start = sum(len(line) + 1 for line in lines[:LAST_TRIPLE_LINE_AT_A_MILLION - 1])
        self.search("1000000")
        text = self.wait_result()
        for offset in (start, start + len(wanted) // 2):
            line, line_start, line_end = text.getTextAtOffset(
                offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            self.assertEqual(line.encode(), wanted + b"\n")
            self.assertEqual((line_start, line_end), (start, start + len(wanted) + 1))

    def test_hostile_offsets_are_clamped_and_answered_from_the_lines_asked_for(self):
        self.search("1000")
        text = self.wait_result()
        report = text.getText(0, -1)
        size = len(report)
        first_line_end = report.index("\n")
        self.assertTrue(text.setSelection(0, 5, 10))
        self.assertEqual(text.getNSelections(), 1)
        self.assertEqual(text.getSelection(0), (5, 10))
        self.assertEqual(text.getCharacterAtOffset(-1), 0)
        self.assertEqual(text.getCharacterAtOffset(size), 0)
        for end in (size, 2 ** 31 - 1):
            x, y, width, height = text.getRangeExtents(0, end, pyatspi.DESKTOP_COORDS)
            self.assertGreater(width, 0)
            self.assertGreater(height, 0)
        at = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_END)
        self.assertEqual(at, (report[:first_line_end], 0, first_line_end))
        for boundary in (pyatspi.TEXT_BOUNDARY_LINE_END, pyatspi.TEXT_BOUNDARY_SENTENCE_END):
            after = text.getTextAfterOffset(0, boundary)
            self.assertEqual(after[1], first_line_end)
            self.assertNotEqual(after, at)
        # A reader walking by lines reaches the end, for either kind of line:
        # the last that ends at a line break holds it and the empty line below.
        breaks = report.count("\n")
        for boundary, after_first in ((pyatspi.TEXT_BOUNDARY_LINE_START, breaks - 1),
                                      (pyatspi.TEXT_BOUNDARY_LINE_END, breaks)):
            offset, lines = 0, 0
            while True:
                line, start, end = text.getTextAfterOffset(offset, boundary)
                if start == end:
                    break
                self.assertGreater(start, offset)
                offset, lines = start, lines + 1
            self.assertEqual((lines, end), (after_first, size))
        attributes, start, end = text.getAttributeRun(3, False)
        self.assertEqual((start, end), (0, first_line_end + 1))

    def test_hostile_edits_of_the_box(self):
        self.cin.queryEditableText().setTextContents("12345")
        editable = self.cin.queryEditableText()
        editable.insertText(3, "7", 0)
        text = self.cin.queryText()
        self.assertEqual(text.getText(0, -1), "12345")
        editable.insertText(-4, "0", 1)
        self.assertEqual(text.getText(0, -1), "012345")
        desktop.xdotool("key", "--clearmodifiers", "End", "shift+Left", "shift+Left")
        wait_until(lambda: text.getNSelections() == 1, "a selection in cin")
        self.assertEqual(text.getSelection(0), (4, 6))
        self.assertEqual(text.getRangeExtents(0, 2 ** 31 - 1, pyatspi.DESKTOP_COORDS),
                         text.getRangeExtents(0, 6, pyatspi.DESKTOP_COORDS))
        # The paste rule: cut at the first line break, here leaving nothing.
        editable.setTextContents("\n4")
        self.assertEqual(text.getText(0, -1), "")

    def test_an_edit_of_a_long_box_is_told_in_its_own_size(self):
        self.listen("object:text-changed")
        long_text = "1" * (20 << 20)
        self.cin.queryEditableText().setTextContents(long_text)
        self.wait_event("the long text inserted", lambda e: e.source == self.cin
                        and e.type.minor == "insert" and e.detail2 == len(long_text))
        inserted = next(e for e in self.events if e.type.minor == "insert")
        self.assertLessEqual(len(inserted.any_data), 16 << 20)
        self.events.clear()
        self.cin.queryEditableText().insertText(5, "é", -1)
        self.wait_event("one character inserted", lambda e: e.source == self.cin
                        and e.type.minor == "insert" and e.any_data == "é")
        inserted = [e for e in self.events if e.type.minor == "insert"]
        self.assertEqual([(e.detail1, e.detail2) for e in inserted], [(5, 1)])
        self.assertEqual(self.cin.queryText().characterCount, len(long_text) + 1)

    def test_close_click_ends_the_program(self):
        self.close.queryAction().doAction(0)
        self.assertEqual(self.process.wait(timeout=PATIENCE), 0)


class SlowSaveTest(AccessibilityCase):
    """A save slowed by the write throttle, from a home folder of its own."""

    def setUp(self):
        self.home = tempfile.mkdtemp(dir="/var/tmp")
        self.addCleanup(shutil.rmtree, self.home)
        self.env = dict(os.environ, HOME=self.home, LD_PRELOAD=os.path.abspath(
            os.environ.get("WRITE_THROTTLE", "../../build/tests/gui/libwrite_throttle.so")))
        super().setUp()

    def test_the_progress_window_tells_its_percentage_while_the_save_goes_on_and_anuluj_cancels(self):
        self.search("1000000")
        self.wait_result()
        self.listen("window:activate")
        desktop.xdotool("key", "--clearmodifiers", "ctrl+s")
        dialog = wait_until(lambda: next((w for w in children(self.app)
                                          if w.getRole() == pyatspi.ROLE_DIALOG), None),
                            "the save dialog")
        find = children(dialog)[-1]
        self.assertEqual(find.name, "OK")
        find.queryAction().doAction(0)
        self.wait_event("the progress window active", lambda e: named(e.source, "Zapisywanie..."))
        progress = next(w for w in children(self.app) if named(w, "Zapisywanie..."))
        self.assertEqual(progress.getRole(), pyatspi.ROLE_DIALOG)
        doing, bar, cancel = children(progress)
        self.assertEqual((doing.getRole(), bar.getRole(), cancel.name),
                         (pyatspi.ROLE_LABEL, pyatspi.ROLE_PROGRESS_BAR, "Anuluj"))
        self.assertEqual((doing.name, bar.name), ("Zapisywanie...", "Zapisywanie..."))
        self.assertEqual(related(bar, pyatspi.RELATION_LABELLED_BY), [doing])
        value = bar.queryValue()
        self.assertEqual((value.minimumValue, value.maximumValue), (0, 100))
        # A new percentage is told.
        self.listen("object:property-change:accessible-value")
        first = value.currentValue
        self.wait_event("a new percentage",
                        lambda e: e.source.getRole() == pyatspi.ROLE_PROGRESS_BAR)
        self.assertGreater(value.currentValue, first)
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(cancel), "the focus on Anuluj")
        cancel.queryAction().doAction(0)
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(self.memo), "the focus in the memo")
        # Nothing is saved, and no unfinished file is left; GLib and FLTK
        # keep folders of their own there.
        self.assertEqual([name for name in os.listdir(self.home)
                          if name not in (".cache", ".fltk")], [])


if __name__ == "__main__":
    unittest.main()
