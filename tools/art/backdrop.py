"""The town at dusk behind the poles: sky, three tileable strips, the fence and the houses with
their optional extras. Backgrounds stay softer and less saturated than the cat, poles and items."""

import math
import random

from svgkit import (blur_filter, circle, darken, document, ellipse, fmt, group, lighten, line, linear_gradient,
                    mix, path, polygon, radial_gradient, rect)

STRIP_W = 800          # 8 units: wider than the 7.2 unit view
EDGE = "#3e3050"       # soft outline of background shapes
WINDOW_DIM = "#6a5a78"
WINDOW_WARM = "#e9b97c"


def sky_document():
    defs = linear_gradient("sky", [(0, "#2d2352", 1), (0.42, "#65468a", 1), (0.75, "#c26f8c", 1), (1, "#f2a36c", 1)])
    defs += radial_gradient("sun", [(0, "#ffe0a0", 0.85), (0.35, "#ffc38a", 0.35), (1, "#ffb080", 0)])
    rnd = random.Random(3)
    body = [rect(0, 0, 720, 1280, fill="url(#sky)"), circle(520, 1120, 260, fill="url(#sun)")]
    for _ in range(40):
        x, y = rnd.uniform(0, 720), rnd.uniform(0, 520)
        body.append(circle(x, y, rnd.uniform(0.8, 2.0), fill="#fff4e0", opacity=rnd.uniform(0.25, 0.6)))
    return document(720, 1280, body, defs)


def periodic_profile(width, base, waves, step=10):
    """Heights along x that repeat every `width` px: only whole numbers of waves fit the piece."""
    pts = []
    for i in range(0, width + step, step):
        x = min(i, width)
        y = base
        for k, amp, phase in waves:
            y += amp * math.sin(2 * math.pi * k * x / width + phase)
        pts.append((x, y))
    return pts


def profile_path(pts, height):
    d = "M0 %s " % fmt(float(height))
    d += " ".join("L%s %s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)
    return d + " L%d %s Z" % (pts[-1][0], fmt(float(height)))


def wrapped(x, width, draw):
    """Draw something at x and at x +/- width so that anything crossing an edge reappears on the other side."""
    return draw(x - width) + draw(x) + draw(x + width)


def far_document():
    h = 600
    back = periodic_profile(STRIP_W, 200, [(1, 40, 0.3), (2, 22, 1.7), (5, 8, 0.9)])
    front = periodic_profile(STRIP_W, 270, [(1, 30, 2.1), (3, 18, 0.4), (7, 6, 2.5)])
    defs = linear_gradient("haze", [(0, "#a97a9e", 1), (1, "#c58c98", 1)])
    body = [path(profile_path(back, h), fill="#9c7199", opacity=0.85),
            path(profile_path(front, h), fill="url(#haze)")]
    return document(STRIP_W, h, body, defs)


def building(x, top, w, h, colour, rnd_windows):
    out = [rect(x, top, w, h - top + 2, fill=colour)]
    for wx, wy, lit in rnd_windows:
        out.append(rect(x + wx, top + wy, 8, 10, rx=1.5, fill=WINDOW_WARM if lit else WINDOW_DIM,
                        opacity=0.55 if lit else 0.5))
    return out


def middle_document():
    h = 560
    rnd = random.Random(11)
    colour = "#7b5b8f"
    body = [path(profile_path(periodic_profile(STRIP_W, 330, [(2, 10, 0.5), (3, 6, 1.1)]), h), fill=colour)]
    x = 0
    while x < STRIP_W:
        w = rnd.choice([50, 60, 70, 90])
        top = rnd.uniform(150, 290)
        windows = []
        for wy in range(16, 200, 26):
            for wx in range(8, w - 12, 18):
                if rnd.random() < 0.35:
                    windows.append((wx, wy, rnd.random() < 0.45))
        roof = rnd.choice(["flat", "peak", "dome", "spire"])

        def draw(bx, w=w, top=top, windows=windows, roof=roof):
            out = building(bx, top, w, h, colour, windows)
            if roof == "peak":
                out.append(polygon([(bx, top + 1), (bx + w / 2.0, top - 26), (bx + w, top + 1)], fill=colour))
            elif roof == "dome":
                out.append(ellipse(bx + w / 2.0, top + 1, w * 0.32, 18, fill=colour))
            elif roof == "spire":
                out.append(polygon([(bx + w / 2.0 - 6, top + 1), (bx + w / 2.0, top - 46), (bx + w / 2.0 + 6, top + 1)],
                                   fill=colour))
            return out
        body += wrapped(x, STRIP_W, draw) if x + w > STRIP_W else draw(x)
        x += w + rnd.choice([0, 6, 14, 24])
    return document(STRIP_W, h, body)


def tree(cx, ground, size, colour):
    trunk = darken(colour, 0.25)
    return [rect(cx - size * 0.08, ground - size * 0.9, size * 0.16, size * 0.9, fill=trunk),
            circle(cx, ground - size * 1.1, size * 0.55, fill=colour),
            circle(cx - size * 0.35, ground - size * 0.8, size * 0.4, fill=colour),
            circle(cx + size * 0.35, ground - size * 0.85, size * 0.42, fill=colour)]


def near_document():
    h = 480
    rnd = random.Random(5)
    hill = "#4e5a7c"
    ground = periodic_profile(STRIP_W, 230, [(1, 24, 0.9), (2, 14, 2.4), (4, 6, 0.2)], step=8)
    body = []
    for i in range(14):
        x = rnd.uniform(0, STRIP_W)
        size = rnd.uniform(45, 80)
        base_y = min(p[1] for p in ground) + 40

        def draw(tx, size=size, base_y=base_y):
            return tree(tx, base_y, size, mix(hill, "#3f6b78", 0.5))
        body += wrapped(x, STRIP_W, draw)
    body.append(path(profile_path(ground, h), fill=hill))
    for i in range(0, STRIP_W, 40):
        body.append(circle(i + 20, ground[min(len(ground) - 1, (i + 20) // 8)][1] + 30, 1.6, fill="#e9b97c",
                           opacity=0.5))
    return document(STRIP_W, h, body)


def fence_document():
    """Pickets every 25 px over a 400 px piece: whole pickets only, so pieces join without a seam."""
    w, h = 400, 110
    wood = "#8d7284"
    shade = darken(wood, 0.25)
    body = [rect(0, 40, w, 12, fill=shade), rect(0, 78, w, 12, fill=shade)]
    for i in range(16):
        x = i * 25 + 4
        body.append(path("M%s %s v-88 l8.5 -10 l8.5 10 v88 Z" % (fmt(float(x)), fmt(float(h))), fill=wood,
                         stroke=EDGE, stroke_width=1.5, stroke_linejoin="round", stroke_opacity=0.7))
        body.append(rect(x + 2.5, 20, 3, h - 24, fill=lighten(wood, 0.18), opacity=0.7))
    body += [rect(0, 44, w, 8, fill=lighten(wood, 0.05), opacity=0.9), rect(0, 82, w, 8, fill=lighten(wood, 0.05),
                                                                              opacity=0.9)]
    return document(w, h, body)


# ----- houses ----------------------------------------------------------------------------------------------------

def muted(colour):
    """Houses sit behind the course: pull their colours toward the dusk haze."""
    return mix(colour, "#6f5a86", 0.3)


def window(x, y, w, h, lit=False):
    glass = WINDOW_WARM if lit else WINDOW_DIM
    frame = muted("#b9a4b8")
    return [rect(x - 2, y - 2, w + 4, h + 4, rx=3, fill=frame, stroke=EDGE, stroke_width=1.4),
            rect(x, y, w, h, rx=2, fill=glass, opacity=0.9 if lit else 1),
            line(x + w / 2.0, y, x + w / 2.0, y + h, stroke=frame, stroke_width=2.2),
            line(x, y + h / 2.0, x + w, y + h / 2.0, stroke=frame, stroke_width=2.2)]


def door(x, y, w, h, colour):
    return [path("M%s %s v%s q0 %s %s %s q%s 0 %s %s v%s Z" % (
        fmt(float(x)), fmt(float(y + h)), fmt(-(h - w / 2.0)), fmt(-w / 2.0), fmt(w / 2.0), fmt(-w / 2.0),
        fmt(w / 2.0), fmt(w / 2.0), fmt(w / 2.0), fmt(h - w / 2.0)), fill=muted(colour), stroke=EDGE, stroke_width=1.5),
        circle(x + w * 0.75, y + h * 0.6, 2, fill="#e9c98a")]


def walls(x, y, w, h, colour):
    colour = muted(colour)
    return [rect(x, y, w, h, fill=colour, stroke=EDGE, stroke_width=1.6),
            rect(x, y, w, 10, fill=darken(colour, 0.2), opacity=0.6),
            rect(x + w - 18, y, 18, h, fill=darken(colour, 0.15), opacity=0.35)]


def roof(points, colour):
    return [polygon(points, fill=muted(colour), stroke=EDGE, stroke_width=1.8, stroke_linejoin="round")]


class House:
    def __init__(self, width, height, body, extras):
        self.width, self.height, self.body, self.extras = width, height, body, extras


def house_1():
    w, h = 240, 280
    wall, top = "#9b7f96", "#5e4866"
    body = [rect(150, 58, 22, 50, fill="#7a6070", stroke=EDGE, stroke_width=1.5)]
    body += walls(30, 120, 180, 160, wall)
    body += roof([(14, 128), (120, 40), (226, 128)], top)
    body += window(50, 150, 36, 40) + window(154, 150, 36, 40) + door(100, 206, 36, 74, "#6b4f66")
    extras = [("smoke", 161, 22), ("window", 172, 170), ("roofcat", 92, 38)]
    return House(w, h, body, extras)


def house_2():
    w, h = 190, 340
    wall, top = "#7f8aa0", "#4d5670"
    body = walls(20, 40, 150, 300, wall)
    body += [rect(12, 28, 166, 16, rx=3, fill=top, stroke=EDGE, stroke_width=1.6)]
    for row in (70, 140, 210):
        body += window(40, row, 36, 46) + window(112, row, 36, 46)
    body += door(75, 272, 40, 68, "#5a4a6a")
    extras = [("antenna", 132, -7), ("flowerbox", 58, 264)]
    return House(w, h, body, extras)


def house_3():
    w, h = 320, 220
    wall, top = "#a58a7e", "#6a4c56"
    body = walls(30, 100, 260, 120, wall)
    body += roof([(10, 106), (84, 40), (236, 40), (310, 106)], top)
    body += window(58, 130, 50, 40) + window(212, 130, 50, 40) + door(140, 148, 40, 72, "#6b4f5a")
    extras = [("dish", 262, 22), ("window_wide", 83, 150)]
    return House(w, h, body, extras)


def house_4():
    w, h = 250, 330
    wall, top = "#8c9a98", "#4f5f66"
    body = [rect(56, 58, 24, 60, fill="#6f7a80", stroke=EDGE, stroke_width=1.5)]
    body += walls(25, 130, 200, 200, wall)
    body += roof([(10, 138), (125, 40), (240, 138)], top)
    body += [polygon([(100, 112), (125, 82), (150, 112)], fill=darken(top, 0.1), stroke=EDGE, stroke_width=1.4)]
    body += window(112, 96, 26, 22)
    body += window(50, 162, 40, 44) + window(160, 162, 40, 44) + window(50, 250, 40, 44)
    body += door(150, 262, 40, 68, "#5a5a6a")
    extras = [("smoke", 68, 20), ("roofcat", 176, 52), ("flowerbox", 70, 218)]
    return House(w, h, body, extras)


def house_5():
    w, h = 210, 330
    wall, top = "#9a8aaa", "#5c4a72"
    body = walls(35, 110, 140, 220, wall)
    body += roof([(25, 118), (105, 20), (185, 118)], top)
    body += [circle(105, 82, 13, fill="#c9b4c6", stroke=EDGE, stroke_width=1.4), circle(105, 82, 9, fill=WINDOW_DIM)]
    body += window(55, 140, 36, 44) + window(119, 140, 36, 44)
    body += [rect(44, 208, 122, 16, rx=3, fill="#c98a8a", stroke=EDGE, stroke_width=1.4)]
    for i in range(6):
        body.append(rect(44 + i * 20.3 + 10, 208, 10, 16, fill="#ecd8d0", opacity=0.8))
    body += [rect(52, 236, 64, 54, rx=3, fill=WINDOW_DIM, stroke=EDGE, stroke_width=1.5)]
    body += door(128, 254, 32, 76, "#5a4a6a")
    extras = [("antenna", 146, 26), ("window", 137, 162)]
    return House(w, h, body, extras)


HOUSES = [house_1, house_2, house_3, house_4, house_5]


def extra_smoke():
    defs = blur_filter("soft", 2.2)
    puffs = [(30, 80, 9, 0.55), (24, 60, 12, 0.45), (32, 38, 14, 0.35), (22, 16, 12, 0.25)]
    body = [circle(x, y, r, fill="#d8c8dc", opacity=a, filter="url(#soft)") for x, y, r, a in puffs]
    return 56, 96, body, defs


def extra_antenna():
    c = "#4a4058"
    body = [line(30, 70, 30, 8, stroke=c, stroke_width=3, stroke_linecap="round")]
    for y, half in ((16, 22), (28, 16), (40, 11)):
        body.append(line(30 - half, y, 30 + half, y, stroke=c, stroke_width=2.4, stroke_linecap="round"))
    return 60, 72, body, ""


def extra_dish():
    c = "#c9c2d2"
    body = [line(22, 40, 22, 28, stroke="#4a4058", stroke_width=3),
            path("M6 14 Q10 34 34 30 Z", fill=c, stroke=EDGE, stroke_width=1.6, stroke_linejoin="round"),
            line(20, 22, 30, 12, stroke="#4a4058", stroke_width=1.6), circle(31, 11, 2.4, fill="#4a4058")]
    return 44, 44, body, ""


def extra_flowerbox():
    body = []
    rnd = random.Random(2)
    for i in range(7):
        x = 6 + i * 7.5
        body.append(line(x, 12, x + rnd.uniform(-1, 1), 6, stroke="#5f8a5a", stroke_width=1.6))
        body.append(circle(x, 6, 3.2, fill=["#e99ab4", "#f2c66a", "#c9a0e8"][i % 3], stroke=EDGE, stroke_width=0.8))
    body.append(rect(2, 11, 52, 11, rx=2, fill="#9a6a55", stroke=EDGE, stroke_width=1.4))
    return 56, 24, body, ""


def extra_window(w, h):
    pad = 10
    defs = blur_filter("glow", 5)
    body = [rect(pad - 4, pad - 4, w + 8, h + 8, rx=6, fill="#ffcf7a", opacity=0.55, filter="url(#glow)"),
            rect(pad, pad, w, h, rx=2, fill="#ffd98e"),
            line(pad + w / 2.0, pad, pad + w / 2.0, pad + h, stroke="#c9a070", stroke_width=2.2),
            line(pad, pad + h / 2.0, pad + w, pad + h / 2.0, stroke="#c9a070", stroke_width=2.2)]
    return w + 2 * pad, h + 2 * pad, body, defs


def extra_roofcat():
    c = "#2f2838"
    body = [path("M8 42 q-8 -10 -2 -20", fill="none", stroke=c, stroke_width=4, stroke_linecap="round"),
            ellipse(20, 32, 11, 12, fill=c),
            circle(21, 15, 8.5, fill=c),
            polygon([(13, 12), (14, 1), (20, 8)], fill=c), polygon([(22, 8), (28, 1), (29, 12)], fill=c),
            ellipse(18, 15, 1.7, 2.1, fill="#ffe27a"), ellipse(24.5, 15, 1.7, 2.1, fill="#ffe27a")]
    return 40, 44, body, ""


def poster():
    """A paper poster taped to a wall; the game draws the chosen cat in its middle."""
    w, h = 56, 66
    body = [rect(3, 4, w - 6, h - 6, rx=2, fill="#1d1026", opacity=0.25),
            rect(2, 2, w - 6, h - 6, rx=2, fill="#f4ead8", stroke=EDGE, stroke_width=1.4),
            rect(6, 6, w - 14, h - 22, rx=1, fill="#e3d5c0"),
            rect(6, h - 14, w - 14, 6, rx=1, fill="#d9776a"),
            rect(-2, 0, 16, 6, fill="#f2e6b8", opacity=0.85, transform="rotate(-18 6 3)"),
            rect(w - 18, 0, 16, 6, fill="#f2e6b8", opacity=0.85, transform="rotate(18 %s 3)" % fmt(w - 10))]
    return w, h, body


# Where each house has a bare bit of wall for a poster (house pixels, centre), or None.
POSTER_SPOTS = [(65, 238), (142, 300), None, (121, 290), (82, 262)]

EXTRAS = {
    "smoke": extra_smoke, "antenna": extra_antenna, "dish": extra_dish, "flowerbox": extra_flowerbox,
    "window": lambda: extra_window(36, 40), "window_wide": lambda: extra_window(50, 40), "roofcat": extra_roofcat,
}


def generate(writer):
    writer.write("background", "bg_sky", sky_document(), "world", (0.5, 0.5))
    writer.write("background", "bg_far", far_document(), "world", (0.0, 0.0))
    writer.write("background", "bg_middle", middle_document(), "world", (0.0, 0.0))
    writer.write("background", "bg_near", near_document(), "world", (0.0, 0.0))
    writer.write("background", "fence", fence_document(), "world", (0.0, 0.0))
    for index, make in enumerate(HOUSES, 1):
        house = make()
        name = "house_%02d" % index
        writer.write("background", name, document(house.width, house.height, house.body), "world", (0.5, 0.0))
        for k, (kind, cx, cy) in enumerate(house.extras, 1):
            ew, eh, body, defs = EXTRAS[kind]()
            offset = ((cx - house.width / 2.0) / 100.0, (house.height - cy) / 100.0)
            writer.write("background", "%s_extra_%d" % (name, k), document(int(ew), int(eh), body, defs), "world",
                         (0.5, 0.5), offset=offset)
        spot = POSTER_SPOTS[index - 1]
        if spot:
            pw, ph, body = poster()
            offset = ((spot[0] - house.width / 2.0) / 100.0, (house.height - spot[1]) / 100.0)
            writer.write("background", "%s_poster" % name, document(pw, ph, body), "world", (0.5, 0.5),
                         offset=offset)
