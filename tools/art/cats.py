"""The cat skins: a table of traits and one drawing routine for every pose.

Every pose is drawn in the same frame: origin at the centre between the feet,
y pointing down, the cat facing right. A pose canvas is 120 x 120 px with the
feet at (60, 108), so every pose shares the pivot (0.5, 0.1) and swapping
sprites never makes the cat jump.
"""

import math

from svgkit import (OUTLINE, circle, cubic, darken, document, el, ellipse, fmt, group, lighten, line, luminance,
                    mix, path, polygon, polyline, radial_gradient, linear_gradient, star_points)

SW = 2.6          # outline width in pose pixels
LEG_W = 9.0       # leg thickness
TAIL_W = 7.5      # tail thickness
POSE_SIZE = 120
FEET = (60, 108)
PIVOT = (0.5, (POSE_SIZE - FEET[1]) / float(POSE_SIZE))
# The shop portrait: the idle pose, larger, feet centred under the whole figure (tail included).
PREVIEW_SIZE = 240
PREVIEW_FEET = (124, 224)
PREVIEW_SCALE = 2.2
PREVIEW_PIVOT = (PREVIEW_FEET[0] / float(PREVIEW_SIZE), (PREVIEW_SIZE - PREVIEW_FEET[1]) / float(PREVIEW_SIZE))

PINK = "#f29aa8"
WHITE = "#f7f3ee"
CREAM = "#f6dcae"
GOLD = "#ffc93c"

EYES = {
    "green": "#8fd84a", "amber": "#f6b62f", "blue": "#5cbaf4", "copper": "#ef7f31",
    "yellow": "#f8de3c", "violet": "#b78ef2", "teal": "#3fd7c1",
}


class Skin:
    def __init__(self, num, fur, light, pattern, pat, pat2, eyes, accessories, acc):
        self.num = num
        self.fur = fur            # main coat colour
        self.light = light        # chest and muzzle colour, or None
        self.pattern = pattern    # solid, tabby, tuxedo, points, calico, spots, bicolour, socks, panda
        self.pat = pat            # first pattern colour
        self.pat2 = pat2          # second pattern colour (calico) or None
        self.eyes = eyes if isinstance(eyes, tuple) else (eyes, eyes)
        self.accessories = accessories if isinstance(accessories, tuple) else ((accessories,) if accessories else ())
        self.acc = acc            # accessory colour

    @property
    def dark_fur(self):
        return luminance(self.fur) < 0.28

    @property
    def detail(self):
        """Colour of inner lines: the outline on light fur, a lifted tone on dark fur so they stay visible."""
        return lighten(self.fur, 0.35) if self.dark_fur else OUTLINE


GINGER, GREY, BLACK, SNOW = "#f08a3c", "#8e94a6", "#35303f", "#f4f1ec"
BROWN, CHOC, SILVER, GOLDEN = "#9a6a45", "#6a4432", "#c8ccd6", "#e8b34c"
BLUEGREY, LILAC, CINNAMON = "#7488a6", "#b9a5c9", "#c47642"

# Natural coats first (the cheap skins), fancier ones later.
SKINS = [
    Skin(1, GINGER, CREAM, "tabby", "#c45a1e", None, "green", "scarf", "#2fb5a8"),
    Skin(2, GREY, WHITE, "tabby", "#5d6274", None, "amber", None, None),
    Skin(3, BLACK, None, "solid", None, None, "yellow", "collar", "#e0484f"),
    Skin(4, SNOW, None, "solid", None, None, ("blue", "amber"), "bow", "#f27aa5"),
    Skin(5, BLACK, WHITE, "tuxedo", WHITE, None, "green", "bowtie", "#e0484f"),
    Skin(6, SNOW, None, "calico", GINGER, "#3b3340", "amber", "flower", "#ffd34d"),
    Skin(7, "#f3e2c6", None, "points", "#5a3b2e", None, "blue", "collar", "#3f8fe0"),
    Skin(8, GOLDEN, CREAM, "spots", "#7a4a22", None, "green", None, None),
    Skin(9, BLUEGREY, None, "solid", None, None, "green", "glasses", "#3b2c44"),
    Skin(10, BROWN, CREAM, "tabby", "#5a3a24", None, "amber", "beanie", "#2fb5a8"),
    Skin(11, "#f2d49c", WHITE, "solid", None, None, "copper", "partyhat", "#9b6cf0"),
    Skin(12, "#3a3038", None, "calico", "#d9782e", "#8a4b2a", "amber", None, None),
    Skin(13, GINGER, WHITE, "tuxedo", WHITE, None, "green", "headphones", "#5b5ff0"),
    Skin(14, SNOW, None, "bicolour", "#7d8394", None, "blue", "scarf", "#e65a5a"),
    Skin(15, BLACK, None, "solid", None, None, "green", "wizard", "#6b4fc8"),
    Skin(16, "#eee6dc", None, "points", "#6f7f99", None, "blue", "bow", "#5cc7f2"),
    Skin(17, SILVER, WHITE, "tabby", "#5e6272", None, "green", "sunglasses", "#2a2233"),
    Skin(18, CHOC, "#b88a68", "solid", None, None, "copper", "crown", GOLD),
    Skin(19, GINGER, CREAM, "solid", None, None, "yellow", "cape", "#8a4fd0"),
    Skin(20, GREY, WHITE, "tuxedo", WHITE, None, "amber", "tophat", "#2f2a3a"),
    Skin(21, "#f3cf8e", WHITE, "tabby", "#d39a4a", None, "green", "flowercrown", "#ff8fb1"),
    Skin(22, "#dfe3ea", WHITE, "spots", "#6d7486", None, "blue", "scarf", "#3f8fe0"),
    Skin(23, "#eee8e2", None, "calico", "#f2b38a", "#9aa0b2", "green", "bow", "#9b6cf0"),
    Skin(24, BLACK, WHITE, "socks", WHITE, None, "amber", "eyepatch", "#e0484f"),
    Skin(25, SNOW, None, "solid", None, None, "blue", "halo", GOLD),
    Skin(26, "#2c2733", None, "solid", None, None, "violet", "horns", "#e0484f"),
    Skin(27, "#f29a4c", WHITE, "tabby", "#c45a1e", None, "green", "chefhat", WHITE),
    Skin(28, LILAC, WHITE, "solid", None, None, "amber", "headphones", "#ff8fb1"),
    Skin(29, CINNAMON, CREAM, "spots", "#6e3a1c", None, "green", "beanie", "#ffb23f"),
    Skin(30, GREY, None, "solid", None, None, "yellow", "sprout", "#6fcf5a"),
    Skin(31, GOLDEN, WHITE, "solid", None, None, "blue", "starclip", "#b78ef2"),
    Skin(32, "#7fd6c2", WHITE, "tabby", "#4aa895", None, "violet", "glasses", "#ff8f5a"),
    Skin(33, "#f6a9c4", WHITE, "solid", None, None, "blue", "bow", WHITE),
    Skin(34, "#7fa8e6", WHITE, "spots", "#4a6fb8", None, "yellow", "cape", "#ff8f3a"),
    Skin(35, "#a37ad6", "#e3d2f5", "tabby", "#6f4aa8", None, "yellow", "wizard", "#3d3a8f"),
    Skin(36, BLUEGREY, WHITE, "tuxedo", WHITE, None, "green", "collar", GOLD),
    Skin(37, "#4a4450", None, "tabby", "#ff8a3a", None, "amber", "sunglasses", "#ff8a3a"),
    Skin(38, SNOW, None, "points", "#86a8d8", None, "blue", "scarf", "#b78ef2"),
    Skin(39, "#f39a2e", WHITE, "tiger", "#3a2a30", None, "green", "headphones", "#3fd7c1"),
    Skin(40, SNOW, None, "panda", "#35303f", None, "amber", "sprout", "#6fcf5a"),
    Skin(41, "#2e3360", "#4a4f86", "stars", "#ffe27a", None, "violet", "crown", "#b7c6ff"),
    Skin(42, GOLDEN, WHITE, "solid", None, None, "blue", ("cape", "crown"), "#d94a6a"),
]


class Pose:
    def __init__(self, name, **kw):
        self.name = name
        self.body = kw.get("body", (-2, -27, 21, 14.5, 0))      # cx, cy, rx, ry, rotation
        self.haunch = kw.get("haunch", (-14, -23, 10, 11))
        self.legs = kw.get("legs", {
            "far_hind": ((-12, -22), (-11, -5)), "far_front": ((10, -22), (9, -5)),
            "near_hind": ((-18, -22), (-18, -5)), "near_front": ((15, -22), (15, -5))})
        self.head = kw.get("head", (17, -50, 0))               # x, y, rotation
        self.tail = kw.get("tail", ((-20, -31), (-36, -33), (-40, -53), (-30, -62)))
        self.eyes = kw.get("eyes", "open")                     # open, closed, look, wide, happy, focus
        self.ears = kw.get("ears", 0)                          # ear tilt, negative = laid back
        self.mouth = kw.get("mouth", "smile")
        self.transform = kw.get("transform", None)             # whole-cat transform in the pose frame


POSES = [
    Pose("idle"),
    Pose("blink", eyes="closed"),
    Pose("look", eyes="look", head=(17, -51, -7),
         tail=((-20, -32), (-32, -40), (-33, -62), (-25, -74))),
    Pose("crouch", body=(-2, -20, 23, 13, 5), haunch=(-15, -18, 10, 10),
         legs={"far_hind": ((-12, -16), (-13, -5)), "far_front": ((10, -15), (12, -5)),
               "near_hind": ((-18, -16), (-20, -5)), "near_front": ((15, -15), (18, -5))},
         head=(21, -38, 6), eyes="focus", ears=-16,
         tail=((-22, -22), (-34, -20), (-42, -12), (-48, -16))),
    Pose("jump", body=(-2, -29, 24, 13, 0), haunch=(-15, -26, 10, 10),
         legs={"far_hind": ((-13, -25), (-30, -16)), "far_front": ((10, -26), (25, -32)),
               "near_hind": ((-18, -25), (-35, -13)), "near_front": ((15, -24), (34, -17))},
         head=(20, -46, 8), ears=-6, eyes="open",
         tail=((-22, -30), (-34, -28), (-44, -24), (-54, -26)), transform="rotate(-28 0 -30)"),
    Pose("fall", legs={"far_hind": ((-12, -22), (-22, -7)), "far_front": ((10, -22), (20, -8)),
                       "near_hind": ((-18, -22), (-30, -10)), "near_front": ((15, -22), (27, -11))},
         head=(17, -50, 4), eyes="wide", mouth="open", ears=6,
         tail=((-20, -32), (-30, -46), (-26, -62), (-15, -70)), transform="rotate(10 0 -30)"),
    Pose("land", body=(-2, -24, 22, 14, 0), haunch=(-14, -21, 10, 10.5),
         legs={"far_hind": ((-12, -20), (-14, -5)), "far_front": ((10, -20), (12, -5)),
               "near_hind": ((-18, -20), (-22, -5)), "near_front": ((15, -20), (19, -5))},
         head=(17, -45, 0), eyes="happy", ears=-8,
         tail=((-20, -27), (-32, -26), (-37, -19), (-41, -23)), transform="scale(1.16 0.84)"),
]


class CatDrawer:
    """Draws one skin in one pose. ids keeps clip-path names unique inside a document."""

    def __init__(self, skin, ids="c"):
        self.s = skin
        self.ids = ids
        self.defs = []

    # ----- helpers -------------------------------------------------------------------------------------------
    def stroke_line(self, pts, width, colour, outline=True):
        out = []
        if outline:
            out.append(polyline(pts, fill="none", stroke=OUTLINE, stroke_width=width + 2 * SW,
                                stroke_linecap="round", stroke_linejoin="round"))
        out.append(polyline(pts, fill="none", stroke=colour, stroke_width=width,
                            stroke_linecap="round", stroke_linejoin="round"))
        return out

    def leg_colour(self, far):
        s = self.s
        colour = s.pat if s.pattern == "points" else s.fur
        if s.pattern == "panda":
            colour = s.pat
        return darken(colour, 0.22) if far else colour

    def has_socks(self):
        return self.s.pattern in ("tuxedo", "socks", "bicolour", "calico") and self.s.pattern != "calico" \
            or (self.s.pattern == "calico" and luminance(self.s.fur) > 0.8)

    # ----- parts ---------------------------------------------------------------------------------------------
    def leg(self, hip, paw, far):
        out = self.stroke_line([hip, paw], LEG_W, self.leg_colour(far))
        if self.has_socks():
            dx, dy = paw[0] - hip[0], paw[1] - hip[1]
            n = math.hypot(dx, dy) or 1.0
            start = (paw[0] - dx / n * 4.5, paw[1] - dy / n * 4.5)
            sock = WHITE if not far else darken(WHITE, 0.18)
            out += self.stroke_line([start, paw], LEG_W, sock, outline=False)
        return out

    def tail(self, pose):
        s = self.s
        pts = cubic(*pose.tail, n=18)
        out = self.stroke_line(pts, TAIL_W, s.fur)
        if s.pattern in ("tabby", "tiger"):
            for i in (6, 10, 14):
                out.append(polyline(pts[i:i + 2], fill="none", stroke=s.pat, stroke_width=TAIL_W,
                                    stroke_linecap="butt"))
        tip = None
        if s.pattern in ("points", "panda"):
            tip = s.pat
        elif s.pattern in ("tuxedo", "socks", "bicolour"):
            tip = WHITE if s.pattern != "bicolour" else s.pat
        elif s.pattern == "stars":
            tip = s.light
        if tip:
            start = 8 if s.pattern in ("points", "panda") else 14
            out += self.stroke_line(pts[start:], TAIL_W, tip, outline=False)
        return out

    def clip(self, name, shape):
        cid = "%s_%s" % (self.ids, name)
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return "url(#%s)" % cid

    def body(self, pose):
        s = self.s
        cx, cy, rx, ry, rot = pose.body
        tr = "rotate(%s %s %s)" % (fmt(float(rot)), fmt(float(cx)), fmt(float(cy))) if rot else None
        shape = ellipse(cx, cy, rx, ry, transform=tr)
        hx, hy, hrx, hry = pose.haunch
        haunch = ellipse(hx, hy, hrx, hry)
        cp = self.clip("body", shape + haunch)
        inner = [ellipse(cx, cy, rx + 4, ry + 4, fill=s.fur)]
        inner += self.body_pattern(cx, cy, rx, ry)
        # soft shading: a darker belly band and a light back
        inner.append(ellipse(cx, cy + ry * 0.85, rx * 1.1, ry * 0.5, fill=darken(s.fur, 0.5), opacity=0.18))
        inner.append(ellipse(cx - 2, cy - ry * 0.7, rx * 0.6, ry * 0.25, fill="#ffffff", opacity=0.16))
        out = [ellipse(cx, cy, rx, ry, transform=tr, fill="none", stroke=OUTLINE, stroke_width=2 * SW),
               ellipse(hx, hy, hrx, hry, fill="none", stroke=OUTLINE, stroke_width=2 * SW)]
        out.append(group(inner, clip_path=cp))
        # the thigh line gives the hind leg its shape
        out.append(path("M%s %s a%s %s 0 0 1 %s %s" % (fmt(hx + hrx * 0.75), fmt(hy - hry * 0.55), fmt(hrx),
                                                      fmt(hry), fmt(-hrx * 0.2), fmt(hry * 1.35)),
                        fill="none", stroke=s.detail, stroke_width=1.6, stroke_linecap="round", opacity=0.55))
        return out

    def body_pattern(self, cx, cy, rx, ry):
        s = self.s
        out = []
        if s.light and s.pattern not in ("tuxedo", "socks"):
            out.append(ellipse(cx + rx * 0.55, cy + ry * 0.45, rx * 0.55, ry * 0.6, fill=s.light))
        if s.pattern in ("tabby", "tiger"):
            width = 3.4 if s.pattern == "tabby" else 4.6
            for i, x in enumerate((-15, -7, 1, 9)):
                top = cy - ry - 2
                out.append(path("M%s %s q-4 %s -1 %s" % (fmt(cx + x), fmt(top), fmt(ry * 0.7), fmt(ry * 1.25)),
                                fill="none", stroke=s.pat, stroke_width=width, stroke_linecap="round"))
        elif s.pattern in ("tuxedo", "socks"):
            out.append(ellipse(cx + rx * 0.5, cy + ry * 0.55, rx * 0.62, ry * 0.65, fill=WHITE))
        elif s.pattern == "points":
            out.append(ellipse(cx - rx * 0.9, cy, rx * 0.5, ry * 1.3, fill=s.pat, opacity=0.35))
        elif s.pattern in ("calico", "bicolour"):
            out.append(ellipse(cx - rx * 0.45, cy - ry * 0.45, rx * 0.5, ry * 0.55, fill=s.pat))
            out.append(ellipse(cx + rx * 0.35, cy - ry * 0.7, rx * 0.32, ry * 0.4, fill=s.pat2 or s.pat))
            if s.pat2:
                out.append(ellipse(cx - rx * 0.05, cy + ry * 0.25, rx * 0.25, ry * 0.3, fill=s.pat2))
        elif s.pattern == "panda":
            out.append(ellipse(cx - rx * 0.1, cy - ry * 0.2, rx * 0.45, ry * 1.2, fill=s.pat))
        elif s.pattern in ("spots", "stars"):
            spots = [(-13, -6, 3.2), (-5, -9, 2.6), (3, -7, 3.0), (-9, 1, 2.4), (-17, 2, 2.2), (6, 0, 2.2), (11, -9, 2.0)]
            for x, y, r in spots:
                if s.pattern == "spots":
                    out.append(circle(cx + x, cy + y, r, fill=s.pat))
                else:
                    out.append(polygon(star_points(cx + x, cy + y, r + 0.8, (r + 0.8) * 0.45), fill=s.pat))
        return out

    def ears(self, pose):
        s = self.s
        inner_colour = s.pat if s.pattern in ("points", "panda") else mix(PINK, s.fur, 0.25)
        outer_colour = s.pat if s.pattern in ("points", "panda") else s.fur
        out = []
        ears = [((-16, -6), (-13, -27), (-3, -14), darken(outer_colour, 0.12)),
                ((4, -15), (13, -27), (17, -5), outer_colour)]
        for a, tip, b, colour in ears:
            base = ((a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0)
            tr = "rotate(%s %s %s)" % (fmt(float(pose.ears)), fmt(base[0]), fmt(base[1])) if pose.ears else None
            pts = [a, tip, b]
            inner = [(base[0] + (p[0] - base[0]) * 0.62, base[1] + (p[1] - base[1]) * 0.62 + 1) for p in pts]
            out.append(group([polygon(pts, fill=colour, stroke=OUTLINE, stroke_width=SW, stroke_linejoin="round"),
                              polygon(inner, fill=inner_colour, stroke_linejoin="round")], transform=tr))
        return out

    def head(self, pose):
        s = self.s
        shape = ellipse(0, 0, 19, 16.5)
        cp = self.clip("head", shape)
        inner = [ellipse(0, 0, 22, 20, fill=s.fur)]
        inner += self.head_pattern()
        inner.append(ellipse(0, 13, 22, 6, fill=darken(s.fur, 0.5), opacity=0.14))
        out = self.ears(pose)
        out.append(ellipse(0, 0, 19, 16.5, fill="none", stroke=OUTLINE, stroke_width=2 * SW))
        out.append(group(inner, clip_path=cp))
        out += self.face(pose)
        return out

    def head_pattern(self):
        s = self.s
        out = []
        if s.light and s.pattern not in ("tuxedo", "socks", "points"):
            out.append(ellipse(7, 8, 11, 7.5, fill=s.light))
        if s.pattern in ("tabby", "tiger"):
            w = 2.6 if s.pattern == "tabby" else 3.2
            for x0, x1 in ((-1, 0), (4, 4), (9, 8)):
                out.append(line(x0, -17, x1, -9, stroke=s.pat, stroke_width=w, stroke_linecap="round"))
            out.append(line(-20, 1, -12, 2, stroke=s.pat, stroke_width=w, stroke_linecap="round"))
            out.append(line(-19, 6, -12, 5, stroke=s.pat, stroke_width=w, stroke_linecap="round"))
        elif s.pattern in ("tuxedo", "socks"):
            out.append(path("M7 -16 L2 4 Q7 9 12 4 Z", fill=WHITE))
            out.append(ellipse(7, 10, 12, 8, fill=WHITE))
        elif s.pattern == "points":
            gid = "%s_mask" % self.ids
            self.defs.append(radial_gradient(gid, [(0, s.pat, 1), (0.55, s.pat, 0.85), (1, s.pat, 0)]))
            out.append(ellipse(7, 4, 14, 12, fill="url(#%s)" % gid))
        elif s.pattern in ("calico", "bicolour"):
            out.append(ellipse(-10, -9, 10, 8, fill=s.pat))
            if s.pat2:
                out.append(ellipse(12, -13, 7, 6, fill=s.pat2))
        elif s.pattern == "panda":
            out.append(ellipse(-3, -2, 5.5, 6.5, fill=s.pat))
            out.append(ellipse(10, -2, 5.5, 6.5, fill=s.pat))
        elif s.pattern == "spots":
            for x, y, r in ((-8, -10, 2.2), (-2, -13, 1.8), (-13, -3, 1.8)):
                out.append(circle(x, y, r, fill=s.pat))
        elif s.pattern == "stars":
            out.append(polygon(star_points(-9, -8, 3.2, 1.4), fill=s.pat))
        return out

    def eye(self, x, y, colour, scale, mode):
        out = []
        rx, ry = 4.2 * scale, 5.0 * scale
        line_colour = self.s.detail
        if self.s.pattern == "panda":
            line_colour = lighten(self.s.pat, 0.6)   # the lids sit on the dark eye patches
        if mode == "closed":
            out.append(path("M%s %s q%s %s %s 0" % (fmt(x - rx), fmt(y), fmt(rx), fmt(3.2 * scale), fmt(2 * rx)),
                            fill="none", stroke=line_colour, stroke_width=1.9, stroke_linecap="round"))
            return out
        if mode == "happy":
            out.append(path("M%s %s q%s %s %s 0" % (fmt(x - rx), fmt(y + 1), fmt(rx), fmt(-4.5 * scale), fmt(2 * rx)),
                            fill="none", stroke=line_colour, stroke_width=2.0, stroke_linecap="round"))
            return out
        if mode == "wide":
            rx, ry = rx * 1.1, ry * 1.15
        if mode == "focus":
            ry *= 0.85
        out.append(ellipse(x, y, rx, ry, fill=colour, stroke=OUTLINE, stroke_width=1.3))
        px = x + (-1.6 if mode == "look" else 0.6) * scale
        if mode == "wide":
            out.append(circle(px, y, 1.7 * scale, fill="#1e1424"))
        else:
            out.append(ellipse(px, y + 0.3, 1.7 * scale, 3.6 * scale * (0.85 if mode == "focus" else 1), fill="#1e1424"))
        out.append(circle(px - 1.3 * scale, y - 2 * scale, 1.25 * scale, fill="#ffffff"))
        if mode == "focus":
            out.append(line(x - rx, y - ry + 0.6, x + rx, y - ry - 0.4, stroke=line_colour, stroke_width=1.6,
                            stroke_linecap="round"))
        return out

    def face(self, pose):
        s = self.s
        mode = pose.eyes
        out = self.eye(-3, -2, EYES[s.eyes[0]], 0.88, mode)
        out += self.eye(10, -2, EYES[s.eyes[1]], 1.0, mode)
        out.append(ellipse(12, 7, 3.6, 2.2, fill=PINK, opacity=0.35))
        out.append(path("M14.2 3.6 L18.6 3.6 L16.4 6.4 Z", fill="#e77d92", stroke=OUTLINE, stroke_width=0.9,
                        stroke_linejoin="round"))
        lc = s.detail
        if pose.mouth == "open":
            out.append(ellipse(16.2, 9.8, 2.2, 2.6, fill="#6b2a3c", stroke=OUTLINE, stroke_width=1.0))
        else:
            out.append(path("M16.4 6.4 q-0.4 2.6 -3 2.2 M16.4 6.4 q0.6 2.6 3.2 2", fill="none", stroke=lc,
                            stroke_width=1.2, stroke_linecap="round"))
        for y0, y1 in ((5.5, 3.5), (7.5, 8.5)):
            out.append(line(20, y0, 29, y1, stroke=lc, stroke_width=0.9, opacity=0.75, stroke_linecap="round"))
        return out

    # ----- accessories ---------------------------------------------------------------------------------------
    def neck_accessories(self):
        s = self.s
        out = []
        c = s.acc
        if "scarf" in s.accessories:
            out.append(path("M-8 14 q-6 8 -12 11 l3 4 q7 -4 12 -12 Z", fill=darken(c, 0.15), stroke=OUTLINE,
                            stroke_width=1.6, stroke_linejoin="round"))
            out.append(path("M-13 11 Q2 19 17 10 L18 16 Q2 26 -13 17 Z", fill=c, stroke=OUTLINE, stroke_width=1.8,
                            stroke_linejoin="round"))
            out.append(line(-4, 16, 8, 16, stroke=lighten(c, 0.45), stroke_width=1.4, stroke_linecap="round"))
        if "collar" in s.accessories:
            out.append(path("M-12 12 Q2 19 16 11 L16 15 Q2 23 -12 16 Z", fill=c, stroke=OUTLINE, stroke_width=1.5,
                            stroke_linejoin="round"))
            out.append(circle(6, 20, 3.6, fill=GOLD, stroke=OUTLINE, stroke_width=1.3))
            out.append(line(6, 20.5, 6, 23, stroke=OUTLINE, stroke_width=1))
        if "bowtie" in s.accessories:
            out.append(polygon([(7, 17), (-2, 12), (-2, 23)], fill=c, stroke=OUTLINE, stroke_width=1.5,
                               stroke_linejoin="round"))
            out.append(polygon([(7, 17), (16, 12), (16, 23)], fill=c, stroke=OUTLINE, stroke_width=1.5,
                               stroke_linejoin="round"))
            out.append(circle(7, 17.5, 2.6, fill=darken(c, 0.2), stroke=OUTLINE, stroke_width=1.2))
        return out

    def head_accessories(self):
        s = self.s
        out = []
        c = s.acc
        sw = 1.6
        a = s.accessories
        if "bow" in a:
            out.append(path("M12 -16 l-8 -6 l0 10 Z M12 -16 l8 -6 l0 10 Z", fill=c, stroke=OUTLINE, stroke_width=sw,
                            stroke_linejoin="round"))
            out.append(circle(12, -16, 2.4, fill=darken(c, 0.2), stroke=OUTLINE, stroke_width=1.2))
        if "flower" in a:
            for i in range(5):
                ang = math.radians(i * 72 - 90)
                out.append(circle(-11 + 3.6 * math.cos(ang), -15 + 3.6 * math.sin(ang), 2.9, fill="#ffffff",
                                  stroke=OUTLINE, stroke_width=1.1))
            out.append(circle(-11, -15, 2.4, fill=c, stroke=OUTLINE, stroke_width=1.0))
        if "starclip" in a:
            out.append(polygon(star_points(-11, -16, 6, 2.6), fill=c, stroke=OUTLINE, stroke_width=1.3,
                               stroke_linejoin="round"))
        if "glasses" in a:
            for x, r in ((-3, 5.2), (10, 5.8)):
                out.append(circle(x, -2, r, fill="#ffffff", fill_opacity=0.18, stroke=c, stroke_width=1.8))
            out.append(line(2.2, -3, 4.2, -3, stroke=c, stroke_width=1.6))
            out.append(line(-8.2, -3, -16, -6, stroke=c, stroke_width=1.6))
        if "sunglasses" in a:
            out.append(path("M-9 -6 L16.5 -6 L15.5 1 Q10 5 5.5 1 L4 -2 L2 -2 L0.8 1 Q-4 4.5 -8 1 Z", fill=c,
                            stroke=OUTLINE, stroke_width=1.5, stroke_linejoin="round"))
            out.append(line(-9, -5.5, -17, -7, stroke=OUTLINE, stroke_width=1.6))
            out.append(line(9, -4.5, 12, -4.5, stroke="#ffffff", stroke_width=1.3, opacity=0.7, stroke_linecap="round"))
        if "eyepatch" in a:
            out.append(line(-17, -12, 18, 3, stroke=OUTLINE, stroke_width=1.4))
            out.append(ellipse(10, -2, 6, 6.5, fill="#2a2233", stroke=OUTLINE, stroke_width=1.3))
        if "headphones" in a:
            out.append(path("M-17 -2 Q-14 -26 2 -22 Q17 -20 18 -2", fill="none", stroke=OUTLINE, stroke_width=6.2,
                            stroke_linecap="round"))
            out.append(path("M-17 -2 Q-14 -26 2 -22 Q17 -20 18 -2", fill="none", stroke=c, stroke_width=3.4,
                            stroke_linecap="round"))
            out.append(el("rect", x=-22.0, y=-7.0, width=9.0, height=13.0, rx=4.0, fill=c, stroke=OUTLINE,
                          stroke_width=1.6))
            out.append(el("rect", x=15.0, y=-7.0, width=7.0, height=12.0, rx=3.5, fill=darken(c, 0.15),
                          stroke=OUTLINE, stroke_width=1.6))
        if "beanie" in a:
            out.append(path("M-18 -5 Q-19 -27 1 -27 Q20 -27 19 -5 Z", fill=c, stroke=OUTLINE, stroke_width=sw,
                            stroke_linejoin="round"))
            out.append(path("M-19 -8 Q1 -14 20 -8 L20 -3 Q1 -9 -19 -3 Z", fill=darken(c, 0.2), stroke=OUTLINE,
                            stroke_width=1.4, stroke_linejoin="round"))
            out.append(circle(1, -29, 4.5, fill=lighten(c, 0.55), stroke=OUTLINE, stroke_width=1.4))
        if "partyhat" in a:
            out.append(polygon([(-7, -14), (8, -14), (2, -40)], fill=c, stroke=OUTLINE, stroke_width=sw,
                               stroke_linejoin="round"))
            out.append(path("M-4.5 -22 L6 -22 M-2.5 -30 L4 -30", stroke=lighten(c, 0.6), stroke_width=2.4))
            out.append(circle(2, -41, 3.4, fill=GOLD, stroke=OUTLINE, stroke_width=1.3))
        if "wizard" in a:
            out.append(path("M-20 -12 Q1 -20 22 -12 Q1 -6 -20 -12 Z", fill=darken(c, 0.15), stroke=OUTLINE,
                            stroke_width=sw, stroke_linejoin="round"))
            out.append(path("M-11 -14 Q-2 -30 -2 -44 Q8 -30 13 -14 Q1 -10 -11 -14 Z", fill=c, stroke=OUTLINE,
                            stroke_width=sw, stroke_linejoin="round"))
            out.append(polygon(star_points(2, -24, 3.6, 1.5), fill=GOLD))
        if "tophat" in a:
            out.append(ellipse(1, -15, 13, 3.2, fill=c, stroke=OUTLINE, stroke_width=sw))
            out.append(path("M-7 -15 L-6 -34 L8 -34 L9 -15 Z", fill=c, stroke=OUTLINE, stroke_width=sw,
                            stroke_linejoin="round"))
            out.append(path("M-6.6 -20 L8.6 -20 L8.8 -17 L-6.8 -17 Z", fill="#e0484f"))
        if "chefhat" in a:
            out.append(path("M-8 -14 L-8 -24 Q-16 -26 -13 -33 Q-9 -40 -2 -36 Q2 -43 8 -37 Q15 -40 16 -32 Q18 -26 10 -24 "
                            "L10 -14 Z", fill=c, stroke=OUTLINE, stroke_width=sw, stroke_linejoin="round"))
            out.append(line(-7, -18, 9, -18, stroke="#d8d2cc", stroke_width=1.4))
        if "crown" in a:
            c2 = GOLD if "cape" in a else c
            out.append(polygon([(-9, -14), (-10, -27), (-4, -21), (1, -30), (6, -21), (12, -27), (11, -14)], fill=c2,
                               stroke=OUTLINE, stroke_width=sw, stroke_linejoin="round"))
            out.append(circle(1, -18, 1.9, fill="#e0484f" if c2 == GOLD else "#ffffff"))
        if "flowercrown" in a:
            for i, (x, y) in enumerate(((-15, -11), (-8, -16), (0, -17), (8, -16), (15, -11))):
                col = c if i % 2 == 0 else "#ffffff"
                out.append(circle(x, y, 3.4, fill=col, stroke=OUTLINE, stroke_width=1.1))
                out.append(circle(x, y, 1.2, fill=GOLD))
        if "halo" in a:
            out.append(ellipse(1, -33, 11, 3.6, fill="none", stroke=OUTLINE, stroke_width=5))
            out.append(ellipse(1, -33, 11, 3.6, fill="none", stroke=c, stroke_width=2.8))
        if "horns" in a:
            for x, d in ((-8, -1), (9, 1)):
                out.append(path("M%s -14 q%s -8 %s -13 q%s 7 %s 13 Z" % (fmt(x - 3), fmt(d * 1.0), fmt(d * 4.0),
                                                                         fmt(d * 2.0), fmt(d * 1.0 + 2)),
                                fill=c, stroke=OUTLINE, stroke_width=1.4, stroke_linejoin="round"))
        if "sprout" in a:
            out.append(path("M1 -15 q0 -8 1 -13", fill="none", stroke=OUTLINE, stroke_width=3.6, stroke_linecap="round"))
            out.append(path("M1 -15 q0 -8 1 -13", fill="none", stroke="#4f9a3f", stroke_width=1.8, stroke_linecap="round"))
            out.append(path("M2 -27 q-10 -9 -15 1 q8 6 15 -1 Z", fill=c, stroke=OUTLINE, stroke_width=1.4,
                            stroke_linejoin="round"))
            out.append(path("M2 -27 q9 -11 15 -2 q-7 7 -15 2 Z", fill=lighten(c, 0.2), stroke=OUTLINE,
                            stroke_width=1.4, stroke_linejoin="round"))
        return out

    def cape(self):
        c = self.s.acc
        return [path("M16 -42 Q-8 -50 -34 -40 Q-44 -26 -38 -8 Q-30 -14 -24 -10 Q-18 -16 -10 -12 Q6 -24 18 -34 Z",
                     fill=c, stroke=OUTLINE, stroke_width=SW, stroke_linejoin="round"),
                path("M10 -42 Q-12 -46 -32 -36", fill="none", stroke=lighten(c, 0.35), stroke_width=1.8,
                     stroke_linecap="round"),
                circle(14, -38, 3.2, fill=GOLD, stroke=OUTLINE, stroke_width=1.3)]

    # ----- whole cat -----------------------------------------------------------------------------------------
    def draw_head_group(self, pose):
        hx, hy, hrot = pose.head
        content = self.neck_accessories() + self.head(pose) + self.head_accessories()
        tr = "translate(%s %s)" % (fmt(float(hx)), fmt(float(hy)))
        if hrot:
            tr += " rotate(%s)" % fmt(float(hrot))
        return group(content, transform=tr)

    def draw(self, pose):
        out = []
        legs = pose.legs
        out += self.leg(*legs["far_hind"], far=True)
        out += self.leg(*legs["far_front"], far=True)
        out += self.tail(pose)
        if "cape" in self.s.accessories:
            out += self.cape()
        out += self.leg(*legs["near_hind"], far=False)
        out += self.leg(*legs["near_front"], far=False)
        out += self.body(pose)
        out.append(self.draw_head_group(pose))
        return group(out, transform=pose.transform)


def pose_document(skin, pose):
    drawer = CatDrawer(skin)
    body = group(drawer.draw(pose), transform="translate(%d %d)" % FEET)
    return document(POSE_SIZE, POSE_SIZE, body, "".join(drawer.defs))


def preview_document(skin):
    drawer = CatDrawer(skin)
    shadow = ellipse(PREVIEW_FEET[0], PREVIEW_FEET[1], 84, 10, fill="#1d1026", opacity=0.22)
    body = group(drawer.draw(POSES[0]), transform="translate(%d %d) scale(%s)" % (PREVIEW_FEET + (PREVIEW_SCALE,)))
    return document(PREVIEW_SIZE, PREVIEW_SIZE, [shadow, body], "".join(drawer.defs))


def head_only(skin, ids, transform):
    """The cat's head with its accessories, for signs and the app icon."""
    drawer = CatDrawer(skin, ids)
    pose = POSES[0]
    content = drawer.head(pose) + drawer.head_accessories()
    return group(content, transform=transform), "".join(drawer.defs)


TALL_HATS = {"partyhat", "wizard", "tophat", "chefhat", "halo", "sprout", "beanie"}


def special_sign_document(skin):
    """A small signboard on a post with the skin's face, 64 x 64 px, pivot at the post's foot."""
    board = skin.acc or lighten(skin.fur, 0.3)
    panel = mix(board, "#fff4e0", 0.55)
    tall = set(skin.accessories) & TALL_HATS
    head, defs = head_only(skin, "s", "translate(32 30) scale(0.6)" if tall else "translate(32 26) scale(0.78)")
    body = [
        el("rect", x=29.0, y=34.0, width=6.0, height=30.0, rx=2.0, fill="#6b4a3a", stroke=OUTLINE, stroke_width=2.0),
        el("rect", x=5.0, y=3.0, width=54.0, height=39.0, rx=8.0, fill=darken(board, 0.1), stroke=OUTLINE,
           stroke_width=2.4),
        el("rect", x=9.5, y=6.5, width=45.0, height=31.0, rx=5.0, fill=panel),
        head,
    ]
    return document(64, 64, body, defs)


def app_icon_document(skin):
    defs = linear_gradient("sky", [(0, "#5a3f8a", 1), (0.6, "#c0608a", 1), (1, "#f6a55e", 1)])
    head, hdefs = head_only(skin, "i", "translate(228 300) scale(7.4)")
    body = [el("rect", x=0.0, y=0.0, width=512.0, height=512.0, rx=112.0, fill="url(#sky)"),
            circle(256, 280, 200, fill="#ffd08a", opacity=0.3),
            head]
    return document(512, 512, body, defs + hdefs)


def generate(writer):
    for skin in SKINS:
        tag = "cat_%02d" % skin.num
        for pose in POSES:
            writer.write("cats", "%s_%s" % (tag, pose.name), pose_document(skin, pose), "world", PIVOT, 100)
        writer.write("cats", tag + "_preview", preview_document(skin), "ui", PREVIEW_PIVOT)
        writer.write("signs", "sign_special_%02d" % skin.num, special_sign_document(skin), "world", (0.5, 0.0), 100)
    writer.write("ui", "app_icon", app_icon_document(SKINS[0]), "ui")
