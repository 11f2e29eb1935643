"""Drawing and writing helpers for the world, chart and sprite pictures.

Shapes are drawn with cairo (anti-aliased paths and gradients) onto a
transparent surface; numpy then enforces the exact pixel rules of each file
(pure mask-colour surround, no mask colour inside a shape) and PIL or the
small encoder below writes the PNG in the format the game's loader expects.
Everything is seeded, so a run gives the same bytes every time.
"""
import math
import struct
import zlib

import cairo
import numpy as np
from PIL import Image


def canvas(width, height):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    return surface, ctx


def pixels(surface):
    """Un-premultiplied RGBA floats (0..1) of a cairo surface, rows top down."""
    surface.flush()
    h, w = surface.get_height(), surface.get_width()
    raw = np.ndarray((h, surface.get_stride() // 4, 4), np.uint8, surface.get_data())[:, :w]
    bgra = raw.astype(np.float64) / 255.0
    a = bgra[..., 3:4]
    rgb = np.where(a > 0, bgra[..., 2::-1] / np.maximum(a, 1e-9), 0.0)
    return np.concatenate([np.clip(rgb, 0, 1), a], axis=2)


def to_u8(values):
    return np.clip(np.rint(np.asarray(values) * 255.0), 0, 255).astype(np.uint8)


def solid_colour(rgba, threshold=0.5):
    """The drawing's own colour where covered, without blending into the ground:
    for pictures whose edges must not fade toward the mask colour."""
    shape = rgba[..., 3] >= threshold
    return to_u8(rgba[..., :3]), shape


def keep_off_white(rgb, shape):
    """Shape pixels never equal the white mask colour."""
    white = np.all(rgb == 255, axis=2) & shape
    rgb[white] = 254
    return rgb


def save_rgb(path, rgb):
    Image.fromarray(np.ascontiguousarray(rgb, np.uint8), "RGB").save(path, compress_level=9)


def save_rgba(path, rgba):
    Image.fromarray(np.ascontiguousarray(rgba, np.uint8), "RGBA").save(path, compress_level=9)


def save_palette(path, rgb, bits=8, palette=None):
    """An indexed PNG without a transparency chunk. The palette is the picture's
    own colours (or `palette`, padded to 2**bits entries)."""
    flat = rgb.reshape(-1, 3)
    if palette is None:
        palette = [tuple(c) for c in np.unique(flat, axis=0)]
    palette = [tuple(int(v) for v in c) for c in palette]
    size = 1 << bits
    if len(palette) > size:
        raise ValueError(f"{path}: {len(palette)} colours do not fit a {bits}-bit palette")
    lookup = {c: i for i, c in enumerate(palette)}
    keys = (flat[:, 0].astype(np.int64) << 16) | (flat[:, 1].astype(np.int64) << 8) | flat[:, 2]
    table = {(r << 16) | (g << 8) | b: i for (r, g, b), i in lookup.items()}
    index = np.array([table[k] for k in keys.tolist()], np.uint8).reshape(rgb.shape[:2])
    image = Image.fromarray(index, "P")
    padded = palette + [(0, 0, 0)] * (size - len(palette))
    image.putpalette([v for c in padded for v in c])
    image.save(path, bits=bits, compress_level=9)


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth_rows(sub):
    """Filter every row with Paeth (type 4): the best of the fixed filters for
    photographic content."""
    h, w, c = sub.shape
    data = sub.astype(np.int16)
    out = bytearray()
    prev = np.zeros((w, c), np.int16)
    for y in range(h):
        row = data[y]
        left = np.vstack([np.zeros((1, c), np.int16), row[:-1]])
        upleft = np.vstack([np.zeros((1, c), np.int16), prev[:-1]])
        p = left + prev - upleft
        pa, pb, pc = np.abs(p - left), np.abs(p - prev), np.abs(p - upleft)
        pred = np.where((pa <= pb) & (pa <= pc), left, np.where(pb <= pc, prev, upleft))
        out.append(4)
        out += ((row - pred) & 0xFF).astype(np.uint8).tobytes()
        prev = row
    return bytes(out)


def save_rgba_interlaced(path, rgba):
    """An RGBA PNG in Adam7 interlace, which PIL does not write."""
    h, w, _ = rgba.shape
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4),
              (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = b""
    for x0, y0, dx, dy in passes:
        sub = rgba[y0::dy, x0::dx]
        if sub.shape[0] and sub.shape[1]:
            raw += _paeth_rows(sub)
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 1)
    png = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr)
    png += _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def smooth_noise_1d(rng, length, scale, octaves=4, persistence=0.5):
    """Fractal value noise along a line, roughly -1..1."""
    total = np.zeros(length)
    amp, norm = 1.0, 0.0
    x = np.arange(length)
    for o in range(octaves):
        step = max(1.0, scale / (2 ** o))
        knots = rng.uniform(-1, 1, int(length / step) + 3)
        t = x / step
        i = np.floor(t).astype(int)
        f = t - i
        f = f * f * (3 - 2 * f)
        total += amp * (knots[i] * (1 - f) + knots[i + 1] * f)
        norm += amp
        amp *= persistence
    return total / norm


def smooth_noise_2d(rng, height, width, scale, octaves=4, persistence=0.5):
    """Fractal value noise over a grid, roughly -1..1."""
    total = np.zeros((height, width))
    amp, norm = 1.0, 0.0
    ys, xs = np.mgrid[0:height, 0:width]
    for o in range(octaves):
        step = max(1.0, scale / (2 ** o))
        knots = rng.uniform(-1, 1, (int(height / step) + 3, int(width / step) + 3))
        ty, tx = ys / step, xs / step
        iy, ix = np.floor(ty).astype(int), np.floor(tx).astype(int)
        fy, fx = ty - iy, tx - ix
        fy, fx = fy * fy * (3 - 2 * fy), fx * fx * (3 - 2 * fx)
        top = knots[iy, ix] * (1 - fx) + knots[iy, ix + 1] * fx
        bottom = knots[iy + 1, ix] * (1 - fx) + knots[iy + 1, ix + 1] * fx
        total += amp * (top * (1 - fy) + bottom * fy)
        norm += amp
        amp *= persistence
    return total / norm


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()
