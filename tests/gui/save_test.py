"""Saving the listing to a file, as a person does it, on a desktop with no
portal: Ctrl+S, the program's own dialog, Enter. The file must hold what
Ctrl+A, Ctrl+C copies; whatever goes wrong, the folder is left as it was
and the program goes on. Each test has a home folder of its own, whose
documents folder user-dirs.dirs names."""

import os
import shutil
import signal
import stat
import subprocess
import tempfile

import desktop

SAVE = "Zapisz jako"
PROGRESS = "Zapisywanie..."
WRITE_THROTTLE = os.environ.get("WRITE_THROTTLE", "build/libwrite_throttle.so")
MIB = 1 << 20


class SaveTest(desktop.ProgramTest):

    def setUp(self):
        # On disk, not in memory: a saved listing of 550 MB must not count
        # against the machine's memory.
        self.home = tempfile.mkdtemp(dir="/var/tmp")
        self.addCleanup(shutil.rmtree, self.home)
        self.documents = os.path.join(self.home, "Dokumenty")
        os.makedirs(self.documents)
        os.makedirs(os.path.join(self.home, ".config"))
        with open(os.path.join(self.home, ".config", "user-dirs.dirs"), "w") as dirs:
            dirs.write('# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR="$HOME/Dokumenty"\n')
        self.env = dict(os.environ, HOME=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.home, "no-bus"))
        super().setUp()

    def show(self, limit):
        self.search(str(limit))
        self.result = self.wait_result()

    def open_dialog(self):
        self.key("ctrl+s")
        dialog = desktop.wait_window(SAVE)
        self.activate(dialog)
        return dialog

    def save_as(self, typed=None):
        """Ctrl+S, then what is typed over the suggested path, and Enter."""
        dialog = self.open_dialog()
        if typed is not None:
            self.type(typed)
        self.key("Return")
        return dialog

    def saved(self, path, contents=None):
        """Waits for the save to put its file in place, holding `contents`
        if given."""
        desktop.wait_until(lambda: os.path.exists(path) and (
            contents is None or self.read(path) == contents), "the file " + path)

    def back_in_listing(self):
        desktop.wait_gone(SAVE)
        desktop.wait_until(lambda: desktop.xdotool("getactivewindow").strip() == str(self.result),
                           "the result window active again")

    def contents(self, folder):
        """The names in a folder, but for FLTK's own preferences folder."""
        return sorted(name for name in os.listdir(folder) if name != ".fltk")

    def read(self, path):
        with open(path, "rb") as file:
            return file.read()

    def assert_told(self, message):
        self.wait_box()
        self.assertEqual(self.box_text(), message)
        self.dismiss_box()

    def test_a_save_holds_what_ctrl_a_ctrl_c_copies(self):
        for limit in (25, 1000000):
            with self.subTest(limit=limit):
                self.show(limit)
                copied = self.memo_text()
                self.open_dialog()
                suggested = os.path.join(self.documents, "pitagoras-%d.txt" % limit)
                self.assertEqual(self.box_text(), suggested)
                desktop.keep_screenshot("save-dialog.png", [desktop.wait_window(SAVE)])
                self.key("Return")
                self.saved(suggested)
                self.back_in_listing()
                self.assertEqual(self.read(suggested), copied)
                mode = stat.S_IMODE(os.stat(suggested).st_mode)
                self.assertEqual(mode, 0o666 & ~self.umask())
                self.close_result()
                self.key("ctrl+a", "BackSpace")
        self.assertEqual(self.contents(self.documents),
                         ["pitagoras-1000000.txt", "pitagoras-25.txt"])

    def umask(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            line = next(line for line in status if line.startswith("Umask:"))
        return int(line.split()[1], 8)

    def test_the_next_save_suggests_the_folder_of_the_last(self):
        self.show(25)
        elsewhere = os.path.join(self.home, "inne")
        os.makedirs(elsewhere)
        # A relative path is taken from the suggested folder; ~/ is the home folder.
        self.save_as("../inne/a.txt")
        self.saved(os.path.join(elsewhere, "a.txt"))
        self.back_in_listing()
        self.save_as("~/b.txt")
        self.saved(os.path.join(self.home, "b.txt"))
        self.back_in_listing()
        self.assertEqual(self.contents(elsewhere), ["a.txt"])
        self.open_dialog()
        self.assertEqual(self.box_text(), os.path.join(self.home, "pitagoras-25.txt"))

    def test_replacing_asks_and_nie_keeps_the_old_file(self):
        target = os.path.join(self.documents, "pitagoras-25.txt")
        with open(target, "wb") as old:
            old.write(b"old\n")
        os.chmod(target, 0o640)
        self.show(25)
        copied = self.memo_text()
        dialog = self.save_as()
        desktop.keep_screenshot("replace-question.png", [self.wait_box()])
        self.assert_told("Plik pitagoras-25.txt istnieje. Zastapic?")  # Enter: "Nie"
        self.assertEqual(desktop.visible_windows(SAVE), [dialog])
        self.assertEqual(self.read(target), b"old\n")
        self.activate(dialog)
        self.key("Return")
        self.wait_box()
        self.key("Right", "Return")  # "Tak"
        self.saved(target, copied)
        self.back_in_listing()
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o640)
        self.assertEqual(self.contents(self.documents), ["pitagoras-25.txt"])

    def test_a_symlink_is_followed_and_stays_a_link(self):
        real = os.path.join(self.home, "real.txt")
        with open(real, "wb") as old:
            old.write(b"old\n")
        link = os.path.join(self.documents, "link.txt")
        os.symlink(real, link)
        self.show(25)
        copied = self.memo_text()
        self.save_as(link)
        self.wait_box()
        self.key("Right", "Return")  # "Tak", replace
        self.saved(real, copied)
        self.back_in_listing()
        self.assertEqual(os.readlink(link), real)
        self.assertEqual(self.contents(self.home), [".config", "Dokumenty", "real.txt"])

    def test_an_empty_box_or_no_folder_keeps_the_dialog_open(self):
        self.show(25)
        for typed, message in [("", "Podaj nazwe pliku."),
                               ("nie-ma/x.txt", "Nie mozna zapisac pliku %s: brak folderu"
                                % os.path.join(self.documents, "nie-ma", "x.txt"))]:
            with self.subTest(typed=typed):
                dialog = self.open_dialog()
                self.key("BackSpace")
                self.type(typed)
                self.key("Return")
                self.assert_told(message)
                self.assertEqual(desktop.visible_windows(SAVE), [dialog])
                self.activate(dialog)
                self.key("Escape")
                self.back_in_listing()
        self.assertEqual(self.contents(self.documents), [])

    def mounted(self, *options):
        """A folder with a file system mounted on it for this test."""
        folder = tempfile.mkdtemp(dir=self.home)
        subprocess.run(["mount", *options, folder], check=True)
        self.addCleanup(subprocess.run, ["umount", folder], check=True)
        return folder

    def test_each_failure_is_told_and_leaves_the_folder_as_it_was(self):
        read_only = self.mounted("--bind", "-o", "ro", self.documents)
        full = self.mounted("-t", "tmpfs", "-o", "size=1m", "tmpfs")
        os.mkfifo(os.path.join(self.documents, "fifo"))
        os.mkdir(os.path.join(self.documents, "folder"))
        self.show(1000000)  # 20 MB: more than the small file system holds
        cases = [
            (os.path.join(read_only, "x.txt"), "brak uprawnien"),
            (os.path.join(full, "x.txt"), "brak miejsca na dysku"),
            (os.path.join(self.documents, "folder"), "to jest folder"),
            (os.path.join(self.documents, "x" * 256), "za dluga nazwa"),
            (os.path.join(self.documents, "fifo"), "to nie jest zwykly plik"),
        ]
        before = {folder: self.contents(folder) for folder in (read_only, full, self.documents)}
        for path, reason in cases:
            with self.subTest(reason=reason):
                dialog = self.open_dialog()
                self.type(path)
                self.key("Return")
                self.assert_told("Nie mozna zapisac pliku %s: %s" % (path, reason))
                self.assertFalse(desktop.visible_windows(SAVE) and
                                 desktop.visible_windows(SAVE) != [dialog])
                if desktop.visible_windows(SAVE):
                    self.activate(dialog)
                    self.key("Escape")
                self.back_in_listing()
        for folder, names in before.items():
            self.assertEqual(self.contents(folder), names)
        self.close_result()
        self.assert_running()

    def throttled(self):
        """The program again, its saves slowed by the write throttle."""
        self.stop()
        self.env = dict(self.env, LD_PRELOAD=os.path.abspath(WRITE_THROTTLE))
        self.start()

    def test_cancel_during_a_slow_save_keeps_the_old_file(self):
        target = os.path.join(self.documents, "pitagoras-1000000.txt")
        with open(target, "wb") as old:
            old.write(b"old\n")
        self.throttled()
        self.show(1000000)
        self.save_as()
        self.wait_box()
        self.key("Right", "Return")  # "Tak", replace
        progress = desktop.wait_window(PROGRESS)
        self.activate(progress)
        desktop.keep_screenshot("save-progress.png", [progress])
        self.key("Return")  # "Anuluj", the one button
        desktop.wait_gone(PROGRESS)
        self.back_in_listing()
        self.assertEqual(self.read(target), b"old\n")
        self.assertEqual(self.contents(self.documents), ["pitagoras-1000000.txt"])
        self.close_result()
        self.assert_running()

    def test_sigterm_during_a_save_leaves_nothing(self):
        self.throttled()
        self.show(1000000)
        self.save_as()
        desktop.wait_window(PROGRESS)
        self.process.send_signal(signal.SIGTERM)
        self.wait_exit()
        self.assertEqual(self.contents(self.documents), [])

    def assert_listing_then_time_line(self, path, limit):
        """The file holds list_triples' listing, read a piece at a time, and
        then the time line."""
        listing = subprocess.Popen([desktop.LIST_TRIPLES, str(limit)], stdout=subprocess.PIPE)
        self.addCleanup(desktop.end, listing)
        with open(path, "rb") as saved:
            while piece := listing.stdout.read(MIB):
                self.assertEqual(saved.read(len(piece)), piece)
            self.assertRegex(saved.read(), rb"\Aczas=\d+ms\n\Z")
        listing.stdout.close()
        self.assertEqual(listing.wait(), 0)

    def test_saving_ten_million_adds_at_most_16_mb_to_the_peak(self):
        if desktop.SANITIZED:
            self.skipTest("the sanitizers' own memory would count")
        self.show(10000000)
        with open("/proc/%d/clear_refs" % self.process.pid, "w") as refs:
            refs.write("5")  # the peak starts again from here
        before = self.resident_kib()
        self.save_as()
        target = os.path.join(self.documents, "pitagoras-10000000.txt")
        self.saved(target)
        self.assert_listing_then_time_line(target, 10000000)
        with open("/proc/%d/status" % self.process.pid) as status:
            peak = int(next(line for line in status if line.startswith("VmHWM:")).split()[1])
        self.assertLessEqual(peak - before, 16 * 1024)


if __name__ == "__main__":
    import unittest
    unittest.main()
