"""Interface art, sized in pixels of the 720 x 1280 reference canvas: round buttons with white icons,
shop tiles, page dots, counters, panels, banners, full-screen flashes, the tutorial hand and effects."""

import math

from svgkit import (OUTLINE, blur_filter, circle, darken, document, el, ellipse, fmt, group, lighten, line,
                    linear_gradient, path, polygon, radial_gradient, rect, star_points)

ICON = "#ffffff"
CREAM = "#fff4e6"
ORANGE = "#ff8a3d"


# ----- icons, drawn in a 100 x 100 box -------------------------------------------------------------------------

def icon_play():
    return [polygon([(36, 24), (80, 50), (36, 76)], fill=ICON, stroke=ICON, stroke_width=9, stroke_linejoin="round")]


def icon_none():
    """No icon: the skins button's face, on which the game puts the active cat's picture."""
    return []


def icon_cat():
    return [path("M22 40 L24 14 L42 28 Q50 26 58 28 L76 14 L78 40 Q84 52 78 64 Q68 80 50 80 Q32 80 22 64 Q16 52 22 40 Z",
                 fill=ICON, stroke=ICON, stroke_width=3, stroke_linejoin="round"),
            ellipse(39, 52, 4.5, 6, fill="currentColor"), ellipse(61, 52, 4.5, 6, fill="currentColor"),
            path("M46 62 L54 62 L50 67 Z", fill="currentColor")]


def icon_gear():
    out = []
    for k in range(8):
        out.append(rect(43, 14, 14, 20, rx=3, fill=ICON, transform="rotate(%d 50 50)" % (k * 45)))
    out += [circle(50, 50, 26, fill=ICON), circle(50, 50, 10, fill="currentColor")]
    return out


def icon_gift():
    return [rect(22, 46, 56, 34, rx=4, fill=ICON), rect(17, 33, 66, 15, rx=4, fill=ICON),
            rect(45, 33, 10, 47, fill="currentColor", opacity=0.35),
            path("M50 33 C40 18 24 20 32 30 C36 34 44 33 50 33 Z", fill="none", stroke=ICON, stroke_width=6,
                 stroke_linejoin="round"),
            path("M50 33 C60 18 76 20 68 30 C64 34 56 33 50 33 Z", fill="none", stroke=ICON, stroke_width=6,
                 stroke_linejoin="round")]


def icon_trophy():
    return [path("M30 18 H70 V38 Q70 62 50 64 Q30 62 30 38 Z", fill=ICON),
            path("M30 26 H18 Q18 46 34 48 M70 26 H82 Q82 46 66 48", fill="none", stroke=ICON, stroke_width=6,
                 stroke_linejoin="round", stroke_linecap="round"),
            rect(45, 62, 10, 10, fill=ICON), rect(32, 72, 36, 10, rx=3, fill=ICON),
            polygon(star_points(50, 38, 10, 4.2), fill="currentColor", opacity=0.5)]


def icon_podium():
    return [rect(38, 38, 24, 44, rx=3, fill=ICON), rect(12, 52, 24, 30, rx=3, fill=ICON),
            rect(64, 60, 24, 22, rx=3, fill=ICON),
            polygon(star_points(50, 22, 11, 4.6), fill=ICON, stroke=ICON, stroke_width=2, stroke_linejoin="round")]


def icon_heart():
    return [path("M50 82 C20 62 14 46 18 34 C22 20 42 16 50 32 C58 16 78 20 82 34 C86 46 80 62 50 82 Z", fill=ICON)]


def icon_share():
    return [line(32, 50, 68, 28, stroke=ICON, stroke_width=7), line(32, 50, 68, 72, stroke=ICON, stroke_width=7),
            circle(30, 50, 12, fill=ICON), circle(70, 27, 12, fill=ICON), circle(70, 73, 12, fill=ICON)]


def icon_pause():
    return [rect(28, 22, 16, 56, rx=5, fill=ICON), rect(56, 22, 16, 56, rx=5, fill=ICON)]


def icon_back():
    return [path("M70 50 H30 M48 28 L26 50 L48 72", fill="none", stroke=ICON, stroke_width=11,
                 stroke_linecap="round", stroke_linejoin="round")]


def speaker():
    return [path("M16 40 H32 L52 22 V78 L32 60 H16 Z", fill=ICON, stroke=ICON, stroke_width=4, stroke_linejoin="round")]


def icon_sound_on():
    return speaker() + [path("M62 38 Q70 50 62 62", fill="none", stroke=ICON, stroke_width=6, stroke_linecap="round"),
                        path("M72 28 Q86 50 72 72", fill="none", stroke=ICON, stroke_width=6, stroke_linecap="round")]


def icon_sound_off():
    return speaker() + [path("M64 38 L84 62 M84 38 L64 62", fill="none", stroke=ICON, stroke_width=7,
                             stroke_linecap="round")]


def icon_close():
    return [path("M28 28 L72 72 M72 28 L28 72", fill="none", stroke=ICON, stroke_width=12, stroke_linecap="round")]


def icon_video():
    return [rect(14, 24, 72, 52, rx=8, fill=ICON),
            polygon([(43, 38), (61, 50), (43, 62)], fill="currentColor", stroke="currentColor", stroke_width=4,
                    stroke_linejoin="round"),
            rect(40, 80, 20, 5, rx=2, fill=ICON)]


def gem(cx, cy, s):
    """The diamond as on the pick-up, scaled around its centre; s=1 is 40 px wide."""
    def p(x, y):
        return (cx + (x - 24) * s, cy + (y - 27) * s)
    return [polygon([p(12, 13), p(36, 13), p(44, 21), p(24, 42), p(4, 21)], fill="#5ee0f2", stroke=OUTLINE,
                    stroke_width=2.6 * s, stroke_linejoin="round"),
            polygon([p(12, 14), p(36, 14), p(43, 21), p(5, 21)], fill="#dffcff"),
            polygon([p(5, 21), p(17, 21), p(24, 42)], fill="#2aa6cf", opacity=0.6),
            polygon([p(31, 21), p(43, 21), p(24, 42)], fill="#1f8fbc", opacity=0.65)]


BUTTONS = [
    ("button_play", 220, ORANGE, icon_play),
    ("button_skins", 150, "#9b6cf0", icon_cat),
    ("button_skins_face", 150, "#9b6cf0", icon_none),
    ("button_settings", 150, "#6d7fa6", icon_gear),
    ("button_daily_reward", 150, "#e45a9a", icon_gift),
    ("button_achievements", 150, "#f2a922", icon_trophy),
    ("button_leaderboard", 150, "#2fb5a8", icon_podium),
    ("button_like", 150, "#ef6f86", icon_heart),
    ("button_share", 150, "#3f8fe0", icon_share),
    ("button_pause", 150, "#2fb5a8", icon_pause),
    ("button_back", 150, "#9b6cf0", icon_back),
    ("button_sound_on", 150, "#2fb5a8", icon_sound_on),
    ("button_sound_off", 150, "#8a8fa3", icon_sound_off),
    ("button_close", 150, "#ef6f6f", icon_close),
    ("button_video", 150, "#f2a922", icon_video),
]


def round_button(size, colour, icon):
    c = size / 2.0
    r = c - 8
    defs = radial_gradient("face", [(0, lighten(colour, 0.25), 1), (1, colour, 1)], cx=0.45, cy=0.35, r=0.7)
    scale = r * 1.15 / 100.0
    icon_group = group(icon(), transform="translate(%s %s) scale(%s)" % (fmt(c - 50 * scale), fmt(c - 2 - 50 * scale),
                                                                         fmt(scale)), color=darken(colour, 0.05))
    shadow = group(icon(), transform="translate(%s %s) scale(%s)" % (fmt(c - 50 * scale), fmt(c + 1.5 - 50 * scale),
                                                                     fmt(scale)), opacity=0.25,
                   color=darken(colour, 0.4))
    body = [ellipse(c, c + 5, r, r, fill="#1d1026", opacity=0.3),
            circle(c, c + 3, r, fill=darken(colour, 0.3), stroke=OUTLINE, stroke_width=3),
            circle(c, c - 1, r - 1, fill="url(#face)", stroke=OUTLINE, stroke_width=3),
            path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(c - r * 0.62), fmt(c - r * 0.5), fmt(r * 0.8), fmt(r * 0.8),
                                               fmt(c + r * 0.1), fmt(c - r * 0.82)),
                 fill="none", stroke="#ffffff", stroke_width=r * 0.09, stroke_linecap="round", opacity=0.45),
            shadow.replace('fill="#ffffff"', 'fill="#1d1026"').replace('stroke="#ffffff"', 'stroke="#1d1026"'),
            icon_group]
    return document(size, size, body, defs)


def pill_button(colour, w=300, h=110):
    r = (h - 16) / 2.0
    defs = linear_gradient("face", [(0, lighten(colour, 0.2), 1), (1, colour, 1)])
    body = [rect(6, 14, w - 12, h - 18, rx=r, fill="#1d1026", opacity=0.3),
            rect(6, 8, w - 12, h - 16, rx=r, fill=darken(colour, 0.3), stroke=OUTLINE, stroke_width=3),
            rect(6, 4, w - 12, h - 18, rx=r, fill="url(#face)", stroke=OUTLINE, stroke_width=3),
            rect(26, 12, w - 52, 8, rx=4, fill="#ffffff", opacity=0.35)]
    return document(w, h, body, defs)


# ----- shop tiles ----------------------------------------------------------------------------------------------

def padlock(cx, cy, s):
    return [path("M%s %s v-8 a%s %s 0 0 1 %s 0 v8" % (fmt(cx - 11 * s), fmt(cy - 2 * s), fmt(11 * s), fmt(11 * s),
                                                     fmt(22 * s)),
                 fill="none", stroke=OUTLINE, stroke_width=10 * s, stroke_linecap="round"),
            path("M%s %s v-8 a%s %s 0 0 1 %s 0 v8" % (fmt(cx - 11 * s), fmt(cy - 2 * s), fmt(11 * s), fmt(11 * s),
                                                     fmt(22 * s)),
                 fill="none", stroke="#d9dbe6", stroke_width=5 * s, stroke_linecap="round"),
            rect(cx - 17 * s, cy - 4 * s, 34 * s, 26 * s, rx=6 * s, fill="#ffc93c", stroke=OUTLINE, stroke_width=3 * s),
            circle(cx, cy + 7 * s, 4 * s, fill=OUTLINE), rect(cx - 1.6 * s, cy + 8 * s, 3.2 * s, 7 * s, fill=OUTLINE)]


def check_badge(cx, cy, r):
    return [circle(cx, cy, r, fill=ORANGE, stroke=OUTLINE, stroke_width=3),
            path("M%s %s l%s %s l%s %s" % (fmt(cx - r * 0.45), fmt(cy + r * 0.02), fmt(r * 0.3), fmt(r * 0.32),
                                           fmt(r * 0.6), fmt(-r * 0.65)),
                 fill="none", stroke="#ffffff", stroke_width=r * 0.28, stroke_linecap="round", stroke_linejoin="round")]


def tile(locked, selected):
    size = 200
    fill = "#6d6386" if locked else CREAM
    inner = "#5d5476" if locked else "#ffe9cc"
    border = ORANGE if selected else ("#4a4060" if locked else "#c9a98f")
    bw = 10 if selected else 5
    defs = blur_filter("glow", 3.2)
    body = []
    if selected:
        body.append(rect(12, 12, size - 24, size - 24, rx=28, fill="none", stroke="#ffd08a", stroke_width=6,
                         filter="url(#glow)"))
    body += [rect(10, 14, size - 20, size - 20, rx=28, fill="#1d1026", opacity=0.25),
             rect(10, 10, size - 20, size - 20, rx=28, fill=fill, stroke=OUTLINE, stroke_width=3),
             rect(10 + bw, 10 + bw, size - 20 - 2 * bw, size - 20 - 2 * bw, rx=28 - bw, fill=inner),
             rect(10 + bw / 2.0, 10 + bw / 2.0, size - 20 - bw, size - 20 - bw, rx=28 - bw / 2.0, fill="none",
                  stroke=border, stroke_width=bw)]
    if locked:
        body.append(rect(10 + bw, 10 + bw, size - 20 - 2 * bw, size - 20 - 2 * bw, rx=28 - bw, fill="#2b1c30",
                         opacity=0.2))
    if selected and not locked:
        body += check_badge(166, 34, 20)
    return document(size, size, body, defs)


def lock_badge():
    """The padlock on a round badge, set on a locked skin's corner: hats and crowns stay in sight."""
    return document(100, 100, [circle(50, 52, 44, fill="#1d1026", opacity=0.3),
                               circle(50, 49, 44, fill="#4a4060", stroke=OUTLINE, stroke_width=4),
                               circle(50, 49, 37, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.25)]
                    + padlock(50, 46, 1.5))


# ----- counters, panels and banners -----------------------------------------------------------------------------

def rounded_plate(w, h, r, colour, opacity):
    return document(w, h, [rect(0, 0, w, h, rx=r, fill=colour, opacity=opacity)])


def diamond_counter():
    w, h = 240, 80
    body = [rect(0, 0, w, h, rx=40, fill="#2b1c30", opacity=0.5),
            rect(3, 3, w - 6, h - 6, rx=37, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.25)]
    return document(w, h, body)


def panel():
    w = h = 240
    body = [rect(4, 10, w - 8, h - 14, rx=44, fill="#1d1026", opacity=0.25),
            rect(4, 4, w - 8, h - 14, rx=44, fill=CREAM, stroke=OUTLINE, stroke_width=4),
            rect(16, 16, w - 32, h - 38, rx=34, fill="none", stroke="#f2d8bf", stroke_width=3)]
    return document(w, h, body)


def backdrop():
    defs = radial_gradient("dim", [(0, "#1d1026", 0.55), (1, "#1d1026", 0.8)], r=0.75)
    return document(720, 1280, rect(0, 0, 720, 1280, fill="url(#dim)"), defs)


def banner(text, colour, width):
    h = 170
    ribbon = darken(colour, 0.25)
    body = [
        polygon([(8, 62), (70, 62), (70, 138), (8, 138), (32, 100)], fill=ribbon, stroke=OUTLINE, stroke_width=4,
                stroke_linejoin="round"),
        polygon([(width - 8, 62), (width - 70, 62), (width - 70, 138), (width - 8, 138), (width - 32, 100)],
                fill=ribbon, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"),
        path("M50 40 Q%s 20 %s 40 L%s 128 Q%s 108 50 128 Z" % (fmt(width / 2.0), fmt(width - 50.0), fmt(width - 50.0),
                                                            fmt(width / 2.0)),
             fill=colour, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"),
        path("M64 50 Q%s 32 %s 50" % (fmt(width / 2.0), fmt(width - 64.0)), fill="none", stroke="#ffffff",
             stroke_width=4, opacity=0.35, stroke_linecap="round"),
        '<text x="%s" y="106" text-anchor="middle" font-family="Quicksand" font-weight="bold" font-size="58" '
        'fill="#ffffff" stroke="%s" stroke-width="9" stroke-linejoin="round" paint-order="stroke">%s</text>'
        % (fmt(width / 2.0), OUTLINE, text),
        polygon(star_points(40, 30, 18, 7), fill="#ffe27a", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
        polygon(star_points(width - 36, 148, 14, 5.5), fill="#ffe27a", stroke=OUTLINE, stroke_width=3,
                stroke_linejoin="round"),
    ]
    return document(width, h, body)


def failure_flash():
    # A smooth gradient over the whole screen: a quarter of the screen's
    # pixels across (ppu 25 keeps its size) draws the same, filtered, and costs
    # a sixteenth of the memory and of the reading.
    defs = radial_gradient("v", [(0, "#ffffff", 0.0), (0.55, "#fff0f0", 0.18), (0.8, "#ff7a7a", 0.45),
                                 (1, "#e0484f", 0.75)], r=0.72)
    return document(180, 320, rect(0, 0, 180, 320, fill="url(#v)"), defs)


def tutorial_hand():
    """A pointing hand, finger up; the pivot is the fingertip."""
    skin, shade = "#ffe0c4", "#e9b48f"
    body = [
        path("M52 12 Q64 12 64 26 L64 84 L72 84 Q84 80 90 90 Q104 88 108 100 Q122 98 124 112 L124 150 "
             "Q122 186 90 194 L66 194 Q40 190 32 164 L22 128 Q18 112 32 110 Q42 110 46 122 L46 100 "
             "L40 26 Q40 12 52 12 Z", fill=skin, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"),
        path("M64 84 L64 114 M90 90 L90 116 M108 100 L108 120", fill="none", stroke=shade, stroke_width=3,
             stroke_linecap="round"),
        ellipse(52, 22, 6, 5, fill="#ffffff", opacity=0.6),
        rect(58, 178, 50, 18, rx=6, fill="#2fb5a8", stroke=OUTLINE, stroke_width=3),
    ]
    return document(140, 200, body)


def star():
    return document(64, 64, [polygon(star_points(32, 34, 28, 12), fill="#ffd34d", stroke=OUTLINE, stroke_width=3,
                                     stroke_linejoin="round"),
                             polygon(star_points(30, 30, 12, 5), fill="#fff3b0", opacity=0.8)])


def shine():
    defs = linear_gradient("s", [(0, "#ffffff", 0), (0.5, "#ffffff", 0.85), (1, "#ffffff", 0)], x2=1, y2=0)
    defs += linear_gradient("fade", [(0, "#ffffff", 0), (0.2, "#ffffff", 1), (0.8, "#ffffff", 1), (1, "#ffffff", 0)])
    defs += '<mask id="m"><rect width="64" height="256" fill="url(#fade)"/></mask>'
    return document(64, 256, rect(0, 0, 64, 256, fill="url(#s)", mask="url(#m)"), defs)


def page_dot(on):
    if on:
        body = [circle(14, 14, 11, fill=ORANGE, stroke=OUTLINE, stroke_width=2.5), circle(11, 11, 3, fill="#ffffff",
                                                                                        opacity=0.6)]
    else:
        body = [circle(14, 14, 9, fill="#ffffff", opacity=0.35, stroke=OUTLINE, stroke_width=2)]
    return document(28, 28, body)


def aim_dot():
    return document(16, 16, [circle(8, 8, 6, fill="#ffffff", stroke=OUTLINE, stroke_width=2, stroke_opacity=0.5)])


def bar(fill):
    w, h = 400, 32
    if fill:
        body = [rect(3, 3, w - 6, h - 6, rx=13, fill=ORANGE), rect(10, 7, w - 20, 6, rx=3, fill="#ffffff", opacity=0.4)]
    else:
        body = [rect(0, 0, w, h, rx=16, fill="#2b1c30", opacity=0.5),
                rect(1.5, 1.5, w - 3, h - 3, rx=14.5, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.3)]
    return document(w, h, body)


def icon_diamond():
    return document(64, 64, gem(32, 33, 1.3))


def generate(writer):
    for name, size, colour, icon in BUTTONS:
        writer.write("ui", name, round_button(size, colour, icon), "ui")
    writer.write("ui", "button_pill_orange", pill_button(ORANGE), "ui", border=[55, 55, 55, 55])
    writer.write("ui", "button_pill_teal", pill_button("#2fb5a8"), "ui", border=[55, 55, 55, 55])
    writer.write("ui", "icon_diamond", icon_diamond(), "ui")
    for locked in (False, True):
        for selected in (True, False):
            name = "tile_%s_%s" % ("locked" if locked else "unlocked", "selected" if selected else "deselected")
            writer.write("ui", name, tile(locked, selected), "ui")
    writer.write("ui", "lock_badge", lock_badge(), "ui")
    writer.write("ui", "page_dot_on", page_dot(True), "ui")
    writer.write("ui", "page_dot_off", page_dot(False), "ui")
    writer.write("ui", "score_background", rounded_plate(320, 140, 44, "#2b1c30", 0.45), "ui", border=[48, 48, 48, 48])
    writer.write("ui", "diamond_counter_background", diamond_counter(), "ui", border=[40, 40, 40, 40])
    writer.write("ui", "panel", panel(), "ui", border=[60, 60, 60, 60])
    writer.write("ui", "panel_backdrop", backdrop(), "ui")
    writer.write("ui", "banner_perfect", banner("PERFECT!", ORANGE, 520), "ui")
    writer.write("ui", "banner_close_call", banner("CLOSE CALL!", "#7a55c8", 600), "ui")
    writer.write("ui", "failure_flash", failure_flash(), "world", ppu=25)
    writer.write("ui", "tutorial_hand", tutorial_hand(), "ui", pivot=(52 / 140.0, 1 - 14 / 200.0))
    writer.write("ui", "star", star(), "ui")
    writer.write("ui", "shine", shine(), "ui")
    writer.write("ui", "progress_bar_back", bar(False), "ui", border=[16, 16, 16, 16])
    writer.write("ui", "progress_bar_fill", bar(True), "ui", border=[16, 16, 16, 16])
    writer.write("world", "aim_dot", aim_dot(), "world")
