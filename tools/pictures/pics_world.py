"""Backdrop, scenery, ship and other-aircraft sprites.

The ships are drawn to the world scale the ship stage uses: the carrier at
1.1 ft per picture pixel with its flight deck on the deck that the terrain
profile lays (so the aircraft is seen rolling on the painted deck) and the
arrestor-cable marks over the cables; the battleship at 0.45 ft per pixel,
bow-on, with its foredeck where the flak gun fires from.
"""
import math

import cairo
import numpy as np
from PIL import Image

import world_draw as wd


def grey(ctx, level, alpha=1.0):
    ctx.set_source_rgba(level / 255, level / 255, level / 255, alpha)


def rgb(ctx, r, g, b, alpha=1.0):
    ctx.set_source_rgba(r / 255, g / 255, b / 255, alpha)


# --- carrier ------------------------------------------------------------------

WATERLINE = 156
CABLE_MARKS = (68, 161, 250, 337)


def terrain_deck_height():
    """Height in ft of the carrier deck over each 8-ft terrain column: 58 ft at
    the stern, each column 8.1 % closer to 64.5 ft, the second 1.25 ft higher."""
    yt = [-232.0]
    for n in range(1, 110):
        v = yt[-1] + 0.081 * (-258 - yt[-1])
        yt.append(v - 5 if n == 1 else v)
    return np.array(yt) / -4.0


def deck_top(c):
    """Picture row of the flight deck's upper edge at column c (1.1 ft a pixel)."""
    heights = terrain_deck_height()
    n = np.clip(np.asarray(c, float) * 1.1 / 8 - 0.5, 0, len(heights) - 1)
    h = np.interp(n, np.arange(len(heights)), heights)
    # The stern's first rows are held at row 102, within a foot and a half of
    # the terrain's 58 ft there.
    return np.minimum(WATERLINE - h / 1.1 - 0.36, 102.0)


def carrier():
    w, h = 808, 180
    rng = np.random.default_rng(1941)
    surface, ctx = wd.canvas(w, h)
    cols = np.arange(0, 808.5, 2.0)
    top = deck_top(cols)
    top[cols > 790] = deck_top(790)

    # Hull below the gallery: cut-away stern, raked and flared bow.
    ctx.move_to(4, 112)
    ctx.line_to(798, 104)
    ctx.curve_to(792, 120, 782, 140, 770, 160)
    ctx.curve_to(760, 170, 748, 177, 735, 180)
    ctx.line_to(70, 180)
    ctx.curve_to(45, 176, 30, 165, 22, 150)
    ctx.line_to(10, 120)
    ctx.close_path()
    g = cairo.LinearGradient(0, 104, 0, 153)
    g.add_color_stop_rgb(0, 0.80, 0.80, 0.82)
    g.add_color_stop_rgb(1, 0.70, 0.70, 0.72)
    ctx.set_source(g)
    ctx.fill()
    # Below the waterline band: dull grey, with a dark keel line at the bottom.
    ctx.save()
    ctx.rectangle(0, 153, w, 27)
    ctx.clip()
    ctx.move_to(4, 112)
    ctx.line_to(798, 104)
    ctx.curve_to(792, 120, 782, 140, 770, 160)
    ctx.curve_to(760, 170, 748, 177, 735, 180)
    ctx.line_to(70, 180)
    ctx.curve_to(45, 176, 30, 165, 22, 150)
    ctx.line_to(10, 120)
    ctx.close_path()
    grey(ctx, 156)
    ctx.fill()
    ctx.restore()

    # Gallery deck and hangar side under the flight deck.
    ctx.move_to(0, top[0] + 4)
    for c, t in zip(cols, top):
        ctx.line_to(c, t + 4)
    ctx.line_to(806, 112)
    ctx.line_to(790, 121)
    ctx.line_to(14, 128)
    ctx.line_to(2, 122)
    ctx.close_path()
    grey(ctx, 196)
    ctx.fill()
    # Hangar openings and their shadowed bays.
    for x0 in (60, 150, 232, 578, 662, 735):
        ctx.rectangle(x0, 106, 42, 11)
        grey(ctx, 84)
        ctx.fill()
        ctx.rectangle(x0, 106, 42, 2)
        grey(ctx, 58)
        ctx.fill()
    # Sponsons with light guns along the gallery.
    for x0 in (30, 120, 205, 300, 520, 620, 705, 770):
        ctx.rectangle(x0, 118, 16, 7)
        grey(ctx, 150)
        ctx.fill()
        ctx.rectangle(x0 + 4, 114, 2, 4)
        ctx.rectangle(x0 + 10, 114, 2, 4)
        grey(ctx, 70)
        ctx.fill()
    # Boats and rafts slung along the side.
    for x0 in (275, 360, 470):
        wd.rounded_rect(ctx, x0, 121, 26, 6, 3)
        grey(ctx, 232)
        ctx.fill()
    # Portholes: two rows along the hull.
    for row, step in ((134, 11), (143, 13)):
        for x in range(40 + (row % 2) * 5, 760, step):
            ctx.arc(x, row, 0.9, 0, 2 * math.pi)
        grey(ctx, 70)
        ctx.fill()
    # Plating seams: faint verticals on the hull.
    for x in range(60, 760, 46):
        ctx.move_to(x + 0.5, 129)
        ctx.line_to(x + 0.5, 152)
    ctx.set_line_width(0.6)
    grey(ctx, 150, 0.6)
    ctx.stroke()
    # Anchor hawse at the bow.
    ctx.arc(772, 126, 2.2, 0, 2 * math.pi)
    grey(ctx, 60)
    ctx.fill()

    # The flight deck: a dark slab whose upper edge is the terrain's deck.
    ctx.move_to(0, top[0])
    for c, t in zip(cols, top):
        ctx.line_to(c, t)
    ctx.line_to(807.5, top[-1] + 0.5)
    ctx.line_to(806, top[-1] + 5)
    for c, t in zip(cols[::-1], top[::-1]):
        ctx.line_to(c, t + 5)
    ctx.close_path()
    g = cairo.LinearGradient(0, 97, 0, 104)
    g.add_color_stop_rgb(0, 0.30, 0.31, 0.33)
    g.add_color_stop_rgb(1, 0.46, 0.47, 0.49)
    ctx.set_source(g)
    ctx.fill()
    # Deck-edge antennas folded down and a catwalk rail under the deck's lip.
    ctx.move_to(0, top[0] + 5.5)
    for c, t in zip(cols, top):
        ctx.line_to(c, t + 5.5)
    ctx.set_line_width(0.8)
    grey(ctx, 120)
    ctx.stroke()

    # The island: bridge, funnel, mast and radar, on the starboard deck edge.
    isl = [(388, 96), (388, 70), (398, 62), (398, 48), (470, 48), (474, 60),
           (532, 60), (532, 80), (546, 88), (546, 96)]

    def island():
        ctx.move_to(*isl[0])
        for p in isl[1:]:
            ctx.line_to(*p)
        ctx.close_path()

    island()
    g = cairo.LinearGradient(388, 0, 546, 0)
    g.add_color_stop_rgb(0, 0.86, 0.86, 0.88)
    g.add_color_stop_rgb(0.5, 0.78, 0.78, 0.80)
    g.add_color_stop_rgb(1, 0.64, 0.64, 0.66)
    ctx.set_source(g)
    ctx.fill()
    # Funnel, raked aft, lit from the bow side, with its dark cap.
    ctx.move_to(474, 60)
    ctx.line_to(486, 22)
    ctx.line_to(536, 22)
    ctx.line_to(532, 60)
    ctx.close_path()
    g = cairo.LinearGradient(476, 0, 536, 0)
    g.add_color_stop_rgb(0, 0.78, 0.78, 0.80)
    g.add_color_stop_rgb(1, 0.58, 0.58, 0.60)
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(485, 17, 52, 6)
    grey(ctx, 52)
    ctx.fill()
    for y0 in (32, 44):
        ctx.move_to(483 - (y0 - 22) * 0.3, y0 + 0.5)
        ctx.line_to(535, y0 + 0.5)
    ctx.set_line_width(0.8)
    grey(ctx, 120)
    ctx.stroke()
    # Bridge windows, deck lines and a bridge wing, kept within the island.
    ctx.save()
    island()
    ctx.clip()
    for row in (52, 66, 78):
        ctx.rectangle(400, row, 66 if row == 52 else 130, 2.5)
    grey(ctx, 56)
    ctx.fill()
    for row in (62, 74, 86):
        ctx.move_to(388, row + 0.5)
        ctx.line_to(546, row + 0.5)
    ctx.set_line_width(1.0)
    grey(ctx, 110)
    ctx.stroke()
    for x in range(402, 466, 6):
        ctx.move_to(x + 0.5, 52)
        ctx.line_to(x + 0.5, 54.5)
    ctx.set_line_width(0.7)
    grey(ctx, 150)
    ctx.stroke()
    ctx.restore()
    ctx.rectangle(382, 50, 16, 2.5)
    grey(ctx, 120)
    ctx.fill()
    # Lattice mast with yards and a radar screen.
    ctx.move_to(426, 48)
    ctx.line_to(432, 1)
    ctx.line_to(436, 1)
    ctx.line_to(444, 48)
    ctx.close_path()
    grey(ctx, 95)
    ctx.set_line_width(1.4)
    ctx.stroke()
    for y0, half in ((10, 26), (24, 40), (36, 20)):
        ctx.move_to(434 - half, y0)
        ctx.line_to(434 + half, y0)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(434, 0)
    ctx.line_to(434, 10)
    ctx.set_line_width(1.6)
    ctx.stroke()
    wd.rounded_rect(ctx, 446, 30, 20, 8, 2)
    grey(ctx, 120)
    ctx.fill()
    # A long aerial boom forward of the island, and the crane aft.
    ctx.move_to(398, 56)
    ctx.line_to(330, 84)
    ctx.set_line_width(1.2)
    grey(ctx, 110)
    ctx.stroke()
    ctx.move_to(548, 96)
    ctx.line_to(566, 70)
    ctx.line_to(568, 72)
    ctx.set_line_width(1.6)
    ctx.stroke()
    rgba = wd.pixels(surface)
    # Edge pixels keep the shape's own colour: filtered, they fade to the
    # transparent surround without a light fringe.
    px, shape = wd.solid_colour(rgba, threshold=0.3)
    px[~shape] = 255
    px = wd.keep_off_white(px, shape)
    # Below the waterline: (156,156,156) textured with (165,165,165), keel line at the bottom.
    band = shape[153:179]
    texture = np.where(rng.random(band.shape) < 0.3, 165, 156).astype(np.uint8)
    px[153:179][band] = texture[band][:, None]
    keel = shape[179]
    px[179][keel] = 62
    # Arrestor-cable marks standing on the deck edge.
    for c in CABLE_MARKS:
        edge = int(math.floor(float(deck_top(c + 1)) + 0.5))
        px[edge - 3:edge, c:c + 2] = (128, 0, 0)
    return px


# --- battleship ---------------------------------------------------------------

def battleship():
    """Bow-on: masts with yards, stepped superstructure and turrets, a flared
    bow and the purple anti-fouling band below the waterline."""
    w, h = 282, 474
    ss = 4
    surface, ctx = wd.canvas(w * ss, h * ss)
    ctx.scale(ss, ss)
    cx = 141.0

    # Hull: flared at the deck, drawing in toward the keel.
    def hull_path():
        ctx.move_to(cx, 326)
        ctx.curve_to(70, 328, 20, 334, 0, 340)
        ctx.line_to(0, 357)
        ctx.curve_to(22, 380, 40, 420, 54, 474)
        ctx.line_to(228, 474)
        ctx.curve_to(242, 420, 260, 380, 282, 357)
        ctx.line_to(282, 340)
        ctx.curve_to(262, 334, 212, 328, cx, 326)
        ctx.close_path()

    hull_path()
    g = cairo.LinearGradient(0, 0, 282, 0)
    for t, v in ((0, 0.36), (0.3, 0.52), (0.5, 0.66), (0.7, 0.52), (1, 0.34)):
        g.add_color_stop_rgb(t, v, v, v + 0.02)
    ctx.set_source(g)
    ctx.fill()
    # Purple band from row 445 at the sides to row 460 at the stem.
    ctx.save()
    hull_path()
    ctx.clip()
    ctx.move_to(0, 445)
    ctx.curve_to(90, 446, 120, 460, cx, 460)
    ctx.curve_to(162, 460, 192, 446, 282, 445)
    ctx.line_to(282, 474)
    ctx.line_to(0, 474)
    ctx.close_path()
    g = cairo.LinearGradient(0, 0, 282, 0)
    for t, v in ((0, 0.72), (0.5, 1.0), (1, 0.72)):
        g.add_color_stop_rgb(t, 130 / 255 * v, 13 / 255 * v, 130 / 255 * v)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    # The stem down the middle, the flare's knuckle, anchors in their hawse pipes.
    ctx.move_to(cx, 326)
    ctx.line_to(cx, 460)
    ctx.set_line_width(1.6)
    grey(ctx, 196)
    ctx.stroke()
    ctx.move_to(2, 350)
    ctx.curve_to(60, 343, 100, 341, cx, 341)
    ctx.curve_to(182, 341, 222, 343, 280, 350)
    ctx.set_line_width(1.2)
    grey(ctx, 80)
    ctx.stroke()
    for ax in (104, 178):
        ctx.arc(ax, 362, 5, 0, 2 * math.pi)
        grey(ctx, 40)
        ctx.fill()
        ctx.move_to(ax, 367)
        ctx.line_to(ax + (4 if ax < cx else -4), 392)
        ctx.set_line_width(2.0)
        grey(ctx, 70)
        ctx.stroke()
    # Deck edge with its rail.
    ctx.move_to(0, 340)
    ctx.curve_to(20, 334, 70, 328, cx, 326)
    ctx.curve_to(212, 328, 262, 334, 282, 340)
    ctx.set_line_width(1.2)
    grey(ctx, 200)
    ctx.stroke()

    # Secondary battery casemates on both sides of the forecastle.
    for side in (-1, 1):
        x0 = cx + side * 108
        wd.rounded_rect(ctx, x0 - 16, 300, 32, 26, 4)
        _fill_grey(ctx, x0 - 16, x0 + 16, 0.55, 0.40)
        for row in (308, 318):
            ctx.arc(x0 + side * 3, row, 3, 0, 2 * math.pi)
            grey(ctx, 30)
            ctx.fill()
    # Superstructure steps, widest at the bottom.
    steps = [(240, 328, 100), (196, 240, 80), (150, 196, 60), (112, 150, 42), (86, 112, 30)]
    for y0, y1, half in steps:
        ctx.rectangle(cx - half, y0, 2 * half, y1 - y0)
        _fill_grey(ctx, cx - half, cx + half, 0.70, 0.46)
        ctx.rectangle(cx - half, y0, 2 * half, 3)
        grey(ctx, 205)
        ctx.fill()
    # Bridge windows and portholes.
    for y0, half, n in ((202, 70, 14), (160, 52, 11), (120, 34, 8)):
        for i in range(n):
            x = cx - half + (i + 0.5) * 2 * half / n
            ctx.rectangle(x - 2.2, y0, 4.4, 6)
        grey(ctx, 36)
        ctx.fill()
    for side in (-1, 1):
        for i in range(6):
            ctx.arc(cx + side * (46 + 9 * i), 262, 1.6, 0, 2 * math.pi)
        grey(ctx, 45)
        ctx.fill()
    # Funnel behind the bridge, with cap and smoke stain.
    wd.rounded_rect(ctx, cx - 22, 96, 44, 40, 6)
    _fill_grey(ctx, cx - 22, cx + 22, 0.60, 0.40)
    ctx.rectangle(cx - 23, 94, 46, 7)
    grey(ctx, 40)
    ctx.fill()
    # Searchlight platforms either side of the funnel.
    for side in (-1, 1):
        ctx.rectangle(cx + side * 54 - 10, 142, 20, 6)
        grey(ctx, 150)
        ctx.fill()
        ctx.arc(cx + side * 54, 136, 6, 0, 2 * math.pi)
        grey(ctx, 190)
        ctx.fill()
    # Forward turrets: the lower one fires over the stem, the upper one over it.
    for y0, half, hgt in ((280, 54, 44), (220, 46, 36)):
        # Barbette under the turret, then the turret's sloped face.
        ctx.rectangle(cx - half * 0.7, y0 + hgt - 2, half * 1.4, 8)
        _fill_grey(ctx, cx - half * 0.7, cx + half * 0.7, 0.60, 0.40)
        ctx.move_to(cx - half, y0 + hgt)
        ctx.line_to(cx - half + 7, y0 + 4)
        ctx.curve_to(cx - half + 9, y0, cx + half - 9, y0, cx + half - 7, y0 + 4)
        ctx.line_to(cx + half, y0 + hgt)
        ctx.close_path()
        _fill_grey(ctx, cx - half, cx + half, 0.76, 0.50)
        # Rangefinder arms either side of the roof.
        ctx.move_to(cx - half - 6, y0 + 10)
        ctx.line_to(cx + half + 6, y0 + 10)
        ctx.set_line_width(3.0)
        grey(ctx, 96)
        ctx.stroke()
        for side in (-1, 1):
            ctx.arc(cx + side * (half + 6), y0 + 10, 2.6, 0, 2 * math.pi)
            grey(ctx, 80)
            ctx.fill()
        # Three barrels seen end-on: blast bags, then the muzzles.
        for dx in (-half * 0.52, 0, half * 0.52):
            ctx.arc(cx + dx, y0 + hgt * 0.55, 7.0, 0, 2 * math.pi)
            grey(ctx, 104)
            ctx.fill()
            ctx.arc(cx + dx, y0 + hgt * 0.55, 4.6, 0, 2 * math.pi)
            grey(ctx, 60)
            ctx.fill()
            ctx.arc(cx + dx, y0 + hgt * 0.55, 2.8, 0, 2 * math.pi)
            grey(ctx, 10)
            ctx.fill()
    # Anti-aircraft guns on platforms along the superstructure's sides.
    for y0, reach in ((196, 80), (150, 60), (240, 100)):
        for side in (-1, 1):
            x0 = cx + side * reach
            ctx.rectangle(min(x0, x0 + side * 14), y0 - 2, 14, 4)
            grey(ctx, 130)
            ctx.fill()
            ctx.arc(x0 + side * 7, y0 - 5, 4, 0, 2 * math.pi)
            grey(ctx, 118)
            ctx.fill()
            ctx.move_to(x0 + side * 7, y0 - 6)
            ctx.line_to(x0 + side * 11, y0 - 16)
            ctx.set_line_width(1.4)
            grey(ctx, 70)
            ctx.stroke()
    # Tripod foremast up to the mast head at the top row, with two yards.
    ctx.move_to(cx, 0)
    ctx.line_to(cx, 96)
    ctx.set_line_width(5.0)
    grey(ctx, 104)
    ctx.stroke()
    for side in (-1, 1):
        ctx.move_to(cx + side * 1.5, 40)
        ctx.line_to(cx + side * 26, 98)
        ctx.set_line_width(2.6)
        ctx.stroke()
    for y0, half in ((22, 46), (52, 34)):
        ctx.move_to(cx - half, y0)
        ctx.line_to(cx + half, y0)
        ctx.set_line_width(2.4)
        ctx.stroke()
        for side in (-1, 1):
            ctx.move_to(cx + side * half, y0)
            ctx.line_to(cx + side * (half - 2), y0 + 10)
            ctx.set_line_width(1.0)
            ctx.stroke()
    # Spotting top.
    ctx.rectangle(cx - 14, 60, 28, 16)
    _fill_grey(ctx, cx - 14, cx + 14, 0.66, 0.44)
    ctx.rectangle(cx - 12, 64, 24, 4)
    grey(ctx, 30)
    ctx.fill()

    rgba = wd.pixels(surface).reshape(h, ss, w, ss, 4)
    a = rgba[..., 3].mean(axis=(1, 3))
    col = (rgba[..., :3] * rgba[..., 3:4]).sum(axis=(1, 3)) / np.maximum(rgba[..., 3:4].sum(axis=(1, 3)), 1e-9)
    out = np.zeros((h, w, 4), np.uint8)
    solid = a >= 0.5
    out[..., :3] = wd.to_u8(col)
    out[..., 3] = np.where(solid, 255, 0)
    out[~solid, :3] = 255
    # The mast head: columns 140-144 on the top row.
    out[0, :] = (255, 255, 255, 0)
    out[0, 140:145] = (98, 98, 98, 255)
    return out


def _fill_grey(ctx, x0, x1, light, dark):
    """Fills the current path lit from the left of the bow view."""
    g = cairo.LinearGradient(x0, 0, x1, 0)
    g.add_color_stop_rgb(0, dark, dark, dark + 0.02)
    g.add_color_stop_rgb(0.35, light, light, light + 0.02)
    g.add_color_stop_rgb(1, dark * 0.85, dark * 0.85, dark * 0.85 + 0.02)
    ctx.set_source(g)
    ctx.fill()


# --- other aircraft -----------------------------------------------------------

def other_aircraft():
    """A single-engine monoplane facing right, in greys and white (the game
    tints it red), without tailplane, wheels or propeller. Row 40 is the
    thrust line through the spinner stub."""
    w, h, ss = 280, 80, 4
    surface, ctx = wd.canvas(w * ss, h * ss)
    ctx.scale(ss, ss)

    def fuselage():
        ctx.move_to(2, 26)
        ctx.curve_to(40, 24.5, 90, 24, 120, 24)
        ctx.line_to(176, 24)
        ctx.curve_to(196, 24.5, 210, 27, 214, 30)
        ctx.curve_to(217, 34, 217.2, 46, 214, 50)
        ctx.curve_to(206, 56, 190, 58, 170, 60)
        ctx.line_to(112, 60)
        ctx.curve_to(80, 54, 40, 42, 2, 34)
        ctx.close_path()

    # Fin and rudder at the tail.
    ctx.move_to(1, 30)
    ctx.line_to(1, 6)
    ctx.curve_to(2, 1, 6, 0, 12, 0)
    ctx.curve_to(18, 0, 22, 4, 31, 15)
    ctx.curve_to(36, 20, 44, 23, 52, 25)
    ctx.line_to(20, 30)
    ctx.close_path()
    g = cairo.LinearGradient(0, 0, 0, 26)
    g.add_color_stop_rgb(0, 0.93, 0.93, 0.93)
    g.add_color_stop_rgb(1, 0.72, 0.72, 0.72)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(9, 1)
    ctx.curve_to(11, 10, 11, 20, 10, 28)
    ctx.set_line_width(0.7)
    grey(ctx, 90)
    ctx.stroke()
    fuselage()
    g = cairo.LinearGradient(0, 24, 0, 60)
    g.add_color_stop_rgb(0.0, 0.80, 0.80, 0.80)
    g.add_color_stop_rgb(0.25, 0.99, 0.99, 0.99)
    g.add_color_stop_rgb(0.6, 0.80, 0.80, 0.80)
    g.add_color_stop_rgb(1.0, 0.48, 0.48, 0.48)
    ctx.set_source(g)
    ctx.fill()
    # Dark red band on the rear fuselage.
    ctx.save()
    fuselage()
    ctx.clip()
    ctx.move_to(58, 20)
    ctx.line_to(70, 20)
    ctx.line_to(74, 62)
    ctx.line_to(62, 62)
    ctx.close_path()
    rgb(ctx, 120, 12, 12)
    ctx.fill()
    # Engine cowling: darker ring with exhaust stubs and a cooling gill line.
    ctx.rectangle(178, 20, 40, 44)
    g = cairo.LinearGradient(0, 24, 0, 58)
    g.add_color_stop_rgb(0.0, 0.55, 0.55, 0.55)
    g.add_color_stop_rgb(0.3, 0.85, 0.85, 0.85)
    g.add_color_stop_rgb(1.0, 0.35, 0.35, 0.35)
    ctx.set_source(g)
    ctx.fill()
    for x in (184, 192, 200):
        wd.rounded_rect(ctx, x, 47, 5, 3, 1.2)
    grey(ctx, 40)
    ctx.fill()
    ctx.restore()
    for x in (178, 206):
        ctx.move_to(x + 0.5, 25)
        ctx.line_to(x + 0.5, 57)
    # Panel lines.
    for x in (100, 140):
        ctx.move_to(x + 0.5, 24.5)
        ctx.line_to(x + 0.5, 59.5)
    ctx.move_to(20, 32)
    ctx.curve_to(80, 34, 140, 36, 210, 38)
    ctx.set_line_width(0.6)
    grey(ctx, 110)
    ctx.stroke()
    # Wing root: the wing's section, under the fuselage; its underside, row 60,
    # is the aircraft's lowest row.
    ctx.move_to(110, 56)
    ctx.curve_to(120, 50, 150, 49, 168, 52)
    ctx.curve_to(173, 54, 172, 60, 166, 61)
    ctx.line_to(114, 61)
    ctx.curve_to(110, 60.5, 108, 58, 110, 56)
    ctx.close_path()
    g = cairo.LinearGradient(0, 49, 0, 61)
    g.add_color_stop_rgb(0, 0.62, 0.62, 0.62)
    g.add_color_stop_rgb(1, 0.36, 0.36, 0.36)
    ctx.set_source(g)
    ctx.fill()
    # Spinner stub on the thrust line.
    ctx.move_to(216, 37)
    ctx.line_to(222.6, 37)
    ctx.curve_to(224.4, 37.6, 225, 39, 225, 40.5)
    ctx.curve_to(225, 42, 224.4, 43.4, 222.6, 44)
    ctx.line_to(216, 44)
    ctx.close_path()
    grey(ctx, 150)
    ctx.fill()
    # Canopy: a frame of dark bars around see-through panes.
    canopy = [(118, 24.5), (126, 14), (146, 11), (160, 13), (168, 24.5)]
    ctx.move_to(*canopy[0])
    ctx.curve_to(120, 18, 124, 14, 134, 12)
    ctx.curve_to(146, 10, 158, 12, 168, 24.5)
    ctx.close_path()
    rgb(ctx, 170, 190, 205, 0.28)
    ctx.fill_preserve()
    grey(ctx, 70)
    ctx.set_line_width(1.4)
    ctx.stroke()
    for x0, x1 in ((134, 133), (150, 150)):
        ctx.move_to(x0, 12)
        ctx.line_to(x1, 24.5)
    ctx.move_to(121, 19)
    ctx.line_to(165, 19.5)
    ctx.set_line_width(1.1)
    ctx.stroke()

    rgba = wd.pixels(surface).reshape(h, ss, w, ss, 4)
    a = rgba[..., 3].mean(axis=(1, 3))
    col = (rgba[..., :3] * rgba[..., 3:4]).sum(axis=(1, 3)) / np.maximum(rgba[..., 3:4].sum(axis=(1, 3)), 1e-9)
    out = np.zeros((h, w, 4), np.uint8)
    out[..., :3] = wd.to_u8(col)
    out[..., 3] = wd.to_u8(a)
    out[a < 1 / 255, :3] = 255      # a white, fully transparent background
    out[:, 225:] = (255, 255, 255, 0)
    out[61:] = (255, 255, 255, 0)
    return out


# --- volcano ------------------------------------------------------------------

def volcano():
    """Two summits with a saddle between, concave flanks down to the base row;
    lit down the middle, dark at the flanks, scored by gullies."""
    w, h = 1044, 252
    rng = np.random.default_rng(1883)
    x = np.arange(w, dtype=float)

    def rise(t, a=2.4):
        return (np.exp(a * t) - 1) / (math.exp(a) - 1)

    top = np.full(w, float(h))
    left = (x >= 2) & (x <= 432)
    top[left] = 251.5 - 251.5 * rise((x[left] - 2) / 430)
    saddle = (x > 432) & (x < 647)
    t = (x[saddle] - 432) / 215
    top[saddle] = 32 * np.sin(math.pi * t) ** 0.8 + 5 * t ** 3
    right = (x >= 647) & (x <= 1042)
    tr = np.clip((1042 - x[right]) / 394, 0, 1)
    top[right] = 251.5 - 246.5 * rise(tr)
    top[(x >= 647) & (x <= 648)] = 5
    rough = wd.smooth_noise_1d(rng, w, 18, octaves=3) * 4
    rough *= np.clip(np.minimum(np.abs(x - 432), np.abs(x - 647.5)) / 40, 0, 1)
    rough *= np.clip(np.minimum(x - 2, 1042 - x) / 30, 0, 1)
    top = np.where(top < h, np.maximum(top + rough, 0), top)
    top[432] = 0
    top[647:649] = 5
    yy, xx = np.mgrid[0:h, 0:w]
    shape = (yy >= np.floor(top)[None, :]) & (xx >= 2) & (xx <= 1042)
    # Light down the middle, dark at the flanks; gullies run down from the tops.
    centre = 540
    across = 1 - np.clip(np.abs(xx - centre) / 520, 0, 1) ** 1.4
    gully = wd.smooth_noise_2d(rng, h, w, 10, octaves=3)
    streak = wd.smooth_noise_1d(rng, w, 6, octaves=2)[None, :] * np.clip(1 - yy / 200, 0.2, 1)
    level = 22 + 140 * across + 14 * gully + 18 * streak - 20 * (yy / h)
    level = np.clip(np.rint(level), 17, 170).astype(np.uint8)
    px = np.full((h, w, 3), 255, np.uint8)
    px[shape] = level[shape][:, None]
    return px


# --- balloon ------------------------------------------------------------------

def balloon():
    """A grey sphere, brightest at its centre, with faint gores, hanging a
    small gondola bar under it."""
    w, h, ss = 256, 278, 4
    surface, ctx = wd.canvas(w * ss, h * ss)
    ctx.scale(ss, ss)
    cx, cy, r = 128.0, 125.0, 127.9
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgb(0.0, 0.80, 0.80, 0.80)
    g.add_color_stop_rgb(0.6, 0.66, 0.66, 0.66)
    g.add_color_stop_rgb(0.9, 0.50, 0.50, 0.50)
    g.add_color_stop_rgb(1.0, 0.40, 0.40, 0.40)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    # Gores: meridians of the envelope.
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    for k in (-2.5, -1.5, -0.5, 0.5, 1.5, 2.5):
        rx = abs(k) / 3.2 * r
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(rx / r, 1)
        ctx.new_sub_path()
        if k > 0:
            ctx.arc(0, 0, r, -math.pi / 2, math.pi / 2)
        else:
            ctx.arc_negative(0, 0, r, -math.pi / 2, math.pi / 2)
        ctx.restore()
    ctx.set_line_width(1.2)
    grey(ctx, 95, 0.55)
    ctx.stroke()
    ctx.restore()
    # Rigging and the gondola bar with curved ends.
    for x0, x1 in ((104, 86), (128, 128), (152, 170)):
        ctx.move_to(x0, 252)
        ctx.line_to(x1, 264)
    ctx.set_line_width(1.6)
    grey(ctx, 70)
    ctx.stroke()
    ctx.move_to(79.5, 262)
    ctx.curve_to(82, 270, 86, 277.5, 96, 277.5)
    ctx.line_to(160, 277.5)
    ctx.curve_to(170, 277.5, 174, 270, 176.5, 262)
    ctx.line_to(168, 262)
    ctx.curve_to(166, 266, 164, 268, 158, 268)
    ctx.line_to(98, 268)
    ctx.curve_to(92, 268, 90, 266, 88, 262)
    ctx.close_path()
    grey(ctx, 96)
    ctx.fill()
    rgba = wd.pixels(surface).reshape(h, ss, w, ss, 4)
    a = rgba[..., 3].mean(axis=(1, 3))
    col = (rgba[..., :3] * rgba[..., 3:4]).sum(axis=(1, 3)) / np.maximum(rgba[..., 3:4].sum(axis=(1, 3)), 1e-9)
    px = np.full((h, w, 3), 255, np.uint8)
    shape = a >= 0.4
    px[shape] = np.minimum(wd.to_u8(col[shape]), 204)
    return px


# --- skyline ------------------------------------------------------------------

def _mix(a, b, t):
    t = np.asarray(t, float)[..., None]
    return np.asarray(a, float) * (1 - t) + np.asarray(b, float) * t


def _stretched_noise(rng, h, w, scale, stretch):
    """Value noise drawn out vertically by `stretch`: the grain of slopes."""
    small = wd.smooth_noise_2d(rng, int(h / stretch) + 2, w, scale, octaves=3).astype(np.float32)
    return np.asarray(Image.fromarray(small, "F").resize((w, h), Image.BILINEAR), float)


def _form_light(profile, yy, depth):
    """Sunlight from the upper left on a range whose skyline is `profile`:
    flanks that rise to the right face the sun, the others fall into shade,
    fading with the distance below the crest."""
    kernel = np.exp(-np.linspace(-2, 2, 25) ** 2)
    smooth = np.convolve(np.pad(profile, 12, mode="edge"), kernel / kernel.sum(), mode="valid")
    facing = np.clip(-np.gradient(smooth) * 0.35, -1, 1)
    fade = np.exp(-np.clip(yy - profile[None, :], 0, None) / depth)
    return facing[None, :] * (0.4 + 0.6 * fade)


def _hills_left_half(rng):
    """The left half of the panorama, 1000 x 120, as RGB floats 0..255 and a
    coverage mask: a wooded ridge, a nearer range, the valley floor with a
    town, and the airfield's grass along the bottom."""
    w, h = 1000, 120
    x = np.arange(w, dtype=float)
    yy, xx = np.mgrid[0:h, 0:w].astype(float)

    # Far ridge: the main peak touches the top row at column 175 with a
    # narrow summit of its own; a broad hill alone reaching the top row would
    # be cut flat along it for some forty columns.
    peaks = [(175, 2.0, 150), (175, 0.0, 45), (420, 13.0, 120), (610, 22.0, 80), (780, 16.0, 110),
             (985, 20.0, 90)]
    rise = np.zeros(w)
    for px_, row, width in peaks:
        rise = np.maximum(rise, (36 - row) * np.exp(-((x - px_) / width) ** 2 * 1.6))
    detail = wd.smooth_noise_1d(rng, w, 22, octaves=4) * 3.5
    detail *= np.clip(np.abs(x - 175) / 25, 0, 1)
    ridge = np.clip(36 - rise + detail, 0, 40)
    ridge[170:181] = np.minimum(ridge[170:181], np.abs(np.arange(170, 181) - 175) * 0.22)
    # Nearer range.
    near_top = 60 + 12 * wd.smooth_noise_1d(rng, w, 70, octaves=4)
    for px_, lift, width in ((90, 12, 60), (300, 8, 50), (540, 16, 80), (700, 10, 45), (880, 13, 70)):
        near_top -= lift * np.exp(-((x - px_) / width) ** 2)
    # Valley floor and the far edge of the airfield.
    floor_top = 94 + 3 * wd.smooth_noise_1d(rng, w, 60, octaves=2)
    grass_top = 104.0

    tree_fuzz = np.clip(wd.smooth_noise_2d(rng, h, w, 1.6, octaves=2) * 1.6, -0.9, 0.9)
    cover = np.clip(yy - ridge[None, :] + 0.5 + 0.6 * tree_fuzz, 0, 1)

    # Relief: spurs running down the slopes, lit from the left.
    spurs = 1 - np.abs(_stretched_noise(rng, h, w, 9, 2.2))
    relief = np.gradient(spurs, axis=1) * 4.5 + np.gradient(spurs, axis=0) * -2
    relief = np.clip(relief, -1, 1)
    forest = wd.smooth_noise_2d(rng, h, w, 28, octaves=4)
    gully = wd.smooth_noise_2d(rng, h, w, 7, octaves=3)
    canopy = wd.smooth_noise_2d(rng, h, w, 1.3, octaves=2)
    woods = np.clip((forest + 0.1) * 2.5 + 0.25 * (spurs - 0.5), 0, 1)
    col = _mix([136, 140, 96], [52, 84, 52], woods)
    fine = wd.smooth_noise_2d(rng, h, w, 3.0, octaves=2)
    far_light = _form_light(ridge, yy, 34)
    col *= (1 + 0.30 * far_light + 0.12 * relief + 0.06 * gully
            + (0.14 * canopy + 0.08 * fine) * woods)[..., None]
    haze = np.clip(1 - (yy - ridge[None, :]) / 26, 0, 1) * 0.22
    col = _mix(col, [160, 176, 200], haze)

    # Nearer range: greener, denser woods, bare patches of pasture.
    near = yy >= near_top[None, :] - 0.5
    near_cover = np.clip(yy - near_top[None, :] + 0.5 + 0.5 * tree_fuzz, 0, 1)
    pasture = np.clip((wd.smooth_noise_2d(rng, h, w, 20, octaves=3) - 0.1) * 3, 0, 1)
    bare = np.clip((wd.smooth_noise_2d(rng, h, w, 16, octaves=3) - 0.35) * 4, 0, 1)
    near_col = _mix([36, 68, 30], [116, 140, 60], pasture)
    near_col = _mix(near_col, [150, 134, 92], bare * 0.8)
    near_light = _form_light(near_top, yy, 40)
    near_col *= (1 + 0.30 * near_light + 0.12 * relief + 0.06 * gully
                 + (0.18 * canopy + 0.10 * fine) * (1 - pasture))[..., None]
    near_col = _mix(near_col, [150, 168, 170], np.clip(1 - (yy - near_top[None, :]) / 30, 0, 1) * 0.12)
    col = _mix(col, near_col, near_cover)
    # A light edge of haze where the nearer range stands against the ridge.
    edge = near & (yy < near_top[None, :] + 1.5)
    col[edge] = col[edge] * 0.92 + 14

    # Valley floor: fields in strips, hedges of trees.
    valley = yy >= floor_top[None, :]
    field_id = np.floor((xx + 12 * wd.smooth_noise_2d(rng, h, w, 30, octaves=1)) / 38).astype(int)
    tints = rng.uniform(0, 1, field_id.max() + 2)
    fields = _mix([86, 128, 50], [168, 160, 84], tints[field_id] ** 2)
    fields *= (1 + 0.05 * canopy)[..., None]
    col = np.where(valley[..., None], fields, col)

    # Airfield grass: a brighter, mown green, striped along its length.
    grass = yy >= grass_top
    stripes = (np.floor((yy - grass_top) / 3) % 2) * 0.05
    g = _mix([92, 142, 52], [112, 160, 60], np.clip((yy - grass_top) / 15, 0, 1))
    patches = wd.smooth_noise_2d(rng, h, w, 12, octaves=3)
    g *= (1 + stripes + 0.05 * canopy + 0.07 * patches)[..., None]
    col = np.where(grass[..., None], g, col)

    return col, cover, near_top, floor_top


def _skyline_objects(rng, near_top, floor_top):
    """Town, trees and airfield buildings, drawn with cairo over the left half."""
    surface, ctx = wd.canvas(1000, 120)
    # Trees scattered on the slopes and in lines along the valley.
    for _ in range(900):
        x = rng.uniform(0, 1000)
        y = rng.uniform(near_top[int(x)] + 2, floor_top[int(x)] + 4)
        r = rng.uniform(0.9, 1.9)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        v = rng.uniform(0.55, 0.9)
        rgb(ctx, 34 * v, 66 * v, 30 * v, 0.9)
        ctx.fill()
        ctx.arc(x - r * 0.3, y - r * 0.4, r * 0.5, 0, 2 * math.pi)
        rgb(ctx, 80, 118, 56, 0.5)
        ctx.fill()
    # The town on the lower slopes: white and cream walls, red and grey roofs.
    for cx, spread, n in ((330, 70, 60), (520, 50, 34), (760, 80, 64)):
        for _ in range(n):
            x = cx + rng.normal(0, spread * 0.5)
            if not 4 < x < 996:
                continue
            base = floor_top[int(x)] + rng.uniform(-1, 4)
            y = base - rng.uniform(0, 14) * max(0.0, 1 - abs(x - cx) / spread)
            bw, bh = rng.uniform(2.5, 6), rng.uniform(1.8, 3.2)
            wall = np.array([(236, 232, 220), (222, 214, 190), (206, 204, 198), (240, 226, 196),
                             (190, 186, 178)][rng.integers(5)]) * rng.uniform(0.85, 1.0)
            rgb(ctx, *wall)
            ctx.rectangle(x, y - bh, bw, bh)
            ctx.fill()
            rgb(ctx, *(wall * 0.7))
            ctx.rectangle(x + bw * 0.65, y - bh, bw * 0.35, bh)
            ctx.fill()
            roof = [(150, 62, 44), (168, 84, 56), (96, 90, 92), (132, 70, 52), (70, 74, 82)][rng.integers(5)]
            rgb(ctx, *roof)
            ctx.move_to(x - 0.4, y - bh)
            ctx.line_to(x + bw / 2, y - bh - rng.uniform(1.0, 2.0))
            ctx.line_to(x + bw + 0.4, y - bh)
            ctx.close_path()
            ctx.fill()
    # A church with its spire in the larger town.
    rgb(ctx, 230, 226, 214)
    ctx.rectangle(336, floor_top[336] - 8, 5, 8)
    ctx.fill()
    rgb(ctx, 90, 86, 90)
    ctx.move_to(335.5, floor_top[336] - 8)
    ctx.line_to(338.5, floor_top[336] - 17)
    ctx.line_to(341.5, floor_top[336] - 8)
    ctx.close_path()
    ctx.fill()
    # A line of trees at the far edge of the airfield.
    for x in np.arange(0, 1000, 2.4):
        if any(a < x < b for a, b in ((560, 700), (110, 190), (860, 940))) or rng.random() < 0.22:
            continue
        r = rng.uniform(1.2, 3.2)
        y = 103.5 - r + rng.uniform(-0.6, 0.6)
        tall = rng.random() < 0.15          # poplars among the round crowns
        ctx.save()
        ctx.translate(x, y - (r if tall else 0))
        ctx.scale(0.6 if tall else 1.0, 2.0 if tall else 1.0)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.restore()
        v = rng.uniform(0.55, 0.95)
        rgb(ctx, 36 * v, 70 * v, 32 * v)
        ctx.fill()
        ctx.arc(x - r * 0.35, y - r * 0.35, r * 0.45, 0, 2 * math.pi)
        rgb(ctx, 92, 128, 60, 0.45)
        ctx.fill()
    # Gravel aprons in front of the hangars.
    for x0, x1 in ((566, 672), (862, 904), (114, 146)):
        ctx.rectangle(x0, 106.5, x1 - x0, 2)
        rgb(ctx, 168, 160, 140, 0.8)
        ctx.fill()
    # Airfield: arched hangars, long low buildings and a control tower.
    for x0, width, height in ((570, 30, 9), (606, 30, 9), (642, 26, 8), (118, 24, 7), (866, 34, 10)):
        base = 106.5
        ctx.move_to(x0, base)
        ctx.line_to(x0, base - height * 0.35)
        ctx.curve_to(x0 + width * 0.05, base - height, x0 + width * 0.95, base - height, x0 + width, base - height * 0.35)
        ctx.line_to(x0 + width, base)
        ctx.close_path()
        g = cairo.LinearGradient(0, base - height, 0, base)
        g.add_color_stop_rgb(0, 0.86, 0.86, 0.84)
        g.add_color_stop_rgb(1, 0.58, 0.58, 0.58)
        ctx.set_source(g)
        ctx.fill()
        ctx.rectangle(x0 + width * 0.2, base - height * 0.55, width * 0.6, height * 0.55)
        rgb(ctx, 44, 42, 40)
        ctx.fill()
        for k in range(1, 4):
            ctx.move_to(x0 + width * 0.2 + width * 0.15 * k, base - height * 0.55)
            ctx.line_to(x0 + width * 0.2 + width * 0.15 * k, base)
        ctx.set_line_width(0.4)
        rgb(ctx, 110, 108, 104)
        ctx.stroke()
    for x0, width, height in ((676, 22, 3.5), (700, 14, 3), (150, 20, 3), (190, 12, 2.5), (904, 24, 4)):
        ctx.rectangle(x0, 106.5 - height, width, height)
        rgb(ctx, 214, 208, 196)
        ctx.fill()
        ctx.rectangle(x0, 106.5 - height, width, 0.8)
        rgb(ctx, 120, 110, 104)
        ctx.fill()
        for k in range(int(width // 3)):
            ctx.rectangle(x0 + 1 + 3 * k, 106.5 - height * 0.6, 1.4, 1)
        rgb(ctx, 60, 66, 76)
        ctx.fill()
    ctx.rectangle(720, 96, 5, 10.5)
    rgb(ctx, 222, 218, 206)
    ctx.fill()
    ctx.rectangle(719, 94, 7, 3)
    rgb(ctx, 70, 84, 100)
    ctx.fill()
    # Parked aircraft on the grass in front of the hangars.
    for x0 in (580, 614, 650, 875):
        ctx.move_to(x0, 108)
        ctx.line_to(x0 + 9, 107.5)
        ctx.line_to(x0 + 6, 106.5)
        ctx.line_to(x0 + 1, 106.8)
        ctx.close_path()
        rgb(ctx, 200, 196, 186)
        ctx.fill()
    return wd.pixels(surface)


def skyline():
    """A 2000 x 120 panorama whose right half mirrors its left, with the sky
    transparent above a soft ridge."""
    rng = np.random.default_rng(1870)
    col, cover, near_top, floor_top = _hills_left_half(rng)
    objects = _skyline_objects(rng, near_top, floor_top)
    a = objects[..., 3:4]
    col = col * (1 - a) + objects[..., :3] * 255 * a
    left = np.concatenate([col, cover[..., None] * 255], axis=2)
    full = np.concatenate([left, left[:, ::-1]], axis=1)
    grain = wd.smooth_noise_2d(rng, 120, 2000, 1.0, octaves=1) * 5
    full[..., :3] += grain[..., None]
    # A touch of softness, as a photograph has.
    soft = full.copy()
    soft[1:-1, 1:-1, :3] = (full[1:-1, 1:-1, :3] * 4 + full[:-2, 1:-1, :3] + full[2:, 1:-1, :3]
                            + full[1:-1, :-2, :3] + full[1:-1, 2:, :3]) / 8
    out = np.clip(np.rint(soft), 0, 255).astype(np.uint8)
    out[..., 3] = np.clip(np.rint(full[..., 3]), 0, 255).astype(np.uint8)
    out[out[..., 3] == 0, :3] = 255
    out[110:, :, 3] = 255
    return out


# --- palm tree ----------------------------------------------------------------

PALM_PALETTE = [(0, 0, 0), (255, 255, 255),
                (12, 44, 10), (24, 70, 18), (36, 98, 26), (52, 126, 36), (78, 156, 50), (116, 186, 70),
                (60, 36, 16), (88, 56, 26), (118, 80, 38), (150, 108, 56), (182, 140, 80),
                (30, 22, 10), (96, 120, 40), (140, 160, 70)]


def palm_tree():
    """A palm on black: a crown of fronds with dark outlines over a curved trunk."""
    w, h, ss = 51, 72, 8
    surface, ctx = wd.canvas(w * ss, h * ss)
    ctx.scale(ss, ss)
    # Trunk: a curve from the foot (columns 21-32, rows 66-67) up to the crown.
    ctx.move_to(21, 68)
    ctx.curve_to(22, 56, 20, 38, 23.5, 24)
    ctx.line_to(28.5, 24)
    ctx.curve_to(25.5, 40, 28, 58, 33, 68)
    ctx.close_path()
    g = cairo.LinearGradient(21, 0, 33, 0)
    g.add_color_stop_rgb(0, 88 / 255, 56 / 255, 26 / 255)
    g.add_color_stop_rgb(0.45, 182 / 255, 140 / 255, 80 / 255)
    g.add_color_stop_rgb(1, 60 / 255, 36 / 255, 16 / 255)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for y in range(30, 66, 4):
        ctx.move_to(19, y)
        ctx.line_to(34, y - 1)
    ctx.set_line_width(0.6)
    rgb(ctx, 60, 36, 16)
    ctx.stroke()
    ctx.restore()
    # Fronds: arched leaves from the crown, each with a dark outline and midrib.
    crown = (26.0, 22.0)
    fronds = [(-178, 23, 0.95), (-150, 24, 0.8), (-118, 21, 0.45), (-88, 21, 0.2), (-58, 21, 0.5),
              (-28, 23, 0.8), (-2, 22, 1.0), (165, 18, 0.9), (30, 15, 0.9), (140, 15, 0.95)]
    for angle, length, droop in fronds:
        a = math.radians(angle)
        ex = crown[0] + length * math.cos(a)
        ey = crown[1] + length * math.sin(a) + droop * 18
        mx = crown[0] + 0.55 * length * math.cos(a)
        my = crown[1] + 0.55 * length * math.sin(a) - 4
        nx, ny = -(ey - crown[1]), ex - crown[0]
        n = math.hypot(nx, ny) or 1
        nx, ny = nx / n * 3.6, ny / n * 3.6
        ctx.move_to(*crown)
        ctx.curve_to(mx + nx, my + ny, ex + nx * 0.3, ey + ny * 0.3, ex, ey)
        ctx.curve_to(ex - nx * 0.3, ey - ny * 0.3, mx - nx, my - ny, *crown)
        ctx.close_path()
        shade = 0.5 + 0.5 * math.sin(a)
        base = (36 + 40 * (1 - shade), 98 + 60 * (1 - shade), 26 + 30 * (1 - shade))
        rgb(ctx, *base)
        ctx.fill_preserve()
        rgb(ctx, 12, 44, 10)
        ctx.set_line_width(0.9)
        ctx.stroke()
        ctx.move_to(*crown)
        ctx.curve_to(mx, my, ex, ey, ex, ey)
        rgb(ctx, 24, 70, 18)
        ctx.set_line_width(0.5)
        ctx.stroke()
    # Coconuts under the crown.
    for dx, dy in ((-2.5, 27), (1.5, 28), (4, 26.5)):
        ctx.arc(crown[0] + dx, dy, 1.7, 0, 2 * math.pi)
        rgb(ctx, 96, 120, 40)
        ctx.fill()
    rgba = wd.pixels(surface).reshape(h, ss, w, ss, 4)
    a = rgba[..., 3].mean(axis=(1, 3))
    col = (rgba[..., :3] * rgba[..., 3:4]).sum(axis=(1, 3)) / np.maximum(rgba[..., 3:4].sum(axis=(1, 3)), 1e-9) * 255
    pal = np.array(PALM_PALETTE[2:], float)
    nearest = np.argmin(((col[..., None, :] - pal[None, None]) ** 2).sum(axis=3), axis=2)
    px = np.zeros((h, w, 3), np.uint8)
    shape = a >= 0.45
    shape[66:] = False
    px[shape] = pal[nearest[shape]].astype(np.uint8)
    # The trunk's foot: columns 21-32 on rows 66 and 67, darker at the edges.
    for y in (66, 67):
        px[y, 21:33] = (118, 80, 38)
        px[y, 21] = px[y, 32] = (60, 36, 16)
    return px


PICTURES = {
    "NelsonNZ.png": lambda path: wd.save_rgba_interlaced(path, skyline()),
    "PlaneHalf.png": lambda path: wd.save_rgba(path, other_aircraft()),
    "Volcano.png": lambda path: wd.save_palette(path, volcano(), palette=[(i, i, i) for i in range(256)]),
    "Balloon.png": lambda path: wd.save_rgb(path, balloon()),
    "PalmTree1.png": lambda path: wd.save_palette(path, palm_tree(), bits=4, palette=PALM_PALETTE),
    "Carrier.png": lambda path: wd.save_rgb(path, carrier()),
    "BattleShip2.png": lambda path: wd.save_rgba(path, battleship()),
}
