"""Drives build/pitagoras on the X display as a person would: keys and
clicks through xdotool, text through the clipboard (xclip), window facts
through xwininfo and xprop. Waits poll with a generous time-out; nothing
depends on how fast the machine is."""

import contextlib
import os
import re
import select
import subprocess
import time
import unittest
import zlib

PROGRAM = os.environ.get("PITAGORAS", "build/pitagoras")
OPENBOX = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                       "scripts", "openbox.sh")
LIST_TRIPLES = os.environ.get("LIST_TRIPLES", "build/list_triples")
SELECTION_OWNER = os.environ.get("SELECTION_OWNER", "build/selection_owner")
SELECTION_REQUESTOR = os.environ.get("SELECTION_REQUESTOR", "build/selection_requestor")
# Built with AddressSanitizer, which reserves terabytes of address space and
# holds freed memory back for a while to catch its use.
SANITIZED = os.environ.get("PITAGORAS_SANITIZE") == "ON"
MAIN = "liczby pitagorejskie"
RESULT = "wynik szukania"
BOX = "pitagoras"
NOT_WHOLE = "Wprowadzona wartosc nie jest liczba calkowita"
MUST_BE_POSITIVE = "Wprowadzona wartosc musi byc liczba dodatnia"
TOO_LARGE = "Wprowadzona wartosc jest za duza (najwyzej 10000000)"
PATIENCE = 120  # seconds; only ever reached when something is broken
TIME_LINE = re.compile(rb"czas=\d+ms")


def run(*args, stdin=None, timeout=PATIENCE):
    return subprocess.run(args, input=stdin, capture_output=True,
                          timeout=timeout, check=False).stdout


def xdotool(*args):
    return run("xdotool", *map(str, args)).decode()


def wait_until(condition, what):
    deadline = time.monotonic() + PATIENCE
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(0.05)


def visible_windows(name):
    out = xdotool("search", "--onlyvisible", "--name", "^%s$" % re.escape(name))
    return [int(w) for w in out.split()]


def wait_window(name):
    return wait_until(lambda: (visible_windows(name) or [None])[0],
                      "window " + name)


def wait_gone(name):
    wait_until(lambda: not visible_windows(name), "window %s to go" % name)


def top_level_windows():
    """The ids of the root window's children: the window manager's frames
    and the windows it does not manage."""
    out = run("xwininfo", "-root", "-children").decode()
    return set(re.findall(r"^\s+(0x[0-9a-f]+) ", out, re.MULTILINE))


def geometry(window):
    """Client area: left, top, width, height on the screen."""
    out = run("xwininfo", "-id", str(window)).decode()
    def field(label):
        return int(re.search(label + r":\s+(-?\d+)", out).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
            field("Width"), field("Height"))


def prop(window, name):
    return run("xprop", "-id", str(window), name).decode()


def frame_extents(window):
    out = prop(window, "_NET_FRAME_EXTENTS")
    return [int(v) for v in re.findall(r"\d+", out.split("=", 1)[1])]


def screen_size():
    out = run("xwininfo", "-root").decode()
    return (int(re.search(r"Width:\s+(\d+)", out).group(1)),
            int(re.search(r"Height:\s+(\d+)", out).group(1)))


def end(process):
    """Kills a process that has not ended yet, and waits for it."""
    if process.poll() is None:
        process.kill()
    process.wait(timeout=PATIENCE)


def start_program(*wrapper, env=None, stderr=None):
    """Starts the program, under wrapper (a command that runs the rest of
    its line) if given; what it prints is dropped."""
    return subprocess.Popen([*wrapper, PROGRAM], env=env, stdout=subprocess.DEVNULL,
                            stderr=stderr)


def read_line(pipe):
    """A line written to pipe, waited for at most PATIENCE seconds."""
    line = b""
    while not line.endswith(b"\n"):
        if not select.select([pipe], [], [], PATIENCE)[0]:
            raise AssertionError("gave up waiting for a line from a helper")
        byte = os.read(pipe.fileno(), 1)
        if not byte:
            break
        line += byte
    return line


def start_helper(test, *command):
    """Starts one of the tests' own X clients, ended when the test ends, and
    returns it once it has said it is ready."""
    helper = subprocess.Popen(command, stdout=subprocess.PIPE)
    test.addCleanup(helper.stdout.close)
    test.addCleanup(end, helper)
    test.assertEqual(read_line(helper.stdout), b"ready\n")
    return helper


def set_clipboard(data):
    # xclip stays behind to serve the selection: keep it off our pipes.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=data,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=PATIENCE, check=True)


@contextlib.contextmanager
def serving_once(data, selection="clipboard"):
    """xclip owns the selection with data for one request. Once the block
    has run and xclip has left, after its last piece, the program has been
    sent all of data, and gets it before any key pressed later: a client's X
    events reach it in order."""
    owner = subprocess.Popen(["xclip", "-selection", selection, "-i", "-loops", "1", "-quiet"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    try:
        owner.stdin.write(data)
        owner.stdin.close()
        while b"Waiting for a selection request" not in owner.stderr.readline():
            if owner.poll() is not None:
                raise AssertionError("xclip ended before it served")
        yield
        owner.wait(timeout=PATIENCE)
    finally:
        end(owner)
        owner.stderr.close()


def clipboard():
    return run("xclip", "-selection", "clipboard", "-o")


def primary():
    return run("xclip", "-selection", "primary", "-o")


def clear_clipboard():
    set_clipboard(b"")
    wait_until(lambda: clipboard() == b"", "an empty clipboard")


def listing(limit):
    return run(LIST_TRIPLES, str(limit))


def split_report(text):
    """The listing part and the time line of a copied report."""
    body, sep, last = text.rstrip(b"\n").rpartition(b"\n")
    return (body + sep if sep else b""), (last if sep else body)


class ProgramTest(unittest.TestCase):
    """Each test starts the program with an empty clipboard, in `env` (None:
    this process's); it is always ended afterwards, whatever failed."""

    env = None

    def setUp(self):
        self.process = None
        self.addCleanup(self.stop)
        self.start()

    def start(self, *wrapper):
        clear_clipboard()
        self.before = self.top_level_windows()
        self.process = start_program(*wrapper, env=self.env)
        self.main = wait_window(MAIN)
        self.activate(self.main)

    def stop(self):
        if self.process is None:
            return
        end(self.process)
        self.process = None
        for name in (MAIN, RESULT, BOX):
            wait_gone(name)
        # The next program's windows get the same ids from the X server;
        # openbox ignores a window it still takes for one it manages, so
        # wait until it has dropped the frames of these.
        try:
            wait_until(lambda: self.top_level_windows() <= self.before,
                       "the window manager to let the windows go")
        except AssertionError as error:
            left = self.top_level_windows() - self.before
            tree = run("xwininfo", "-root", "-children").decode().splitlines()
            raise AssertionError("%s; still there: %s" % (error, [
                line.strip() for line in tree if line.split()[:1] and line.split()[0] in left]))

    @staticmethod
    def top_level_windows():
        return top_level_windows()

    def resident_kib(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            return int(re.search(r"VmRSS:\s+(\d+) kB", status.read()).group(1))

    def restart(self):
        self.stop()
        self.start()

    def activate(self, window):
        xdotool("windowactivate", "--sync", window)
        wait_until(lambda: xdotool("getactivewindow").strip() == str(window),
                   "window %d active" % window)

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        xdotool("type", "--clearmodifiers", "--", text)

    def click(self, window, x, y):
        xdotool("mousemove", "--window", window, x, y, "click", 1)

    def search(self, text):
        """Types text into the focused box and presses Enter."""
        self.type(text)
        self.key("Return")

    def wait_result(self):
        window = wait_window(RESULT)
        self.activate(window)
        return window

    def close_result(self):
        self.key("alt+F4")
        wait_gone(RESULT)
        wait_until(lambda: xdotool("getactivewindow").strip() == str(self.main),
                   "the main window active again")

    def wait_box(self):
        box = wait_window(BOX)
        self.activate(box)
        return box

    def copy_by_keys(self, *keys, what):
        """Empties the clipboard, presses keys that copy what, which must
        not be empty, and returns it."""
        clear_clipboard()
        self.key(*keys)
        return wait_until(clipboard, what)

    def cin_text(self):
        """Selects all of cin, which must not be empty, and copies it (by
        the keys, not the menu)."""
        return self.copy_by_keys("ctrl+a", "ctrl+c", what="cin's text")

    def box_text(self):
        """Copies the text of the shown box with Ctrl+C."""
        return self.copy_by_keys("ctrl+c", what="the box's text").decode()

    def dismiss_box(self, key="Return"):
        self.key(key)
        wait_gone(BOX)

    def memo_text(self):
        """Ctrl+A, Ctrl+C in the shown result window."""
        return self.copy_by_keys("ctrl+a", "ctrl+c", what="the copied listing")

    def assert_report(self, limit):
        """The shown result window lists the triples up to limit."""
        body, time_line = split_report(self.memo_text())
        self.assertEqual(body, listing(limit))
        self.assertRegex(time_line, TIME_LINE)

    def wait_exit(self):
        self.assertEqual(self.process.wait(timeout=PATIENCE), 0)

    def probe(self):
        """Types z and presses Enter, and tells what that did: "cin" (the
        text became a bad limit: a message box), "OK" (a search: the result
        window) or "Close" (the program ended)."""
        self.type("z")  # no digit, sign or prefix: wherever it lands
        self.key("Return")
        def outcome():
            if self.process.poll() is not None:
                return "Close"
            if visible_windows(BOX):
                return "cin"
            if visible_windows(RESULT):
                return "OK"
            return None
        return wait_until(outcome, "the program to answer z, Enter")

    def assert_running(self):
        """The program still takes input: a bad limit in cin brings a box."""
        self.click(self.main, 116, 62)
        self.key("ctrl+a")
        self.assertEqual(self.probe(), "cin")
        self.assertEqual(self.box_text(), NOT_WHOLE)
        self.dismiss_box()


class XServer:
    """An Xvfb server of its own on a free display: Xvfb picks the display
    and names it once it takes connections (lock files alone cannot tell: a
    server in another file-system root holds its socket without one here).
    It never resets: a reset, when the last client leaves, would drop one
    that is still connecting, and the root window's properties."""

    def __init__(self, *options):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset", *options], pass_fds=[write_end],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        end(self.process)


def start_openbox():
    """Starts openbox on the display and returns its process once it
    manages windows."""
    process = subprocess.Popen([OPENBOX], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    with process.stdout:
        ready = process.stdout.readline() == b"ready\n"
    if not ready:
        end(process)
        raise AssertionError("openbox did not start")
    return process


def start_server(test, *options):
    """Starts an X server of the test's own, stopped when the test ends;
    returns its display name."""
    server = XServer(*options)
    test.addCleanup(server.stop)
    return server.display


def xwd_image(*target):
    """The width, height and RGB values, row by row, of a window ("-id",
    window) or of the screen ("-root",) as the X server has it (from xwd,
    which writes ZPixmap at 24 or 32 bits per pixel)."""
    data = run("xwd", "-silent", *map(str, target))
    fields = [int.from_bytes(data[i:i + 4], "big") for i in range(0, 100, 4)]
    header_size, width, height, byte_order, bits_per_pixel, bytes_per_line = (
        fields[0], fields[4], fields[5], fields[7], fields[11], fields[12])
    colours = fields[19]
    start = header_size + 12 * colours
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    return width, height, [
        int.from_bytes(data[start + y * bytes_per_line + x * step:
                            start + y * bytes_per_line + (x + 1) * step], order) & 0xffffff
        for y in range(height) for x in range(width)]


def window_pixels(window, left, top, width, height):
    """The RGB values of a part of a window's client area, row by row."""
    full_width, _, pixels = xwd_image("-id", window)
    return [pixels[y * full_width + x]
            for y in range(top, top + height) for x in range(left, left + width)]


def save_png(path, width, height, pixels):
    """Writes RGB values, row by row, as a PNG file."""
    rows = b"".join(
        b"\0" + b"".join(p.to_bytes(3, "big") for p in pixels[y * width:(y + 1) * width])
        for y in range(height))
    def chunk(kind, body):
        return (len(body).to_bytes(4, "big") + kind + body +
                zlib.crc32(kind + body).to_bytes(4, "big"))
    header = width.to_bytes(4, "big") + height.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


SCREENSHOTS = os.environ.get("SCREENSHOTS")


def keep_screenshot(name, windows):
    """Saves a screenshot of the windows as `name` in $SCREENSHOTS, if it is
    set, once the first of them is drawn."""
    if not SCREENSHOTS:
        return
    os.makedirs(SCREENSHOTS, exist_ok=True)
    steady_pixels(windows[0], 0, 0, *geometry(windows[0])[2:])
    screenshot(os.path.join(SCREENSHOTS, name), windows)


def screenshot(path, windows):
    """Saves the part of the screen that holds the windows, frames and all."""
    boxes = []
    for window in windows:
        left, top, width, height = geometry(window)
        l, r, t, b = frame_extents(window)
        boxes.append((left - l, top - t, left + width + r, top + height + b))
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    screen_width, _, pixels = xwd_image("-root")
    save_png(path, x1 - x0, y1 - y0,
             [pixels[y * screen_width + x] for y in range(y0, y1) for x in range(x0, x1)])


def steady_pixels(window, *area):
    """The part of the window once two looks a moment apart agree."""
    previous = None
    def steady():
        nonlocal previous
        now, previous = previous, window_pixels(window, *area)
        return now == previous and previous
    return wait_until(steady, "the window to be drawn")


class UnderIcewm:
    """Mixed into a test class ahead of it: its tests run on an X server of
    their own, managed by icewm, whose taskbar lists every window that does
    not ask to be left off."""

    @classmethod
    def setUpClass(cls):
        cls.display = os.environ.get("DISPLAY")
        cls.cleanups = unittest.TestCase("run")
        os.environ["DISPLAY"] = start_server(cls.cleanups)
        window_manager = subprocess.Popen(["icewm"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        cls.cleanups.addCleanup(end, window_manager)
        def managing():
            if window_manager.poll() is not None:
                raise AssertionError("icewm ended with status %d" % window_manager.returncode)
            return "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").decode()
        wait_until(managing, "icewm to manage the screen")
        # Its taskbar, a top-level window too, may be mapped a while later
        # (seconds, on a first start that fills the font cache): the windows
        # a test starts with include it.
        wait_until(lambda: xdotool("search", "--onlyvisible", "--class", "^TaskBar$").strip(),
                   "icewm's taskbar")
        # Away from every window and the taskbar: a tooltip that icewm shows
        # for what is under the pointer is a top-level window of its own, and
        # ProgramTest waits for the windows to be those it started with.
        xdotool("mousemove", 1200, 600)

    @staticmethod
    def top_level_windows():
        """Only the mapped ones: icewm keeps hidden windows of its own (such
        as its tooltips) that come and go."""
        return {window for window in top_level_windows()
                if "IsViewable" in run("xwininfo", "-id", window).decode()}

    @classmethod
    def tearDownClass(cls):
        cls.cleanups.doCleanups()
        if cls.display is None:
            os.environ.pop("DISPLAY")
        else:
            os.environ["DISPLAY"] = cls.display
