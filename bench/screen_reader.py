"""bench/screen_reader.py [RUNS]: with the listing of N = 10^7 in the result
window, the time from each key to Orca's phrase for it, and the worst time
the program takes to answer the calls a hostile client can make. Run it in
a D-Bus session of its own, from the source tree, after building:

    dbus-run-session -- /usr/bin/python3 bench/screen_reader.py 5

It starts its own X server, openbox, the accessibility bus and Orca (with
its sound off), as the Orca test does. A key's time runs from just before
xdotool presses it to the time Orca logs the program's text for it; a call's,
round the accessibility bus from this client, and beside it the processor
time the program spent on it (it is otherwise idle)."""

import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))
os.environ.setdefault("PITAGORAS", os.path.join(ROOT, "build", "pitagoras"))

from accessible_desktop import AccessibleDesktop, listing_text  # noqa: E402
from desktop import PROGRAM  # noqa: E402
from screen_reader import Orca  # noqa: E402

N = 10000000
# Keys that move the caret, each from where the one before left it, with
# the number of phrases Orca says for it: its own echo of the key, if any,
# and then the program's text, if any (only these are timed).
KEYS = [("ctrl+Home", 1, 1), ("Down", 0, 1), ("Right", 0, 1), ("ctrl+Right", 1, 1),
        ("End", 0, 0), ("Home", 0, 1), ("Next", 1, 1), ("Next", 1, 1), ("Prior", 1, 1),
        ("ctrl+End", 1, 0), ("Up", 0, 1), ("Up", 0, 1), ("Prior", 1, 1), ("shift+Up", 1, 1)]
BIG = 2 ** 31 - 1


def summary(name, seconds):
    ms = sorted(1000 * s for s in seconds)
    print("%-44s min %8.2f  median %8.2f  max %8.2f ms" %
          (name, ms[0], statistics.median(ms), ms[-1]))


def key_times(orca, runs):
    times = {}
    for _ in range(runs):
        for key, echoes, answers in KEYS:
            moment = time.time()
            said = orca.phrases(orca.press(key, echoes + answers))
            if answers and len(said) == echoes + answers:
                times.setdefault(key, []).append(said[-1][0] - moment)
    for key, _, _ in KEYS:
        if key in times:
            summary("key %s to its phrase" % key, times.pop(key))


def hostile_calls(pyatspi, pid, runs):
    text = listing_text(pid)
    size = text.characterCount
    middle = size // 2
    calls = {
        "getText(0, -1), the most one answer carries": lambda: text.getText(0, -1),
        "getRangeExtents(0, 2^31-1)": lambda: text.getRangeExtents(0, BIG, 0),
        "getTextAtOffset(middle, LINE_START)": lambda: text.getTextAtOffset(
            middle, pyatspi.TEXT_BOUNDARY_LINE_START),
        "getTextBeforeOffset(end, WORD_START)": lambda: text.getTextBeforeOffset(
            size, pyatspi.TEXT_BOUNDARY_WORD_START),
        "getTextAfterOffset(middle, SENTENCE_END)": lambda: text.getTextAfterOffset(
            middle, pyatspi.TEXT_BOUNDARY_SENTENCE_END),
        "getAttributeRun(middle)": lambda: text.getAttributeRun(middle, False),
        "getCharacterExtents(2^31-1)": lambda: text.getCharacterExtents(BIG, 0),
        "getOffsetAtPoint(window's middle)": lambda: text.getOffsetAtPoint(500, 400, 0),
        "setSelection(0, 0, 2^31-1)": lambda: text.setSelection(0, 0, BIG),
        "getSelection(0) of the whole listing": lambda: text.getSelection(0),
        "setCaretOffset(middle)": lambda: text.setCaretOffset(middle),
    }
    for name, call in calls.items():
        seconds, work = [], []
        for _ in range(runs):
            busy = cpu_seconds(pid)
            start = time.perf_counter()
            call()
            seconds.append(time.perf_counter() - start)
            work.append(cpu_seconds(pid) - busy)
        summary(name, seconds)
        summary("  the program's work for it", work)


def cpu_seconds(pid):
    """The processor time all the program's threads have had so far."""
    tasks = "/proc/%d/task" % pid
    return sum(int(open(os.path.join(tasks, task, "schedstat")).read().split()[0])
               for task in os.listdir(tasks)) / 1e9


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    session = AccessibleDesktop()
    import pyatspi
    orca = Orca()
    program = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL)
    try:
        orca.settle(len(orca.text()), 2)
        orca.type(str(N))
        start = time.time()
        mark = orca.press("Return", 3)
        said = orca.phrases(mark)
        summary("Enter to the listing announced (search)", [said[-1][0] - start])
        key_times(orca, runs)
        orca.stop()
        hostile_calls(pyatspi, program.pid, runs)
    finally:
        program.kill()
        program.wait()
        if orca.process.poll() is None:
            orca.stop()
        session.stop()


if __name__ == "__main__":
    main()
