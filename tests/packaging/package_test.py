"""The .deb as a user gets it: made by cpack from this build tree, unpacked
with dpkg -x into a scratch root, and its program started from there on the
X display."""

import os
import re
import gzip
import shutil
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "gui"))
import desktop  # noqa: E402

BUILD = Path(os.environ["PITAGORAS_BUILD"])
CPACK = os.environ.get("CPACK", "cpack")
VERSION = os.environ["PITAGORAS_VERSION"]
SCRATCH = BUILD / "package-test"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
HOMEPAGE_MISSING = re.compile(r"W: invalid\.pitagoras\.pitagoras:~: url-homepage-missing")
APPSTREAM_BY_LINTIAN = re.compile(
    r'W: pitagoras: appstream-metadata-validation-failed Problems reported by '
    r'"appstreamcli validate-tree"\.')
THEME = "usr/share/icons/hicolor"
EXPECTED_FILES = {
    "usr/bin/pitagoras",
    "usr/lib/pitagoras/modules/pitagoras-accessibility.so",
    "usr/share/applications/pitagoras.desktop",
    "usr/share/doc/pitagoras/LICENSE",
    "usr/share/doc/pitagoras/copyright",
    "usr/share/doc/pitagoras/changelog.gz",
    "usr/share/locale/pl/LC_MESSAGES/pitagoras.mo",
    "usr/share/man/man1/pitagoras.1.gz",
    "usr/share/metainfo/invalid.pitagoras.pitagoras.metainfo.xml",
    THEME + "/scalable/apps/pitagoras.svg",
    *(THEME + "/%dx%d/apps/pitagoras.png" % (s, s) for s in ICON_SIZES),
}


def read_png(path):
    """Width, height and the RGBA bytes of an 8-bit RGBA PNG."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = int.from_bytes(header[:4], "big"), int.from_bytes(header[4:8], "big")
    assert header[8:13] == bytes([8, 6, 0, 0, 0]), "not 8-bit RGBA: %s" % path
    raw, stride, bpp = zlib.decompress(idat), 4 * width, 4
    pixels, prior = bytearray(), bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up, corner = prior[i], prior[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[i] = (row[i] + predictor) & 255
        pixels += row
        prior = row
    return width, height, bytes(pixels)


def needed_libraries(binary):
    """The shared libraries an ELF file names as needed."""
    dynamic = desktop.run("objdump", "-p", str(binary)).decode()
    return re.findall(r"^\s*NEEDED\s+(\S+)$", dynamic, re.MULTILINE)


def package_of(library, multiarch):
    """The installed package that ships a shared library of the machine's
    architecture (its multiarch folder's name), by the library's file name."""
    found = desktop.run("dpkg-query", "-S", "*/%s/%s" % (multiarch, library)).decode()
    (owner,) = {line.split(":")[0] for line in found.splitlines()
                if not line.startswith("diversion ")}
    return owner


def window_icons(window):
    """The window's _NET_WM_ICON: {size: ARGB values row by row}."""
    out = desktop.run("xprop", "-id", str(window), "-notype",
                      "-f", "_NET_WM_ICON", "32c", "=$0+\\n", "_NET_WM_ICON").decode()
    values = [int(v) for v in re.findall(r"\d+", out.partition("=")[2])]
    icons = {}
    while values:
        width, height = values[0], values[1]
        icons[width] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons


class DebianPackageTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        shutil.rmtree(SCRATCH, ignore_errors=True)
        subprocess.run([CPACK, "-G", "DEB", "-B", str(SCRATCH)], cwd=BUILD,
                       check=True, stdout=subprocess.DEVNULL,
                       timeout=desktop.PATIENCE * 5)
        (cls.deb,) = SCRATCH.glob("*.deb")
        cls.root = SCRATCH / "root"
        subprocess.run(["dpkg", "-x", str(cls.deb), str(cls.root)], check=True,
                       timeout=desktop.PATIENCE)

    def field(self, name):
        return desktop.run("dpkg-deb", "-f", str(self.deb), name).decode().strip()

    def test_is_named_by_package_version_and_architecture(self):
        arch = desktop.run("dpkg", "--print-architecture").decode().strip()
        self.assertEqual(self.deb.name, "pitagoras_%s_%s.deb" % (VERSION, arch))
        self.assertEqual(self.field("Package"), "pitagoras")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), arch)
        self.assertEqual(self.field("Maintainer"),
                         "pitagoras maintainers <maintainers@pitagoras.invalid>")

    def test_depends_on_every_library_it_links_and_the_font(self):
        depends = {d.split()[0] for d in self.field("Depends").split(", ")}
        self.assertIn("fonts-liberation", depends)
        multiarch = desktop.run("dpkg-architecture", "-qDEB_HOST_MULTIARCH").decode().strip()
        for binary in ("usr/bin/pitagoras",
                       "usr/lib/pitagoras/modules/pitagoras-accessibility.so"):
            for library in needed_libraries(self.root / binary):
                with self.subTest(binary=binary, library=library):
                    self.assertIn(package_of(library, multiarch), depends)

    def test_holds_the_program_its_module_catalogue_entry_icons_and_licence_only(self):
        files = {str(p.relative_to(self.root)) for p in self.root.rglob("*")
                 if not p.is_dir()}
        self.assertEqual(files, EXPECTED_FILES)
        self.assertTrue(os.access(self.root / "usr/bin/pitagoras", os.X_OK))

    def appstream_findings(self, *command):
        """Exit status and errors and warnings of an appstreamcli check."""
        result = subprocess.run(["appstreamcli", *command, "--no-net"],
                                capture_output=True, timeout=desktop.PATIENCE)
        return result.returncode, [line.strip() for line in result.stdout.decode().splitlines()
                                   if line.strip().startswith(("E:", "W:"))]

    def assert_appstream_clean(self, *command):
        """The project has no public homepage yet: AppStream 1.0 warns of
        that (and so exits with 3), and nothing else may be found."""
        status, findings = self.appstream_findings(*command)
        homepage = [f for f in findings if HOMEPAGE_MISSING.fullmatch(f)]
        self.assertEqual(([f for f in findings if f not in homepage], status),
                         ([], 3 if homepage else 0))
        return bool(homepage)

    def test_lintian_finds_no_error_or_warning(self):
        result = subprocess.run(["lintian", str(self.deb)], capture_output=True,
                                timeout=desktop.PATIENCE * 5)
        findings = [line for line in result.stdout.decode().splitlines()
                    if line.startswith(("E:", "W:"))]
        # Lintian runs the AppStream tree check too, and tells any warning of
        # it: allowed only where that check finds the missing homepage alone.
        if self.assert_appstream_clean("validate-tree", str(self.root)):
            findings = [f for f in findings if not APPSTREAM_BY_LINTIAN.fullmatch(f)]
        self.assertEqual((result.returncode, findings), (0, []))

    def test_appstream_finds_no_error_or_warning(self):
        (metainfo,) = (self.root / "usr/share/metainfo").iterdir()
        component = ElementTree.parse(metainfo).getroot()
        identifier = component.findtext("id")
        self.assertTrue(identifier.startswith("invalid.pitagoras."))
        self.assertEqual(metainfo.name, identifier + ".metainfo.xml")
        self.assertEqual(component.findtext("launchable"), "pitagoras.desktop")
        # The tree's check also finds the desktop entry the launchable names.
        for command in (["validate", str(metainfo)], ["validate-tree", str(self.root)]):
            with self.subTest(command=command[0]):
                self.assert_appstream_clean(*command)

    def test_copyright_is_machine_readable_with_our_line(self):
        fields = dict(line.split(": ", 1) for line in
                      (self.root / "usr/share/doc/pitagoras/copyright")
                      .read_text().splitlines() if ": " in line and line[0] != " ")
        self.assertEqual(fields["Format"],
                         "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        licence = (self.root / "usr/share/doc/pitagoras/LICENSE").read_text()
        self.assertIn("Copyright (c) " + fields["Copyright"] + "\n", licence)

    def test_changelog_names_this_version(self):
        changelog = gzip.decompress(
            (self.root / "usr/share/doc/pitagoras/changelog.gz").read_bytes()).decode()
        self.assertTrue(changelog.startswith("pitagoras (%s) " % VERSION))

    def test_manual_page_tells_what_the_program_reads_and_how_it_ends(self):
        page = subprocess.run(
            ["man", "-l", str(self.root / "usr/share/man/man1/pitagoras.1.gz")],
            capture_output=True, env=dict(os.environ, MANWIDTH="80"),
            timeout=desktop.PATIENCE, check=True).stdout.decode()
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "X RESOURCES",
                        "ENVIRONMENT", "EXIT STATUS"):
            self.assertRegex(page, "(?m)^" + heading + "$")
        words = " ".join(page.split())
        for text in ("Xft.dpi", "DISPLAY", "NO_AT_BRIDGE", "has no options"):
            self.assertIn(text, words)

    def test_icons_are_the_size_their_folder_says(self):
        for size in ICON_SIZES:
            path = self.root / THEME / ("%dx%d/apps/pitagoras.png" % (size, size))
            width, height, pixels = read_png(path)
            self.assertEqual((width, height), (size, size))
            self.assertTrue(any(pixels[3::4]), "an empty icon: %s" % path)
        svg = ElementTree.parse(self.root / THEME / "scalable/apps/pitagoras.svg")
        self.assertEqual(svg.getroot().tag, "{http://www.w3.org/2000/svg}svg")
        self.assertGreater(len(list(svg.getroot())), 0)

    def test_desktop_entry_names_the_installed_program_and_icon(self):
        path = self.root / "usr/share/applications/pitagoras.desktop"
        result = subprocess.run(["desktop-file-validate", str(path)],
                                capture_output=True, timeout=desktop.PATIENCE)
        self.assertEqual((result.returncode, result.stdout), (0, b""))
        entry = dict(line.split("=", 1) for line in path.read_text().splitlines()
                     if "=" in line)
        self.assertTrue((self.root / "usr/bin" / entry["Exec"]).is_file())
        self.assertTrue((self.root / THEME / "32x32/apps" /
                         (entry["Icon"] + ".png")).is_file())

    def test_unpacked_program_maps_its_main_window_with_the_installed_icon(self):
        process = subprocess.Popen([str(self.root / "usr/bin/pitagoras")],
                                   stdout=subprocess.DEVNULL)
        def stop():
            process.kill()
            process.wait(timeout=desktop.PATIENCE)
            desktop.wait_gone(desktop.MAIN)
        self.addCleanup(stop)
        window = desktop.wait_window(desktop.MAIN)
        info = desktop.run("xwininfo", "-id", str(window)).decode()
        self.assertIn("Map State: IsViewable", info)
        icons = window_icons(window)
        self.assertEqual(sorted(icons), [16, 32])
        for size, argb in icons.items():
            _, _, rgba = read_png(self.root / THEME /
                                  ("%dx%d/apps/pitagoras.png" % (size, size)))
            self.assertEqual(argb, [a << 24 | r << 16 | g << 8 | b for r, g, b, a
                                    in zip(*[iter(rgba)] * 4)])


if __name__ == "__main__":
    unittest.main()
