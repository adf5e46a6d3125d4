#!/usr/bin/env python3
"""The layers' include rules, which the include roots alone cannot enforce.

- No include climbs out of its folder by a relative path ("../"): every
  include names its layer ("engine/...", "platform/...", "game/...").
- The engine includes neither the platform nor the game; the platform does
  not include the game.
- SDL and Box2D stay inside the engine (the platform's clients may use SDL for
  the host): no game file includes them, directly or through an engine
  header. An engine header that needs them is included only by engine sources.

Prints one line per fault, "file:line: why", and exits 1 if there is any.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
THIRD_PARTY = re.compile(r"^(SDL2?/|SDL[_.]|SDL$|box2d/)")
LAYERS = ("engine", "platform", "game")
MAY_INCLUDE = {"engine": {"engine"}, "platform": {"engine", "platform"},
               "game": {"engine", "platform", "game"}}


def layer_of(rel):
    first = rel.split("/", 1)[0]
    return first if first in LAYERS else None


def sources():
    for folder, _, files in os.walk(SRC):
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, SRC).replace(os.sep, "/")


def includes(rel):
    with open(os.path.join(SRC, rel), encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            m = INCLUDE.match(text)
            if m:
                yield number, m.group(1), m.group(2)


def main():
    faults = []
    project = {}  # file -> [(line, included project file)]
    third = {}  # file -> first (line, third-party header) it includes itself
    for rel in sources():
        layer = layer_of(rel)
        project[rel] = []
        for number, quote, target in includes(rel):
            where = f"src/{rel}:{number}"
            if quote == '"' and ".." in target.split("/"):
                faults.append(f"{where}: relative include \"{target}\" climbs out of its folder")
                continue
            target_layer = layer_of(target)
            if quote == '"' and target_layer:
                if layer and target_layer not in MAY_INCLUDE.get(layer, set()):
                    faults.append(f"{where}: the {layer} layer may not include \"{target}\"")
                project[rel].append((number, target))
            elif quote == "<" and THIRD_PARTY.match(target):
                third.setdefault(rel, (number, target))
                if layer == "game":
                    faults.append(f"{where}: the game reaches <{target}> past the engine")

    # Engine headers that bring SDL or Box2D along, however deep.
    memo = {}

    def brings(rel, seen=()):
        if rel in memo:
            return memo[rel]
        if rel in seen or rel not in project:
            return None
        found = None
        if rel in third:
            found = f"<{third[rel][1]}>"
        else:
            for _, target in project[rel]:
                if target.startswith("engine/") and brings(target, seen + (rel,)):
                    found = f"{target} -> {brings(target, seen + (rel,))}"
                    break
        memo[rel] = found
        return found

    # One line per engine header that includes SDL or Box2D itself and is
    # reached from the game, with the first game file that reaches it.
    culprits = {}
    for rel in sorted(project):
        if layer_of(rel) != "game":
            continue
        for number, target in project[rel]:
            chain = brings(target) if target.startswith("engine/") else None
            if chain:
                steps = [target] + chain.split(" -> ")
                culprit = steps[-2]
                culprits.setdefault(culprit, (f"src/{rel}:{number}", " -> ".join(steps)))
    for culprit, (where, chain) in sorted(culprits.items()):
        faults.append(f"src/{culprit}: includes {third[culprit][1]} and reaches the game "
                      f"({where}: {chain}); keep it in the engine's sources")
    for line in faults:
        print(f"check-layers: {line}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
