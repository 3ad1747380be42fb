"""The main window's keyboard: which control has the focus after a key, and
which keys click which button. Each case starts with "12" typed into cin;
the focus is told by typing z and pressing Enter (see probe)."""

import desktop


class Keyboard(desktop.ProgramTest):

    def after(self, keys):
        self.type("12")
        if keys:
            self.key(*keys)
        return self.probe()

    def test_focus_moves_through_cin_close_ok_wrapping(self):
        cases = [
            ([], "cin"),
            (["Tab"], "Close"),
            (["Tab", "Tab"], "OK"),
            (["Tab", "Tab", "Tab"], "cin"),
            (["shift+Tab"], "OK"),
            (["shift+Tab", "shift+Tab"], "Close"),
            (["shift+Tab", "shift+Tab", "shift+Tab"], "cin"),
            (["Tab", "Right"], "OK"),
            (["Tab", "Down"], "OK"),
            (["Tab", "Tab", "Right"], "cin"),
            (["Tab", "Tab", "Down"], "cin"),
            (["Tab", "Left"], "cin"),
            (["Tab", "Up"], "cin"),
            (["Tab", "Tab", "Left"], "Close"),
            (["Tab", "Tab", "Up"], "Close"),
            (["Left", "Up", "Right", "Down", "Home", "End"], "cin"),
            (["Escape"], "cin"),
            (["Tab", "Escape"], "Close"),
            (["Tab", "Tab", "Escape"], "OK"),
        ]
        for keys, focus in cases:
            with self.subTest(keys=keys):
                self.restart()
                self.assertEqual(self.after(keys), focus)

    def test_keys_that_click_a_button(self):
        cases = [
            (["Return"], "OK"),
            (["KP_Enter"], "OK"),
            (["Tab", "Return"], "Close"),
            (["Tab", "space"], "Close"),
            (["Tab", "Tab", "Return"], "OK"),
            (["Tab", "Tab", "space"], "OK"),
            (["alt+c"], "Close"),
            (["alt+C"], "Close"),
            (["Tab", "Tab", "alt+c"], "Close"),
            (["Tab", "Tab", "c"], "Close"),
            (["Tab", "Tab", "C"], "Close"),
            (["Tab", "c"], "Close"),
        ]
        for keys, clicked in cases:
            with self.subTest(keys=keys):
                self.restart()
                self.type("12")
                self.key(*keys)
                outcome = desktop.wait_until(
                    lambda: ("Close" if self.process.poll() is not None else
                             "OK" if desktop.visible_windows(desktop.RESULT) else None),
                    "a click")
                self.assertEqual(outcome, clicked)

    def test_keys_that_click_nothing(self):
        # Shift+Enter and Ctrl+Enter in cin, c typed into cin: no click; the
        # probe then finds cin still focused, with a bad text "12cz".
        for keys in (["shift+Return"], ["ctrl+Return"], ["c"], ["Escape"]):
            with self.subTest(keys=keys):
                self.restart()
                self.assertEqual(self.after(keys), "cin")

    def test_arrows_move_the_caret_in_cin(self):
        # Up and Down act as Left and Right in a one-line box.
        self.type("12")
        self.key("Up")
        self.type("0")
        self.key("Home", "Down")
        self.type("9")
        self.key("End", "Left", "Left")
        self.type("7")
        self.key("Right", "Right", "Right")
        self.type("5")
        self.assertEqual(self.cin_text(), b"197025")


if __name__ == "__main__":
    import unittest
    unittest.main()
