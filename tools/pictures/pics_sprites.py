"""Weapon, wind-arrow, cloud and propeller sprites.

All six are drawn on pure white, the mask colour in force when they load;
only the bullet carries its own alpha. The features the game's code aims at
(the bullet's handle in the middle of its shell, the flak strip's dashes, the
bomb's see-through axis, the propeller's hub on the frame centre) sit at
fixed pixels.
"""
import math

import cairo
import numpy as np

import world_draw as wd


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# --- bullet -------------------------------------------------------------------

SHELL_GREYS = {8: 0, 9: 32, 10: 64, 11: 96, 12: 128, 13: 160, 14: 192, 15: 223,
               17: 223, 18: 192, 19: 160, 20: 128, 21: 96, 22: 64, 23: 32}


def streak_colour(x):
    """Dark red at the shell, bright red in the middle, pink at the far end."""
    stops = [(190, (17, 0, 0)), (126, (221, 0, 0)), (66, (221, 0, 0)), (12, (249, 40, 163))]
    for (x0, c0), (x1, c1) in zip(stops, stops[1:]):
        if x1 <= x <= x0:
            return lerp(c0, c1, (x0 - x) / (x0 - x1))
    return stops[-1][1]


def bullet():
    px = np.zeros((32, 250, 4), np.uint8)
    # Streak: from the shell's full height at x 190 to one pixel at x 12.
    for x in range(12, 191):
        half = 0.5 + 7.5 * (x - 12) / (190 - 12)
        top, bottom = round(16 - half + 0.5), round(16 + half - 0.5)
        px[top:bottom + 1, x, :3] = np.rint(streak_colour(x)).astype(np.uint8)
        px[top:bottom + 1, x, 3] = 255
    # Shell: flat rear at x 191, straight body to 232, pointed nose to the tip at 246.
    for x in range(191, 247):
        half = 8.0 if x <= 232 else 8.0 * math.sqrt(max(0.0, (246.5 - x) / 14.5))
        for y in range(8, 24):
            if abs(y + 0.5 - 16) > half + 0.5 and not (y in (15, 16, 17) and x == 246):
                continue
            grey = 0 if x == 191 else SHELL_GREYS.get(y)
            if grey is None:
                continue
            px[y, x] = (grey, grey, grey, 255)
    # The slit along the axis: row 16 is see-through across the shell.
    px[16, 192:247] = 0
    px[16, 191] = (0, 0, 0, 255)
    return px


# --- flak tracer strip --------------------------------------------------------

def flak_strip():
    px = np.full((4, 2048, 3), 255, np.uint8)
    for k in range(10):
        first = round(51 + 204.8 * k)
        last = round(204.8 * (k + 1)) - 1 if k < 9 else 2047
        head = last - 50
        for x in range(first, head):
            t = (x - first) / max(1, head - first - 1)
            colour = (255, 0, 51) if x == first else lerp((221, 0, 0), (170, 0, 0), t)
            px[1:3, x] = np.rint(colour).astype(np.uint8)
        for x in range(head, last + 1):
            t = (x - head) / (last - head)
            px[0:4, x] = np.rint(lerp((170, 0, 0), (0, 0, 0), t)).astype(np.uint8)
    return px


# --- bomb ---------------------------------------------------------------------

def bomb():
    """Tail block, neck, body and nose, shaded as a cylinder, black outlined."""
    h, w = 64, 256
    axis = 32.0

    def radius(x):
        if 42 <= x <= 66:
            return 21.0                         # the square tail fins: rows 10-51
        if 66 < x < 94:
            t = (x - 66) / 28
            return 8.5 + 12.5 * (0.5 - 0.5 * math.cos(math.pi * t))
        if 94 <= x <= 186:
            return 21.5                         # the body: rows 10-52
        if 186 < x <= 214:
            t = (x - 186) / 28                  # the nose tip: column 213
            return 21.5 * math.sqrt(max(0.0, 1 - t ** 2.4))
        return 0.0

    px = np.full((h, w, 3), 255, np.uint8)
    top = {}
    for x in range(42, 214):
        r = radius(x + 0.5)
        if r < 0.6:
            continue
        if 42 <= x <= 66:
            y0, y1 = 10, 51
        elif 94 <= x <= 186:
            y0, y1 = 10, 52
        else:
            y0, y1 = math.ceil(axis - r - 0.5), math.floor(axis + r - 0.5)
        top[x] = (y0, y1)
        span = max(1.0, (y1 - y0) / 2)
        for y in range(y0, y1 + 1):
            d = abs(y + 0.5 - (y0 + y1 + 1) / 2) / (span + 0.5)
            light = 0.25 + 0.73 * math.sqrt(max(0.0, 1 - d * d))
            if x > 186:
                light *= 0.85 + 0.15 * (1 - (x - 186) / 28)
            g = min(250, int(round(255 * light)))
            px[y, x] = (g, g, g)
    # Black outline: every shape pixel with a neighbour outside, and the section lines.
    shape = np.any(px < 255, axis=2)
    inner = shape.copy()
    inner[1:] &= shape[:-1]
    inner[:-1] &= shape[1:]
    inner[:, 1:] &= shape[:, :-1]
    inner[:, :-1] &= shape[:, 1:]
    px[shape & ~inner] = 0
    for x in (42, 66, 94):
        y0, y1 = top[x]
        px[y0:y1 + 1, x] = 0
    # The see-through axis: pure white rows, broken by the section lines.
    for x in range(43, 212):
        if x in (66, 94):
            continue
        px[31:33, x] = 255
        if 43 <= x <= 65 or 95 <= x <= 205:
            px[33, x] = 255
        if 67 <= x <= 93:
            px[30, x] = 255
    return px


# --- wind arrow ---------------------------------------------------------------

def wind_arrow():
    """A hollow arrow pointing left: the outline of the filled arrow, two to
    three pixels wide, in one blue and nothing else."""
    w, h, ss = 60, 40, 8
    surface, ctx = wd.canvas(w * ss, h * ss)
    ctx.scale(ss, ss)
    outline = [(8.6, 20), (27, 5), (27, 9), (51, 9), (51, 31), (27, 31), (27, 35)]
    ctx.move_to(*outline[0])
    for p in outline[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgb(0, 0, 1)
    ctx.fill()
    a = wd.pixels(surface)[..., 3].reshape(h, ss, w, ss).mean(axis=(1, 3))
    filled = a >= 0.45
    filled[19:21, 9] = True
    inner = filled.copy()
    for _ in range(2):
        grown = inner.copy()
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                grown &= np.roll(np.roll(inner, dy, axis=0), dx, axis=1)
        inner = grown
    px = np.full((h, w, 3), 255, np.uint8)
    px[filled & ~inner] = (0, 0, 238)
    return px


# --- cloud --------------------------------------------------------------------

def cloud():
    """One wide cumulus over the whole strip: towers of round puffs on a flat
    base, with a hard edge; the lower puffs stand in front of the higher ones."""
    w, h = 1024, 256
    rng = np.random.default_rng(1904)
    xs = np.arange(w)
    # Where the puffs sit: a tall middle, low shoulders at both ends.
    envelope = lambda x: 8 + 150 * (1 - math.exp(-((x - 420) / 330) ** 2)) ** 1.3
    puffs = []
    x = 14.0
    while x < 1012:
        r = rng.uniform(38, 62)
        top = envelope(x) + rng.uniform(0, 22)
        puffs.append((x, top + r, r))
        x += r * rng.uniform(0.55, 0.8)
    puffs[0] = (50, 205, 49)
    puffs[-1] = (975, 207, 48)
    for _ in range(26):
        cx = rng.uniform(90, 930)
        r = rng.uniform(34, 58)
        top = envelope(cx) + rng.uniform(30, 90)
        puffs.append((cx, top + r, r))
    lift = min(cy - r for _, cy, r in puffs) + 1  # the highest puff reaches row 0
    puffs = sorted(((cx, cy - lift, r) for cx, cy, r in puffs), key=lambda p: p[1])
    yy, xx = np.mgrid[0:h, 0:w]
    owner = np.full((h, w), -1)
    for i, (cx, cy, r) in enumerate(puffs):
        owner[np.hypot(xx - cx, yy - cy) <= r] = i
    # A flat base, rounded up at the two ends, filled up to the puffs.
    base = np.where(xs < 110, 255 - 60 * (1 - xs / 110) ** 2,
                    np.where(xs > 920, 255 - 60 * ((xs - 920) / 103) ** 2, 255))
    tops = np.array([min([cy - math.sqrt(max(0, r * r - (x - cx) ** 2)) for cx, cy, r in puffs
                          if abs(x - cx) < r] or [h]) for x in xs])
    body = (yy >= tops[None, :]) & (yy <= base[None, :])
    mask = (owner >= 0) | body
    mask &= yy <= base[None, :]
    mask[:, 0] = False
    cols = np.nonzero(mask.any(axis=0))[0]
    if cols.max() < w - 1:
        mask[:, cols.max() + 1:] = mask[:, cols.max():cols.max() + 1]
    # Grey from 238 at the top to 171 at the bottom; each puff a little darker
    # toward its lower rim, so the towers read as round.
    grey = np.linspace(238, 171, h)[:, None] * np.ones((1, w))
    for i, (cx, cy, r) in enumerate(puffs):
        mine = owner == i
        if not mine.any():
            continue
        py, px_ = np.nonzero(mine)
        d = np.hypot(px_ - cx, py - cy) / r
        below = np.clip((py - cy) / r, 0, 1)
        grey[py, px_] -= 16 * below * d ** 3
    grey = np.clip(grey, 171, 238)
    px = np.full((h, w, 3), 255, np.uint8)
    px[mask] = np.rint(grey[mask])[:, None].astype(np.uint8)
    return px


# --- propeller ----------------------------------------------------------------

TIPS = [(22, 296), (35, 284), (60, 257), (99, 218), (137, 181), (99, 218), (60, 257), (35, 284)]
HUB_SHIFT = [0, 1, 2, 1, 0, -1, -2, -1]


def blade(ctx, cx, root, tip, chord, face, up):
    """One blade from the hub edge (root) to the tip row; `face` 0..1 shows how
    much of the blade's flat side is turned toward the viewer."""
    sign = -1 if up else 1
    length = abs(tip - root)
    half = chord / 2
    sweep = 3 * face * sign
    pts_left, pts_right = [], []
    for i in range(21):
        t = i / 20
        y = root + sign * length * t
        width = half * (0.7 + 0.3 * math.sin(math.pi * min(1, t * 1.6)) - 0.15 * t)
        x = cx + sweep * t * t
        pts_left.append((x - width, y))
        pts_right.append((x + width * (0.8 + 0.4 * face), y))
    ctx.move_to(*pts_left[0])
    for p in pts_left[1:]:
        ctx.line_to(*p)
    ctx.curve_to(pts_left[-1][0], tip + sign * 2, pts_right[-1][0], tip + sign * 2, pts_right[-1][0], pts_right[-1][1])
    for p in reversed(pts_right[:-1]):
        ctx.line_to(*p)
    ctx.close_path()


def propeller_frame(k, ss=4):
    top, bottom = TIPS[k]
    surface, ctx = wd.canvas(80 * ss, 320 * ss)
    ctx.scale(ss, ss)
    cx = 40 + HUB_SHIFT[k] * 0.5
    theta = math.radians(22.5 * k)
    face = abs(math.sin(theta))
    chord = 15 + 5 * face
    for up, tip in ((True, top), (False, bottom + 1)):
        root = 160
        blade(ctx, cx, root, tip, chord, face, up)
        g = cairo.LinearGradient(cx - chord / 2, 0, cx + chord / 2, 0)
        base = 0.56 + (0.12 if (up == (k < 4)) else -0.12) * face
        if k in (0, 4):
            base = 0.56
        g.add_color_stop_rgb(0.0, base * 0.55, base * 0.55, base * 0.55)
        g.add_color_stop_rgb(0.35, min(0.86, base * 1.45), min(0.86, base * 1.45), min(0.86, base * 1.45))
        g.add_color_stop_rgb(1.0, base * 0.45, base * 0.45, base * 0.45)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgb(0.07, 0.07, 0.07)
        ctx.set_line_width(1.0)
        ctx.stroke()
    # Hub: the spinner seen from the side, back plate at the left, cone to the right.
    hx0, hx1 = 13 + HUB_SHIFT[k], 66 + HUB_SHIFT[k]
    ctx.new_path()
    ctx.move_to(hx0 + 1, 148.2)
    ctx.line_to(hx0 + 22, 148.2)
    ctx.curve_to(hx0 + 40, 148.6, hx1 - 2, 154, hx1 + 0.9, 160)
    ctx.curve_to(hx1 - 2, 166, hx0 + 40, 171.4, hx0 + 22, 171.8)
    ctx.line_to(hx0 + 1, 171.8)
    ctx.curve_to(hx0 + 0.2, 168, hx0 + 0.2, 152, hx0 + 1, 148.2)
    ctx.close_path()
    g = cairo.LinearGradient(0, 148, 0, 172)
    g.add_color_stop_rgb(0.0, 0.30, 0.30, 0.30)
    g.add_color_stop_rgb(0.28, 0.86, 0.86, 0.86)
    g.add_color_stop_rgb(0.55, 0.60, 0.60, 0.60)
    g.add_color_stop_rgb(1.0, 0.16, 0.16, 0.16)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.07, 0.07, 0.07)
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.move_to(hx0 + 6, 148.5)
    ctx.line_to(hx0 + 6, 171.5)
    ctx.set_line_width(0.8)
    ctx.stroke()
    rgba = wd.pixels(surface)
    rgba = rgba.reshape(320, ss, 80, ss, 4)
    a = rgba[..., 3].mean(axis=(1, 3))
    rgb = (rgba[..., :3] * rgba[..., 3:4]).sum(axis=(1, 3)) / np.maximum(rgba[..., 3:4].sum(axis=(1, 3)), 1e-9)
    px = np.full((320, 80, 3), 255, np.uint8)
    shape = a >= 0.35
    # Blade tips exactly on the stated rows, the hub exactly on its rows.
    shape[:top] = False
    shape[bottom + 1:] = False
    px[shape] = np.clip(np.rint(rgb[shape] * 255), 17, 221).astype(np.uint8)
    return px


def propeller():
    strip = np.full((320, 720, 3), 255, np.uint8)
    for k in range(8):
        strip[:, 80 * k:80 * (k + 1)] = propeller_frame(k)
    return strip


PICTURES = {
    "Bullet.png": lambda path: wd.save_rgba(path, bullet()),
    "Bullets.png": lambda path: wd.save_palette(path, flak_strip()),
    "BOMB.png": lambda path: wd.save_palette(path, bomb()),
    "WindArrow.png": lambda path: wd.save_palette(path, wind_arrow()),
    "Cloud.png": lambda path: wd.save_rgb(path, cloud()),
    "PropAnim8.png": lambda path: wd.save_rgb(path, propeller()),
}
