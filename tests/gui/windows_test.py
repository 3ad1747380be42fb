"""The windows as the window manager sees them, modality, the message and
error boxes, and the ways the program ends."""

import os
import signal
import subprocess
import threading
import unittest

import desktop
from desktop import BOX, MAIN, RESULT, NOT_WHOLE, MUST_BE_POSITIVE, TOO_LARGE

RECORDER = os.environ.get("MAP_RECORDER", "build/map_recorder")


def frame_corner(window):
    left, top, _, _ = desktop.geometry(window)
    extents = desktop.frame_extents(window)
    return left - extents[0], top - extents[2]


class Windows(desktop.ProgramTest):

    def test_main_window_title_class_icon_place_and_fixed_size(self):
        self.assertIn('"liczby pitagorejskie"', desktop.prop(self.main, "WM_NAME"))
        self.assertIn('"pitagoras", "Pitagoras"', desktop.prop(self.main, "WM_CLASS"))
        self.assertIn("Icon (32 x 32)", desktop.prop(self.main, "_NET_WM_ICON"))
        self.assertEqual(frame_corner(self.main), (192, 107))
        self.assertEqual(desktop.geometry(self.main)[2:], (187, 112))
        hints = desktop.prop(self.main, "WM_NORMAL_HINTS")
        self.assertIn("minimum size: 187 by 112", hints)
        self.assertIn("maximum size: 187 by 112", hints)

    def test_result_window_is_a_modal_child_of_the_main_window(self):
        self.search("12")
        result = self.wait_result()
        self.assertIn('"wynik szukania"', desktop.prop(result, "WM_NAME"))
        self.assertIn('"pitagoras", "Pitagoras"', desktop.prop(result, "WM_CLASS"))
        self.assertIn("Icon (32 x 32)", desktop.prop(result, "_NET_WM_ICON"))
        self.assertEqual(frame_corner(result), (335, 128))
        self.assertEqual(desktop.geometry(result)[2:], (262, 284))
        transient = desktop.prop(result, "WM_TRANSIENT_FOR")
        self.assertEqual(int(transient.split("#")[1], 16), self.main)
        self.assertIn("_NET_WM_STATE_MODAL", desktop.prop(result, "_NET_WM_STATE"))

    def test_main_window_takes_no_input_while_the_result_window_is_shown(self):
        self.search("12")
        self.wait_result()
        self.click(self.main, 45, 92)  # on Close
        result = desktop.wait_window(RESULT)
        self.activate(result)
        self.close_result()
        self.assert_running()

    def test_the_three_messages_in_centred_boxes(self):
        width, height = desktop.screen_size()
        for text, message in (("abc", NOT_WHOLE), ("-1", MUST_BE_POSITIVE),
                              ("10000001", TOO_LARGE)):
            with self.subTest(text=text):
                self.key("ctrl+a")
                self.search(text)
                box = self.wait_box()
                self.assertIn('"pitagoras"', desktop.prop(box, "WM_NAME"))
                self.assertEqual(self.box_text(), message)
                left, top, w, h = desktop.geometry(box)
                l, r, t, b = desktop.frame_extents(box)
                self.assertLessEqual(abs((left - l) * 2 + l + w + r - width), 1)
                self.assertLessEqual(abs((top - t) * 2 + t + h + b - height), 1)
                self.dismiss_box()

    def test_a_box_is_dismissed_by_enter_esc_and_its_close_box(self):
        for key in ("Return", "KP_Enter", "Escape", "alt+F4"):
            with self.subTest(key=key):
                self.key("ctrl+a")
                self.search("abc")
                self.wait_box()
                self.dismiss_box(key)
                self.activate(self.main)
        self.assertIsNone(self.process.poll())

    def test_other_windows_take_no_input_while_a_box_is_shown(self):
        self.search("abc")
        self.wait_box()
        self.click(self.main, 45, 92)  # on Close
        box = desktop.wait_window(BOX)
        self.activate(box)
        self.dismiss_box()
        self.assertIsNone(self.process.poll())
        self.assert_running()

    def test_close_box_of_the_result_window_hides_it(self):
        self.search("12")
        result = self.wait_result()
        self.click_close_box(result)
        desktop.wait_gone(RESULT)
        self.assertIsNone(self.process.poll())
        self.assert_running()

    def click_close_box(self, window):
        left, top, width, _ = desktop.geometry(window)
        l, r, t, b = desktop.frame_extents(window)
        # openbox draws the close button last in the title bar.
        desktop.xdotool("mousemove", left + width + r - 10, top - t // 2, "click", 1)

    def test_close_button_by_mouse_ends_the_program(self):
        self.click(self.main, 45, 92)
        self.wait_exit()

    def test_close_box_ends_the_program(self):
        self.click_close_box(self.main)
        self.wait_exit()

    def test_alt_f4_ends_the_program(self):
        self.key("alt+F4")
        self.wait_exit()

    def test_sigterm_and_sigint_end_the_program_at_once(self):
        for number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=number.name):
                self.restart()
                self.search("12")
                self.wait_result()  # a modal loop is running
                self.process.send_signal(number)
                self.wait_exit()


class WindowTypes(desktop.ProgramTest):
    """What each window is to the window manager, given before the window
    asks to be mapped: the X server's record of the program's requests
    shows the type each window had when its map request came."""

    def start(self, *wrapper):
        recorder = subprocess.Popen([RECORDER], stdout=subprocess.PIPE, text=True)
        self.addCleanup(recorder.stdout.close)
        self.addCleanup(desktop.end, recorder)
        self.maps = []  # [window, type] for each map request, in order
        def read():
            for line in recorder.stdout:
                self.maps.append(line.split())
        threading.Thread(target=read, daemon=True).start()
        desktop.wait_until(lambda: self.maps == [["ready"]], "the recorder")
        super().start(*wrapper)

    def type_at_map(self, window):
        """The type the window had at its first map request."""
        def first():
            return next((kind for mapped, kind in self.maps[1:] if int(mapped, 16) == window),
                        None)
        return desktop.wait_until(first, "the map request of window %d" % window)

    def assert_type(self, window, kind):
        expected = "_NET_WM_WINDOW_TYPE_" + kind
        self.assertEqual(self.type_at_map(window), expected)
        self.assertIn("= %s\n" % expected, desktop.prop(window, "_NET_WM_WINDOW_TYPE"))

    def test_the_main_window_is_normal(self):
        self.assert_type(self.main, "NORMAL")

    def test_message_boxes_are_dialogs(self):
        self.search("abc")
        self.assert_type(self.wait_box(), "DIALOG")

    def test_the_result_window_is_a_dialog_at_every_showing(self):
        self.search("12")
        first = self.wait_result()
        self.assert_type(first, "DIALOG")
        self.close_result()
        self.key("Return")  # the same search again, in a new X window
        second = self.wait_result()
        self.assertNotEqual(second, first)
        self.assert_type(second, "DIALOG")


class ServerLoss(unittest.TestCase):
    """The program on an X server of its own, which then goes away."""

    def test_losing_the_x_server_ends_the_program_with_one_line(self):
        server = desktop.XServer()
        self.addCleanup(server.stop)
        environment = dict(os.environ, DISPLAY=server.display)
        program = desktop.start_program(env=environment, stderr=subprocess.PIPE)
        self.addCleanup(desktop.end, program)
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                        "^%s$" % MAIN], env=environment, stdout=subprocess.DEVNULL,
                       timeout=desktop.PATIENCE, check=True)
        server.process.terminate()
        server.process.wait(timeout=desktop.PATIENCE)
        _, errors = program.communicate(timeout=desktop.PATIENCE)
        self.assertEqual(program.returncode, 1)
        self.assertEqual(errors, b"pitagoras: lost the connection to the X server\n")


@unittest.skipIf(desktop.SANITIZED, "no address-space limit fits the sanitizer's reservations")
class ErrorBox(desktop.ProgramTest):
    """Out of memory in a search: the error box, and the program goes on."""

    locale = "C.UTF-8"
    expected = "Out of memory."

    def start(self):
        # Room for the program, not for the 550 MB listing of the largest N.
        super().start("env", "LC_ALL=" + self.locale, "LANGUAGE=",
                      "prlimit", "--as=400000000", "--")

    def test_out_of_memory_is_shown_and_the_program_goes_on(self):
        self.search("10000000")
        self.wait_box()
        self.assertEqual(self.box_text(), self.expected)
        self.dismiss_box()
        self.activate(self.main)
        self.key("ctrl+a")
        self.search("12")
        shown = desktop.wait_until(
            lambda: desktop.visible_windows(RESULT) and "result"
            or desktop.visible_windows(BOX) and "box", "the search's answer")
        if shown == "box":
            self.wait_box()
            self.fail("a box instead of the result: " + self.box_text())
        self.wait_result()
        self.close_result()


class ErrorBoxInPolish(ErrorBox):
    """The error box's text is the platform's: in Polish where the user's
    language of messages is."""

    locale = "pl_PL.UTF-8"
    expected = "Brak pamieci."


if __name__ == "__main__":
    import unittest
    unittest.main()
