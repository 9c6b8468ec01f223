#!/usr/bin/env python3
"""Usage: subset-fonts.py OUTDIR FONT.ttf...

Cuts the bundled fonts down to the characters the program can draw, at build time, into OUTDIR
under the same file names. A font registered at start-up is read whole, its character map and
languages worked out and its tables read again for each size used: a twentieth of the glyphs makes
all of that shorter. Outlines, advances, kerning and hinting of the kept glyphs stay as they are,
so every text draws and measures as with the whole font.

Kept: printable ASCII and Latin-1 (digits, ">>", the English of error messages), Cyrillic with the
Ukrainian letters, and the common punctuation (dashes, quotes, the ellipsis). A character outside
these, which only an unforeseen error message could bring, is drawn from a system font.
"""
import pathlib
import sys

from fontTools import subset

CHARACTERS = [
    *range(0x20, 0x7F),  # printable ASCII
    *range(0xA0, 0x100),  # Latin-1: no-break space, guillemets, the degree and section signs...
    *range(0x400, 0x460),  # Cyrillic: Russian and Ukrainian letters, Є, І, Ї and the rest
    0x490, 0x491,  # Ґ, ґ
    *range(0x2010, 0x2028),  # dashes, quotation marks, bullet, ellipsis
    0x2116,  # №
]


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and every other feature of the kept glyphs
    options.name_IDs = ["*"]  # the renamed family and the licence notices, untouched
    options.name_languages = ["*"]
    options.name_legacy = True
    options.legacy_kern = True
    options.notdef_outline = True
    options.recalc_timestamp = False  # the same bytes on every build
    options.drop_tables += ["FFTM"]  # the font editor's time stamps, which nothing reads
    for source in map(pathlib.Path, sys.argv[2:]):
        font = subset.load_font(str(source), options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=CHARACTERS)
        cutter.subset(font)
        subset.save_font(font, str(out / source.name), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
