"""The six position-display charts: land, carrier and atoll, coarse and fine.

The instrument strip draws markers over a chart in the chart's own frame, so
the reference point is exactly the picture's centre and the scale is exact:
120 ft per pixel on the coarse charts, 60 ft on the fine ones. Lines are one
pixel wide and drawn without anti-aliasing; white is the mask colour.
"""
import numpy as np

import world_draw as wd

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREEN = (0, 187, 0)
SEA = (102, 153, 255)
BLUE = (0, 0, 238)
DARK_BLUE = (0, 0, 170)
SURFACE = (238, 238, 238)
TRIANGLE = (221, 221, 221)
RED = (221, 0, 0)
MARKER = (204, 153, 51)
BEACH = (153, 102, 51)


class Chart:
    def __init__(self, width, height):
        self.px = np.full((height, width, 3), 255, np.uint8)

    def rect(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1, rows y0..y1, both ends included."""
        self.px[y0:y1 + 1, x0:x1 + 1] = colour

    def hline(self, y, x0, x1, colour=BLACK):
        self.rect(x0, y, x1, y, colour)

    def vline(self, x, y0, y1, colour=BLACK):
        self.rect(x, y0, x, y1, colour)

    def line(self, p0, p1, colour):
        """A one-pixel line from p0 to p1, ends included (Bresenham)."""
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
        err = dx + dy
        while True:
            self.px[y0, x0] = colour
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, x1, top, bottom, colour):
        """A zone outline standing on the ground line (no bottom edge)."""
        self.hline(top, x0, x1, colour)
        self.vline(x0, top, bottom, colour)
        self.vline(x1, top, bottom, colour)

    def surface(self, x0, y0, x1, y1, colour=SURFACE):
        """A light-grey surface with a black outline."""
        self.rect(x0, y0, x1, y1, BLACK)
        if x1 - x0 >= 2 and y1 - y0 >= 2:
            self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, colour)

    def triangle(self, apex, base_y, x0, x1):
        """A light-grey triangle with a black outline, apex up."""
        ax, ay = apex
        for y in range(ay, base_y + 1):
            t = (y - ay) / (base_y - ay)
            left = round(ax + (x0 - ax) * t)
            right = round(ax + (x1 - ax) * t)
            self.hline(y, left, right, TRIANGLE)
        self.line(apex, (x0, base_y), BLACK)
        self.line(apex, (x1, base_y), BLACK)
        self.hline(base_y, x0, x1)


def coarse(band, box_colour):
    c = Chart(704, 540)
    # Ground line: black, band colour, black, with the reference point on its top row.
    c.hline(270, 1, 702)
    c.hline(271, 1, 702, band)
    c.hline(272, 1, 702)
    c.box(176, 527, 138, 269, box_colour)   # 21120 ft either side, 15840 ft high
    c.box(264, 439, 204, 269, box_colour)   # 10560 ft either side, 7920 ft high
    for k in range(-15, 16):                # a tick every 2640 ft along the ground
        c.vline(352 + 22 * k, 270, 278)
    for k in range(12):                     # a tick every 2640 ft of height
        c.hline(248 - 22 * k, 347, 357)
    c.vline(352, 1, 278)
    return c


def fine(band, box_colour):
    c = Chart(380, 292)
    c.hline(146, 0, 379)
    c.rect(0, 147, 379, 150, band)
    c.hline(151, 0, 379)
    c.box(14, 365, 14, 145, box_colour)     # 10560 ft either side, 7920 ft high
    for k in range(-4, 5):
        c.vline(190 + 44 * k, 146, 162)
    for row in (102, 58, 14):
        c.hline(row, 180, 200)
    c.vline(190, 0, 162)
    return c


def land_coarse():
    c = coarse(GREEN, BLUE)
    c.rect(353, 271, 372, 273, BLACK)
    c.rect(354, 271, 371, 272, SURFACE)
    c.rect(342, 271, 350, 272, MARKER)
    c.rect(375, 271, 383, 272, MARKER)
    c.vline(352, 1, 278)
    return c.px


def land_fine():
    c = fine(GREEN, BLUE)
    c.rect(191, 147, 232, 154, BLACK)
    c.rect(192, 147, 231, 153, SURFACE)
    c.rect(169, 147, 188, 152, MARKER)
    c.rect(235, 147, 254, 152, MARKER)
    c.vline(190, 0, 162)
    return c.px


def carrier_coarse():
    c = coarse(SEA, BLUE)
    c.triangle((176, 264), 272, 171, 180)
    c.triangle((528, 264), 272, 523, 532)
    c.line((176, 259), (351, 268), RED)
    c.surface(353, 269, 358, 272)
    return c.px


def carrier_fine():
    c = fine(SEA, BLUE)
    c.line((0, 133), (189, 143), RED)
    c.surface(191, 144, 204, 153)
    return c.px


def atoll_coarse():
    c = coarse(SEA, DARK_BLUE)
    for i, x in enumerate(range(346, 352)):     # beach sloping up to the runway
        c.rect(x, 272 - i // 2, x, 272, BEACH)
    for i, x in enumerate(range(381, 374, -1)):
        c.rect(x, max(270, 272 - i // 2), x, 272, BEACH)
    c.line((176, 259), (351, 268), RED)
    c.surface(353, 270, 372, 273)
    return c.px


def atoll_fine():
    c = fine(SEA, DARK_BLUE)
    for x in range(172, 190):
        top = 151 - round((x - 172) * 6 / 17)
        c.rect(x, top, x, 151, BEACH)
    for x in range(235, 254):
        top = 145 + round((x - 235) * 6 / 18)
        c.rect(x, top, x, 151, BEACH)
    c.line((0, 133), (189, 143), RED)
    c.surface(191, 145, 232, 154)
    return c.px


def writer(make):
    return lambda path: wd.save_rgb(path, make())


PICTURES = {
    "XYDispLH.png": writer(land_coarse),
    "XYDispLF.png": writer(land_fine),
    "XYDispSH.png": writer(carrier_coarse),
    "XYDispSF.png": writer(carrier_fine),
    "XYDispAH.png": writer(atoll_coarse),
    "XYDispAF.png": writer(atoll_fine),
}
