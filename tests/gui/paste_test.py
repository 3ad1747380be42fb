"""Pastes into cin, received by the program itself: texts of megabytes,
sent in one reply or in pieces (INCR), the program's own listing, and
selection owners that misbehave. After each the program runs on, cin holds
what the rules say, and a search works."""

import os
import subprocess
import tempfile

import desktop
from desktop import NOT_WHOLE, PATIENCE

MIB = 1 << 20
FFFD = "\ufffd".encode()


def window_exists(window):
    return subprocess.run(["xwininfo", "-id", window], capture_output=True,
                          timeout=PATIENCE, check=False).returncode == 0


class Paste(desktop.ProgramTest):

    def set_cin(self, text):
        self.key("ctrl+a")
        self.type(text)
        self.assertEqual(self.cin_text(), text.encode())

    def paste_from_xclip(self, data, how="ctrl+v"):
        """Pastes data over cin's text (by a key, from CLIPBOARD) or into an
        emptied cin (by a middle click, from PRIMARY) and returns once the
        program has all of it."""
        middle_click = how == "middle click"
        if middle_click:
            self.key("ctrl+a", "BackSpace")
        with desktop.serving_once(data, "primary" if middle_click else "clipboard"):
            if middle_click:
                desktop.xdotool("mousemove", "--window", self.main, 116, 62, "click", 2)
            else:
                self.key("ctrl+a", how)

    def start_owner(self, mode, text, selection="CLIPBOARD"):
        return desktop.start_helper(self, desktop.SELECTION_OWNER, mode, text, selection)

    def requestor(self, owner):
        """The window the program asked the owner from."""
        line = desktop.read_line(owner.stdout).split()
        self.assertEqual(line[:1], [b"requestor"])
        return line[1].decode()

    def assert_search_works(self):
        self.key("ctrl+a")
        self.search("12")
        self.wait_result()
        self.assert_report(12)
        self.close_result()

    def test_texts_of_megabytes_arrive_whole(self):
        # xclip sends up to 1 MiB - 1 in one reply, more in pieces.
        cases = [(MIB - 1, "ctrl+v"), (MIB, "ctrl+v"), (MIB + 1, "shift+Insert"),
                 (4 * MIB, "ctrl+v"), (16 * MIB, "ctrl+v"), (4 * MIB, "middle click")]
        for size, how in cases:
            with self.subTest(size=size, how=how):
                self.paste_from_xclip(b" " * (size - 2) + b"12", how)
                self.key("Return")
                self.wait_result()
                self.assert_report(12)
                self.close_result()

    def test_texts_that_end_mid_character_or_start_a_line_leave_cin_sound(self):
        """The owner serves the bytes as they are, for as long as the
        program reads; the paste has ended when its window is gone."""
        spaces = lambda size: b" " * (size - 2)
        cases = [
            # what is pasted over "7" (into an emptied cin by a middle
            # click), how, what cin holds then
            (b"5\xff", "ctrl+v", b"5" + FFFD),
            (spaces(8 * MIB) + b"5\xff", "ctrl+v", spaces(8 * MIB) + b"5" + FFFD),
            (spaces(8 * MIB) + b"5\xc3", "shift+Insert", spaces(8 * MIB) + b"5" + FFFD),
            (spaces(16 * MIB) + b"5\xff", "ctrl+v", spaces(16 * MIB) + b"5" + FFFD),
            (spaces(16 * MIB) + b"5\xc3", "ctrl+v", spaces(16 * MIB) + b"5" + FFFD),
            (spaces(8 * MIB) + b"5\xff", "middle click", spaces(8 * MIB) + b"5" + FFFD),
            (b"\n12345", "ctrl+v", b"7"),
            (b"\n" + b"1" * (8 * MIB - 1), "ctrl+v", b"7"),
            (b"\r" + b"1" * (16 * MIB - 1), "ctrl+v", b"7"),
            (b" " * (70 * MIB) + b"12", "ctrl+v", b" " * (64 * MIB)),  # the box's capacity
        ]
        path = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "text")
        for data, how, kept in cases:
            with self.subTest(size=len(data), start=data[:1], end=data[-1:], how=how):
                with open(path, "wb") as file:
                    file.write(data)
                middle_click = how == "middle click"
                self.set_cin("7")
                if middle_click:
                    self.key("ctrl+a", "BackSpace")
                owner = self.start_owner("file", path, "PRIMARY" if middle_click else "CLIPBOARD")
                if middle_click:
                    desktop.xdotool("mousemove", "--window", self.main, 116, 62, "click", 2)
                else:
                    self.key("ctrl+a", how)
                requestor = self.requestor(owner)
                desktop.wait_until(lambda: not window_exists(requestor), "the paste to end")
                desktop.end(owner)
                self.assertEqual(self.cin_text(), kept)
                self.assert_search_works()

    def test_megabytes_of_digits_are_not_a_whole_number(self):
        self.paste_from_xclip(b"1" * (2 * MIB))
        self.key("Return")
        self.wait_box()
        self.assertEqual(self.box_text(), NOT_WHOLE)
        self.dismiss_box()
        self.activate(self.main)
        self.assert_search_works()

    def test_the_programs_own_listing_pastes_its_first_line(self):
        self.set_cin("100000")
        self.key("Return")  # a listing of megabytes, sent in pieces
        self.wait_result()
        self.key("ctrl+a", "ctrl+c")
        self.close_result()
        # Into an empty cin: the clicks that read it back cannot move where
        # the paste lands.
        self.key("ctrl+a", "BackSpace", "ctrl+v")
        desktop.wait_until(lambda: self.cin_selected() == b"3\t4\t5", "the first line in cin")
        self.assert_search_works()

    def cin_selected(self):
        """cin's text, selected by a triple click and read from PRIMARY:
        the clipboard is left alone while the paste from it runs."""
        xdotool_click = ("mousemove", "--window", self.main, 116, 62,
                         "click", "--repeat", 3, "--delay", 100, 1)
        desktop.xdotool(*xdotool_click)
        return desktop.primary()

    def test_misbehaving_owners_leave_cin_as_the_rules_say(self):
        cases = [
            ("empty", b"12", b"7"),
            ("wrong-type", b"12", b"7"),
            ("missing", b"12", b"7"),
            ("string-only", b"12\xe9", "12\u00e9".encode()),
            ("text-only", b"12", b"12"),
            ("stall", b"12", b"7"),  # given up after 5 s
            ("vanish", b"12", b"7"),
        ]
        for mode, text, kept in cases:
            with self.subTest(mode=mode):
                self.set_cin("7")
                owner = self.start_owner(mode, text)
                self.key("ctrl+a", "ctrl+v")
                requestor = self.requestor(owner)
                desktop.wait_until(lambda: not window_exists(requestor),
                                   "the paste to end")
                desktop.end(owner)
                self.assertEqual(self.cin_text(), kept)
                self.assert_search_works()

    def test_a_second_paste_replaces_one_under_way(self):
        self.set_cin("7")
        owner = self.start_owner("stall", b"99")
        self.key("ctrl+a", "ctrl+v")
        first = self.requestor(owner)
        self.paste_from_xclip(b"12")
        self.assertFalse(window_exists(first))
        self.assertEqual(self.cin_text(), b"12")
        self.assert_search_works()


if __name__ == "__main__":
    import unittest
    unittest.main()
