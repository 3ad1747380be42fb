#!/usr/bin/env python3
"""check-layers.py [ROOT]: checks every #include of the C++ sources under
ROOT (the repository by default) against the layout table of its README.md.
A header of the file's own folder is named alone ("memo.h"); any other is
named by its path from ROOT ("store/result_list.h"). A file may include the
headers of its own folder's module, of the modules its row lists, and of the
libraries its row names; a file belongs to the row of the deepest folder
that holds it. Prints each include that breaks the table and exits with
status 1 if there is one."""

import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else __file__).resolve()
if ROOT.is_file():
    ROOT = ROOT.parent.parent
SOURCES = ("*.cpp", "*.h", "*.H")

# The libraries as the table names them, and the headers that are theirs.
LIBRARIES = {
    "FLTK": r"FL/",
    "Xlib": r"X11/|FL/x\.H$",
    "ATK": r"atk/|atk-bridge\.h$",
    "GLib": r"glib\.h$|glib-object\.h$|glib/|gio/",
    "libdl": r"dlfcn\.h$",
    "sd-bus": r"systemd/sd-",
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
    broken = []
    for path in sorted(files):
        module = module_of(path, rows)
        where = path.relative_to(ROOT).as_posix()
        if module is None:
            broken.append("%s: in no folder of the table" % where)
            continue
        modules, libraries = rows[module]
        for quote, header in INCLUDE.findall(path.read_text(errors="replace")):
            if quote == '"':
                named = path.parent / header if "/" not in header else ROOT / header
                if not named.is_file():
                    broken.append('%s: "%s" is neither in its folder nor a path from the root'
                                  % (where, header))
                    continue
                used = module_of(named, rows)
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
