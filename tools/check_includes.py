#!/usr/bin/env python3
"""Holds every #include "..." of the project to the order of its layers and engine floors.

The layers: engine/ < services/ < game/ < app/, and tests/<layer> sees its own layer and those
below. Inside the engine and the app, <layer>/floors.txt gives the floors, lowest first, of the
layer's folders (or files, named without their ending); one includes its own files, those of lower
floors, and those of its own floor it names after "->".
Prints each include that breaks the order and exits 1 when there is one.
"""
import argparse
import pathlib
import re
import sys

LAYERS = ["engine", "services", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_floors(path):
    """{folder: floor index}, {folder: folders of its own floor it may include}; errors."""
    floor_of, arrows, errors = {}, {}, []
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        arrow = re.fullmatch(r"([a-z_]+)\s*->\s*([a-z_]+)", line)
        if arrow:
            arrows.setdefault(arrow[1], set()).add(arrow[2])
            continue
        floor = len(set(floor_of.values()))
        for folder in line.split():
            if folder in floor_of:
                errors.append(f"{path}:{number}: {folder} is on two floors")
            floor_of[folder] = floor
    for a, targets in arrows.items():
        for b in targets:
            if a not in floor_of or b not in floor_of:
                errors.append(f"{path}: {a} -> {b} names a folder on no floor")
            elif floor_of[a] != floor_of[b]:
                errors.append(f"{path}: {a} -> {b} joins two floors; only folders of one floor need an arrow")
            elif a in arrows.get(b, set()):
                errors.append(f"{path}: {a} and {b} include each other; an arrow goes one way only")
    return floor_of, arrows, errors


def allowed_layers(rel):
    """The layers a file may include from, or None for files the order does not cover."""
    parts = rel.parts
    if parts[0] in LAYERS:
        return LAYERS[: LAYERS.index(parts[0]) + 1]
    if parts[0] == "tests" and len(parts) > 1 and parts[1] in LAYERS:
        return LAYERS[: LAYERS.index(parts[1]) + 1]
    return None


FLOORED = ["engine", "app"]  # the layers with floors of their own


def unit_of(parts):
    """The folder, or the file without its ending, a path inside a layer belongs to."""
    return parts[1] if len(parts) > 2 else pathlib.PurePosixPath(parts[1]).stem


def check(root):
    errors, floors = [], {}
    for layer in FLOORED:
        if not (root / layer / "floors.txt").is_file():
            floors[layer] = ({}, {})
            continue
        floor_of, arrows, errs = read_floors(root / layer / "floors.txt")
        errors += errs
        floors[layer] = (floor_of, arrows)
        for path in sorted((root / layer).iterdir()):
            if (path.is_dir() or path.suffix in SOURCES) and unit_of(path.relative_to(root).parts) not in floor_of:
                errors.append(f"{layer}/{path.name} is on no floor of {layer}/floors.txt")
    for area in LAYERS + ["tests"]:
        for path in sorted((root / area).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            rel = path.relative_to(root)
            layers = allowed_layers(rel)
            if layers is None:
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = pathlib.PurePosixPath(m[1]).parts
                where = f"{rel}:{number}: includes {m[1]}"
                if target[0] in LAYERS and target[0] not in layers:
                    errors.append(f"{where}, of a layer above its own")
                    continue
                layer = rel.parts[0]
                if layer not in FLOORED or target[0] != layer or len(target) < 2:
                    continue
                floor_of, arrows = floors[layer]
                source, dest = unit_of(rel.parts), unit_of(target)
                if source == dest or source not in floor_of or dest not in floor_of:
                    continue
                if floor_of[dest] > floor_of[source]:
                    errors.append(f"{where}, of a floor above {layer}/{source}")
                elif floor_of[dest] == floor_of[source] and dest not in arrows.get(source, set()):
                    errors.append(f"{where}, of its own floor, with no arrow {source} -> {dest} in {layer}/floors.txt")
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    errors = check(parser.parse_args().root)
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
