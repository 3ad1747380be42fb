"""scripts/check-layers.py on small trees of its own: a tree that keeps to
its table passes; a header named by its file name alone from another
folder, an include of a folder the row does not list, and a library the row
does not name each fail it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "check-layers.py"
README = """# a tree

| folder | what it is | what it may use |
|---|---|---|
| `core/` | the core | the standard library |
| `more/` | a second core | the standard library |
| `app/` | the program | `core/`, FLTK |
"""
# A tree that keeps to its table: a folder's own header named alone, other
# headers by their paths from the root.
SOUND = {
    "core/list.h": "#pragma once\n",
    "core/list.cpp": '#include "list.h"\n#include <vector>\n',
    "more/list.h": "#pragma once\n",
    "app/main.cpp": '#include "core/list.h"\n#include <FL/Fl.H>\n',
}


def check(tree):
    """check-layers.py's status and what it printed, on a tree made of
    SOUND with the files of `tree` added or replaced."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in {"README.md": README, **SOUND, **tree}.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True,
                              timeout=60, check=False)
        return done.returncode, done.stderr


class CheckLayers(unittest.TestCase):

    def test_a_tree_that_keeps_to_its_table_passes(self):
        self.assertEqual(check({}), (0, ""))

    def test_what_breaks_the_table_fails(self):
        cases = {
            # Two folders hold a list.h: the bare name says neither.
            "a header of another folder by name alone":
                ('#include "list.h"\n',
                 'app/main.cpp: "list.h" is neither in its folder nor a path from the root'),
            "a folder that the row does not list":
                ('#include "more/list.h"\n',
                 'app/main.cpp: "more/list.h" is in more/, which app/ does not use'),
            "a library that the row does not name":
                ("#include <X11/Xlib.h>\n",
                 "app/main.cpp: <X11/Xlib.h> is Xlib, which app/ does not use"),
            "a header that is not there":
                ('#include "core/gone.h"\n',
                 'app/main.cpp: "core/gone.h" is neither in its folder nor a path from the root'),
        }
        for what, (include, complaint) in cases.items():
            with self.subTest(what):
                status, printed = check({"app/main.cpp": include})
                self.assertEqual((status, printed.strip()), (1, complaint))

    def test_a_file_in_no_folder_of_the_table_fails(self):
        status, printed = check({"tools/x.cpp": ""})
        self.assertEqual((status, printed.strip()), (1, "tools/x.cpp: in no folder of the table"))


if __name__ == "__main__":
    unittest.main()
