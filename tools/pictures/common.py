"""Shared helpers of the picture generator.

Pictures are composed as numpy arrays: cairo draws shapes and letters into
coverage masks (float32, 0..1, one value a pixel), numpy lays exact colours
through them, and PIL (libpng / libjpeg) writes the files.  Nothing here reads
the clock or an unseeded random source, so every run gives the same bytes.

Arrays: an RGB picture is float32 (H, W, 3) with channels 0..255 while it is
being painted; `to_u8` rounds it.  An RGBA picture is (H, W, 4).

Coordinates are pixel edges as in cairo: pixel (x, y) covers x..x+1, y..y+1,
so a disc whose pixels run from column 19 to 160 has its centre at 90.0.
"""
import io
import math
import pathlib

import cairo
import numpy as np
from PIL import Image

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
SANS = "DejaVu Sans"
SANS_CONDENSED = "DejaVu Sans Condensed"

# Coverage below this is dropped from letters, so a text's pixel extent is
# the span of the pixels a reader sees and does not grow by invisible fringes.
TEXT_FLOOR = 0.06


# ---------------------------------------------------------------- canvases

def canvas(w, h, colour=(0, 0, 0)):
    """An RGB float canvas filled with one colour."""
    out = np.empty((h, w, 3), np.float32)
    out[:] = colour
    return out


def canvas_rgba(w, h, colour=(0, 0, 0, 0)):
    out = np.empty((h, w, 4), np.float32)
    out[:] = colour
    return out


def to_u8(arr):
    return np.clip(np.rint(arr), 0, 255).astype(np.uint8)


def paint(arr, mask, colour, alpha=1.0):
    """Lays `colour` over `arr` through the coverage `mask` (in place).

    On an RGBA array the colour is composited "over": the alpha channel grows
    with the coverage and the colour is blended un-premultiplied.
    """
    m = np.clip(mask * alpha, 0.0, 1.0)[..., None]
    colour = np.asarray(colour, np.float32)
    if arr.shape[2] == 3:
        arr[:] = arr * (1.0 - m) + colour[:3] * m
        return arr
    a_dst = arr[..., 3:4] / 255.0
    a_out = m + a_dst * (1.0 - m)
    safe = np.where(a_out > 0, a_out, 1.0)
    arr[..., :3] = (colour[:3] * m + arr[..., :3] * a_dst * (1.0 - m)) / safe
    arr[..., 3:4] = a_out * 255.0
    return arr


def paint_values(arr, mask, values):
    """Like `paint`, with a per-pixel colour array (H, W, 3) or grey (H, W)."""
    m = np.clip(mask, 0.0, 1.0)[..., None]
    values = np.asarray(values, np.float32)
    if values.ndim == 2:
        values = values[..., None]
    if arr.shape[2] == 3:
        arr[:] = arr * (1.0 - m) + values * m
        return arr
    a_dst = arr[..., 3:4] / 255.0
    a_out = m + a_dst * (1.0 - m)
    safe = np.where(a_out > 0, a_out, 1.0)
    arr[..., :3] = (values * m + arr[..., :3] * a_dst * (1.0 - m)) / safe
    arr[..., 3:4] = a_out * 255.0
    return arr


# ---------------------------------------------------------------- cairo masks

def mask(w, h, draw, antialias=True):
    """Coverage of whatever `draw(ctx)` fills or strokes in an A8 surface.

    `draw` gets a cairo context with the source set to full coverage; it
    builds paths and calls fill() / stroke() itself.
    """
    surface = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    ctx = cairo.Context(surface)
    if not antialias:
        ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.set_source_rgba(0, 0, 0, 1)
    draw(ctx)
    surface.flush()
    stride = surface.get_stride()
    data = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, :w]
    return data.astype(np.float32) / 255.0


def disc(w, h, cx, cy, r):
    return mask(w, h, lambda c: (c.arc(cx, cy, r, 0, 2 * math.pi), c.fill()))


def ring(w, h, cx, cy, r_in, r_out):
    def draw(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.arc(cx, cy, r_out, 0, 2 * math.pi)
        c.new_sub_path()
        c.arc(cx, cy, r_in, 0, 2 * math.pi)
        c.fill()
    return mask(w, h, draw)


def rect(w, h, x0, y0, x1, y1):
    """Exact coverage of the pixel rectangle from (x0, y0) to (x1, y1), edges."""
    return mask(w, h, lambda c: (c.rectangle(x0, y0, x1 - x0, y1 - y0), c.fill()))


def polygon(w, h, points, antialias=True):
    def draw(c):
        c.move_to(*points[0])
        for p in points[1:]:
            c.line_to(*p)
        c.close_path()
        c.fill()
    return mask(w, h, draw, antialias)


def clock_point(cx, cy, deg, r):
    """The point at clock angle `deg` (0 at 12 o'clock, clockwise) and radius r."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def radial_bar(w, h, cx, cy, deg, r0, r1, width):
    """A straight bar along the clock angle `deg` from radius r0 to r1."""
    def draw(c):
        c.set_line_width(width)
        c.set_line_cap(cairo.LINE_CAP_BUTT)
        c.move_to(*clock_point(cx, cy, deg, r0))
        c.line_to(*clock_point(cx, cy, deg, r1))
        c.stroke()
    return mask(w, h, draw)


def arc_band(w, h, cx, cy, r0, r1, deg0, deg1):
    """The annular sector from clock angle deg0 to deg1 between radii r0, r1."""
    a0 = math.radians(deg0 - 90)
    a1 = math.radians(deg1 - 90)

    def draw(c):
        c.arc(cx, cy, r1, a0, a1)
        c.arc_negative(cx, cy, r0, a1, a0)
        c.close_path()
        c.fill()
    return mask(w, h, draw)


# ---------------------------------------------------------------- noise

def rng(seed):
    """A seeded generator: every picture draws its noise from its own seed."""
    return np.random.default_rng(seed)


def smooth_noise(h, w, seed, cell=8.0, scale=1.0):
    """Value noise interpolated bilinearly between grid points `cell` apart."""
    gh, gw = int(h / cell) + 2, int(w / cell) + 2
    grid = rng(seed).random((gh, gw), dtype=np.float32) * 2.0 - 1.0
    ys = np.arange(h, dtype=np.float32) / cell
    xs = np.arange(w, dtype=np.float32) / cell
    y0 = ys.astype(int)
    x0 = xs.astype(int)
    fy = (ys - y0)[:, None]
    fx = (xs - x0)[None, :]
    fy = fy * fy * (3 - 2 * fy)
    fx = fx * fx * (3 - 2 * fx)
    g00 = grid[y0][:, x0]
    g01 = grid[y0][:, x0 + 1]
    g10 = grid[y0 + 1][:, x0]
    g11 = grid[y0 + 1][:, x0 + 1]
    top = g00 * (1 - fx) + g01 * fx
    bot = g10 * (1 - fx) + g11 * fx
    return (top * (1 - fy) + bot * fy) * scale


# ---------------------------------------------------------------- letters

def _font_options():
    opts = cairo.FontOptions()
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    return opts


def _set_font(ctx, family, bold, sx, sy, slant):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_options(_font_options())
    ctx.set_font_matrix(cairo.Matrix(xx=sx, yy=sy, xy=-slant * sy))


class Text:
    """Letters rendered into a coverage mask of a whole picture.

    `mask` is (H, W) float coverage; `bbox` (x0, y0, x1, y1) the inclusive
    pixel extent of the letters; `pen` the baseline origin in picture pixels;
    `char_box(i)` the inclusive extent of letter i alone.
    """

    def __init__(self, w, h, text, family, bold, sx, sy, slant, stroke, pen):
        self.w, self.h = w, h
        self.text = text
        self.family, self.bold = family, bold
        self.sx, self.sy, self.slant, self.stroke = sx, sy, slant, stroke
        self.pen = pen
        self.mask = _render(w, h, text, family, bold, sx, sy, slant, stroke, pen)
        self.bbox = ink_box(self.mask)

    def char_box(self, i):
        surface = cairo.ImageSurface(cairo.FORMAT_A8, 4, 4)
        ctx = cairo.Context(surface)
        _set_font(ctx, self.family, self.bold, self.sx, self.sy, self.slant)
        advance = ctx.text_extents(self.text[:i]).x_advance if i else 0.0
        one = _render(self.w, self.h, self.text[i], self.family, self.bold, self.sx, self.sy,
                      self.slant, self.stroke, (self.pen[0] + advance, self.pen[1]))
        return ink_box(one)

    def underline(self, i, row, rows=1, span=None):
        """Adds an underline under letter i (or over the columns `span`,
        inclusive), on `rows` rows from `row` down."""
        if span is None:
            x0, _, x1, _ = self.char_box(i)
        else:
            x0, x1 = span
        self.mask[row:row + rows, x0:x1 + 1] = 1.0
        self.bbox = ink_box(self.mask)


def _render(w, h, text, family, bold, sx, sy, slant, stroke, pen):
    surface = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    ctx = cairo.Context(surface)
    _set_font(ctx, family, bold, sx, sy, slant)
    ctx.move_to(*pen)
    ctx.text_path(text)
    ctx.fill_preserve()
    if stroke > 0:
        ctx.set_line_width(stroke)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    surface.flush()
    stride = surface.get_stride()
    cov = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, :w]
    cov = cov.astype(np.float32) / 255.0
    cov[cov < TEXT_FLOOR] = 0.0
    return cov


def ink_box(cov):
    """Inclusive (x0, y0, x1, y1) of the non-zero pixels, or None."""
    ys, xs = np.nonzero(cov)
    if len(xs) == 0:
        return None
    return int(xs.min()), int(ys.min()), int(xs.max()), int(ys.max())


def _probe(text, family, bold, sx, sy, slant, stroke):
    """Extent of `text` rendered with its pen at (pad, pad + 2 sy) on a scratch surface."""
    pad = int(4 + stroke)
    w = int(len(text) * sx * 1.2 + 2 * pad + 8 + abs(slant) * sy * 2)
    h = int(sy * 2.2 + 2 * pad + 8)
    pen = (pad, pad + sy * 1.5)
    cov = _render(w, h, text, family, bold, sx, sy, slant, stroke, pen)
    return ink_box(cov), pen


def _solve(measure, target, lo, hi):
    """Smallest size in lo..hi whose measured integer extent equals target."""
    for _ in range(40):
        mid = (lo + hi) / 2
        if measure(mid) < target:
            lo = mid
        else:
            hi = mid
    return hi


def fit_text(w, h, text, *, left=None, right=None, cx=None, top=None, bottom=None,
             cap_top=None, cap_bottom=None, family=SANS, bold=True, slant=0.0,
             stroke=0.0, aspect=1.0):
    """Renders `text` so that its letters cover exactly the stated pixel span.

    Vertically, either `top`..`bottom` (the whole ink, inclusive) or
    `cap_top`..`cap_bottom` (the height of the capital H, placed with its top
    at cap_top; descenders hang below).  Horizontally `left`..`right` stretches
    the letters to that span; otherwise they keep `aspect` (width over height)
    and start at `left` or are centred on `cx`.
    """
    def height_of(s, sample):
        box, _ = _probe(sample, family, bold, s * aspect, s, slant, stroke)
        return box[3] - box[1] + 1

    if cap_top is not None:
        sample, y_lo = "H", cap_top
        target_h = cap_bottom - cap_top + 1
    else:
        sample, y_lo = text, top
        target_h = bottom - top + 1
    sy = _solve(lambda s: height_of(s, sample), target_h, 2.0, 400.0)
    sx = sy * aspect
    if left is not None and right is not None:
        target_w = right - left + 1
        sx = _solve(lambda s: (lambda b: b[2] - b[0] + 1)(
            _probe(text, family, bold, s, sy, slant, stroke)[0]), target_w, 1.0, 600.0)
    box, pen = _probe(sample, family, bold, sx, sy, slant, stroke)
    dy = y_lo - box[1]
    tbox, _ = _probe(text, family, bold, sx, sy, slant, stroke)
    if left is not None:
        dx = left - tbox[0]
    else:
        span = tbox[2] - tbox[0] + 1
        dx = int(math.floor(cx - span / 2.0 + 0.5)) - tbox[0]
    return Text(w, h, text, family, bold, sx, sy, slant, stroke, (pen[0] + dx, pen[1] + dy))


# ---------------------------------------------------------------- writing files

def _save(img, path, **kw):
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    buf = io.BytesIO()
    img.save(buf, **kw)
    path.write_bytes(buf.getvalue())


def write_png_rgba(path, arr):
    """RGBA PNG (colour type 6).  Fully transparent pixels keep their colour."""
    _save(Image.fromarray(to_u8(arr), "RGBA"), path, format="PNG", compress_level=9)


def write_png_rgb(path, arr):
    """RGB PNG (colour type 2) without a transparency chunk."""
    _save(Image.fromarray(to_u8(arr[..., :3]), "RGB"), path, format="PNG", compress_level=9)


def write_png_rgb_trns(path, arr, key=(255, 255, 255)):
    """RGB PNG (colour type 2) whose tRNS chunk names `key` transparent."""
    _save(Image.fromarray(to_u8(arr[..., :3]), "RGB"), path, format="PNG",
          compress_level=9, transparency=tuple(int(v) for v in key))


def write_png_palette(path, arr):
    """8-bit palette PNG (colour type 3) without a transparency chunk.

    The picture must hold at most 256 distinct colours; they are kept exactly.
    """
    rgb = to_u8(arr[..., :3])
    flat = rgb.reshape(-1, 3)
    colours, index = np.unique(flat, axis=0, return_inverse=True)
    if len(colours) > 256:
        raise ValueError(f"{path}: {len(colours)} colours do not fit a palette")
    img = Image.fromarray(index.reshape(rgb.shape[:2]).astype(np.uint8), "P")
    palette = np.zeros((256, 3), np.uint8)
    palette[:len(colours)] = colours
    img.putpalette(palette.tobytes())
    _save(img, path, format="PNG", compress_level=9, bits=8)


def write_jpeg(path, arr, quality=92):
    """Baseline JFIF JPEG, colour sampled at half resolution both ways (4:2:0)."""
    _save(Image.fromarray(to_u8(arr[..., :3]), "RGB"), path, format="JPEG", quality=quality,
          subsampling=2, progressive=False, optimize=False)


def read_rgba(path):
    """A written picture decoded again, as uint8 RGBA (tRNS expanded)."""
    img = Image.open(path)
    return np.asarray(img.convert("RGBA"))


def quantize_coverage(cov, levels):
    """Coverage rounded to `levels` steps, so a palette picture stays small."""
    return np.rint(cov * (levels - 1)) / (levels - 1)


def fit_mask(w, h, big, left, top, right, bottom):
    """Scales the ink of a coverage mask drawn large (`big`) onto the pixel
    box left..right, top..bottom (inclusive) of a w x h picture, by area
    averaging, so hand-built lettering lands on an exact extent."""
    x0, y0, x1, y1 = ink_box(big)
    crop = Image.fromarray(np.ascontiguousarray(big[y0:y1 + 1, x0:x1 + 1], np.float32), "F")
    small = np.asarray(crop.resize((right - left + 1, bottom - top + 1), Image.BOX), np.float32)
    out = np.zeros((h, w), np.float32)
    out[top:bottom + 1, left:right + 1] = np.clip(small, 0.0, 1.0)
    out[out < TEXT_FLOOR] = 0.0
    return out


def lettering(text, size, *, family=SANS, bold=True, stroke=0.0, tracking=0.0,
              angles=(), lifts=()):
    """Letters set one by one at an em of `size` pixels, letter i turned by
    angles[i] degrees about its middle and lifted by lifts[i] pixels; a
    round-joined outline `stroke` wide swells the strokes.  Returns the
    coverage mask; place it with `fit_mask`."""
    pad = int(size * 0.6 + stroke * 2)
    w = int(len(text) * size * 1.1 + 2 * pad)
    h = int(size * 1.6 + 2 * pad)
    surface = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    ctx = cairo.Context(surface)
    _set_font(ctx, family, bold, size, size, 0.0)
    x = float(pad)
    baseline = pad + size
    for i, ch in enumerate(text):
        ext = ctx.text_extents(ch)
        angle = angles[i] if i < len(angles) else 0.0
        lift = lifts[i] if i < len(lifts) else 0.0
        ctx.save()
        mid_x = x + ext.x_bearing + ext.width / 2
        mid_y = baseline + ext.y_bearing + ext.height / 2 - lift
        ctx.translate(mid_x, mid_y)
        ctx.rotate(math.radians(angle))
        ctx.translate(-mid_x, -mid_y)
        ctx.move_to(x, baseline - lift)
        ctx.text_path(ch)
        ctx.fill_preserve()
        if stroke > 0:
            ctx.set_line_width(stroke)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke()
        ctx.new_path()
        ctx.restore()
        x += ext.x_advance + tracking
    surface.flush()
    stride = surface.get_stride()
    cov = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, :w]
    return cov.astype(np.float32) / 255.0
