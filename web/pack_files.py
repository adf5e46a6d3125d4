#!/usr/bin/env python3
"""Packs a folder's files into one download that web/pre.js unpacks into the
game's file system before it starts:

    pack_files.py OUT ROOT

OUT holds a 4-byte little-endian length, that many bytes of JSON (a list of
[path under ROOT, size] in name order) and then the files' bytes in that order.
"""
import json
import os
import struct
import sys


def main():
    out, root = sys.argv[1], sys.argv[2]
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            files.append((os.path.relpath(path, root).replace(os.sep, "/"), path))
    files.sort()
    index = json.dumps([[rel, os.path.getsize(path)] for rel, path in files],
                       separators=(",", ":")).encode()
    with open(out + ".tmp", "wb") as f:
        f.write(struct.pack("<I", len(index)))
        f.write(index)
        for _, path in files:
            with open(path, "rb") as src:
                f.write(src.read())
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
