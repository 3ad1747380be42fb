"""One taskbar button: the result window and the message boxes ask the
window manager to leave them off the taskbar and the pager, under openbox
and under icewm (whose taskbar lists every window that does not ask)."""

import unittest

import desktop

SKIP = ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER")


class Taskbar(desktop.ProgramTest):

    def assert_skips(self, window):
        desktop.wait_until(
            lambda: all(atom in desktop.prop(window, "_NET_WM_STATE") for atom in SKIP),
            "the window off the taskbar and the pager")

    def assert_listed(self, window):
        state = desktop.prop(window, "_NET_WM_STATE")
        for atom in SKIP:
            self.assertNotIn(atom, state)

    def test_only_the_main_window_is_on_the_taskbar(self):
        self.assert_listed(self.main)
        for _ in range(2):  # each showing is a new X window
            self.search("12")
            self.assert_skips(self.wait_result())
            self.close_result()
        self.key("ctrl+a")
        self.search("abc")
        self.assert_skips(self.wait_box())
        self.dismiss_box()
        self.assert_listed(self.main)


class TaskbarUnderIcewm(desktop.UnderIcewm, Taskbar):
    """The same under icewm."""


if __name__ == "__main__":
    unittest.main()
