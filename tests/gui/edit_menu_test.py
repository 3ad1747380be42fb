"""The edit menu of cin and of the memo: opened by a right-click, Shift+F10
or the Menu key; each entry does what its keyboard equivalent does; greyed
entries do nothing; Esc closes it and the focus stays in the box. And the
keyboard equivalents of a standard edit box in cin."""

import re
import subprocess
import unittest

import desktop

WAYS = ("right-click", "shift+F10", "Menu")


def menu_window():
    """The shown popup menu: a mapped window the window manager does not
    manage, bigger than openbox's 1 px helpers."""
    out = desktop.run("xwininfo", "-root", "-children").decode()
    for window, width, height in re.findall(
            r"^\s+(0x[0-9a-f]+) .*\)\s+(\d+)x(\d+)\+", out, re.MULTILINE):
        if int(width) > 1 and int(height) > 1:
            info = desktop.run("xwininfo", "-id", window).decode()
            if "Override Redirect State: yes" in info and "IsViewable" in info:
                return window
    return None


def no_clipboard_owner():
    """Leaves the clipboard with no owner at all: xclip serves one request
    and then ends."""
    subprocess.run(["xclip", "-selection", "clipboard", "-loops", "1", "-i"],
                   input=b"", stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=desktop.PATIENCE, check=True)
    desktop.clipboard()
    desktop.wait_until(lambda: subprocess.run(
        ["xclip", "-selection", "clipboard", "-o"], capture_output=True,
        timeout=desktop.PATIENCE).returncode != 0, "no clipboard owner")


class EditMenu(desktop.ProgramTest):

    CIN = (116, 62)

    def open_menu(self, way, window=None, at=CIN):
        if way == "right-click":
            desktop.xdotool("mousemove", "--window", window or self.main, *at,
                            "click", 3)
        else:
            self.key(way)
        return desktop.wait_until(menu_window, "the edit menu")

    def choose(self, letter):
        self.key(letter)
        desktop.wait_until(lambda: menu_window() is None, "the menu to close")

    def wait_clipboard(self, expected):
        desktop.wait_until(lambda: desktop.clipboard() == expected,
                           "%r on the clipboard" % expected)

    def test_each_way_opens_it_on_cin_and_esc_leaves_the_focus_there(self):
        for way in WAYS:
            with self.subTest(way=way):
                self.key("ctrl+a")
                self.type("12")
                self.open_menu(way)
                self.choose("Escape")
                self.type("3")
                self.assertEqual(self.cin_text().decode(), "123")

    def test_entries_on_cin_do_what_their_keys_do(self):
        self.type("12345")
        self.key("shift+Left", "shift+Left")
        self.open_menu("Menu")
        self.choose("t")  # Cut
        self.wait_clipboard(b"45")
        self.key("Home")
        # The paste lands before the keys that follow it.
        with desktop.serving_once(b"45"):
            self.open_menu("Menu")
            self.choose("p")  # Paste
        self.key("shift+End")
        self.open_menu("shift+F10")
        self.choose("c")  # Copy
        self.wait_clipboard(b"123")
        self.open_menu("Menu")
        self.choose("d")  # Delete
        self.assertEqual(self.cin_text().decode(), "45")
        self.key("End")
        self.open_menu("Menu")
        self.choose("a")  # Select All
        self.type("9")
        self.assertEqual(self.cin_text().decode(), "9")

    def test_delete_and_undo_through_the_menu(self):
        self.type("12345")
        self.key("shift+Home")
        self.open_menu("Menu")
        self.choose("d")
        self.type("7")
        self.assertEqual(self.cin_text().decode(), "7")
        self.key("End")
        self.open_menu("Menu")
        self.choose("u")  # the typing and the deletion it replaced
        self.assertEqual(self.cin_text().decode(), "12345")

    def test_greyed_entries_of_a_fresh_cin_do_nothing(self):
        no_clipboard_owner()
        self.open_menu("Menu")
        for letter in "utcpda":  # all greyed: nothing typed, selected or held
            self.key(letter)
            self.assertIsNotNone(menu_window(), "%s closed the menu" % letter)
        self.choose("Escape")
        self.type("5")
        self.assertEqual(self.cin_text().decode(), "5")

    def test_keyboard_equivalents_in_cin(self):
        # Start: "12345" with "45" selected; then the keys; then cin's text
        # and, when the keys copy, the clipboard.
        cases = (("ctrl+x", "123", b"45"), ("shift+Delete", "123", b"45"),
                 ("ctrl+c", "12345", b"45"), ("ctrl+Insert", "12345", b"45"),
                 ("Delete", "123", None), ("ctrl+a Delete 6", "6", None),
                 ("ctrl+x ctrl+v ctrl+v", "1234545", b"45"),
                 ("ctrl+x shift+Insert", "12345", b"45"),
                 ("Delete ctrl+z", "12345", None))
        for keys, text, copied in cases:
            with self.subTest(keys=keys):
                self.key("ctrl+a", "BackSpace")
                desktop.clear_clipboard()
                self.type("12345")
                self.key("shift+Left", "shift+Left")
                self.key(*keys.split())
                if copied is not None:
                    self.wait_clipboard(copied)
                self.assertEqual(self.cin_text().decode(), text)

    def test_memo_menu_copies_and_selects_all_and_nothing_else(self):
        self.search("12")
        result = self.wait_result()
        desktop.xdotool("mousemove", "--window", result, 8, 8, "click",
                        "--repeat", "2", "1")  # selects "3"
        desktop.clear_clipboard()
        self.open_menu("right-click", result, (60, 40))
        for letter in "utpd":  # greyed: the memo is read-only
            self.key(letter)
            self.assertIsNotNone(menu_window(), "%s closed the menu" % letter)
        self.choose("c")
        self.wait_clipboard(b"3")
        for way in WAYS[1:]:
            with self.subTest(way=way):
                self.open_menu(way)
                self.choose("Escape")
        self.open_menu("Menu")
        self.choose("a")
        self.key("ctrl+c")
        report = desktop.wait_until(lambda: desktop.clipboard() != b"3"
                                    and desktop.clipboard(), "the whole listing")
        self.assertEqual(desktop.split_report(report)[0], desktop.listing(12))
        self.close_result()


if __name__ == "__main__":
    unittest.main()
