#!/usr/bin/env python3
"""Draws the interface sprites of assets/Sprites/UI: the nine-sliced panels, buttons, pills, bars and
bubbles (white and grey, tinted by the style page's colours), the page dot, the spinner ring and the
five currency icons (in their own colours). Each sliced sprite gets its "<name>.png.json" border.

Shapes are signed-distance functions sampled 4 x 4 per pixel, so edges are smooth. Standard library
only (zlib for the PNG stream). Run from anywhere: python3 scripts/make_ui_sprites.py
"""
import json
import math
import multiprocessing
import os
import struct
import zlib

import asset_paths

OUT = os.path.join(asset_paths.ROOT, "Sprites", "UI")
SS = 4  # samples per pixel along each axis


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) at a point in pixel units, y down; averaged over SS x SS samples.
    Bands of rows are drawn in forked worker processes (each pixel is worked out alone, so the result
    is the same as drawn in one)."""
    global _shade
    workers = min(os.cpu_count() or 1, height // 8)
    if workers < 2 or "fork" not in multiprocessing.get_all_start_methods():
        return [_render_row(shade, width, py) for py in range(height)]
    _shade = shade  # the forked workers inherit it; a closure cannot be sent to them
    bands = [(width, range(height * i // workers, height * (i + 1) // workers)) for i in range(workers)]
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        return [row for band in pool.map(_render_band, bands) for row in band]


_shade = None


def _render_band(band):
    width, rows = band
    return [_render_row(_shade, width, py) for py in rows]


def _render_row(shade, width, py):
    row = []
    for px in range(width):
        acc = [0.0, 0.0, 0.0, 0.0]
        for sy in range(SS):
            for sx in range(SS):
                r, g, b, a = shade(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                acc[0] += r * a
                acc[1] += g * a
                acc[2] += b * a
                acc[3] += a
        n = SS * SS
        alpha = acc[3] / n
        if alpha > 0:
            row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], alpha))
        else:
            row.append((0, 0, 0, 0))
    return row


# ---- distance functions (negative inside) ----

def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def polygon(x, y, points):
    """Signed distance to a convex or concave polygon (even-odd inside test)."""
    d = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def cover(d):
    return 1.0 if d <= 0 else 0.0


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hexc(code, alpha=1.0):
    code = code.lstrip("#")
    return (int(code[0:2], 16) / 255, int(code[2:4], 16) / 255, int(code[4:6], 16) / 255, alpha)


# ---- sliced sprites: white and greys, so the style's colour tints them ----

def panel(size=96, radius=28):
    """A card: white face fading to a light grey at the bottom, a thin darker rim."""
    h = size / 2

    def shade(x, y):
        d = rounded_box(x, y, h, h, h - 1, h - 1, radius)
        if d > 0:
            return (0, 0, 0, 0)
        face = mix((1, 1, 1, 1), (0.86, 0.86, 0.9, 1), y / size)
        return mix((0.72, 0.72, 0.78, 1), face, min(1.0, -d / 3.0))

    return render(size, size, shade), radius + 4


def button(size=96, radius=30, lip=9):
    """A pressable pill: a bright face over a darker lip at the bottom, with a soft top shine."""
    h = size / 2

    def shade(x, y):
        body = rounded_box(x, y, h, h, h - 1, h - 1, radius)
        if body > 0:
            return (0, 0, 0, 0)
        face = rounded_box(x, y, h, h - lip / 2, h - 1, h - 1 - lip / 2, radius)
        if face > 0:
            return (0.62, 0.62, 0.66, 1)  # the lip
        shine = 1.0 if y < size * 0.42 else 0.0
        return mix((0.93, 0.93, 0.95, 1), (1, 1, 1, 1), shine * 0.9)

    return render(size, size, shade), radius + 6


def pill(width=128, height=64):
    """A capsule for the header counters: dark glassy face with a light rim."""
    r = height / 2 - 1

    def shade(x, y):
        d = rounded_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, r)
        if d > 0:
            return (0, 0, 0, 0)
        return (1, 1, 1, 1) if -d < 3 else (0.82, 0.82, 0.86, 1)

    return render(width, height, shade), int(r) + 2


def bar_frame(size=48, radius=20):
    h = size / 2

    def shade(x, y):
        d = rounded_box(x, y, h, h, h - 1, h - 1, radius)
        return (0, 0, 0, 0) if d > 0 else ((0.55, 0.55, 0.6, 1) if -d < 3 else (1, 1, 1, 1))

    return render(size, size, shade), radius + 2


def bar_fill(size=48, radius=16):
    """The fill: white with a shine band across its upper third."""
    h = size / 2

    def shade(x, y):
        d = rounded_box(x, y, h, h, h - 1, h - 1, radius)
        if d > 0:
            return (0, 0, 0, 0)
        return (1, 1, 1, 1) if size * 0.2 < y < size * 0.42 else (0.85, 0.85, 0.88, 1)

    return render(size, size, shade), radius + 2


def arrow(width=48, height=28):
    """The bubble's pointer, pointing down."""
    pts = [(1, 0), (width - 1, 0), (width / 2, height - 1)]
    return render(width, height, lambda x, y: (1, 1, 1, cover(polygon(x, y, pts))))


def dot(size=32):
    return render(size, size, lambda x, y: (1, 1, 1, cover(circle(x, y, size / 2, size / 2, size / 2 - 1))))


def spinner(size=96):
    """A ring with a fading tail."""
    c = size / 2

    def shade(x, y):
        d = abs(circle(x, y, c, c, size * 0.36)) - size * 0.07
        if d > 0:
            return (0, 0, 0, 0)
        angle = (math.atan2(y - c, x - c) + math.pi) / (2 * math.pi)
        return (1, 1, 1, 0.15 + 0.85 * angle)

    return render(size, size, shade)


# ---- currency icons, in colour, with a dark outline so they read on any panel ----

def outlined(shape_d, fill, size=96, outline=(0.06, 0.07, 0.16, 1), width=4.0):
    def shade(x, y):
        d = shape_d(x, y)
        if d > 0 and d <= width:
            return outline
        if d > 0:
            return (0, 0, 0, 0)
        return fill(x, y, d)

    return render(size, size, shade)


def icon_money(size=96):
    c = size / 2
    gold, deep, shine = hexc("#FFC83A"), hexc("#E08A12"), hexc("#FFF1B0")

    def fill(x, y, d):
        if circle(x, y, c, c, size * 0.30) > 0:
            return deep if y > c + 4 else gold  # the rim, darker below
        # a raised "$"-like bar pair on the face
        if abs(x - c) < 4 and abs(y - c) < size * 0.2:
            return deep
        if rounded_box(x, y, c, c - 8, 12, 5, 5) < 0 or rounded_box(x, y, c, c + 8, 12, 5, 5) < 0:
            return deep
        return mix(shine, gold, min(1.0, math.hypot(x - c + 10, y - c + 10) / (size * 0.3)))

    return outlined(lambda x, y: circle(x, y, c, c, size * 0.42), fill, size)


def icon_gem(size=96):
    c = size / 2
    top, mid, low = hexc("#B8F1FF"), hexc("#39C6FF"), hexc("#1478C8")
    pts = [(c - 34, c - 12), (c - 20, c - 30), (c + 20, c - 30), (c + 34, c - 12), (c, c + 36)]

    def fill(x, y, d):
        if y < c - 12:
            return top if x < c else mix(top, mid, 0.4)
        return mid if abs(x - c) < (c + 36 - y) * 0.45 else low

    return outlined(lambda x, y: polygon(x, y, pts), fill, size)


def icon_key(size=96):
    c = size / 2
    gold, deep = hexc("#FFD84D"), hexc("#C98A10")

    def d(x, y):
        bow = abs(circle(x, y, c - 18, c - 14, 17)) - 7
        shaft = rounded_box(x, y, c + 8, c + 6, 6, 30, 3)
        shaft = rounded_box(x, y, c + 10, c + 10, 30, 6, 3) if False else shaft
        stem = rounded_box(x, y, c + 4, c + 4, 28, 6, 3)
        tooth1 = rounded_box(x, y, c + 22, c + 14, 5, 10, 2)
        tooth2 = rounded_box(x, y, c + 10, c + 13, 4, 8, 2)
        return min(bow, stem, tooth1, tooth2)

    return outlined(d, lambda x, y, dd: deep if y > c + 6 else gold, size)


def icon_hammer(size=96):
    c = size / 2
    steel, dark, wood = hexc("#D9DEEA"), hexc("#8A93A8"), hexc("#B8743A")
    handle = [(c - 6, c - 8), (c + 6, c - 8), (c + 8, c + 38), (c - 4, c + 38)]

    def d(x, y):
        head = rounded_box(x, y, c, c - 20, 30, 12, 4)
        return min(head, polygon(x, y, handle))

    def fill(x, y, dd):
        if rounded_box(x, y, c, c - 20, 30, 12, 4) <= 0:
            return steel if y < c - 22 else dark
        return wood

    return outlined(d, fill, size)


def icon_puzzle(size=96):
    c = size / 2
    light, base = hexc("#D6B8FF"), hexc("#A463FF")

    def d(x, y):
        body = rounded_box(x, y, c - 4, c + 4, 26, 26, 6)
        knob_top = circle(x, y, c - 4, c - 26, 10)
        knob_right = circle(x, y, c + 26, c + 4, 10)
        notch = circle(x, y, c - 30, c + 4, 9)
        return max(min(body, knob_top, knob_right), -notch)

    return outlined(d, lambda x, y, dd: light if y < c - 6 else base, size)


def star(size=96):
    """A five-pointed star in white and a light grey below, for the image's colour to tint (lit or not)."""
    c = size / 2
    pts = []
    for i in range(10):
        r = size * (0.44 if i % 2 == 0 else 0.19)
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((c + r * math.cos(a), c + 3 + r * math.sin(a)))
    return outlined(lambda x, y: polygon(x, y, pts), lambda x, y, d: (1, 1, 1, 1) if y < c + 4 else (0.82, 0.82, 0.86, 1),
                    size)


def die(size=96):
    """A die showing five: an ivory face, darker below, with dark pips."""
    c = size / 2
    face, low, pip = hexc("#FFF8EC"), hexc("#E3D8C6"), hexc("#1B1E33")
    spots = [(c, c)] + [(c + dx, c + dy) for dx in (-20, 20) for dy in (-20, 20)]

    def fill(x, y, d):
        if any(circle(x, y, px, py, 8) <= 0 for px, py in spots):
            return pip
        return low if d > -6 and y > c else face

    return outlined(lambda x, y: rounded_box(x, y, c, c, 40, 40, 14), fill, size)


def outfit_bust(size=96):
    """An outfit's picture where it has none of its own: head and shoulders in white and light greys,
    for the image's colour (the outfit's) to tint."""
    c = size / 2
    body, shade, head = (1, 1, 1, 1), (0.8, 0.8, 0.84, 1), (0.93, 0.93, 0.95, 1)

    def d(x, y):
        return min(circle(x, y, c, c - 16, 17), rounded_box(x, y, c, c + 28, 34, 20, 14))

    def fill(x, y, dd):
        if circle(x, y, c, c - 16, 17) <= 0:
            return head
        return shade if abs(x - c) < 5 else body

    return outlined(d, fill, size)


def main():
    os.makedirs(OUT, exist_ok=True)
    sliced = {"Panel": panel(), "Button": button(), "Pill": pill(), "BarFrame": bar_frame(),
              "BarFill": bar_fill(), "Bubble": panel(96, 24)}
    for name, (pixels, border) in sliced.items():
        path = os.path.join(OUT, name + ".png")
        write_png(path, len(pixels[0]), len(pixels), pixels)
        with open(path + ".json", "w") as f:
            json.dump({"border": [border] * 4}, f)
            f.write("\n")
    plain = {"Arrow": arrow(), "Dot": dot(), "Spinner": spinner(), "IconMoney": icon_money(), "IconGem": icon_gem(),
             "IconKey": icon_key(), "IconHammer": icon_hammer(), "IconPuzzle": icon_puzzle(), "Star": star(), "Die": die(),
             "OutfitBust": outfit_bust()}
    for name, pixels in plain.items():
        write_png(os.path.join(OUT, name + ".png"), len(pixels[0]), len(pixels), pixels)


if __name__ == "__main__":
    main()
