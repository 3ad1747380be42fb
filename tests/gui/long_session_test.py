"""A long session: one program run searching again and again at a size
whose listing is tens of megabytes. Each summary is right and the resident
memory stays where the first search left it."""

import os
import re

import desktop

LIMIT = 1000000
SUMMARY = re.compile(rb"\nc=1000000\tl\.rozwiazan=1980642\nczas=\d+ms\n?$")
SEARCHES = 100


class LongSession(desktop.ProgramTest):

    def start(self):
        if desktop.SANITIZED:
            # Freed memory held back for checking would count as growth, and
            # so would the fake stacks on which clang's ASan checks use after
            # return (with the two threads of each search, 8 % over the run).
            options = [os.environ.get("ASAN_OPTIONS"), "quarantine_size_mb=0",
                       "detect_stack_use_after_return=0"]
            super().start("env", "ASAN_OPTIONS=" + ":".join(filter(None, options)))
        else:
            super().start()

    def last_lines(self):
        """Selects the last rows from the end with Shift+Up and copies them."""
        return self.copy_by_keys("ctrl+End", *["shift+Up"] * 4, "ctrl+c", what="the last lines")

    def test_searches_in_a_row_keep_the_summary_and_the_memory(self):
        self.type(str(LIMIT))
        readings = []
        for _ in range(SEARCHES):
            self.key("Return")  # cin keeps its text: Enter searches again
            self.wait_result()
            self.assertRegex(self.last_lines(), SUMMARY)
            readings.append(self.resident_kib())
            self.close_result()
        first = readings[0]
        print("\nVmRSS over %d searches at N = %d: first %d KiB, min %d KiB, max %d KiB"
              % (SEARCHES, LIMIT, first, min(readings), max(readings)))
        for reading in readings[1:]:
            self.assertLessEqual(abs(reading - first), first * 5 / 100, readings)


if __name__ == "__main__":
    import unittest
    unittest.main()
