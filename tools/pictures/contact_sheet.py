"""One overview picture of the whole catalogue for a reviewer.

Every picture stands at natural size on a grey checkerboard (so transparency
shows), with its file name, size and mode above it.
"""
import pathlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from common import FONT_DIR

SHEET_WIDTH = 2200
GAP = 16
LABEL = 18


def _checker(w, h, cell=8):
    ys, xs = np.mgrid[0:h, 0:w]
    board = np.where(((xs // cell) + (ys // cell)) % 2 == 0, 150, 100).astype(np.uint8)
    return Image.fromarray(np.stack([board] * 3, axis=-1), "RGB")


def write(paths, out_png):
    font = ImageFont.truetype(str(FONT_DIR / "DejaVuSans.ttf"), 13)
    tiles = []
    for path in paths:
        img = Image.open(path)
        label = f"{pathlib.Path(path).name}  {img.width}x{img.height} {img.mode}"
        tiles.append((label, img.convert("RGBA")))
    # Shelf packing, largest first, so the sheet stays compact.
    tiles.sort(key=lambda t: (-t[1].height, t[0]))
    rows, row, x = [], [], GAP
    for label, img in tiles:
        if row and x + img.width > SHEET_WIDTH:
            rows.append(row)
            row, x = [], GAP
        row.append((label, img))
        x += max(img.width, 180) + GAP
    if row:
        rows.append(row)
    height = GAP + sum(max(i.height for _, i in r) + LABEL + GAP for r in rows)
    sheet = Image.new("RGB", (SHEET_WIDTH, height), (40, 40, 48))
    draw = ImageDraw.Draw(sheet)
    y = GAP
    for r in rows:
        x = GAP
        for label, img in r:
            draw.text((x, y), label, fill=(230, 230, 230), font=font)
            board = _checker(img.width, img.height)
            board.paste(img, (0, 0), img)
            sheet.paste(board, (x, y + LABEL))
            x += max(img.width, 180) + GAP
        y += max(i.height for _, i in r) + LABEL + GAP
    out_png = pathlib.Path(out_png)
    out_png.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(out_png)
