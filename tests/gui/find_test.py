"""Finding text in the result window, as a person does it: Ctrl+F, the
text, Enter; then F3 and Shift+F3. What was found is read back as the
primary selection, and where it was found by extending the selection to the
end of its line (Shift+End)."""

import desktop
from desktop import primary

FIND = "Znajdz"


class Find(desktop.ProgramTest):

    def setUp(self):
        super().setUp()
        self.result = None

    def show(self, limit):
        self.search(str(limit))
        self.result = self.wait_result()

    def assert_primary(self, text, how):
        desktop.wait_until(lambda: primary() == text, "%r in PRIMARY after %s" % (text, how))

    def find(self, typed, screenshot=None):
        """Ctrl+F, the text over what the box held, Enter; the dialog saved
        as it looked before Enter, if asked."""
        self.key("ctrl+f")
        dialog = desktop.wait_window(FIND)
        self.activate(dialog)
        self.type(typed)
        if screenshot:
            desktop.keep_screenshot(screenshot, [dialog])
        self.key("Return")
        return dialog

    def found_in_line(self, *keys, rest_of_line, found):
        """From the top, presses keys that find `found`; then the selection,
        stretched to the end of its line, must be `rest_of_line`."""
        self.key("ctrl+Home")
        self.assert_primary(b"", "Ctrl+Home")
        for key in keys:
            if key == "find":
                self.find(found.decode())
                desktop.wait_gone(FIND)
                self.activate(self.result)
            else:
                self.key(key)
        self.assert_primary(found.replace(b"\\t", b"\t"), "finding %r" % found)
        self.key("shift+End")
        self.assert_primary(rest_of_line, "Shift+End after finding %r" % found)

    def test_enter_finds_the_next_match_and_f3_and_shift_f3_go_on_round_the_ends(self):
        self.show(25)
        # "\t12" is in "5<TAB>12<TAB>13" and "9<TAB>12<TAB>15", not in "12<TAB>16<TAB>20".
        cases = [
            (("find",), b"\t12\t13"),
            (("F3",), b"\t12\t13"),
            (("F3", "F3"), b"\t12\t15"),
            (("F3", "F3", "F3"), b"\t12\t13"),
            (("shift+F3",), b"\t12\t15"),
            (("F3", "F3", "shift+F3"), b"\t12\t13"),
        ]
        for keys, rest_of_line in cases:
            with self.subTest(keys=keys):
                self.found_in_line(*keys, found=b"\\t12", rest_of_line=rest_of_line)

    def test_the_first_and_the_last_bytes_of_the_listing_are_found(self):
        self.show(25)
        # The caret is below the last line: the next match is past the end, at the top.
        self.find("3\\t4")
        desktop.wait_gone(FIND)
        self.activate(self.result)
        self.assert_primary(b"3\t4", "finding the first line's start")
        self.key("shift+End")
        self.assert_primary(b"3\t4\t5", "Shift+End at the first line")
        # The time line is the last: "ms" ends it, and is found going back round the top.
        self.found_in_line("find", "ctrl+Home", "shift+F3", found=b"ms", rest_of_line=b"ms")

    def test_overlapping_matches_are_found_in_turn(self):
        self.show(1000)
        # "600<TAB>800<TAB>1000": after "800<TAB>1", "00" is found at 1000's
        # first zero, and then at its second.
        self.found_in_line("find", found=b"800\\t1", rest_of_line=b"800\t1000")
        for keys, rest_of_line in [(("find",), b"000"), (("find", "F3"), b"00")]:
            with self.subTest(keys=keys):
                self.key("ctrl+Home")
                self.find("800\\t1")
                desktop.wait_gone(FIND)
                self.activate(self.result)
                self.found_after_selection(keys, rest_of_line)

    def found_after_selection(self, keys, rest_of_line):
        for key in keys:
            if key == "find":
                self.find("00")
                desktop.wait_gone(FIND)
                self.activate(self.result)
            else:
                self.key(key)
        self.assert_primary(b"00", "finding 00 after %s" % (keys,))
        self.key("shift+End")
        self.assert_primary(rest_of_line, "Shift+End after %s" % (keys,))

    def test_text_found_nowhere_is_told_and_the_dialog_stays(self):
        self.show(25)
        self.key("ctrl+Home", "shift+Right")
        self.assert_primary(b"3", "Shift+Right")
        dialog = self.find("12\\t99", screenshot="find-dialog.png")
        self.wait_box()
        self.assertEqual(self.box_text(), "Nie znaleziono: 12\\t99")
        self.dismiss_box()
        self.assertEqual(desktop.visible_windows(FIND), [dialog])
        self.activate(dialog)
        self.key("Escape")
        desktop.wait_gone(FIND)
        self.activate(self.result)
        self.key("ctrl+c")
        self.assertEqual(desktop.wait_until(desktop.clipboard, "the selection copied"), b"3")

    def test_f3_or_shift_f3_before_any_search_asks_and_an_empty_box_finds_nothing(self):
        self.show(25)
        self.key("shift+F3")
        self.activate(desktop.wait_window(FIND))
        self.key("Escape")
        desktop.wait_gone(FIND)
        self.activate(self.result)
        self.key("F3")
        self.activate(desktop.wait_window(FIND))
        # An empty box greys the button: Enter leaves the dialog as it is.
        self.key("Return")
        self.type("3\\t4")
        self.key("Return")
        desktop.wait_gone(FIND)
        self.assert_primary(b"3\t4", "finding with the dialog that F3 opened")


if __name__ == "__main__":
    import unittest
    unittest.main()
