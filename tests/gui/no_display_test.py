"""Without a usable X display the program says so in one line on standard
error and exits with status 1."""

import itertools
import os
import subprocess
import unittest

import desktop


def unused_display():
    for n in itertools.count(55):
        if not any(os.path.exists(path % n) for path in ("/tmp/.X%d-lock",
                                                           "/tmp/.X11-unix/X%d")):
            return ":%d" % n


class NoDisplay(unittest.TestCase):

    def test_one_line_naming_the_display_and_status_1(self):
        absent = unused_display()
        for display, line in (
                (None, "pitagoras: cannot open the X display (DISPLAY is not set)"),
                ("", "pitagoras: cannot open the X display (DISPLAY is not set)"),
                (absent, 'pitagoras: cannot open the X display "%s"' % absent)):
            with self.subTest(display=display):
                environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                if display is not None:
                    environment["DISPLAY"] = display
                result = subprocess.run([desktop.PROGRAM], env=environment,
                                        capture_output=True, timeout=desktop.PATIENCE)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (1, b"", line.encode() + b"\n"))


if __name__ == "__main__":
    unittest.main()
