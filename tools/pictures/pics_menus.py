"""The options menu, the mission briefings, the key list and the title.

The overlays lay highlight boxes over the options and key-list pictures at
fixed offsets from their centres, so every word stands at its agreed pixels;
`fit_text` places each text by its visible extent.
"""
import math

import numpy as np

import common as C

GREY = (119, 119, 119)
YELLOW = (255, 255, 51)
PALE_YELLOW = (255, 255, 102)
PURE_YELLOW = (255, 255, 0)
CORNER_RADIUS = 26

# Palette pictures: coverage steps per ink, few enough for one palette.
LEVELS = 48


def _panel(w, h, seed):
    """The grey panel with its four corners cut to quarter circles.

    Outside the curves stays exactly black for the mask; the panel itself
    never reaches black.
    """
    def draw(c):
        r = CORNER_RADIUS
        c.new_sub_path()
        c.arc(w - r, r, r, -math.pi / 2, 0)
        c.arc(w - r, h - r, r, 0, math.pi / 2)
        c.arc(r, h - r, r, math.pi / 2, math.pi)
        c.arc(r, r, r, math.pi, 3 * math.pi / 2)
        c.close_path()
        c.fill()
    cov = C.quantize_coverage(C.mask(w, h, draw), 16)
    arr = C.canvas(w, h, (0, 0, 0))
    C.paint(arr, cov, GREY)
    # An anti-aliased rim pixel must not round to the mask colour.
    edge = (cov > 0) & (cov < 1)
    arr[edge] = np.maximum(arr[edge], 8.0)
    return arr


def _ink(arr, text, colour):
    C.paint(arr, C.quantize_coverage(text.mask, LEVELS), colour)


# ------------------------------------------------------------------ options

CIVILIAN = ["Runway Take Off", "Runway Landing", "Landing - No Flaps", "Landing - No Wheels",
            "Engine Out - Glide", "Atoll Takeoff - Windy", "Atoll Landing - Windy",
            "Stall Recovery", "Dive from 30K ft"]
MILITARY = ["Runway Take Off", "Runway Landing", "Carrier Take Off", "Carrier Landing",
            "Catapult Launch", "Beach Take Off", "Terrain Following", "Cruise - High - 30K ft",
            "Invert - Mid - 20K ft"]
MISSIONS = ["Runway Torpedo", "Catapult Torpedo", "Terrain Torpedo", "Runway Balloons",
            "Carrier Balloons", "Patrol Balloons"]


# The two widest names have agreed spans: they must fit the highlight boxes.
SPANS = {(145, 6): {"left": 52, "right": 236}, (384, 7): {"left": 296, "right": 472}}


def draw_options(path):
    w, h = 770, 461
    arr = _panel(w, h, 1)

    title = C.fit_text(w, h, "OPTIONS", left=330, right=435, top=27, bottom=43)
    title.underline(0, 45, span=(330, 347))
    _ink(arr, title, YELLOW)

    # The widest name sets the letter width of every name, so the columns
    # read as one face.
    widest = C.fit_text(w, h, "Atoll Landing - Windy", left=52, right=236,
                        cap_top=101 + 28 * 6, cap_bottom=113 + 28 * 6)
    aspect = widest.sx / widest.sy
    for heading, cx, colour in (("CIVILIAN", 144, YELLOW), ("MILITARY", 384, YELLOW),
                                ("MISSIONS", 624, PALE_YELLOW)):
        _ink(arr, C.fit_text(w, h, heading, cx=cx, cap_top=72, cap_bottom=86, aspect=aspect),
             colour)
    for names, cx, colour in ((CIVILIAN, 145, YELLOW), (MILITARY, 384, YELLOW),
                              (MISSIONS, 624, PALE_YELLOW)):
        for r, name in enumerate(names):
            span = SPANS.get((cx, r), {"cx": cx})
            _ink(arr, C.fit_text(w, h, name, cap_top=101 + 28 * r, cap_bottom=113 + 28 * r,
                                 aspect=aspect, **span), colour)

    _ink(arr, C.fit_text(w, h, "[ Arrows ]  +  [ Enter/Return ]", left=263, right=506,
                         top=368, bottom=384), YELLOW)
    arr[404:406, 30:740] = YELLOW
    for text, x0, x1, under in (("[ O ]  Options Show/Hide", 31, 240, "Options"),
                                ("[ C ]  Controls Show/Hide", 272, 486, "Controls"),
                                ("[ Esc or Q ]  QUIT  Brezlin", 518, 740, "QUIT")):
        t = C.fit_text(w, h, text, left=x0, right=x1, top=431, bottom=447)
        t.underline(text.index(under), 445)
        _ink(arr, t, YELLOW)
    C.write_png_palette(path, arr)


# ------------------------------------------------------------------ key list

UPPER = [("[ DN ]", "Pull Stick - Climb", None),
         ("[ UP ]", "Push Stick - Dive", "Mouse or Pad"),
         ("[ UP+DN ]", "Elevator Zero", None),
         ("[ RT ]", "Throttle Increase", None),
         ("[ LF ]", "Throttle Decrease", "Mouse Wheel"),
         ("[ RT+LF ]", "Throttle Zero", None),
         ("[ Space ]", "Fire Gun - Military", "Mouse Button")]

LOWER = [("[ F ]", "Flaps Extend  10,20,30", "[ Pg Up ]", "Larger AirPlane"),
         ("[ R ]", "Retract Flaps  20,10,0", "[ Pg Dn ]", "Smaller AirPlane"),
         ("[ G ]", "Gear Up/Down", "[ S ]", "Scoring  On/Off"),
         ("[ H ]", "Hook Up/Down", "[ P ]", "Pause   On/Off"),
         ("[ B ]", "Brakes  On/Off", "[ L ]", "Lives - Press/Hold"),
         ("[ W ]", "Wind Random On/Off", "[ O ]", "Options Show/Hide"),
         ("[ T ]", "Turbo/Engine On/Off", "[ C ]", "Controls Show/Hide"),
         ("[ D ]", "Drop Torpedo - Missions", "[ Esc or Q ]", "QUIT  Brezlin")]


def draw_controls(path):
    w, h = 609, 520
    arr = _panel(w, h, 2)

    heading = C.fit_text(w, h, "CONTROLS:  [ Key ]", left=30, right=241, top=26, bottom=46)
    cap = C.fit_text(w, h, "C", left=30, top=26, bottom=46)
    heading.underline(0, 46 - 2, rows=2, span=(cap.bbox[0], cap.bbox[2]))
    _ink(arr, heading, PURE_YELLOW)

    # A row's letters start at its stated y: the brackets of the keys stand
    # one pixel above the capitals.
    def line(text, x, top):
        return C.fit_text(w, h, text, left=x, cap_top=top + 1, cap_bottom=top + 12)

    for i, (key, action, mouse) in enumerate(UPPER):
        top = 64 + 27 * i
        _ink(arr, line(key, 31, top), PURE_YELLOW)
        _ink(arr, line(action, 139, top), PURE_YELLOW)
        if mouse:
            _ink(arr, line("or", 355, top), PURE_YELLOW)
            _ink(arr, line(mouse, 463, top), PURE_YELLOW)
    # The first line of the two-line mouse labels, above their second lines.
    _ink(arr, C.fit_text(w, h, "Down/Up", left=478, right=547, cap_top=65, cap_bottom=76),
         PURE_YELLOW)
    _ink(arr, C.fit_text(w, h, "Vertical Scroll", left=462, right=569, cap_top=65 + 81,
                         cap_bottom=76 + 81), PURE_YELLOW)

    for i, (key1, act1, key2, act2) in enumerate(LOWER):
        top = 280 + 28 * i
        _ink(arr, line(key1, 31, top), PURE_YELLOW)
        t = line(act1, 102, top)
        t.underline(0, top + 14)
        _ink(arr, t, PURE_YELLOW)
        k = line(key2, 355, top)
        _ink(arr, k, PURE_YELLOW)
        x = min(max(k.bbox[2] + 14, 423), 465)
        if key2 == "[ Esc or Q ]":
            t = C.fit_text(w, h, act2, left=x, right=572, cap_top=top + 1, cap_bottom=top + 12)
        else:
            t = line(act2, x, top)
        if not key2.startswith("[ Pg"):
            t.underline(0, top + 14)
        _ink(arr, t, PURE_YELLOW)
    C.write_png_palette(path, arr)


# ------------------------------------------------------------------ briefings

MAROON = (101, 50, 49)
BRIEF_INK = (255, 250, 170)

BRIEFINGS = [
    ("Runway Torpedo", ["Heavy Torpedo Attached", "Ground Runway Takeoff",
                        "Winds Random & Variable", "Tailwind may require Turbo",
                        "Climb over Mountain", "Sink One of 2 Battleships",
                        "Approach Low and Slow", "Drop Torpedo below Green",
                        "Down 2 of 3 Enemy Planes", "Land without Crashing"]),
    ("Catapult Torpedo", ["Heavy Torpedo Attached", "Carrier Catapult Launch",
                          "Winds Random & Variable", "Tailwind may require Turbo",
                          "Fog Shrouding Carrier", "Sink One of 2 Battleships",
                          "Approach Low and Slow", "Drop Torpedo below Green",
                          "Down 2 of 3 Enemy Planes", "Land without Crashing"]),
    ("Terrain Torpedo", ["Heavy Torpedo Attached", "Random Cruise Conditions",
                         "Winds Random & Variable", "Sink One of 2 Battleships",
                         "Approach Low and Slow", "Drop Torpedo below Green",
                         "Down 2 of 3 Enemy Planes", "Land without Crashing"]),
    ("Runway Balloons", ["8 Balloon Bombs Launched", " from 1 Enemy Battleship",
                         "Balloons Target Runway", "Ground Runway Takeoff",
                         "Beware Winds, Loops, Stalls", "Tailwind may require Turbo",
                         "Climb Mountain Slopes", "Burst all Eight Balloons",
                         "No Enemy Fighter Planes", "Land without Crashing"]),
    ("Carrier Balloons", ["8 Balloon Bombs Launched", " from 1 Enemy Battleship",
                          "Balloons Target Carrier", "Carrier Foggy Takeoff",
                          "Beware Winds, Loops, Stalls", "Tailwind may require Turbo",
                          "Inverted Flying Possible", "Burst all Eight Balloons",
                          "No Enemy Fighter Planes", "Land without Crashing"]),
    ("Patrol Balloons", ["8 Balloon Bombs Launched", " from 2 Enemy Battleships",
                         "Balloons Target Carrier First", " and Runway Second",
                         "Random Ocean Patrolling", "Beware Winds, Loops, Stalls",
                         "Inverted Flying Possible", "Burst all Eight Balloons",
                         "No Enemy Fighter Planes", "Land without Crashing"]),
]

FRAME_W, FRAME_H = 220, 400
LINE_CAP = 11
LINE_PITCH = 32.1


def _briefing_frame(k):
    w, h = FRAME_W, FRAME_H
    # A dark maroon card with a faint vertical sheen and a thin lighter
    # border, so the panel reads as a card and not a flat box.
    xs = np.linspace(-1.0, 1.0, w, dtype=np.float32)[None, :, None]
    ys = np.linspace(-1.0, 1.0, h, dtype=np.float32)[:, None, None]
    arr = np.broadcast_to(np.array(MAROON, np.float32), (h, w, 3)).copy()
    arr *= 1.0 + 0.08 * (1.0 - xs * xs) - 0.05 * ys
    arr += C.smooth_noise(h, w, 300 + k, cell=24, scale=2.5)[..., None]
    border = C.rect(w, h, 3, 3, w - 3, h - 3) - C.rect(w, h, 5, 5, w - 5, h - 5)
    C.paint(arr, border, (150, 84, 72))
    rule = C.rect(w, h, 24, 46, w - 24, 47)
    C.paint(arr, rule, (170, 110, 90))

    heading, lines = BRIEFINGS[k]
    C.paint(arr, C.fit_text(w, h, heading, cx=w / 2, cap_top=22, cap_bottom=34).mask, BRIEF_INK)
    for i, text in enumerate(lines):
        indent = text.startswith(" ")
        text = text.strip()
        top = int(round(58 + LINE_PITCH * i))
        t = C.fit_text(w, h, text, left=21 if indent else 13, cap_top=top,
                       cap_bottom=top + LINE_CAP - 1, family=C.SANS_CONDENSED)
        for word in ("Turbo", "Drop"):
            at = text.find(word)
            if at >= 0:
                t.underline(at, top + LINE_CAP + 1)
        C.paint(arr, t.mask, BRIEF_INK)
    return arr


def draw_missions(path):
    arr = np.concatenate([_briefing_frame(k) for k in range(6)], axis=1)
    # JPEG ringing must never reach the mask colour: nothing here is dark.
    np.maximum(arr, 24.0, out=arr)
    C.write_jpeg(path, arr, quality=90)
    back = C.read_rgba(path)
    if np.any(np.all(back[..., :3] == 0, axis=-1)):
        raise SystemExit(f"{path}: a pixel decodes to pure black")


# ------------------------------------------------------------------ title

def draw_title(path):
    w, h = 518, 200
    arr = C.canvas(w, h, (0, 0, 0))
    # The informal face: a bold sans whose strokes swell under a round-joined
    # outline, each letter tipped and lifted a little as if lettered by hand.
    big = C.lettering("BREZLIN", 240, stroke=15, tracking=8,
                      angles=(-4, 3, -2, 4, -3, 2, -4), lifts=(0, 6, -3, 5, -2, 4, 1))
    C.paint(arr, C.fit_mask(w, h, big, 57, 46, 463, 118), YELLOW)

    mark = C.ring(w, h, 483.5, 49.0, 8.1, 10.0)
    mark = np.maximum(mark, C.fit_text(w, h, "C", left=479, right=488, top=44, bottom=53,
                                       stroke=0.6).mask)
    C.paint(arr, mark, YELLOW)

    big = C.lettering("Version 1.2", 120, stroke=5, tracking=1,
                      angles=(-3, 2, -2, 3, -2, 2, -3, 0, 2, 0, -2),
                      lifts=(0, 2, -1, 2, -1, 1, 0, 0, 1, 0, -1))
    C.paint(arr, C.fit_mask(w, h, big, 173, 155, 342, 180), YELLOW)
    C.write_png_rgb(path, arr)


PICTURES = {
    "Options.png": draw_options,
    "Missions.jpg": draw_missions,
    "Controls.png": draw_controls,
    "Title.png": draw_title,
}
