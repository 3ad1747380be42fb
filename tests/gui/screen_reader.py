"""Orca, the screen reader, run as a user runs it but with its sound and
braille off (there is no braille display; with braille on, Orca 48 reads a
text whole at every caret move):
every phrase it would speak is in its debug log as
`HH:MM:SS.ffffff - SPEECH OUTPUT: 'text'`. Keys go in as a person presses
them, each held for a moment, and where the log stood at each press is
kept, so that what Orca said after each key can be read from the log
afterwards. Needs the accessible desktop (accessible_desktop.py) to be up."""

import datetime
import os
import re
import shlex
import signal
import subprocess
import tempfile
import time

from desktop import SANITIZED, wait_until, xdotool

ORCA_ALONE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_alone.py")
# A phrase on one line or over several, each after the first indented by
# 18 spaces; after it, the voice it is spoken in, if any. The log comes
# through a pseudo-terminal, with CR LF line ends.
PHRASE = re.compile(r"^(\d\d:\d\d:\d\d\.\d{6}) - SPEECH OUTPUT: '(.*?)'"
                    r"(?: ?\{[^{}\n]*\})?\r\n(?! {18})", re.MULTILINE | re.DOTALL)
CONTINUATION = "\r\n" + " " * 18
# Seconds a key is held down at least, as a person holds it. Orca reads
# some keys (Ctrl+A, Ctrl+Home) off the last key event it heard when the
# answer comes, so a key is held until Orca has answered.
HOLD = 0.08
# Seconds without a new log line after which Orca is done: the program
# built with the sanitizers answers it more slowly.
QUIET = 1.0 if SANITIZED else 0.4
PHRASE_PATIENCE = 30  # seconds to wait for a phrase that is expected
# The line Orca writes just before it starts to handle events: Orca 43 and
# Orca 48 word it differently.
READY = re.compile(r"ORCA: (Startup complete notification made|Starting Atspi main event loop)")


def log_time(stamp):
    """A time of day from the log as a time since the epoch: the latest
    such time that is not in the future."""
    clock = datetime.datetime.strptime(stamp, "%H:%M:%S.%f").time()
    now = datetime.datetime.now()
    moment = datetime.datetime.combine(now.date(), clock)
    if moment > now + datetime.timedelta(minutes=1):
        moment -= datetime.timedelta(days=1)
    return moment.timestamp()


class Orca:
    """One Orca with a settings folder of its own, ended by the process
    group id of its session."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="orca-")
        self.log = os.path.join(self.folder.name, "log")
        settings = os.path.join(self.folder.name, "settings")
        # On a pseudo-terminal Orca writes each line at once; into a file
        # it would buffer them.
        self.process = subprocess.Popen(
            ["script", "-qfc", "/usr/bin/python3 %s -d speech,braille --debug-file /dev/stdout"
             " -u %s" % (shlex.quote(ORCA_ALONE), shlex.quote(settings)), self.log],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        # Keys are held for as long as Orca takes to answer.
        subprocess.run(["xset", "r", "off"], check=True)
        wait_until(lambda: READY.search(self.text()) or self.process.poll() is not None,
                   "Orca to start")
        if self.process.poll() is not None:
            raise AssertionError("Orca ended at start")

    def check_running(self):
        # Else an Orca that died would pass every key that says nothing.
        if self.process.poll() is not None:
            raise AssertionError("Orca ended")

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        self.folder.cleanup()

    def text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace", newline="") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def phrases(self, since=0):
        """What Orca said from a place in its log on: (time since the
        epoch, text) in order."""
        return [(log_time(m.group(1)), m.group(2).replace(CONTINUATION, "\n"))
                for m in PHRASE.finditer(self.text(), since)]

    def said_since(self, mark):
        return [text for _, text in self.phrases(mark)]

    def settle(self, mark, phrases, busy=False):
        """Waits until Orca has said `phrases` phrases since `mark` (a while
        at most) and its log has been quiet for a moment. While the program
        keeps the log busy (a progress bar moving), Orca is taken to be done
        once it has said nothing new for that moment."""
        deadline = time.monotonic() + PHRASE_PATIENCE
        while len(self.said_since(mark)) < phrases and time.monotonic() < deadline:
            self.check_running()
            time.sleep(0.05)
        size, quiet_since = -1, time.monotonic()
        while time.monotonic() - quiet_since < QUIET:
            self.check_running()
            time.sleep(0.05)
            now = len(self.said_since(mark)) if busy else os.path.getsize(self.log)
            if now != size:
                size, quiet_since = now, time.monotonic()

    def press(self, key, phrases=0, busy=False):
        """Presses a key (as xdotool names it, "ctrl+Home"), holds it until
        Orca has said `phrases` phrases and is done, and waits for it to be
        done again after the release (see settle for `busy`); returns the
        place in the log where the press happened."""
        mark = len(self.text())
        xdotool("keydown", key, "sleep", HOLD)
        self.settle(mark, phrases, busy)
        xdotool("keyup", key)
        self.settle(mark, 0, busy)
        return mark

    def type(self, text):
        """Types text a key at a time, as press() does one key."""
        mark = len(self.text())
        xdotool("type", "--delay", 100, "--", text)
        self.settle(mark, len(text))
        return mark
