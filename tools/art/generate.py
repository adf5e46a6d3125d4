#!/usr/bin/env python3
"""Writes every SVG of assets/art/ and the sprite manifest assets/art/sprites.json.

Run from anywhere: python3 tools/art/generate.py [--out DIR]. Standard library
only; the build needs just the committed SVGs and rsvg-convert. --out writes
elsewhere, so scripts/check-art.sh can compare the result with what is committed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backdrop  # noqa: E402
import cats  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
from svgkit import ArtWriter  # noqa: E402


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art"))
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        root = sys.argv[2]
    writer = ArtWriter(root)
    for module in (cats, world, backdrop, ui):
        module.generate(writer)
    writer.write_manifest()
    print("wrote %d sprites" % len(writer.manifest))


if __name__ == "__main__":
    main()
