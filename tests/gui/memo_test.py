"""The result window's memo as a person uses it: the scroll bar, resizing,
Esc, selecting a line by a triple click, and copying a large listing that
outlives the next search."""

import desktop
from desktop import RESULT


def row_y(row):
    """The middle of a row in view: rows are 13 px high from y 3."""
    return 3 + 13 * row + 6


class Memo(desktop.ProgramTest):

    def visible_text(self, window):
        """Selects the rows in view with the mouse and copies them."""
        _, _, width, height = desktop.geometry(window)
        desktop.clear_clipboard()
        desktop.xdotool("mousemove", "--window", window, 3, 3, "mousedown", 1)
        desktop.xdotool("mousemove", "--window", window, width - 30, height - 3)
        desktop.xdotool("mouseup", 1)
        self.key("ctrl+c")
        return desktop.wait_until(desktop.clipboard, "the selected rows")

    def drag_scroll_thumb_to_the_bottom(self, window):
        _, _, width, height = desktop.geometry(window)
        # With the view at the top, the thumb sits just below the up arrow.
        desktop.xdotool("mousemove", "--window", window, width - 8, 24, "mousedown", 1)
        desktop.xdotool("mousemove", "--window", window, width - 8, height + 100)
        desktop.xdotool("mouseup", 1)

    def test_scroll_bar_reaches_the_last_line(self):
        self.search("100")
        result = self.wait_result()
        self.key("ctrl+Home")
        top = self.visible_text(result)
        self.assertTrue(top.startswith(b"3\t4\t5\n"), top)
        self.assertNotIn(b"czas=", top)
        self.key("ctrl+Home")
        self.drag_scroll_thumb_to_the_bottom(result)
        bottom = self.visible_text(result)
        self.assertIn(b"c=100\tl.rozwiazan=52\nczas=", bottom)
        self.assertNotIn(b"3\t4\t5\n", bottom)

    def test_resizing_the_window_resizes_the_memo(self):
        self.search("1000")
        result = self.wait_result()
        self.key("ctrl+Home")
        small = self.visible_text(result)
        desktop.xdotool("windowsize", result, 400, 600)
        desktop.wait_until(lambda: desktop.geometry(result)[2:] == (400, 600),
                           "the result window resized")
        self.key("ctrl+Home")
        large = self.visible_text(result)
        self.assertTrue(large.startswith(small.rstrip(b"\n")), (small, large))
        self.assertGreater(large.count(b"\n"), small.count(b"\n") * 3 // 2)

    def triple_click_selects(self, window, row, line):
        desktop.xdotool("mousemove", "--window", window, 10, row_y(row),
                        "click", "--repeat", 3, "--delay", 100, 1)
        desktop.wait_until(
            lambda: desktop.primary() == line,
            "%r in PRIMARY after a triple click on row %d" % (line, row))

    def test_a_triple_click_selects_the_whole_line_of_any_of_its_rows(self):
        self.search("25")
        result = self.wait_result()
        self.triple_click_selects(result, 2, b"5\t12\t13")
        # Narrow and low, the summary line wraps after its TAB; with the
        # caret at the end, the last of the 7 rows in view is the empty line,
        # and the summary line has the two rows above the time line.
        desktop.xdotool("windowsize", result, 120, 100)
        desktop.wait_until(lambda: desktop.geometry(result)[2:] == (120, 100),
                           "the result window resized")
        self.key("ctrl+End")
        for row in (3, 4):
            self.triple_click_selects(result, row, b"c=25\tl.rozwiazan=8")

    def test_esc_leaves_the_result_window_open(self):
        self.search("12")
        self.wait_result()
        self.key("Escape")
        self.memo_text()  # the memo answered a later key
        self.assertTrue(desktop.visible_windows(RESULT))

    def test_the_40_mb_listing_is_copied_and_outlives_the_next_search(self):
        self.search("1000000")
        self.wait_result()
        copied = self.memo_text()
        listing, time_line = desktop.split_report(copied)
        self.assertEqual(len(listing), len(desktop.listing(1000000)))
        self.assertEqual(listing, desktop.listing(1000000))
        self.assertRegex(time_line, rb"^czas=\d+ms$")
        self.close_result()
        self.key("ctrl+a")
        self.search("5")
        self.wait_result()
        self.assertEqual(desktop.clipboard(), copied)


if __name__ == "__main__":
    import unittest
    unittest.main()
