#!/usr/bin/env python3
"""The packaging files agree with each other and with the project.

A release changes the version in CMakeLists.txt; the AppStream release list and the changelog must
name it too, or software centres and apt show an old version. The desktop entry, the metadata and
the icons are found by one id; the screenshot link must point at a file the repository really
has; and every file pattern of the copyright file must still match files, so that a moved asset
does not silently lose its licence.

Usage: check-metadata.py <source folder> <project version> <app id>
"""

import configparser
import fnmatch
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

source, version, app_id = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
packaging = source / "packaging"
faults = []


def check(ok, message):
    if not ok:
        faults.append(message)


metainfo = ET.parse(packaging / f"{app_id}.metainfo.xml").getroot()
check(metainfo.findtext("id") == app_id, f"metadata id is {metainfo.findtext('id')}")
launchable = metainfo.findtext("launchable")
check(launchable == f"{app_id}.desktop", f"metadata launches {launchable}")

releases = [r.get("version") for r in metainfo.iter("release")]
check(releases[:1] == [version], f"latest AppStream release is {releases[:1]}, not {version}")

changelog = (packaging / "changelog").read_text(encoding="utf-8").splitlines()[0]
top = re.match(r"^brixotal \(([^)]+)\)", changelog)
check(top and top.group(1) == version, f"changelog starts with {changelog!r}, not {version}")

entry = configparser.ConfigParser(interpolation=None)
entry.optionxform = str
entry.read(packaging / f"{app_id}.desktop", encoding="utf-8")
check(entry["Desktop Entry"]["Icon"] == app_id, f"desktop entry icon {entry['Desktop Entry']['Icon']}")

# Links into the repository look like .../<owner>/<repo>/<branch>/<path>.
for image in metainfo.iter("image"):
    path = re.sub(r"^https://raw\.githubusercontent\.com/[^/]+/[^/]+/[^/]+/", "", image.text.strip())
    check((source / path).is_file(), f"screenshot {image.text.strip()} is not in the repository")

# The source files, without git's own and build folders.
tracked = [str(f.relative_to(source)) for top in source.iterdir()
           if top.name != ".git" and not top.name.startswith("build")
           for f in ([top] if top.is_file() else top.rglob("*")) if f.is_file()]
for line in (packaging / "copyright").read_text(encoding="utf-8").splitlines():
    if line.startswith("Files:"):
        for pattern in line.split()[1:]:
            check(any(fnmatch.fnmatchcase(f, pattern) for f in tracked),
                  f"copyright pattern {pattern} matches no file of the repository")

for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
