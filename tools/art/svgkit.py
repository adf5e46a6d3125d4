"""Small helpers shared by the art generators: colours, SVG documents, shapes, the manifest."""

import json
import math
import os

OUTLINE = "#2b1c30"


def hex_to_rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """Linear blend of two hex colours, t=0 gives a, t=1 gives b."""
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def darken(colour, t):
    return mix(colour, "#1d1026", t)


def lighten(colour, t):
    return mix(colour, "#ffffff", t)


def luminance(colour):
    r, g, b = hex_to_rgb(colour)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0


def fmt(v):
    """Numbers as short text: SVG files stay small and diffs stay readable."""
    if isinstance(v, float):
        text = "%.2f" % v
        text = text.rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    return str(v)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (name, fmt(value)))
    return " ".join(parts)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def group(content, **kw):
    a = attrs(**kw)
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(content) if isinstance(content, list) else content)


def points_text(pts):
    return " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)


def polygon(pts, **kw):
    return el("polygon", points=points_text(pts), **kw)


def polyline(pts, **kw):
    return el("polyline", points=points_text(pts), **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx), **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(float(o)), c, fmt(float(a)))
                for o, c, a in stops)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        gid, fmt(float(x1)), fmt(float(y1)), fmt(float(x2)), fmt(float(y2)), s)


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(float(o)), c, fmt(float(a)))
                for o, c, a in stops)
    focus = ""
    if fx is not None:
        focus = ' fx="%s" fy="%s"' % (fmt(float(fx)), fmt(float(fy)))
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
        gid, fmt(float(cx)), fmt(float(cy)), fmt(float(r)), focus, s)


def blur_filter(fid, deviation):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(float(deviation))))


def document(width, height, body, defs=""):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
        width, height, width, height)
    d = "<defs>%s</defs>" % defs if defs else ""
    content = "".join(body) if isinstance(body, list) else body
    return head + d + content + "</svg>\n"


def cubic(p0, p1, p2, p3, n):
    """n+1 points along a cubic Bezier curve."""
    pts = []
    for i in range(n + 1):
        t = i / float(n)
        u = 1 - t
        x = u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0]
        y = u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]
        pts.append((x, y))
    return pts


def star_points(cx, cy, outer, inner, count=5, rotation=-90):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon_path(pts):
    """A closed path through the midpoints of the edges, rounding each corner with a quadratic curve."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2.0, (pts[i][1] + pts[(i + 1) % n][1]) / 2.0) for i in range(n)]
    d = "M%s %s" % (fmt(mids[-1][0]), fmt(mids[-1][1]))
    for i in range(n):
        d += " Q%s %s %s %s" % (fmt(float(pts[i][0])), fmt(float(pts[i][1])), fmt(mids[i][0]), fmt(mids[i][1]))
    return d + " Z"


class ArtWriter:
    """Writes SVG files under assets/art/<folder>/ and records each sprite's manifest entry."""

    def __init__(self, root):
        self.root = root
        self.manifest = {}
        self.folders = set()

    def clear(self, folder):
        directory = os.path.join(self.root, folder)
        if os.path.isdir(directory):
            for name in os.listdir(directory):
                if name.endswith(".svg"):
                    os.remove(os.path.join(directory, name))
        os.makedirs(directory, exist_ok=True)

    def write(self, folder, name, svg, kind, pivot=(0.5, 0.5), ppu=None, border=None, offset=None):
        if name in self.manifest:
            raise ValueError("sprite name used twice: " + name)
        if folder not in self.folders:
            self.clear(folder)
            self.folders.add(folder)
        with open(os.path.join(self.root, folder, name + ".svg"), "w") as f:
            f.write(svg)
        entry = {"kind": kind, "pivot": [round(pivot[0], 4), round(pivot[1], 4)]}
        if kind == "world":
            entry["ppu"] = ppu if ppu is not None else 100
        if border is not None:
            entry["border"] = list(border)
        if offset is not None:
            entry["offset"] = [round(offset[0], 3), round(offset[1], 3)]
        self.manifest[name] = entry

    def write_manifest(self):
        lines = []
        for name in sorted(self.manifest):
            lines.append("  %s: %s" % (json.dumps(name), json.dumps(self.manifest[name], sort_keys=True)))
        with open(os.path.join(self.root, "sprites.json"), "w") as f:
            f.write("{\n" + ",\n".join(lines) + "\n}\n")
