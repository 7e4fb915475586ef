#!/usr/bin/env python3
"""Writes the scene files and templates of assets/ from the level tables of this folder.

    generate.py           write them
    generate.py --check   exit 1, naming the files, when the committed files differ
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import front  # noqa: E402
import gameplay  # noqa: E402
import loading  # noqa: E402
import stagemenu  # noqa: E402

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"


def outputs():
    settings = json.loads((ASSETS / "settings.json").read_text())
    files = {
        "scenes/loading.json": loading.scene(settings),
        "scenes/newsp.json": front.menu(),
        "scenes/gameplay.json": gameplay.scene(),
        "scenes/stagemenu.json": stagemenu.scene(),
    }
    for name, make in gameplay.TEMPLATES.items():
        files[f"templates/{name}.json"] = make()
    return {path: dump(data) + "\n" for path, data in files.items()}


def dump(value, indent=0, width=110):
    """JSON with anything that fits on one line kept on it."""
    flat = json.dumps(value)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {dump(v, indent + 1, width)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "}"
    return "[\n" + ",\n".join(pad + dump(v, indent + 1, width) for v in value) + "]"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = parser.parse_args()
    stale = []
    for path, text in outputs().items():
        target = ASSETS / path
        if args.check:
            if not target.exists() or target.read_text() != text:
                stale.append(path)
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
    if stale:
        print("out of date with tools/scenegen (run tools/scenegen/generate.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
