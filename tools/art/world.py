"""Course art: pole caps in six widths with their warning glow, cracks and debris, the pole body,
roadside signs and the pick-ups. 100 px = 1 world unit."""

import math
import random

from svgkit import (OUTLINE, blur_filter, circle, darken, document, el, ellipse, fmt, group, lighten, line,
                    linear_gradient, path, polygon, polyline, radial_gradient, rect, star_points)

PLATFORM_WIDTHS = [25, 50, 80, 100, 120, 140]   # px at 1x: 0.25 ... 1.4 units
PLATFORM_H = 25
CAP_TOP = "#ffd38c"
CAP_FRONT = "#ef8b3f"
CAP_SHADE = "#b9592c"
POLE = "#36616d"
POLE_LIGHT = "#55909b"
POLE_SHADE = "#244550"
WARN_PAD = 10


def width_tag(w):
    return "%03d" % w


def cap_shape(w, x0=0.0, y0=0.0, inset=1.3):
    """The cap's silhouette as a path: flat top with rounded corners, slightly rounder bottom."""
    x, y = x0 + inset, y0 + inset
    ww, hh = w - 2 * inset, PLATFORM_H - 2 * inset
    r_top = min(4.0, ww / 4.0)
    r_bot = min(6.0, ww / 3.0)
    return ("M%s %s h%s q%s 0 %s %s v%s q0 %s %s %s h%s q%s 0 %s %s v%s q0 %s %s %s Z" % (
        fmt(x + r_top), fmt(y), fmt(ww - 2 * r_top), fmt(r_top), fmt(r_top), fmt(r_top),
        fmt(hh - r_top - r_bot), fmt(r_bot), fmt(-r_bot), fmt(r_bot), fmt(-(ww - 2 * r_bot)), fmt(-r_bot),
        fmt(-r_bot), fmt(-r_bot), fmt(-(hh - r_top - r_bot)), fmt(-r_top), fmt(r_top), fmt(-r_top)))


def platform_document(w):
    cid = "cap"
    defs = '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, cap_shape(w))
    inner = [rect(0, 0, w, PLATFORM_H, fill=CAP_FRONT),
             rect(0, 0, w, 8.5, fill=CAP_TOP),
             rect(0, 8.5, w, 1.6, fill=lighten(CAP_FRONT, 0.35)),
             rect(0, PLATFORM_H - 6, w, 6, fill=CAP_SHADE),
             rect(0, 2.4, w, 1.6, fill="#ffffff", opacity=0.45)]
    bolts = max(1, int(round(w / 32.0)))
    for i in range(bolts):
        bx = w * (i + 0.5) / bolts
        inner.append(circle(bx, 15, 1.9, fill=CAP_SHADE))
        inner.append(circle(bx - 0.5, 14.5, 0.8, fill=lighten(CAP_FRONT, 0.5)))
    body = [group(inner, clip_path="url(#%s)" % cid),
            path(cap_shape(w), fill="none", stroke=OUTLINE, stroke_width=2.4, stroke_linejoin="round")]
    return document(w, PLATFORM_H, body, defs)


def warn_document(w):
    """A hot glow in the cap's shape; the warning animation fades and pulses it over the cap."""
    cw, ch = w + 2 * WARN_PAD, PLATFORM_H + 2 * WARN_PAD
    defs = blur_filter("glow", 4.0)
    shape = cap_shape(w, WARN_PAD, WARN_PAD, inset=0.5)
    body = [path(shape, fill="#ffb13b", stroke="#ffb13b", stroke_width=6, filter="url(#glow)", opacity=0.9),
            path(shape, fill="#fff3c4", opacity=0.75)]
    return document(cw, ch, body, defs)


def crack_paths(w, stage, seed):
    """Zigzag cracks from the top edge and the sides; later stages add more and longer ones."""
    rnd = random.Random(seed)
    out = []
    count = [1, 2, 4][stage - 1] if w >= 50 else [1, 1, 2][stage - 1]
    depth = [0.45, 0.7, 0.95][stage - 1]
    for i in range(count):
        x = w * (i + 0.5) / count + rnd.uniform(-0.15, 0.15) * w / count
        y = 1.5 if i % 2 == 0 else PLATFORM_H - 1.5
        direction = 1 if y < 5 else -1
        pts = [(x, y)]
        steps = 4
        for _ in range(steps):
            x += rnd.uniform(-5, 5)
            y += direction * PLATFORM_H * depth / steps
            pts.append((min(max(x, 1), w - 1), y))
        out.append(pts)
        if stage >= 2:
            mid = pts[2]
            branch = [mid, (mid[0] + rnd.choice([-1, 1]) * rnd.uniform(4, 8), mid[1] + direction * rnd.uniform(3, 6))]
            out.append(branch)
    return out


def crack_document(w, stage):
    lines = crack_paths(w, stage, seed=w * 10 + 7)
    body = []
    for pts in lines:
        body.append(polyline(pts, fill="none", stroke=lighten(CAP_TOP, 0.4), stroke_width=2.8,
                             stroke_linejoin="round", stroke_linecap="round", opacity=0.6))
        body.append(polyline(pts, fill="none", stroke="#3a1f2c", stroke_width=1.5 + 0.3 * stage,
                             stroke_linejoin="round", stroke_linecap="round"))
    if stage == 3:
        rnd = random.Random(w)
        for _ in range(max(1, w // 40)):
            cx = rnd.uniform(6, w - 6)
            body.append(polygon([(cx - 4, 0), (cx + 3, 0), (cx + 1, 4), (cx - 2, 3)], fill="#3a1f2c", opacity=0.85))
    return document(w, PLATFORM_H, body)


DEBRIS = [
    [(2, 4), (14, 2), (17, 10), (9, 16), (3, 12)],
    [(1, 3), (10, 1), (12, 9), (4, 11)],
    [(3, 2), (20, 4), (18, 12), (6, 14), (1, 8)],
    [(2, 2), (8, 1), (9, 7), (3, 8)],
]


def debris_document(points):
    w = max(p[0] for p in points) + 3
    h = max(p[1] for p in points) + 3
    cid = "chunk"
    defs = '<clipPath id="%s">%s</clipPath>' % (cid, polygon(points))
    inner = [rect(0, 0, w, h, fill=CAP_FRONT), rect(0, 0, w, h * 0.35, fill=CAP_TOP),
             rect(0, h * 0.75, w, h, fill=CAP_SHADE)]
    body = [group(inner, clip_path="url(#%s)" % cid),
            polygon(points, fill="none", stroke=OUTLINE, stroke_width=1.8, stroke_linejoin="round")]
    return document(int(math.ceil(w)), int(math.ceil(h)), body, defs)


def pole_body_document():
    """A 0.2 x 8 unit post. Rings repeat every 100 px away from the ends, so stacked copies join cleanly."""
    w, h = 20, 800
    body = [rect(0, 0, w, h, fill=POLE),
            rect(3, 0, 4, h, fill=POLE_LIGHT),
            rect(14, 0, 6, h, fill=POLE_SHADE),
            rect(0, 0, 1.6, h, fill=OUTLINE), rect(w - 1.6, 0, 1.6, h, fill=OUTLINE)]
    for k in range(8):
        y = 50 + 100 * k
        body.append(rect(0, y - 3, w, 6, fill=POLE_SHADE))
        body.append(rect(1.6, y - 3, w - 3.2, 1.4, fill=POLE_LIGHT))
        body.append(rect(0, y + 3, w, 1.2, fill=OUTLINE, opacity=0.6))
    return document(w, h, body)


def sign_post(top=30):
    return [rect(29, top, 6, 64 - top, rx=2, fill="#8a8fa3", stroke=OUTLINE, stroke_width=2.0),
            rect(30.5, top, 1.6, 64 - top, fill="#c3c7d6")]


def paw(cx, cy, s, colour):
    out = [ellipse(cx, cy + 3 * s, 5 * s, 4.2 * s, fill=colour)]
    for dx, dy in ((-5, -3), (-1.8, -6), (1.8, -6), (5, -3)):
        out.append(ellipse(cx + dx * s, cy + dy * s, 1.8 * s, 2.2 * s, fill=colour))
    return out


def fish(cx, cy, colour):
    return [path("M%s %s q10 -9 20 0 q-10 9 -20 0 Z" % (fmt(cx - 12.0), fmt(float(cy))), fill=colour),
            polygon([(cx + 6, cy), (cx + 14, cy - 6), (cx + 14, cy + 6)], fill=colour),
            circle(cx - 6, cy - 1, 1.3, fill="#3a74c4")]


def ordinary_signs():
    signs = {}
    # a paw crossing: yellow diamond
    d = [(32, 3), (56, 26), (32, 50), (8, 26)]
    signs["sign_01"] = sign_post(40) + [
        polygon(d, fill="#ffcf45", stroke=OUTLINE, stroke_width=2.6, stroke_linejoin="round"),
        polygon([(32, 7), (51, 26), (32, 45), (13, 26)], fill="none", stroke="#3a2a30", stroke_width=1.4),
    ] + paw(32, 25, 1.4, "#3a2a30")
    # fish market: round blue
    signs["sign_02"] = sign_post(40) + [
        circle(32, 24, 21, fill="#3f8fe0", stroke=OUTLINE, stroke_width=2.6),
        circle(32, 24, 17, fill="none", stroke="#ffffff", stroke_width=1.6),
    ] + fish(30, 24, "#ffffff")
    # yarn shop: teal board
    signs["sign_03"] = sign_post(36) + [
        rect(6, 6, 52, 34, rx=6, fill="#2fb5a8", stroke=OUTLINE, stroke_width=2.6),
        circle(32, 23, 11, fill="#ff8fb1", stroke=OUTLINE, stroke_width=1.6),
        path("M24 17 Q32 23 40 17 M22 24 Q32 30 42 24 M25 31 Q32 26 39 31", fill="none", stroke="#d75a85",
             stroke_width=1.5),
        path("M41 29 q8 4 12 -2", fill="none", stroke="#ff8fb1", stroke_width=2, stroke_linecap="round"),
    ]
    # night street: purple round with a moon
    signs["sign_04"] = sign_post(40) + [
        circle(32, 24, 21, fill="#7a55c8", stroke=OUTLINE, stroke_width=2.6),
        path("M37 10 A14 14 0 1 0 42 34 A11 11 0 1 1 37 10 Z", fill="#ffe27a"),
        polygon(star_points(41, 17, 3.5, 1.4), fill="#ffffff"),
    ]
    return signs


def arrow_sign(up):
    colour = "#3f8fe0" if up else "#ef8b3f"
    if up:
        arrow = [(32, 9), (48, 25), (38, 25), (38, 39), (26, 39), (26, 25), (16, 25)]
    else:
        arrow = [(32, 41), (48, 25), (38, 25), (38, 11), (26, 11), (26, 25), (16, 25)]
    return sign_post(44) + [
        rect(6, 3, 52, 45, rx=8, fill=colour, stroke=OUTLINE, stroke_width=2.6),
        rect(10, 6, 44, 38, rx=5, fill="none", stroke="#ffffff", stroke_width=1.4, opacity=0.8),
        polygon(arrow, fill="#ffffff", stroke=OUTLINE, stroke_width=1.6, stroke_linejoin="round"),
    ]


def badge(colour, content, gid):
    """A round token for the power-ups: a coloured disc, a light ring and a gloss."""
    defs = radial_gradient(gid, [(0, lighten(colour, 0.35), 1), (1, colour, 1)], cx=0.4, cy=0.35, r=0.7)
    body = [circle(24, 24, 21.5, fill="url(#%s)" % gid, stroke=OUTLINE, stroke_width=2.6),
            circle(24, 24, 17.5, fill="none", stroke="#ffffff", stroke_width=1.4, opacity=0.55)]
    body += content
    body.append(ellipse(18, 12, 8, 3.6, fill="#ffffff", opacity=0.35, transform="rotate(-25 18 12)"))
    return body, defs


def hourglass(cx, cy, sand_top):
    frame = "#6b4a3a"
    glass = "#eaf6ff"
    sand = "#ffd34d"
    out = [path("M%s %s h12 q0 7 -5 10 q5 3 5 10 h-12 q0 -7 5 -10 q-5 -3 -5 -10 Z" % (fmt(cx - 6.0), fmt(cy - 10.0)),
                fill=glass, stroke=OUTLINE, stroke_width=1.5, stroke_linejoin="round")]
    if sand_top:
        out.append(path("M%s %s h9 q-1 4 -4.5 6 q-3.5 -2 -4.5 -6 Z" % (fmt(cx - 4.5), fmt(cy - 6.0)), fill=sand))
        out.append(path("M%s %s h6 l-3 -2.5 Z" % (fmt(cx - 3.0), fmt(cy + 9.0)), fill=sand))
    else:
        out.append(path("M%s %s h2 l-1 -2 Z" % (fmt(cx - 1.0), fmt(cy - 7.5)), fill=sand))
        out.append(path("M%s %s h10 q-1 -5 -5 -6 q-4 1 -5 6 Z" % (fmt(cx - 5.0), fmt(cy + 9.0)), fill=sand))
    out.append(rect(cx - 8, cy - 12.5, 16, 3, rx=1.5, fill=frame, stroke=OUTLINE, stroke_width=1.2))
    out.append(rect(cx - 8, cy + 9.5, 16, 3, rx=1.5, fill=frame, stroke=OUTLINE, stroke_width=1.2))
    return out


def sign_badge(cx, cy, plus, colour):
    out = [circle(cx, cy, 7, fill=colour, stroke=OUTLINE, stroke_width=1.6),
           rect(cx - 4.2, cy - 1.3, 8.4, 2.6, rx=1.2, fill="#ffffff")]
    if plus:
        out.append(rect(cx - 1.3, cy - 4.2, 2.6, 8.4, rx=1.2, fill="#ffffff"))
    return out


def items():
    out = {}
    # diamond
    defs = linear_gradient("gem", [(0, "#b8fbff", 1), (1, "#34c6e8", 1)])
    top = [(12, 14), (36, 14), (43, 21), (5, 21)]
    gem = [path("M12 13 L36 13 L44 21 L24 42 L4 21 Z", fill="url(#gem)", stroke=OUTLINE, stroke_width=2.6,
                stroke_linejoin="round"),
           polygon(top, fill="#e4feff", opacity=0.7),
           polygon([(5, 21), (17, 21), (24, 42)], fill="#2aa6cf", opacity=0.55),
           polygon([(31, 21), (43, 21), (24, 42)], fill="#1f8fbc", opacity=0.6),
           path("M12 13 L17 21 L24 13 L31 21 L36 13", fill="none", stroke="#ffffff", stroke_width=1.2, opacity=0.8),
           polygon(star_points(39, 8, 5.5, 1.6, 4), fill="#ffffff")]
    out["item_diamond"] = (gem, defs)
    body, defs = badge("#23b59b", hourglass(22, 24, True) + sign_badge(34, 34, True, "#2f7fe0"), "b")
    out["item_time_up"] = (body, defs)
    body, defs = badge("#9a58d6", hourglass(22, 24, False) + sign_badge(34, 34, False, "#ef7a2f"), "b")
    out["item_time_down"] = (body, defs)
    dots = []
    for i in range(6):
        t = i / 5.0
        x = 11 + 26 * t
        y = 34 - 24 * math.sin(math.pi * t * 0.8)
        dots.append(circle(x, y, 2.6 - 0.2 * i, fill="#ffffff", stroke=OUTLINE, stroke_width=1.0))
    aim = dots + [polygon([(36, 18), (42, 26), (33, 27)], fill="#ffffff", stroke=OUTLINE, stroke_width=1.2,
                          stroke_linejoin="round")]
    body, defs = badge("#f2a62a", aim, "b")
    out["item_aim_line"] = (body, defs)
    flake = []
    for k in range(6):
        a = k * 60
        flake.append(group([line(0, 0, 0, -14, stroke="#ffffff", stroke_width=2.6, stroke_linecap="round"),
                            line(0, -8, -4, -12, stroke="#ffffff", stroke_width=2, stroke_linecap="round"),
                            line(0, -8, 4, -12, stroke="#ffffff", stroke_width=2, stroke_linecap="round")],
                           transform="translate(24 24) rotate(%d)" % a))
    flake.append(circle(24, 24, 3, fill="#ffffff"))
    body, defs = badge("#5fb8ee", flake, "b")
    out["item_freeze_rotation"] = (body, defs)
    return out


def glow_document():
    defs = radial_gradient("g", [(0, "#fff6d0", 0.9), (0.45, "#ffd27a", 0.45), (1, "#ffb347", 0)])
    return document(96, 96, circle(48, 48, 48, fill="url(#g)"), defs)


def generate(writer):
    for w in PLATFORM_WIDTHS:
        tag = width_tag(w)
        writer.write("world", "platform_" + tag, platform_document(w), "world", (0.0, 1.0))
        cw, ch = w + 2 * WARN_PAD, PLATFORM_H + 2 * WARN_PAD
        writer.write("world", "platform_warn_" + tag, warn_document(w), "world",
                     (WARN_PAD / float(cw), (PLATFORM_H + WARN_PAD) / float(ch)))
        for stage in (1, 2, 3):
            writer.write("world", "platform_crack_%s_%d" % (tag, stage), crack_document(w, stage), "world",
                         (0.0, 1.0))
    for i, pts in enumerate(DEBRIS, 1):
        writer.write("world", "platform_debris_%d" % i, debris_document(pts), "world")
    writer.write("world", "pole_body", pole_body_document(), "world", (0.5, 1.0))
    for name, body in sorted(ordinary_signs().items()):
        writer.write("signs", name, document(64, 64, body), "world", (0.5, 0.0))
    writer.write("signs", "sign_arrow_up", document(64, 64, arrow_sign(True)), "world", (0.5, 0.0))
    writer.write("signs", "sign_arrow_down", document(64, 64, arrow_sign(False)), "world", (0.5, 0.0))
    for name, (body, defs) in sorted(items().items()):
        writer.write("items", name, document(48, 48, body, defs), "world")
    writer.write("items", "item_glow", glow_document(), "world")
