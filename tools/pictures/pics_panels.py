"""Wheels, gun sight and the instrument strip.

The strip's pictures load under the black mask: their frame line and every
dial marking are pure black so that they become holes, and nothing else in
them may be pure black.  Markings are printed in black with a grey (132)
anti-aliasing edge, as a printed dial face looks when scanned.
"""
import math

import numpy as np

import common as C

FACE = (221, 221, 221)
RIM = (187, 0, 0)
EDGE_GREY = (132, 132, 132)
WHITE = (255, 255, 255)

W, H = 1025, 172
DIAL_Y = 81.0
DIAL_R = 65.0
RIM_R = 71.0

# Ordered dither of the hatched ground.
BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]],
                  np.float32) / 16.0 + 1.0 / 32.0

DARK_BLUE = np.array([26, 30, 78], np.float32)
DARK_PURPLE = np.array([58, 30, 88], np.float32)
LIGHT_BLUE = np.array([72, 96, 170], np.float32)
LIGHT_PURPLE = np.array([118, 82, 160], np.float32)


def _hatch(w, h, phase, seed):
    """Diagonal hatching: light and dark bands eight pixels a period, each
    band dithered between a blue and a purple by a slow noise field.

    `phase` shifts the bands so that the side fills continue the panel's
    bands across the seams on the screen.
    """
    ys, xs = np.mgrid[0:h, 0:w]
    band = ((xs + ys + phase) % 8) < 3
    mix = C.smooth_noise(h, w, seed, cell=40, scale=0.5) + 0.5
    pick = mix > BAYER4[ys % 4, xs % 4]
    dark = np.where(pick[..., None], DARK_PURPLE, DARK_BLUE)
    light = np.where(pick[..., None], LIGHT_PURPLE, LIGHT_BLUE)
    return np.where(band[..., None], light, dark).astype(np.float32)


def _frame_line(arr):
    arr[0, :] = 0
    arr[-1, :] = 0
    arr[:, 0] = 0
    arr[:, -1] = 0


def _print_black(arr, cov, region):
    """Prints markings: full black where mostly covered, grey (132) on the
    anti-aliased edge, untouched elsewhere; only inside `region`."""
    cov = cov * region
    arr[cov >= 0.5] = 0.0
    arr[(cov >= 0.12) & (cov < 0.5)] = EDGE_GREY


def _dial(arr, cx):
    C.paint(arr, C.disc(W, H, cx, DIAL_Y, RIM_R), RIM)
    C.paint(arr, C.disc(W, H, cx, DIAL_Y, DIAL_R), FACE)
    # The face's own pixels, so a marking never spills onto the rim.
    return C.disc(W, H, cx, DIAL_Y, DIAL_R - 0.5) >= 0.999


def _ticks(cx, angles, r0, r1, width):
    cov = np.zeros((H, W), np.float32)
    for a in angles:
        cov = np.maximum(cov, C.radial_bar(W, H, cx, DIAL_Y, a, r0, r1, width))
    return cov


def _label(text, cx, cy, height):
    """A numeral or word centred on (cx, cy), `height` rows of ink."""
    top = int(round(cy - height / 2.0))
    return C.fit_text(W, H, text, cx=cx, top=top, bottom=top + height - 1).mask


def _name(arr, text, x0, x1):
    C.paint(arr, C.fit_text(W, H, text, left=x0, right=x1, top=155, bottom=163).mask, WHITE)


def _elevator(arr):
    cx = 90.0
    face = _dial(arr, cx)
    thick = [190, 210, 230, 250, 290, 310, 330, 350]
    thin = [180, 200, 220, 240, 260, 280, 300, 320, 340, 360]
    cov = np.maximum(_ticks(cx, thick, 53, 62, 2.0), _ticks(cx, thin, 53, 62, 1.0))
    cov = np.maximum(cov, C.radial_bar(W, H, cx, DIAL_Y, 270, 33.5, 62.5, 3.0))
    cov = np.maximum(cov, _label("+45", cx, DIAL_Y - 44, 9))
    cov = np.maximum(cov, _label("-45", cx, DIAL_Y + 44, 9))
    cov = np.maximum(cov, _label("0", cx - 41, DIAL_Y - 8.5, 10))
    cov = np.maximum(cov, C.fit_text(W, H, "DEG", left=int(cx + 30), right=int(cx + 57),
                                     top=int(DIAL_Y - 5), bottom=int(DIAL_Y + 4)).mask)
    _print_black(arr, cov, face)
    _name(arr, "ELEVATOR", 57, 124)


def _altimeter(arr):
    cx = 247.0
    face = _dial(arr, cx)
    long_ticks = [36 * n for n in range(10)]
    short_ticks = [36 * n + 7.2 * k for n in range(10) for k in range(1, 5)]
    cov = np.maximum(_ticks(cx, long_ticks, 47, 62, 2.0), _ticks(cx, short_ticks, 57, 62, 1.0))
    for n in range(10):
        px, py = C.clock_point(cx, DIAL_Y, 36 * n, 41.5)
        cov = np.maximum(cov, _label(str(n), px, py, 9))
    _print_black(arr, cov, face)
    C.paint(arr, C.fit_text(W, H, "100s FT", left=226, right=268, top=51, bottom=59).mask,
            (0, 0, 238))
    C.paint(arr, C.fit_text(W, H, "1000s FT", left=230, right=265, top=105, bottom=111).mask,
            (221, 0, 0))
    _name(arr, "ALTIMETER", 211, 282)


def _air_speed(arr):
    cx = 781.0
    face = _dial(arr, cx)
    short_ticks = [9 * k for k in range(40) if k % 5]
    long_ticks = [45 * k for k in range(8)]
    cov = np.maximum(_ticks(cx, short_ticks, 53, 62, 1.0),
                     _ticks(cx, long_ticks, 50.5, 62.5, 2.0))
    for text, deg in (("0", 0), ("100", 90), ("200", 180), ("300", 270)):
        px, py = C.clock_point(cx, DIAL_Y, deg, 38.0 if deg in (0, 180) else 33.0)
        cov = np.maximum(cov, _label(text, px, py, 9))
    _print_black(arr, cov, face)
    C.paint(arr, C.arc_band(W, H, cx, DIAL_Y, 56, 62, 90.5, 292.3), (0, 136, 0))
    C.paint(arr, C.arc_band(W, H, cx, DIAL_Y, 56, 62, 292.4, 314.3), (255, 255, 0))
    C.paint(arr, C.arc_band(W, H, cx, DIAL_Y, 56, 62, 315, 359.5), (204, 0, 0))
    C.paint(arr, C.arc_band(W, H, cx, DIAL_Y, 56, 60, 73.2, 135.7), WHITE)
    C.paint(arr, C.fit_text(W, H, "KNOTS", left=762, right=802, top=54, bottom=62).mask,
            (0, 51, 0))
    _name(arr, "AIR SPEED", 747, 814)


def _throttle(arr):
    cx = 938.0
    face = _dial(arr, cx)
    angles = [(270 + 18 * k) % 360 for k in range(11)]
    long_set = {270, 0, 90}
    cov = np.maximum(_ticks(cx, [a for a in angles if a not in long_set], 53, 62, 1.0),
                     _ticks(cx, sorted(long_set), 47, 62, 2.0))
    cov = np.maximum(cov, _label("0", cx - 57, DIAL_Y + 10, 9))
    cov = np.maximum(cov, _label("50", cx, DIAL_Y - 44, 9))
    cov = np.maximum(cov, _label("100", cx + 52, DIAL_Y + 10, 9))
    _print_black(arr, cov, face)
    # The arch that carries the needle's pivot: x 908..969, half disc on top.
    arch = np.maximum(C.disc(W, H, 939.0, 84.0, 31.0), C.rect(W, H, 908, 83, 970, 118))
    C.paint(arr, arch, RIM)
    _name(arr, "THROTTLE", 904, 969)


def _screws(arr, cx):
    """Four mounting screws at the corners of a dial's square, except where
    the turbo lamp lights above and right of the throttle dial."""
    for dx, dy in ((-62, -62), (62, -62), (-62, 62), (62, 62)):
        x, y = cx + dx, DIAL_Y + dy
        if x > 980 and y < 40:
            continue
        C.paint(arr, C.disc(W, H, x, y, 3.6), (70, 70, 84))
        C.paint(arr, C.disc(W, H, x, y, 2.8), (168, 168, 176))
        C.paint(arr, C.disc(W, H, x - 0.8, y - 0.8, 1.2), (214, 214, 222))
        C.paint(arr, C.radial_bar(W, H, x, y, 45 + 20 * dx / 62, -2.6, 2.6, 1.0), (60, 60, 70))


def draw_instruments(path):
    arr = _hatch(W, H, 0, 71)
    for cx in (90.0, 247.0, 781.0, 938.0):
        _screws(arr, cx)
    # The position display's window.
    arr[2:166, 328:700] = RIM
    arr[6:162, 332:696] = FACE
    _elevator(arr)
    _altimeter(arr)
    _air_speed(arr)
    _throttle(arr)
    _frame_line(arr)
    C.write_png_rgb(path, arr)


def draw_instruments_wide(path):
    arr = _hatch(510, H, 1, 72)
    _frame_line(arr)
    C.write_png_rgb(path, arr)


# ------------------------------------------------------------------ wheels

def _shade_ring(w, h, cx, cy, r_in, r_out, grey_in, grey_out):
    ys, xs = np.mgrid[0:h, 0:w]
    d = np.hypot(xs + 0.5 - cx, ys + 0.5 - cy)
    t = np.clip((d - r_in) / max(r_out - r_in, 1e-3), 0, 1)
    return grey_in + (grey_out - grey_in) * t


def draw_main_wheel(path):
    w = h = 32
    c = 16.0
    arr = C.canvas_rgba(w, h)
    C.paint(arr, C.disc(w, h, c, c, 15.0), (51, 51, 51))
    C.paint(arr, C.disc(w, h, c, c, 10.0), (153, 153, 153))
    C.paint(arr, C.ring(w, h, c, c, 8.6, 9.3), (128, 128, 128))
    spokes = np.maximum(C.rect(w, h, 15, 16 - 9.5, 17, 16 + 9.5),
                        C.rect(w, h, 16 - 9.5, 15, 16 + 9.5, 17))
    spokes *= 1.0 - C.disc(w, h, c, c, 2.5)
    C.paint(arr, spokes, (255, 255, 255))
    C.paint(arr, C.disc(w, h, c, c, 2.2), (60, 60, 60))
    C.write_png_rgba(path, arr)


def draw_tail_wheel(path):
    w = h = 12
    c = 6.0
    arr = C.canvas_rgba(w, h)
    C.paint(arr, C.disc(w, h, c, c, 6.0), (51, 51, 51))
    light = _shade_ring(w, h, c, c, 2.0, 3.0, 204.0, 130.0)
    C.paint_values(arr, C.disc(w, h, c, c, 3.3), np.repeat(light[..., None], 3, axis=-1))
    C.paint(arr, C.disc(w, h, c, c, 1.4), (45, 45, 45))
    C.write_png_rgba(path, arr)


def draw_gun_sight(path):
    w = h = 40
    arr = C.canvas_rgba(w, h)
    ys, xs = np.mgrid[0:h, 0:w]
    d = np.hypot(xs + 0.5 - 20.0, ys + 0.5 - 20.0)
    # Pixels whose centre lies nearest the circle of radius 9.5, one wide.
    circle = np.abs(d - 9.5) < 0.5
    lines = (xs == 20) | (ys == 20)
    on = circle | lines
    arr[on] = (0, 0, 0, 255)
    C.write_png_rgba(path, arr)


PICTURES = {
    "MainHalf.png": draw_main_wheel,
    "RearHalf.png": draw_tail_wheel,
    "GunSight.png": draw_gun_sight,
    "Instruments.png": draw_instruments,
    "InstruWide.png": draw_instruments_wide,
}
