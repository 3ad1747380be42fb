"""One taskbar button: the result window and the message boxes ask the
window manager to leave them off the taskbar and the pager, under openbox
and under icewm (whose taskbar lists every window that does not ask)."""

import os
import subprocess
import unittest

import desktop
from desktop import BOX, RESULT

SKIP = ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER")


class Taskbar(desktop.ProgramTest):

    def assert_skips(self, window, expected=True):
        state = desktop.wait_until(
            lambda: "=" in desktop.prop(window, "_NET_WM_STATE")
            and desktop.prop(window, "_NET_WM_STATE"), "the window's state")
        for atom in SKIP:
            (self.assertIn if expected else self.assertNotIn)(atom, state)

    def test_only_the_main_window_is_on_the_taskbar(self):
        self.assert_skips(self.main, expected=False)
        for _ in range(2):  # each showing is a new X window
            self.search("12")
            self.assert_skips(self.wait_result())
            self.close_result()
        self.key("ctrl+a")
        self.search("abc")
        self.assert_skips(self.wait_box())
        self.dismiss_box()
        self.assert_skips(self.main, expected=False)


class TaskbarUnderIcewm(Taskbar):
    """The same on an X server of its own, managed by icewm."""

    @classmethod
    def setUpClass(cls):
        cls.display = os.environ.get("DISPLAY")
        cls.cleanups = unittest.TestCase("run")
        os.environ["DISPLAY"] = desktop.start_server(cls.cleanups)
        window_manager = subprocess.Popen(["icewm"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        def stop():
            window_manager.kill()
            window_manager.wait(timeout=desktop.PATIENCE)
        cls.cleanups.addCleanup(stop)
        desktop.wait_until(
            lambda: "window id" in desktop.run("xprop", "-root",
                                               "_NET_SUPPORTING_WM_CHECK").decode(),
            "icewm to manage the screen")

    @classmethod
    def tearDownClass(cls):
        cls.cleanups.doCleanups()
        if cls.display is None:
            os.environ.pop("DISPLAY")
        else:
            os.environ["DISPLAY"] = cls.display


if __name__ == "__main__":
    unittest.main()
