#!/usr/bin/env python3
"""Scene objects the game remembers across frames are held by Handle<T>.

A raw pointer member (or a vector of them) whose type is a GameObject or a
component, declared in a header of src/game, is a reference that a destroy,
a pool or a scene reload can leave dangling. This lists each one as
"file:line: type member"; those written down in scripts/raw-scene-pointers.txt
(the ones not moved yet) are let through, any other fails the check, and so
does an entry of that list that is gone, so the list only ever shrinks.
The scene build's own table (src/game/scene/SceneRefs.h) is exempt: it lives
while the build runs. So are the builders' headers (*Prefabs.h): what they
take and give back (the parts one builder hands the next) lives as long. So
is a member marked "// own part": a pointer into the component's own object
tree, which lives, and is renewed by a pool, with it (a handle would go stale
at each renewal while the part is still there).
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
KNOWN = os.path.join(ROOT, "scripts", "raw-scene-pointers.txt")
EXEMPT = {"src/game/scene/SceneRefs.h"}
CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)")
MEMBER = re.compile(
    r"^\s*(?:static\s+inline\s+|inline\s+static\s+|static\s+)?(?:const\s+)?"
    r"(std::vector<\s*)?(?:const\s+)?((?:\w+::)*(\w+))\s*\*\s*(?:const\s*)?>?\s+(\w+)\s*(?:=[^;)]*)?;")


def headers(*folders):
    for folder in folders:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith(".h"):
                    yield os.path.relpath(os.path.join(base, name), ROOT).replace(os.sep, "/")


def scene_types():
    bases = {}
    for rel in headers("src/engine", "src/platform", "src/game"):
        text = open(os.path.join(ROOT, rel), encoding="utf-8").read()
        for name, parents in CLASS.findall(text):
            bases.setdefault(name, set()).update(
                p.split("::")[-1].split("<")[0].strip()
                for p in re.findall(r"(?:public|protected|private)?\s*([\w:<>]+)", parents))
    types = {"GameObject", "Component", "Transform"}
    grew = True
    while grew:
        grew = False
        for name, parents in bases.items():
            if name not in types and parents & types:
                types.add(name)
                grew = True
    return types


def found():
    types = scene_types()
    for rel in headers("src/game"):
        if rel in EXEMPT or rel.endswith("Prefabs.h"):
            continue
        with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
            for number, text in enumerate(f, 1):
                if "(" in text or text.lstrip().startswith("//") or "// own part" in text:
                    continue
                m = MEMBER.match(text)
                if m and m.group(3) in types:
                    held = f"std::vector<{m.group(2)}*>" if m.group(1) else f"{m.group(2)}*"
                    yield rel, number, f"{rel}: {held} {m.group(4)}"


def main():
    known = set()
    if os.path.exists(KNOWN):
        with open(KNOWN, encoding="utf-8") as f:
            known = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    if "--list" in sys.argv:
        for _, _, key in found():
            print(key)
        return 0
    faults = []
    seen = set()
    for rel, number, key in found():
        seen.add(key)
        if key not in known:
            faults.append(f"{rel}:{number}: a raw pointer to a scene object kept as a member "
                          f"({key.split(': ', 1)[1]}): hold it as engine::Handle<T>")
    for key in sorted(known - seen):
        faults.append(f"{key}: moved to a handle or gone: take it out of "
                      f"scripts/raw-scene-pointers.txt")
    for line in faults:
        print(f"check-handles: {line}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
