"""What Orca, the screen reader, says as a person works the program with
the keyboard. Moving through text, in the listing and in cin, it says what
it says for GTK's own widgets: the same keys go to the program and then,
under the same Orca, to GTK's text view and entry holding the same text
(gtk_text.py), and what Orca said after each key is compared; the text is
the program's own, read from it after the search. What it says
for the windows, the message box and the buttons is as it has been, in the
words of Orca 43 or of Orca 48 (which names keys without a trailing space,
leaves off the full stop after a frame or a message, and says "button" for
"push button"). Runs inside a D-Bus session of its own (dbus-run-session),
on an accessible desktop of its own; each test has an Orca of its own,
which knows nothing of the program it ran before (a program that is killed
does not say that its windows went)."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import desktop
from accessible_desktop import listing_text, setUpModule, tearDownModule, whole_text  # noqa: F401
from desktop import listing, split_report, wait_until
from screen_reader import Orca

GTK_TEXT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_text.py")
FAKE_PORTAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "platform",
                           "portal", "fake_portal.py")
GTK_TITLE = "GTK"


def key(name):
    """A key as Orca names it: Orca 43 adds a space."""
    return re.compile(re.escape(name) + " ?")


def named(phrase):
    """A frame or a message as Orca says it: Orca 43 adds a full stop."""
    return re.compile(re.escape(phrase) + r"\.?")


def button(name):
    return re.compile(re.escape(name) + r" (push )?button\.")


class Either:
    """Ways of saying the same, any one of which will do."""

    def __init__(self, *ways):
        self.ways = ways

    def __repr__(self):
        return "<either of %r>" % (self.ways,)


def into_window(echoes, window):
    """What Orca says for keys that bring another window up: the keys, then
    the window and its focus. Orca 48 hears keys from the X server, not
    through the program, so it may hear the last of them only after the
    window changed: it then says the window first and takes in its focus
    without a word."""
    return Either(echoes + window,
                  *(echoes[:i] + window[:1] + echoes[i:] for i in range(len(echoes))))


MAIN = [named("liczby pitagorejskie frame"), "dla c =1.. text."]
INTO_THE_LISTING = into_window([key("return")], [named("wynik szukania frame"), "read only text."])


def back_to_main(box):
    """Alt+F4 closing the result window; Orca 48 also hears F4, which the
    window manager takes."""
    window = MAIN + [box]
    return Either(into_window([key("left alt")], window),
                  into_window([key("left alt"), key("F4")], window))


# Moving through the listing, and through cin holding "25" with its caret at
# the end; the same keys go to GTK's widgets. Shift+Down after Ctrl+Right
# tells where Ctrl+Right left the caret.
LISTING_KEYS = ["Up", "Up", "Up", "ctrl+Home", "Right", "shift+Down", "Left", "Right",
                "ctrl+Right", "ctrl+Right", "ctrl+Left", "ctrl+Home", "Right", "ctrl+Right",
                "shift+Down", "Left", "End", "Home", "Next", "Prior", "ctrl+End", "Up", "Up",
                "KP_Add", "ctrl+a"]
BOX_KEYS = ["7", "Left", "Right", "BackSpace", "ctrl+Left", "ctrl+Right", "Home", "shift+End",
            "Right"]
# Stepping through the occurrences of "12" in the listing up to 25, round
# both ends.
FOUND = [named("wynik szukania frame"), "read only text.", "5\t12\t13 selected."]
FIND_KEYS = ["F3", "F3", "F3", "shift+F3", "shift+F3", "shift+F3"]
# Say All reads on to the end in phrases that end where the toolkit says a
# sentence ends, and GTK's rule for that is Pango's: the text read must be
# the same, not its cut into phrases.
SAY_ALL = "KP_Add"


def fewest(expected):
    """The fewest phrases that will do."""
    if len(expected) == 1 and isinstance(expected[0], Either):
        return min(fewest([way] if isinstance(way, Either) else way)
                   for way in expected[0].ways)
    return len(expected)


def agrees(expected, said):
    if len(expected) == 1 and isinstance(expected[0], Either):
        return any(agrees([way] if isinstance(way, Either) else way, said)
                   for way in expected[0].ways)
    return len(expected) == len(said) and all(
        e.fullmatch(s) if isinstance(e, re.Pattern) else e == s
        for e, s in zip(expected, said))


class OrcaCase(unittest.TestCase):
    """Orca and the program, each test's own, and what Orca said, step by
    step."""

    env = None  # the program's environment; None: this process's

    def setUp(self):
        self.steps = []
        self.orca = Orca()
        self.addCleanup(self.orca.stop)
        mark = len(self.orca.text())
        self.process = desktop.start_program(env=self.env)
        self.addCleanup(self.stop)
        self.orca.settle(mark, len(MAIN))
        self.steps.append(("the program starts", MAIN, self.orca.said_since(mark)))

    def stop(self):
        desktop.end(self.process)

    def press(self, key, *expected, busy=False):
        """Presses a key; an expected phrase may be a function, asked after
        the key. See Orca.settle for `busy`."""
        said = self.orca.said_since(self.orca.press(key, fewest(expected), busy))
        self.steps.append((key, [e() if callable(e) else e for e in expected], said))

    def type(self, text, *expected):
        self.steps.append(("type " + text, list(expected),
                           self.orca.said_since(self.orca.type(text))))

    def said_after_each(self, keys):
        """What Orca said after each key, pressed in the program."""
        return [self.orca.said_since(self.orca.press(key)) for key in keys]

    def line_at_caret(self, text):
        """The listing's line at its caret, as Orca says it: Orca 48 with
        its line end."""
        caret = listing_text(self.process.pid).caretOffset
        line = text[text.rfind("\n", 0, caret) + 1:text.find("\n", caret)]
        return re.compile(re.escape(line) + "\n?")

    def search(self, limit):
        """Searches up to `limit` and returns the listing's text, read from
        the program, having checked it against list_triples."""
        self.type(str(limit), *map(key, str(limit)))
        self.press("Return", INTO_THE_LISTING)
        text = whole_text(listing_text(self.process.pid))
        self.assertEqual(split_report(text.encode())[0], listing(limit))
        return text

    def compare_with_gtk(self, kind, text, keys, said_in_program, find=(), found_by=()):
        """Shows `text` in GTK's own widget of `kind` (see gtk_text.py),
        presses `keys` there and keeps what Orca said after each as what it
        should have said after the same key in the program. With a text to
        `find`, the keys `found_by` first bring GTK's view to where the
        program's dialog left the listing."""
        self.assertTrue(any(said_in_program), "Orca said nothing in the program")
        with tempfile.NamedTemporaryFile("w", encoding="utf-8") as file:
            file.write(text)
            file.flush()
            mark = len(self.orca.text())
            gtk = subprocess.Popen(["/usr/bin/python3", GTK_TEXT, kind, GTK_TITLE, file.name,
                                    *find])
            try:
                desktop.wait_window(GTK_TITLE)
                # The window and its focus. GTK, laying out a long text on a
                # busy machine, may be on the screen well before Orca hears
                # of it, and Orca may say something first.
                window = named(GTK_TITLE + " frame")
                through_window = wait_until(lambda: next(
                    (i + 1 for i, phrase in enumerate(self.orca.said_since(mark))
                     if window.fullmatch(phrase)), None), "Orca to say GTK's window")
                self.orca.settle(mark, through_window + 1)
                for key in found_by:
                    self.orca.said_since(self.orca.press(key))
                for key, said in zip(keys, said_in_program):
                    in_gtk = self.orca.said_since(self.orca.press(key, len(said)))
                    if key == SAY_ALL:
                        in_gtk, said = ["".join(in_gtk)], ["".join(said)]
                    self.steps.append(("%s, as in GTK's %s" % (key, kind), in_gtk, said))
            finally:
                desktop.end(gtk)
                desktop.wait_gone(GTK_TITLE)

    def assert_said(self):
        wrong = ["%s: said %r, not %r" % (key, said, expected)
                 for key, expected, said in self.steps if not agrees(expected, said)]
        if wrong:
            self.fail("\n".join(wrong))


class OrcaTest(OrcaCase):

    def test_the_listing_and_the_box_read_as_gtk_reads_its_own(self):
        text = self.search(25)
        in_listing = self.said_after_each(LISTING_KEYS)
        self.press("alt+F4", back_to_main("25."))
        in_box = self.said_after_each(BOX_KEYS)
        self.stop()
        self.compare_with_gtk("view", text, LISTING_KEYS, in_listing)
        self.compare_with_gtk("entry", "25", BOX_KEYS, in_box)
        self.assert_said()

    def test_a_million_reads_at_both_ends_as_gtk_reads_its_own(self):
        """Page Up and Page Down are held to the program's own caret: GTK
        pages by nine tenths of a view (the program by a view less a row),
        and near the end of two million lines GTK lands where its layout,
        still being measured, puts it."""
        text = self.search(1000000)
        at_the_ends = self.said_after_each(["ctrl+Home"])
        self.press("Next", key("page down"), lambda: self.line_at_caret(text))
        at_the_ends += self.said_after_each(["ctrl+End", "Up"])
        self.press("Prior", key("page up"), lambda: self.line_at_caret(text))
        self.stop()
        self.compare_with_gtk("view", text, ["ctrl+Home", "ctrl+End", "Up"], at_the_ends)
        self.assert_said()

    def test_the_message_box_and_the_buttons_read_as_they_did(self):
        self.type("abc", key("a"), key("b"), key("c"))
        self.press("Return", into_window(
            [key("return")],
            ["alert pitagoras.", named(desktop.NOT_WHOLE), button("OK")]))
        self.press("Return", into_window([key("return")], MAIN + ["abc."]))
        self.press("Tab", key("tab"), button("Close"))
        self.press("Tab", key("tab"), button("OK"))
        self.press("Tab", key("tab"), MAIN[1], "abc selected.")
        self.assert_said()


    def test_the_edit_menu_reads_its_entries(self):
        """FLTK's menu, unlike GTK's, highlights no entry until an arrow
        key: Orca then says the menu and the entry, as it does for GTK's.
        Esc takes the focus back to cin; Orca 48, hearing the key after the
        menu went, says the main window and takes in its focus without a
        word, as into_window() says."""
        self.type("12", key("1"), key("2"))
        self.said_after_each(["shift+Home"])
        self.press("Menu")
        self.press("Down", named("menu"), "Undo.")
        self.press("Down", "Cut.")
        self.press("Down", "Copy.")
        self.press("Escape", Either([key("escape"), MAIN[1], "12 selected."],
                                    [MAIN[0], key("escape")]))
        self.assert_said()

    def test_find_reads_its_dialog_and_what_it_found(self):
        """The dialog, the message box for a text found nowhere and the
        menu's entry are said in the words kept here; F3 and Shift+F3 as
        the same keys are said in GTK's text view, finding the same way."""
        text = self.search(25)
        dialog = [named("Znajdz dialog"), "Szukaj: text."]
        self.press("ctrl+f", into_window([key("left control"), key("f")], dialog))
        self.type("12", key("1"), key("2"))
        self.press("Return", into_window([key("return"), "12"], FOUND))
        found = self.said_after_each(FIND_KEYS)
        self.press("ctrl+f", into_window([key("left control"), key("f")],
                                         dialog + ["12 selected."]))
        self.type("zz", key("z"), key("z"))
        # Orca 48 may take the find box's label, which lies beside the box
        # on the screen, for the alert's own.
        self.press("Return", into_window(
            [key("return")], [re.compile(r"alert (Szukaj: )?pitagoras\."),
                              named("Nie znaleziono: zz"), button("OK")]))
        # Orca 48 names the dialog it comes back to, and takes in its focus without a word.
        self.press("Return", Either(into_window([key("return")], ["Szukaj: text.", "zz."]),
                                    [dialog[0], key("return")]))
        self.press("Escape", into_window([key("escape")], FOUND))
        self.press("Menu")
        self.press("Up", named("menu"), "Znajdz...")
        self.press("Escape", Either([key("escape")] + FOUND[1:], [FOUND[0], key("escape")]))
        self.stop()
        self.compare_with_gtk("view", text, FIND_KEYS, found, find=["12"], found_by=["F3"])
        self.assert_said()

class OrcaSaveTest(OrcaCase):
    """Saving over a file that is there, so that the program asks; with the
    tests' fake portal failing, so that the program's own dialog opens; and
    slowed by the write throttle, so that the progress window shows."""

    def setUp(self):
        self.home = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.home)
        with open(os.path.join(self.home, "pitagoras-1000000.txt"), "wb") as old:
            old.write(b"old\n")
        self.env = dict(os.environ, HOME=self.home, LD_PRELOAD=os.path.abspath(
            os.environ.get("WRITE_THROTTLE", "../../build/tests/gui/libwrite_throttle.so")))
        portal = subprocess.Popen(["/usr/bin/python3", FAKE_PORTAL, "error"],
                                  stdout=subprocess.PIPE)
        self.addCleanup(desktop.end, portal)
        self.addCleanup(portal.stdout.close)
        self.assertEqual(desktop.read_line(portal.stdout), b"ready\n")
        super().setUp()

    def test_save_reads_its_menu_entry_dialog_question_and_progress(self):
        self.search(1000000)
        self.press("Menu")
        self.press("Up", named("menu"), "Znajdz...")
        self.press("Up", "Zapisz jako...")
        path = os.path.join(self.home, "pitagoras-1000000.txt")
        # Choosing the entry closes the menu, which gives the listing the focus
        # back, and then opens the dialog: Orca may say the listing first (its
        # frame, its text), or not, as the events reach it.
        dialog = [named("Zapisz jako dialog"), "Plik: text.", path + " selected."]
        echo, frame, memo = key("return"), FOUND[0], FOUND[1]
        self.press("Return", Either(*(into_window(before, dialog) for before in (
            [echo], [echo, memo], [echo, frame, memo], [frame, echo], [frame, echo, memo],
            [frame, memo, echo]))))
        self.press("Return", into_window([key("return")], [
            "alert pitagoras.", named("Plik pitagoras-1000000.txt istnieje. Zastapic?"),
            button("Nie")]))
        self.press("Right", button("Tak"))
        # The save, slowed by the throttle, shows its progress window a second
        # later. Meanwhile the listing has the focus back: Orca may say it,
        # its frame alone, or nothing, and hear the key before or after. It
        # says the first new percentage as soon as it hears of it, which may
        # be before or after it says the window or the focus. Orca 48, when
        # slow, may hear of the listing's moment too late and be left with no
        # script: it then takes the window in without a word, and says only
        # the focus.
        percent = re.compile(r"\d{1,3} percent\.")
        ways = []
        for listing in ([], FOUND[:1], FOUND[:2]):
            for window in ([named("Zapisywanie... dialog"), button("Anuluj")], [button("Anuluj")]):
                for i in range(len(window) + 1):
                    said = listing + window[:i] + [percent] + window[i:]
                    ways += [said[:j] + [key("return")] + said[j:]
                             for j in range(len(listing) + 2)]
        self.press("Return", Either(*ways), busy=True)
        self.press("Return", into_window([key("return")], FOUND[:2]))
        self.assert_said()
        with open(path, "rb") as kept:
            self.assertEqual(kept.read(), b"old\n")


if __name__ == "__main__":
    unittest.main()
