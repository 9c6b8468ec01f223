#!/usr/bin/env python3
"""Makes the game's bundled fonts from Debian's Liberation 2 fonts (package fonts-liberation2).

The copies are renamed to families of our own, "Brixotal Sans" and "Brixotal Serif": the licence
reserves the original names for unmodified fonts, and a copy under its original name would mix
with an installed one. Only the names change; outlines and metrics stay as they are.
Run it once with python3-fonttools and commit the results: /usr/bin/python3 scripts/make-fonts.py
"""
import pathlib
import sys

from fontTools.ttLib import TTFont

SOURCE = pathlib.Path("/usr/share/fonts/truetype/liberation2")
TARGET = pathlib.Path(__file__).resolve().parent.parent / "ui" / "fonts"

# (source file, our family, style name)
FONTS = [
    ("LiberationSans-Regular.ttf", "Brixotal Sans", "Regular"),
    ("LiberationSans-Bold.ttf", "Brixotal Sans", "Bold"),
    ("LiberationSans-BoldItalic.ttf", "Brixotal Sans", "Bold Italic"),
    ("LiberationSerif-BoldItalic.ttf", "Brixotal Serif", "Bold Italic"),
]


def rename(source: pathlib.Path, family: str, style: str) -> pathlib.Path:
    font = TTFont(source)
    names = font["name"]
    full = family if style == "Regular" else f"{family} {style}"
    postscript = f"{family.replace(' ', '')}-{style.replace(' ', '')}"
    version = names.getDebugName(5) or "Version 1.0"
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22):  # typographic family and style: drop, the basic ones suffice
            names.removeNames(nameID=record.nameID)
    values = {
        1: family if style in ("Regular", "Bold", "Italic", "Bold Italic") else full,
        2: style,
        3: f"{postscript};{version}",
        4: full,
        6: postscript,
    }
    for record in names.names:
        if record.nameID in values:
            record.string = values[record.nameID]
    # Trademark and reserved-name notices stay in the copyright and licence records untouched.
    out = TARGET / f"{postscript}.ttf"
    font.save(out)
    return out


def main() -> int:
    TARGET.mkdir(parents=True, exist_ok=True)
    for source, family, style in FONTS:
        print(rename(SOURCE / source, family, style))
    return 0


if __name__ == "__main__":
    sys.exit(main())
