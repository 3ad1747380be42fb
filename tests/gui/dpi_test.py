"""Odd Xft.dpi settings still give usable windows: a value that is not a
number or not above 0 counts as 96, any other is kept within 48 to 480."""

import os
import subprocess
import unittest
import unittest.mock

import desktop
from desktop import MAIN


class XftDpi(unittest.TestCase):

    def main_window_size(self, setting):
        """The client size of the main window on a fresh X server whose
        resource database holds Xft.dpi: setting."""
        display = desktop.start_server(self, "-noreset")
        with unittest.mock.patch.dict(os.environ, DISPLAY=display):
            subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                            "RESOURCE_MANAGER", "Xft.dpi:\t%s\n" % setting],
                           timeout=desktop.PATIENCE, check=True)
            self.addCleanup(desktop.end, desktop.start_program())
            return desktop.geometry(desktop.wait_window(MAIN))[2:]

    def test_odd_settings_start_like_the_nearest_usable_one(self):
        self.assertEqual(self.main_window_size("96"), (187, 112))
        smallest, largest = self.main_window_size("48"), self.main_window_size("480")
        self.assertLess(smallest, (187, 112))
        self.assertLessEqual(largest, desktop.screen_size())
        for setting, like in (("abc", (187, 112)), ("0", (187, 112)),
                              ("-5", (187, 112)), ("1", smallest),
                              ("10000", largest), ("1e9", largest)):
            with self.subTest(setting=setting):
                self.assertEqual(self.main_window_size(setting), like)


if __name__ == "__main__":
    unittest.main()
