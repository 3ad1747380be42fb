"""The desktop's colours as a person sees them: the X resources where the
desktop sets them, else the palette for the GTK theme that its XSETTINGS
manager (xsettingsd here) names; a change while the program runs repaints
its windows."""

import os
import subprocess
import tempfile
import unittest

import desktop
from desktop import MAIN, RESULT

# Face, window (the memo) and text colours, as 0xRRGGBB.
LIGHT = (0xf0f0f0, 0xffffff, 0x000000)
DARK = (0x353535, 0x2d2d2d, 0xeeeeec)
HIGH_CONTRAST_INVERSE = (0x000000, 0x000000, 0xffffff)
# KDE's Breeze Dark, as KDE writes it for programs that are not Qt's.
BREEZE_DARK_RESOURCES = b"""*background: #31363b
*foreground: #eff0f1
*Text.background: #232629
*Text.foreground: #eff0f1
*Text.selectBackground: #3daee9
*Text.selectForeground: #eff0f1
"""
BREEZE_DARK = (0x31363b, 0x232629, 0xeff0f1)


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return (0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8 & 255) +
            0.0722 * linear(rgb & 255))


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


class SettingsManager:
    """xsettingsd serving Net/ThemeName from a file of its own."""

    def __init__(self, theme):
        self.folder = tempfile.TemporaryDirectory()
        self.file = os.path.join(self.folder.name, "xsettingsd.conf")
        self.write(theme)
        self.process = subprocess.Popen(["xsettingsd", "-c", self.file],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        for line in self.process.stderr:
            if b"Took ownership of selection _XSETTINGS_S0" in line:
                return
        raise AssertionError("xsettingsd did not start")

    def write(self, theme):
        with open(self.file, "w") as settings:
            settings.write('Net/ThemeName "%s"\n' % theme)

    def change(self, theme):
        self.write(theme)
        self.process.send_signal(subprocess.signal.SIGHUP)

    def stop(self):
        desktop.end(self.process)
        self.process.stderr.close()
        self.folder.cleanup()


def merge_resources(resources):
    """Returns what removes them again."""
    subprocess.run(["xrdb", "-merge"], input=resources, timeout=desktop.PATIENCE, check=True)
    return remove_resources


def remove_resources():
    subprocess.run(["xrdb", "-remove"], timeout=desktop.PATIENCE, check=True)


# How each scheme is set up before the program starts; each returns what
# undoes it.
SCHEMES = (
    ("default", lambda: (lambda: None), LIGHT),
    ("adwaita-dark", lambda: SettingsManager("Adwaita-dark").stop, DARK),
    ("high-contrast-inverse", lambda: SettingsManager("HighContrastInverse").stop,
     HIGH_CONTRAST_INVERSE),
    ("xrdb-breeze-dark", lambda: merge_resources(BREEZE_DARK_RESOURCES), BREEZE_DARK),
)


class DesktopColours(desktop.UnderIcewm, desktop.ProgramTest):
    """Each test sets up its desktop before it starts the program."""

    def setUp(self):
        self.process = None
        self.addCleanup(self.stop)

    def show_both_windows(self):
        self.start()
        self.search("25")
        self.result = self.wait_result()

    def main_face(self):
        return set(desktop.window_pixels(self.main, 0, 0, 6, 6))

    def memo_background(self):
        """Right of the text of the first rows, left of the scroll bar."""
        return set(desktop.window_pixels(self.result, 160, 4, 60, 30))

    def colours_seen(self):
        """The main window's face, the memo's background and the colour of
        the memo's first line of text, the one that stands out most."""
        face, = self.main_face()
        window, = self.memo_background()
        line = desktop.window_pixels(self.result, 3, 3, 100, 13)
        text = max(line, key=lambda pixel: contrast(pixel, window))
        return face, window, text

    def wait_colours(self, expected):
        desktop.wait_until(lambda: (self.main_face() == {expected[0]} and
                                    self.memo_background() == {expected[1]}),
                           "the windows in %06x, %06x" % expected[:2])
        desktop.steady_pixels(self.result, 0, 0, 262, 100)

    def assert_scheme(self, expected, name):
        self.wait_colours(expected)
        face, window, text = self.colours_seen()
        self.assertEqual((face, window), expected[:2])
        # Glyphs are smoothed: their darkest (or lightest) pixel comes near
        # the text colour.
        self.assertLess(max(abs((text >> s & 255) - (expected[2] >> s & 255))
                            for s in (0, 8, 16)), 24, "%06x" % text)
        self.assertGreaterEqual(contrast(text, window), 4.5)
        desktop.keep_screenshot("colours-%s.png" % name, [self.main, self.result])

    def test_each_scheme_colours_both_windows_with_readable_text(self):
        for name, set_up, expected in SCHEMES:
            with self.subTest(scheme=name):
                undo = set_up()
                try:
                    self.show_both_windows()
                    self.assert_scheme(expected, name)
                finally:
                    self.stop()
                    undo()

    def test_changes_of_the_desktop_repaint_both_open_windows(self):
        self.show_both_windows()
        self.wait_colours(LIGHT)
        # A settings manager that starts after the program.
        manager = SettingsManager("Adwaita-dark")
        self.addCleanup(manager.stop)
        self.wait_colours(DARK)
        manager.change("HighContrastInverse")
        self.wait_colours(HIGH_CONTRAST_INVERSE)
        # High contrast frames the boxes in the text colour instead of
        # sinking them.
        self.assertEqual(desktop.window_pixels(self.result, 0, 100, 1, 1), [0xffffff])
        self.addCleanup(merge_resources(BREEZE_DARK_RESOURCES))
        self.wait_colours(BREEZE_DARK)
        remove_resources()
        self.wait_colours(HIGH_CONTRAST_INVERSE)
        # The manager ends: the light default again.
        manager.stop()
        self.wait_colours(LIGHT)


if __name__ == "__main__":
    unittest.main()
