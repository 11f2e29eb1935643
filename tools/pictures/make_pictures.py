#!/usr/bin/env python3
"""Draws every picture of the game's catalogue into Grafix/.

Each module tools/pictures/pics_*.py offers PICTURES, a dict from a file name
in Grafix/ to a function that takes the output path and writes that file.
The run is deterministic: the same sources give the same bytes.

usage: make_pictures.py GRAFIX_DIR [CONTACT_SHEET.png]
"""
import importlib
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))


def catalogue():
    pictures = {}
    for module_path in sorted(HERE.glob("pics_*.py")):
        module = importlib.import_module(module_path.stem)
        for name, draw in module.PICTURES.items():
            if name in pictures:
                raise SystemExit(f"{name} is drawn by two modules")
            pictures[name] = draw
    return pictures


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    out = pathlib.Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    pictures = catalogue()
    for name, draw in sorted(pictures.items()):
        draw(out / name)
        print(f"  {name}")
    if len(argv) > 2:
        import contact_sheet
        contact_sheet.write(sorted(out / n for n in pictures), pathlib.Path(argv[2]))
        print(f"contact sheet: {argv[2]}")


if __name__ == "__main__":
    main(sys.argv)
