"""The focus you can see: after the result window or a message box closes,
the control that has the focus is drawn focused again, exactly as it was
before (the dotted frame of a button, the caret of the box), under openbox
and under icewm."""

import time
import unittest

import desktop

CIN = (56, 52, 121, 21)
OK = (104, 80, 75, 25)


class FocusDrawnAgain(desktop.ProgramTest):

    def assert_drawn_as_before(self, keys, text, area, close):
        self.type(text)
        self.key(*keys)
        before = desktop.steady_pixels(self.main, *area)
        self.key("Return")
        if close == "result":
            self.wait_result()
            self.close_result()
        else:
            self.wait_box()
            self.dismiss_box()
        desktop.wait_until(
            lambda: desktop.window_pixels(self.main, *area) == before,
            "the focused control drawn as before")
        # And it stays so once every event has been handled.
        time.sleep(0.5)
        self.assertEqual(desktop.window_pixels(self.main, *area), before)

    def test_focus_frame_and_caret_come_back(self):
        cases = (("25", ("Tab", "Tab"), OK, "result"),
                 ("abc", ("Tab", "Tab"), OK, "box"),
                 ("5", (), CIN, "result"),
                 ("--", (), CIN, "box"))
        for text, keys, area, close in cases:
            with self.subTest(text=text, close=close):
                self.restart()
                self.assert_drawn_as_before(keys, text, area, close)

    def test_focused_button_looks_unlike_an_unfocused_one(self):
        self.type("25")
        unfocused = desktop.steady_pixels(self.main, *OK)
        self.key("Tab", "Tab")
        desktop.wait_until(lambda: desktop.window_pixels(self.main, *OK) != unfocused,
                           "the focus frame on OK")


class FocusDrawnAgainUnderIcewm(desktop.UnderIcewm, FocusDrawnAgain):
    """The same under icewm."""


if __name__ == "__main__":
    unittest.main()
