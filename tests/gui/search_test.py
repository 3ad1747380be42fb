"""Searches from the main window: by Enter and by click, the report in the
result window, the limit text kept as typed or pasted, and the focus and
text restored after the result window closes."""

import desktop
from desktop import BOX, NOT_WHOLE, RESULT, TIME_LINE


class Search(desktop.ProgramTest):

    def test_enter_in_cin_searches(self):
        self.search("12")
        self.wait_result()
        self.assert_report(12)

    def test_clicking_ok_searches(self):
        self.type("30")
        self.click(self.main, 141, 92)
        self.wait_result()
        self.assert_report(30)

    def test_zero_gives_the_summary_and_the_time_line(self):
        self.search("0")
        self.wait_result()
        text = self.memo_text()
        lines = text.split(b"\n")
        self.assertEqual(len(lines), 3, text)
        self.assertEqual(lines[0], b"c=0\tl.rozwiazan=0")
        self.assertRegex(lines[1], TIME_LINE)
        self.assertEqual(lines[2], b"")

    def test_limit_text_is_kept_after_a_message(self):
        for text in ("abc", "12 ", "-5", " 1 2"):
            with self.subTest(text=text):
                self.key("ctrl+a")
                self.search(text)
                self.wait_box()
                self.dismiss_box()
                self.activate(self.main)
                self.assertEqual(self.cin_text(), text.encode())

    def test_paste_keeps_trailing_spaces_and_stops_at_a_line_break(self):
        cases = [(b"12 ", "box"), (b"7\n8", "c=7"), (b"9\r\n", "c=9"),
                 (b"5\x006", "c=5"), (b" 11", "c=11")]
        for data, outcome in cases:
            with self.subTest(data=data):
                desktop.set_clipboard(data)
                self.key("ctrl+a", "ctrl+v", "Return")
                if outcome == "box":
                    self.wait_box()
                    self.assertEqual(self.box_text(), NOT_WHOLE)
                    self.dismiss_box()
                else:
                    self.wait_result()
                    self.assertIn(("\n%s\t" % outcome).encode(), b"\n" + self.memo_text())
                    self.close_result()

    def test_odd_pastes_are_not_whole_numbers_or_are_cut_at_a_line_end(self):
        megabyte = b"1" * 1000000
        cases = [
            (megabyte, None),
            (megabyte[:-1] + b"x", None),
            ("\u0661\u0662".encode(), None),  # Arabic-Indic digits
            ("\uff11\uff12".encode(), None),  # full-width digits
            ("12\u00e9".encode(), None),
            ("\u017c\u00f3\u0142w".encode(), None),
            (b"\t12", None),
            (b"12\t", None),
            (b"12\n34", 12),
            (b"12\r34", 12),
            (b"12\x0034", 12),
        ]
        for data, limit in cases:
            with self.subTest(data=data[:16], length=len(data)):
                desktop.set_clipboard(data)
                self.key("ctrl+a", "ctrl+v", "Return")
                if limit is None:
                    self.wait_box()
                    self.assertEqual(self.box_text(), NOT_WHOLE)
                    self.dismiss_box()
                    self.activate(self.main)
                    kept = data
                else:
                    self.wait_result()
                    self.assert_report(limit)
                    self.close_result()
                    kept = str(limit).encode()
                self.assertEqual(self.cin_text(), kept)

    def test_after_the_result_window_closes_cin_has_the_focus_and_its_text(self):
        self.search("12")
        self.wait_result()
        self.close_result()
        self.assertEqual(self.cin_text(), b"12")
        self.key("Return")
        self.wait_result()
        self.assert_report(12)

    def test_after_a_click_on_ok_the_focus_is_back_on_ok(self):
        self.type("12")
        self.click(self.main, 141, 92)
        self.wait_result()
        self.close_result()
        self.assertEqual(self.probe(), "OK")  # z went nowhere; Enter searched
        self.activate(desktop.wait_window(RESULT))
        self.assert_report(12)

    def test_enter_repeats_the_search_at_once(self):
        self.search("20")
        for _ in range(3):
            self.wait_result()
            self.assert_report(20)
            self.close_result()
            self.key("Return")
        self.wait_result()


if __name__ == "__main__":
    import unittest
    unittest.main()
