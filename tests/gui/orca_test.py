"""What Orca, the screen reader, says as a person works the program with
the keyboard. The phrases are those Orca says for GTK's own widgets with
the same text (a read-only GtkTextView with the caret at the end for the
listing, a GtkEntry for cin), learnt once and kept here; the listing's
lines in them come from list_triples. What Orca says for the message box,
the buttons and the windows is as it has been. Runs inside a D-Bus session
of its own (dbus-run-session), on an accessible desktop of its own; each
test has an Orca of its own, which knows nothing of the program it ran
before (a program that is killed does not say that its windows went)."""

import re
import subprocess
import unittest

import desktop
from accessible_desktop import listing_text, setUpModule, tearDownModule  # noqa: F401
from desktop import PATIENCE, PROGRAM, listing
from screen_reader import Orca

TIME_PHRASE = re.compile(r"czas=\d+ms")
MAIN = ["liczby pitagorejskie frame.", "dla c =1.. text."]
INTO_THE_LISTING = ["return ", "wynik szukania frame.", "read only text."]

class ReadOn:
    """Say All: the phrases that follow, joined, are the text from the
    caret to the end (where a phrase ends is the toolkit's own rule for
    sentences)."""

    def __init__(self, pattern):
        self.pattern = pattern

    def __repr__(self):
        return "<the text read on: %r>" % self.pattern.pattern


def agrees(expected, said):
    if expected and isinstance(expected[-1], ReadOn):
        return (agrees(expected[:-1], said[:len(expected) - 1])
                and expected[-1].pattern.fullmatch("".join(said[len(expected) - 1:])))
    return len(expected) == len(said) and all(
        e.fullmatch(s) if isinstance(e, re.Pattern) else e == s
        for e, s in zip(expected, said))


class OrcaTest(unittest.TestCase):
    def setUp(self):
        self.steps = []
        self.orca = Orca()
        self.addCleanup(self.orca.stop)
        mark = len(self.orca.text())
        self.process = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL)
        self.addCleanup(self.stop)
        self.orca.settle(mark, len(MAIN))
        self.steps.append(("the program starts", MAIN, self.orca.said_since(mark)))

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=PATIENCE)

    def press(self, key, *expected):
        """Presses a key; an expected phrase may be a function, asked after
        the key."""
        said = self.orca.said_since(self.orca.press(key, len(expected)))
        self.steps.append((key, [e() if callable(e) else e for e in expected], said))

    def type(self, text, *expected):
        self.steps.append(("type " + text, list(expected),
                           self.orca.said_since(self.orca.type(text))))

    def listing_caret(self):
        """The caret's offset in the listing, as the program tells it."""
        return listing_text(self.process.pid).caretOffset

    def line_at_caret(self, text):
        caret = self.listing_caret()
        return text[text.rfind("\n", 0, caret) + 1:text.find("\n", caret)]

    def assert_said(self):
        wrong = ["%s: said %r, not %r" % (key, said, expected)
                 for key, expected, said in self.steps if not agrees(expected, said)]
        if wrong:
            self.fail("\n".join(wrong))

    def test_the_listing_and_the_box_read_as_gtk_reads_its_own(self):
        text = listing(25).decode()
        lines = text.split("\n")
        first, last_triple, summary = lines[0], lines[-3], lines[-2]
        words = first.split("\t")
        self.type("25", "2 ", "5 ")
        self.press("Return", *INTO_THE_LISTING)
        self.press("Up", TIME_PHRASE)
        self.press("Up", summary)
        self.press("Up", last_triple)
        self.press("ctrl+Home", "left control ", first)
        self.press("Right", "\t")
        self.press("shift+Down", "left shift ", text[1:len(first) + 2])
        self.press("Left", "\t")
        self.press("Right", words[1])
        self.press("ctrl+Right", "left control ", words[1])
        self.press("ctrl+Right", "left control ", words[2])
        self.press("ctrl+Left", "left control ", words[2])
        self.press("ctrl+Home", "left control ", first)
        self.press("Right", "\t")
        self.press("ctrl+Right", "left control ", words[1])
        self.press("shift+Down", "left shift ", text[3:len(first) + 4])
        self.press("Left", "\t")
        self.press("End")
        self.press("Home", words[0])
        self.press("Next", "page down ")
        self.press("Prior", "page up ", first)
        self.press("ctrl+End", "left control ")
        self.press("Up", TIME_PHRASE)
        self.press("Up", summary)
        self.press("KP_Add", "plus ",
                   ReadOn(re.compile(re.escape(summary + "\n") + TIME_PHRASE.pattern + "\n")))
        self.press("ctrl+a", "left control ", "a ")
        self.press("alt+F4", "left alt ", *MAIN, "25.")
        self.type("7", "7 ")
        self.press("Left", "7")
        self.press("Right")
        self.press("BackSpace", "backspace ", "7")
        self.assert_said()

    def test_a_million_reads_at_both_ends(self):
        text = listing(1000000).decode()
        self.type("1000000", "1 ", *["0 "] * 6)
        self.press("Return", *INTO_THE_LISTING)
        self.press("ctrl+Home", "left control ", text[:text.index("\n")])
        self.press("Next", "page down ", lambda: self.line_at_caret(text))
        self.press("ctrl+End", "left control ")
        self.press("Up", TIME_PHRASE)
        self.press("Prior", "page up ", lambda: self.line_at_caret(text))
        self.assert_said()

    def test_the_message_box_and_the_buttons_read_as_they_did(self):
        self.type("abc", "a ", "b ", "c ")
        self.press("Return", "return ", "alert pitagoras.", desktop.NOT_WHOLE + ".",
                   "OK push button.")
        self.press("Return", "return ", *MAIN, "abc.")
        self.press("Tab", "tab ", "Close push button.")
        self.press("Tab", "tab ", "OK push button.")
        self.press("Tab", "tab ", MAIN[1], "abc selected.")
        self.assert_said()


if __name__ == "__main__":
    unittest.main()
