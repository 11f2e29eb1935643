"""The grey building blocks of the player's aircraft.

The designer and the title preview assemble a plan view and a side view from
these parts, each tinted by its drawing colour, with every part's handle on a
fixed point of its view.  So each picture keeps its edges, hinge lines,
joints and the side canvas' reference row 44 exactly where the assembling
code expects them; only the shading inside is free.  Everything is neutral
grey, since the tint multiplies it.
"""
import numpy as np

import common as C

SS = 4  # supersampling of the profile rasteriser


# ------------------------------------------------------------------ shapes

def spline(points, n=64):
    """A Catmull-Rom curve through `points` as a dense polyline (xs, ys)."""
    pts = np.asarray(points, np.float64)
    ext = np.vstack([2 * pts[0] - pts[1], pts, 2 * pts[-1] - pts[-2]])
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        t = np.linspace(0, 1, n, endpoint=False)[:, None]
        seg = 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t ** 2
                     + (-p0 + 3 * p1 - 3 * p2 + p3) * t ** 3)
        out.append(seg)
    out.append(pts[-1:])
    seg = np.vstack(out)
    return seg[:, 0], seg[:, 1]


def edge_fn(points):
    """y as a function of x along a curve through `points` (x increasing)."""
    xs, ys = spline(points)
    order = np.argsort(xs)
    return lambda x: np.interp(x, xs[order], ys[order])


def profile(w, h, x0, x1, top, bottom, hard=False):
    """Coverage of the region x0 <= x <= x1, top(x) <= y <= bottom(x), in
    pixel-edge coordinates; supersampled, or hard (pixel centres only)."""
    n = 1 if hard else SS
    offs = (np.arange(n) + 0.5) / n
    xs = (np.arange(w)[:, None] + offs[None, :]).ravel()
    ys = (np.arange(h)[:, None] + offs[None, :]).ravel()
    t = top(xs)[None, :]
    b = bottom(xs)[None, :]
    inside = (ys[:, None] >= t) & (ys[:, None] <= b) & (xs[None, :] >= x0) & (xs[None, :] <= x1)
    return inside.reshape(h, n, w, n).mean(axis=(1, 3)).astype(np.float32)


def hard(cov):
    return (cov >= 0.5).astype(np.float32)


def rows_ramp(h, w, fn):
    """A grey per row, from `fn(row index array)`."""
    rows = np.arange(h, dtype=np.float32)
    return np.repeat(np.clip(fn(rows), 0, 255)[:, None], w, axis=1)


def grey(v):
    return (v, v, v)


def outline(cov, width=1.0):
    """The rim of a coverage mask: pixels of the shape next to its outside."""
    solid = cov >= 0.5
    pad = np.pad(solid, 1)
    inner = (pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])
    return (solid & ~inner).astype(np.float32)


def clip(cov, region):
    return cov * (region >= 0.5)


# ------------------------------------------------------------------ plan views

def draw_wing(path):
    """The monoplane wing from above: nearly straight leading edge, swept
    trailing edge with a pointed centre section under the body."""
    w, h = 128, 332

    def draw(c):
        c.move_to(97.6, 28)
        c.line_to(103.0, 166)
        c.line_to(97.6, 304)
        c.curve_to(97.6, 316, 92, 320.2, 82, 320.2)
        c.curve_to(72, 320.2, 66.5, 316, 66.5, 306)
        c.line_to(32.8, 190.5)
        c.line_to(32.2, 184)
        c.line_to(17.0, 166)
        c.line_to(32.2, 148)
        c.line_to(32.8, 141.5)
        c.line_to(66.5, 26)
        c.curve_to(66.5, 16, 72, 11.8, 82, 11.8)
        c.curve_to(92, 11.8, 97.6, 16, 97.6, 28)
        c.close_path()
        c.fill()
    shape = C.mask(w, h, draw)
    arr = C.canvas_rgba(w, h)
    C.paint(arr, shape, grey(220))
    inside = shape >= 0.999

    # Ailerons outboard and flaps inboard along the trailing edge, a leading
    # edge strip and the tips, all a shade lighter than the panels.
    def te_band(y0, y1, depth):
        """A band along the upper half's trailing edge, mirrored to the lower."""
        def band(c):
            xa = 66.5 - (66.5 - 34.0) * (max(y0, 26) - 26) / (141 - 26)
            xb = 66.5 - (66.5 - 34.0) * (min(y1, 141) - 26) / (141 - 26)
            c.move_to(xa - 4, y0)
            c.line_to(xb - 4, y1)
            c.line_to(xb + depth, y1)
            c.line_to(xa + depth, y0)
            c.close_path()
            c.fill()
        upper = C.mask(w, h, band)
        return np.maximum(upper, upper[::-1])
    ailerons = clip(te_band(34, 100, 13), shape)
    flaps = clip(te_band(102, 140, 13), shape)
    lighter = np.maximum(ailerons, flaps)
    le_strip = clip(C.polygon(w, h, [(93.5, 24), (98.5, 166), (93.5, 308), (110, 308),
                                     (110, 24)]), shape)
    tips = clip(np.maximum(C.rect(w, h, 0, 0, w, 27), C.rect(w, h, 0, 305, w, h)), shape)
    C.paint(arr, np.maximum.reduce([lighter, le_strip, tips]), grey(230))
    # Hinge lines and panel seams in dark grey; ribs faint.
    for surf in (ailerons, flaps):
        C.paint(arr, clip(outline(surf), inside.astype(np.float32)), grey(96))
    C.paint(arr, clip(outline(le_strip), inside.astype(np.float32)), grey(150))
    for y in range(40, 300, 16):
        C.paint(arr, clip(C.rect(w, h, 40, y, 94, y + 1), inside.astype(np.float32)) * 0.35,
                grey(170))
    C.paint(arr, outline(shape) * (shape >= 0.5), grey(0))
    C.write_png_rgba(path, arr)


def _biplane_wing(path, surfaces):
    """A straight biplane wing from above, hard-edged, shaded across the chord."""
    w, h = 72, 324
    shape = hard(C.mask(w, h, lambda c: (
        c.move_to(14, 9), c.line_to(58, 9), c.curve_to(61.5, 9, 62, 10, 62, 14),
        c.line_to(62, 310), c.curve_to(62, 314, 61.5, 315, 58, 315), c.line_to(14, 315),
        c.curve_to(10.5, 315, 10, 314, 10, 310), c.line_to(10, 14),
        c.curve_to(10, 10, 10.5, 9, 14, 9), c.close_path(), c.fill())))
    cols = np.arange(w, dtype=np.float32)
    ramp = np.interp(cols, [10, 58, 60, 61], [169, 238, 232, 226])
    values = np.repeat(ramp[None, :], h, axis=0)
    arr = C.canvas_rgba(w, h)
    C.paint_values(arr, shape, values)
    for x0, x1, y0, y1 in surfaces:
        box = np.zeros((h, w), np.float32)
        box[y0:y1 + 1, x0:x1 + 1] = 1.0
        C.paint(arr, outline(box) * shape, grey(40))
    # Ribs, faintly.
    for y in range(18, 310, 12):
        C.paint(arr, shape * 0.18 * (np.arange(h)[:, None] == y), grey(120))
    C.paint(arr, outline(shape), grey(0))
    C.write_png_rgba(path, arr)


def draw_wing2(path):
    _biplane_wing(path, [(10, 20, 22, 84), (10, 20, 238, 300)])


def draw_wing2b(path):
    _biplane_wing(path, [(10, 24, 72, 143), (10, 24, 180, 251)])


def draw_tail(path):
    """The tailplane from above: elevator behind the hinge in column 26,
    stabiliser ahead of it, balance horns at the tips, the fin between."""
    w, h = 55, 114
    stab = C.mask(w, h, lambda c: (
        c.move_to(27, 14), c.curve_to(40, 14, 53, 30, 53, 57),
        c.curve_to(53, 84, 40, 100, 27, 100), c.close_path(), c.fill()))
    elev = C.mask(w, h, lambda c: (
        c.move_to(26, 4), c.line_to(16, 4), c.curve_to(8, 4, 5, 12, 5, 30),
        c.line_to(5, 84), c.curve_to(5, 102, 8, 110, 16, 110), c.line_to(26, 110),
        c.close_path(), c.fill()))
    horns = C.mask(w, h, lambda c: (
        c.move_to(27, 4), c.curve_to(32, 4, 36, 8, 36, 11), c.line_to(27, 12.2),
        c.close_path(),
        c.move_to(27, 110), c.curve_to(32, 110, 36, 106, 36, 103), c.line_to(27, 101.8),
        c.close_path(), c.fill()))
    hinge = C.rect(w, h, 26, 4.5, 27, 109.5)
    shape = np.maximum.reduce([stab, elev, horns, hinge])
    arr = C.canvas_rgba(w, h)
    C.paint(arr, shape, grey(230))
    for part in (stab, elev, horns):
        C.paint(arr, outline(part) * (part >= 0.5), grey(60))
    C.paint(arr, hinge, grey(70))
    # The fin seen from above: a lighter band with a dark streak along it.
    band = C.rect(w, h, 5, 52, 53, 62) * (shape >= 0.5)
    C.paint(arr, band * np.linspace(0.3, 1.0, w)[None, :], grey(204))
    C.paint(arr, C.rect(w, h, 5, 55, 53, 59), grey(101))
    C.write_png_rgba(path, arr)


def _cylinder_rows(rows, centre, half_up, half_down, top=0.0, low=11.0):
    """Cylinder shading across a band: dark edges, white on the centre row."""
    up = 255.0 - (255.0 - top) * np.clip((centre - rows) / half_up, 0, 1)
    down = 255.0 - (255.0 - low) * np.clip((rows - centre) / half_down, 0, 1)
    return np.where(rows <= centre, up, down)


def draw_body(path):
    """The middle fuselage from above: a band shaded like a cylinder, black
    on row 3, white on row 19, dark again on row 34."""
    w, h = 113, 39
    shape = C.rect(w, h, 5, 3, 108, 35)
    values = rows_ramp(h, w, lambda r: _cylinder_rows(r, 19, 16, 15))
    arr = C.canvas_rgba(w, h)
    C.paint_values(arr, shape, values)
    # Soft edge columns at the ends so the body blends into its neighbours.
    arr[3:35, 4, 3] = 90
    arr[3:35, 108, 3] = 90
    C.write_png_rgba(path, arr)


def draw_rear(path):
    """The rear fuselage cone from above, tapering from 32 rows at its joint
    with the body to 12 at the tail."""
    w, h = 92, 40
    top = lambda x: np.interp(x, [4, 87], [14, 4])
    bottom = lambda x: np.interp(x, [4, 87], [26, 36])
    shape = profile(w, h, 4, 87, top, bottom)
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    half = (bottom(xs + 0.5) - top(xs + 0.5)) / 2.0
    t = np.clip(np.abs(ys + 0.5 - 20.5) / np.maximum(half, 1.0), 0, 1)
    values = 255.0 * (1.0 - t ** 1.15) + 8.0 * t
    arr = C.canvas_rgba(w, h)
    C.paint_values(arr, shape, values)
    # Panel seams across the cone.
    for x in (30, 58):
        C.paint(arr, C.rect(w, h, x, 0, x + 1, h) * (shape >= 0.99) * 0.4, grey(60))
    C.write_png_rgba(path, arr)


def draw_engine(path):
    """The rotary engine from above: a drum with a dark rear rim, light along
    its middle, and two gun barrels along it past its front face."""
    w, h = 30, 43
    shape = C.mask(w, h, lambda c: (
        c.move_to(3, 5), c.curve_to(3, 3.5, 3.5, 3, 5, 3), c.line_to(20, 3),
        c.curve_to(23, 3, 24, 6, 24, 10), c.line_to(24, 33), c.curve_to(24, 37, 23, 40, 20, 40),
        c.line_to(5, 40), c.curve_to(3.5, 40, 3, 39.5, 3, 38), c.close_path(), c.fill()))
    values = rows_ramp(h, w, lambda r: _cylinder_rows(r, 21.5, 18, 18, top=40, low=40))
    arr = C.canvas_rgba(w, h)
    C.paint_values(arr, shape, values)
    C.paint(arr, C.rect(w, h, 3, 3, 6, 40) * (shape >= 0.5), grey(50))
    # Cylinder heads show as short darker streaks across the drum.
    for x in (9, 13, 17):
        C.paint(arr, C.rect(w, h, x, 5, x + 1, 38) * (shape >= 0.99) * 0.35, grey(60))
    C.paint(arr, C.rect(w, h, 6, 13, 27, 17), grey(0))
    C.paint(arr, C.rect(w, h, 6, 26, 27, 30), grey(0))
    C.write_png_rgba(path, arr)


def draw_canopy(path):
    """The canopy from above, four panes, and the propeller hub."""
    w, h = 133, 27
    hexagon = C.polygon(w, h, [(4, 13.5), (17, 4), (50, 4), (62, 13.5), (50, 23), (17, 23)])
    arr = C.canvas_rgba(w, h)
    C.paint(arr, hexagon, grey(212))
    # A sheen across the glass.
    C.paint(arr, C.polygon(w, h, [(20, 6), (40, 6), (30, 11), (14, 11)]) * 0.6, grey(245))
    frames = np.maximum.reduce([outline(hexagon), C.rect(w, h, 4, 13, 62, 14.2),
                                C.rect(w, h, 33, 4, 34.3, 23)]) * (hexagon >= 0.5)
    C.paint(arr, frames, grey(0))
    hub = C.rect(w, h, 114, 11, 130, 16)
    values = rows_ramp(h, w, lambda r: _cylinder_rows(r, 13, 2.5, 2.5, top=90, low=70))
    C.paint_values(arr, hub, values)
    C.paint(arr, C.rect(w, h, 127, 11, 130, 16), grey(120))
    C.write_png_rgba(path, arr)


# ------------------------------------------------------------------ side views

def draw_wing_side(path):
    """The monoplane wing's section: sharp trailing edge at column 20,
    blunt leading edge at 386, flat underside at mid-chord.  White is the
    transparent colour (tRNS), so the shape holds no pure white."""
    w, h = 410, 80
    upper = edge_fn([(20, 46.0), (80, 38), (160, 27.5), (240, 19.5), (300, 16.0), (345, 18.5),
                     (372, 25), (383, 33), (387, 42)])
    # The underside reaches its lowest row, 65, over columns 205 to 270 only.
    lower = edge_fn([(20, 48.0), (100, 57), (170, 63.4), (190, 64.4), (205, 65.4), (237.5, 66.0),
                     (271, 65.4), (285, 64.4), (300, 64.0), (345, 60.5), (372, 55.5), (383, 50),
                     (387, 43)])
    shape = hard(profile(w, h, 20, 387, upper, lower))
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    t = np.clip((ys + 0.5 - upper(xs + 0.5)) / np.maximum(lower(xs + 0.5) - upper(xs + 0.5), 1),
                0, 1)
    values = 245.0 - 235.0 * t ** 1.3
    arr = C.canvas(w, h, (255, 255, 255))
    C.paint_values(arr, shape, np.repeat(values[..., None], 3, axis=-1))
    C.paint(arr, outline(shape), grey(34))
    C.write_png_rgb_trns(path, arr, (255, 255, 255))


def draw_wing2_side(path):
    """The biplane wing's thin cambered section in one flat grey."""
    w, h = 411, 70
    upper = edge_fn([(22, 48.0), (110, 33.5), (210, 24.0), (300, 19.0), (350, 22.5),
                     (380, 31), (390, 39.0)])
    lower = edge_fn([(22, 50.0), (110, 48.5), (210, 45.0), (300, 41.5), (350, 40.6),
                     (380, 40.8), (390, 41.0)])
    shape = hard(profile(w, h, 22, 390, upper, lower))
    arr = C.canvas_rgba(w, h)
    C.paint(arr, shape, grey(238))
    C.write_png_rgba(path, arr)


TAIL_BANDS = {21: 93, 22: 93, 23: 115, 24: 115, 25: 137, 26: 137, 27: 158, 28: 158,
              29: 180, 30: 180, 31: 200, 32: 221, 33: 221, 34: 221, 35: 200, 36: 180,
              37: 180, 38: 158, 39: 158, 40: 137, 41: 115, 42: 93}


def draw_tail_side(path):
    """The tail surface edge-on on pure black: a blade from its blunt hinge
    end at column 129 to a point at column 228, banded in seven greys."""
    w, h = 256, 64
    top = lambda x: np.interp(x, [129, 160, 229], [21, 23.5, 31])
    bottom = lambda x: np.interp(x, [129, 160, 229], [43, 40.5, 33])
    shape = hard(profile(w, h, 129, 229, top, bottom))
    rows = np.array([TAIL_BANDS.get(r, 93) for r in range(h)], np.float32)
    arr = C.canvas(w, h, (0, 0, 0))
    C.paint_values(arr, shape, np.repeat(np.repeat(rows[:, None], w, 1)[..., None], 3, -1))
    C.write_png_rgb(path, arr)


def draw_canopy_side(path):
    """The canopy hood from the side, and the propeller hub with the faint
    line of its blades edge-on."""
    w, h = 130, 38
    arr = C.canvas_rgba(w, h)
    hood = C.mask(w, h, lambda c: (
        c.move_to(4, 22), c.curve_to(4, 12, 12, 4.5, 24, 4), c.line_to(44, 4),
        c.curve_to(56, 4.5, 65, 12, 65, 22), c.close_path(), c.fill()))
    C.paint(arr, hood, grey(212))
    # The pilot's head and shoulders behind the glass.
    pilot = np.maximum(C.disc(w, h, 33.5, 12.5, 4.6), C.rect(w, h, 28, 16, 40, 21))
    C.paint(arr, pilot * 0.75, grey(96))
    C.paint(arr, C.polygon(w, h, [(14, 9), (30, 6.5), (26, 12), (11, 14)]) * 0.7, grey(248))
    frames = np.maximum.reduce([
        outline(hood), C.rect(w, h, 4, 20, 65, 22),
        C.polygon(w, h, [(23, 4.2), (25.2, 4.2), (22.2, 21), (20, 21)]),
        C.polygon(w, h, [(42, 4.2), (44.2, 4.2), (47.2, 21), (45, 21)])]) * (hood >= 0.5)
    C.paint(arr, frames, grey(40))
    C.paint(arr, C.rect(w, h, 112, 17, 113, 38) * 0.35, grey(120))
    hub = C.mask(w, h, lambda c: (
        c.move_to(111, 28), c.line_to(122, 28), c.curve_to(125, 28, 127, 29.5, 127, 30.5),
        c.curve_to(127, 31.5, 125, 33, 122, 33), c.line_to(111, 33), c.close_path(), c.fill()))
    values = rows_ramp(h, w, lambda r: _cylinder_rows(r, 29.5, 2.5, 3.5, top=110, low=60))
    C.paint_values(arr, hub, values)
    C.write_png_rgba(path, arr)


SIDE_W, SIDE_H = 300, 88


def _fuselage_rows(rows):
    """The fuselage's horizontal cylinder shading, lightest on rows 42-47."""
    up = 250.0 - np.clip(42 - rows, 0, None) * 6.0
    down = 250.0 - np.clip(rows - 47, 0, None) * 10.0
    return np.where(rows < 42, up, np.where(rows > 47, down, 250.0))


def draw_rudder_side(path):
    """The fin and rudder: rudder behind the hinge line in column 26, fin
    ahead of it with its leading edge sloping down to its root on row 34."""
    w, h = SIDE_W, SIDE_H
    rudder = C.mask(w, h, lambda c: (
        c.move_to(26, 5), c.line_to(18, 5), c.curve_to(10, 5, 7, 14, 7, 26),
        c.line_to(7, 40), c.curve_to(7, 48, 12, 53, 20, 53), c.line_to(26, 53),
        c.close_path(), c.fill()))
    fin = C.polygon(w, h, [(26.5, 5), (28.2, 5), (53, 35), (26.5, 35)])
    arr = C.canvas_rgba(w, h)
    C.paint(arr, np.maximum(rudder, fin), grey(181))
    for y in (14, 24, 34, 44):
        C.paint(arr, C.rect(w, h, 8, y, 26, y + 1) * (rudder >= 0.99) * 0.3, grey(120))
    C.paint(arr, C.rect(w, h, 26, 5, 27, 53), grey(108))
    C.write_png_rgba(path, arr)


def draw_rear_side(path):
    """The rear fuselage cone from its tail end at column 27 to its joint
    with the body at column 116."""
    w, h = SIDE_W, SIDE_H
    top = lambda x: np.interp(x, [30, 117], [34, 26])
    bottom = lambda x: np.interp(x, [30, 117], [54, 62])
    shape = profile(w, h, 27, 117, top, bottom)
    values = rows_ramp(h, w, _fuselage_rows)
    arr = C.canvas_rgba(w, h)
    C.paint_values(arr, shape, values)
    solid = (shape >= 0.99).astype(np.float32)
    for x in (60, 90):
        C.paint(arr, C.rect(w, h, x, 0, x + 1, h) * solid * 0.45, grey(70))
    C.paint(arr, outline(shape) * 0.5, grey(60))
    C.write_png_rgba(path, arr)


def draw_body_side(path):
    """The front fuselage: low top line behind the cockpit with a fairing at
    its rear, a raised forward deck, and a belly that rises to the nose."""
    w, h = SIDE_W, SIDE_H
    top = lambda x: np.interp(x, [117, 125, 126, 166, 176, 224], [26, 34, 35, 35, 28, 28])
    bottom = lambda x: np.interp(x, [117, 180, 224], [64, 64, 56])
    shape = profile(w, h, 117, 224, top, bottom)
    values = rows_ramp(h, w, _fuselage_rows)
    arr = C.canvas_rgba(w, h)
    C.paint_values(arr, shape, values)
    solid = (shape >= 0.99).astype(np.float32)
    # Cockpit rim, firewall seam and a row of rivets along the deck.
    C.paint(arr, C.rect(w, h, 126, 35, 166, 36.4) * solid, grey(70))
    C.paint(arr, C.rect(w, h, 198, 28, 199, 64) * solid * 0.5, grey(70))
    C.paint(arr, C.rect(w, h, 150, 36, 151, 64) * solid * 0.35, grey(70))
    for x in range(178, 222, 5):
        C.paint(arr, C.rect(w, h, x, 31, x + 1, 32) * solid * 0.5, grey(90))
    C.write_png_rgba(path, arr)


def draw_engine_side(path):
    """The rotary engine's cowling drum: dark rear flange, rounded front face
    in column 224, gun barrel along its top."""
    w, h = SIDE_W, SIDE_H
    top = lambda x: np.interp(x, [204, 206, 216, 222, 225], [26, 27, 27, 28, 29])
    bottom = lambda x: np.interp(x, [204, 206, 216, 222, 225], [63, 62, 62, 61, 59])
    shape = profile(w, h, 204, 225, top, bottom)
    rows = np.arange(h, dtype=np.float32)
    ramp = np.clip(245.0 - np.abs(rows + 0.5 - 44.5) * 5.5, 60, 255)
    values = np.repeat(ramp[:, None], w, axis=1)
    arr = C.canvas_rgba(w, h)
    C.paint_values(arr, shape, values)
    solid = (shape >= 0.99).astype(np.float32)
    C.paint(arr, C.rect(w, h, 204, 26, 206, 63) * (shape >= 0.5), grey(56))
    # The cowl is open underneath, as on a rotary: the finned cylinder heads
    # show below its lip.
    C.paint(arr, C.rect(w, h, 207, 53, 223, 54) * solid, grey(70))
    for y in range(55, 62, 2):
        C.paint(arr, C.rect(w, h, 207, y, 223, y + 1) * solid * 0.6, grey(60))
    for x in (211, 216):
        C.paint(arr, C.rect(w, h, x, 32, x + 1, 52) * solid * 0.4, grey(80))
    C.paint(arr, C.rect(w, h, 224, 29, 225, 59) * (shape >= 0.5), grey(150))
    C.paint(arr, C.rect(w, h, 210, 30, 226, 32), grey(0))
    C.write_png_rgba(path, arr)


PICTURES = {
    "WING.png": draw_wing,
    "WING2.png": draw_wing2,
    "WING2B.png": draw_wing2b,
    "WING_S.png": draw_wing_side,
    "WING2_S.png": draw_wing2_side,
    "TAIL.png": draw_tail,
    "TAIL_S.png": draw_tail_side,
    "BODY.png": draw_body,
    "BODY_S.png": draw_body_side,
    "REAR.png": draw_rear,
    "REAR_S.png": draw_rear_side,
    "RUDR_S.png": draw_rudder_side,
    "CANO.png": draw_canopy,
    "CANO_S.png": draw_canopy_side,
    "ENGN.png": draw_engine,
    "ENGN_S.png": draw_engine_side,
}
