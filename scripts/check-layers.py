#!/usr/bin/env python3
"""Checks every #include of the C++ sources against the layout table of
README.md: a file may include the headers of its own folder's module, of the
modules its row lists, and of the libraries its row names; a file belongs to
the row of the deepest folder that holds it. A header is named by its file
name or by the end of its path ("support/list_text.h"). Prints each include that breaks
the table and exits with status 1 if there is one."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ("*.cpp", "*.h", "*.H")

# The libraries as the table names them, and the headers that are theirs.
LIBRARIES = {
    "FLTK": r"FL/",
    "Xlib": r"X11/|FL/x\.H$",
    "ATK": r"atk/|atk-bridge\.h$",
    "GLib": r"glib\.h$|glib-object\.h$|glib/|gio/",
    "libdl": r"dlfcn\.h$",
    "libpng": r"png\.h$",
    "POSIX memory mapping": r"sys/mman\.h$",
    "Google Benchmark": r"benchmark/",
    "GoogleTest": r"gtest/|gmock/",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def layout_rows():
    """Folder -> (modules it may use, libraries it may use), from the
    README's table whose header is `| folder | what it is | what it may use |`."""
    rows = {}
    in_table = False
    for line in (ROOT / "README.md").read_text().splitlines():
        if line.startswith("| folder | what it is | what it may use |"):
            in_table = True
            continue
        if in_table and not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        if not in_table or len(cells) != 3 or not cells[0].startswith("`"):
            continue
        folder = cells[0].strip("`")
        if folder in rows:
            sys.exit("README.md: %s has two rows" % folder)
        uses = cells[2]
        rows[folder] = (set(re.findall(r"`([^`]+/)`", uses)),
                        {name for name in LIBRARIES if name in uses})
    return rows


def module_of(path, rows):
    """The folder of the deepest row that holds path."""
    relative = path.relative_to(ROOT).as_posix()
    holders = [folder for folder in rows if relative.startswith(folder)]
    return max(holders, key=len) if holders else None


def main():
    rows = layout_rows()
    files = [path for pattern in SOURCES for path in ROOT.rglob(pattern)
             if not path.relative_to(ROOT).parts[0].startswith("build")]
    header_module = {}
    for path in files:
        parts = path.relative_to(ROOT).parts
        for first in range(len(parts)):
            header_module["/".join(parts[first:])] = module_of(path, rows)
    broken = []
    for path in sorted(files):
        module = module_of(path, rows)
        where = path.relative_to(ROOT).as_posix()
        if module is None:
            broken.append("%s: in no folder of the table" % where)
            continue
        modules, libraries = rows[module]
        for quote, header in INCLUDE.findall(path.read_text(errors="replace")):
            if quote == '"' and header in header_module:
                used = header_module[header]
                if used != module and used not in modules:
                    broken.append('%s: "%s" is in %s, which %s does not use'
                                  % (where, header, used, module))
            for library, pattern in LIBRARIES.items():
                if re.match(pattern, header) and library not in libraries:
                    broken.append("%s: <%s> is %s, which %s does not use"
                                  % (where, header, library, module))
    for line in broken:
        print(line, file=sys.stderr)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
