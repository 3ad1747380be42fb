"""A desktop that assistive technologies can reach, for the tests that run
inside a D-Bus session of their own (dbus-run-session): an X display of
their own, since the bus launcher announces the accessibility bus on the
display's root window, the openbox window manager, and the bus."""

import os
import subprocess

import desktop
from desktop import PATIENCE, wait_until


class AccessibleDesktop:
    def __init__(self):
        self.processes = []
        try:
            self.start()
        except BaseException:
            self.stop()
            raise

    def start(self):
        server = desktop.XServer("-dpi", "96", "-noreset")
        self.processes.append(server.process)
        os.environ["DISPLAY"] = server.display
        self.processes.append(desktop.start_openbox())
        self.start_service("/usr/libexec/at-spi-bus-launcher", "--launch-immediately",
                           ready=lambda: subprocess.run(
                               ["xprop", "-root", "AT_SPI_BUS"], capture_output=True
                           ).stdout.startswith(b"AT_SPI_BUS(STRING)"))

    def start_service(self, *command, ready):
        """Starts a process the tests need and waits until ready() holds."""
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        wait_until(lambda: process.poll() is not None or ready(),
                   "%s to start" % command[0])
        if process.poll() is not None:
            raise AssertionError("%s ended at start" % command[0])

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            process.wait(timeout=PATIENCE)
        self.processes = []


class _ImportedLate:
    """pyatspi, imported at its first use: it finds the bus when it is
    imported, and the bus is there only once setUpModule has run."""

    def __getattr__(self, name):
        import pyatspi as module
        return getattr(module, name)


pyatspi = _ImportedLate()
_desktop = None


def application_of(pid):
    """The program's application on the bus once both its windows are
    there; None until then."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid and app.childCount >= 2:
                return app
        except Exception:  # an application that just went away
            pass
    return None


def listing_text(pid):
    """The Text interface of the program's result memo."""
    app = application_of(pid)
    return next(w for w in app if w.name == desktop.RESULT)[0].queryText()


def whole_text(text):
    """All of a Text interface's text, read a piece at a time: an answer
    holds at most 4 MiB."""
    piece = 4 << 20
    return "".join(text.getText(start, min(start + piece, text.characterCount))
                   for start in range(0, text.characterCount, piece))


def setUpModule():
    """For a test module that imports it: the desktop for all its tests."""
    global _desktop
    _desktop = AccessibleDesktop()


def tearDownModule():
    _desktop.stop()
