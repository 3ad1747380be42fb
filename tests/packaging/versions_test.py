"""The newest release is named alike, with the same date, wherever it is
written: the CMake project, CHANGELOG.md, the Debian changelog and the
AppStream description."""

import email.utils
import os
import re
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
VERSION = os.environ["PITAGORAS_VERSION"]


class Versions(unittest.TestCase):

    def test_the_newest_release_agrees_everywhere(self):
        changelog = (ROOT / "CHANGELOG.md").read_text()
        sections = re.findall(r"^## \[([^]]+)\](?: - (\d{4}-\d\d-\d\d))?$", changelog, re.M)
        self.assertEqual(sections[0], ("Unreleased", ""), "CHANGELOG.md starts with Unreleased")
        version, date = sections[1]

        debian = (ROOT / "packaging/changelog").read_text()
        debian_version = re.match(r"pitagoras \(([^)]+)\) ", debian).group(1)
        stamp = re.search(r"^ -- .+?  (.+)$", debian, re.M).group(1)
        debian_date = email.utils.parsedate_to_datetime(stamp).date().isoformat()

        metainfo = ElementTree.parse(ROOT / "packaging/invalid.pitagoras.pitagoras.metainfo.xml")
        release = metainfo.find("releases/release")

        self.assertEqual(version, VERSION)
        self.assertEqual((debian_version, debian_date), (version, date))
        self.assertEqual((release.get("version"), release.get("date")), (version, date))


if __name__ == "__main__":
    unittest.main()
