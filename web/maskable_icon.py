#!/usr/bin/env python3
"""Writes the home-screen icon a launcher may cut to any shape (a maskable
icon): the app icon's backdrop to the very corners, its picture shrunk into
the middle 80 % circle that every mask keeps.

    maskable_icon.py APP_ICON.svg OUT.svg
"""
import re
import sys

SAFE_SCALE = 0.78  # the cat's ears, the picture's farthest points, inside the circle


def main():
    svg = open(sys.argv[1], encoding="utf-8").read()
    # The first full-size rounded rectangle is the backdrop.
    backdrop = re.search(r'<rect x="0" y="0" width="512" height="512" rx="[0-9.]+" ([^>]*)/>', svg)
    if not backdrop or not svg.rstrip().endswith("</svg>"):
        sys.exit("maskable_icon: the app icon has no 512 px backdrop to extend")
    full = f'<rect x="0" y="0" width="512" height="512" {backdrop.group(1)}/>'
    group = f'<g transform="translate(256 256) scale({SAFE_SCALE}) translate(-256 -256)">'
    body = svg[:backdrop.start()] + full + group + svg[backdrop.end():].rstrip()[:-len("</svg>")]
    open(sys.argv[2], "w", encoding="utf-8").write(body + "</g></svg>\n")


if __name__ == "__main__":
    main()
