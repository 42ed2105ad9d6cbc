#!/usr/bin/env python3
"""Draws the badges of the interface in colour, in the style of the currency icons (a dark outline
so they read on any panel, a lit upper half): one round badge per world (assets/Sprites/Worlds), one
portrait per enemy variant for the kill cards (assets/Sprites/Enemies), the game-over mark
(assets/Sprites/UI/BadgeFail) and the stage pips (PipEmpty, PipLit). Run from anywhere: python3 scripts/make_ui_badges.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_sprites import circle, hexc, mix, polygon, rounded_box, render, write_png  # noqa: E402

import asset_paths  # noqa: E402

ROOT = os.path.join(asset_paths.ROOT, "Sprites")
OUTLINE = (0.039, 0.047, 0.125, 1)
SIZE = 128


def badge(sky_top, sky_low, scene, size=SIZE, ring=hexc("#FFFFFF"), width=5.0):
    """A round badge: a white ring in a dark outline around a sky gradient with `scene` drawn on it.
    scene(x, y, r) -> colour or None, with x, y from the centre in units of the badge's inner radius."""
    c = size / 2
    outer = size * 0.47

    def shade(x, y):
        d = circle(x, y, c, c, outer)
        if d > 0:
            return OUTLINE if d <= width else (0, 0, 0, 0)
        inner = outer - size * 0.07
        if circle(x, y, c, c, inner) > 0:
            return mix(ring, OUTLINE, 0.18) if y > c + inner * 0.5 else ring
        u, v = (x - c) / inner, (y - c) / inner
        got = scene(u, v, math.hypot(u, v))
        if got is not None:
            return got
        return mix(sky_top, sky_low, (v + 1) / 2)

    return render(size, size, shade)


def sun(cx, cy, r, colour):
    def at(u, v):
        return colour if math.hypot(u - cx, v - cy) < r else None
    return at


def hills(colour, base, amp, freq, phase=0.0):
    def at(u, v):
        return colour if v > base - amp * math.sin(u * freq + phase) else None
    return at


def first(*parts):
    def scene(u, v, r):
        for part in parts:
            got = part(u, v)
            if got is not None:
                return got
        return None
    return scene


def skyline(colour, base, blocks):
    """Buildings from v = base upward: blocks of (left, right, height) in badge units."""
    def at(u, v):
        for left, right, height in blocks:
            if left <= u <= right and v > base - height:
                return colour
        return colour if v > base else None
    return at


def windows(colour, blocks, base):
    def at(u, v):
        for left, right, height in blocks:
            if left + 0.05 <= u <= right - 0.05 and base - height + 0.08 < v < base - 0.05:
                if (int((u - left) * 14) % 2 == 0) and (int((v - base) * 12) % 2 == 0):
                    return colour
        return None
    return at


def snowflake(colour):
    def at(u, v):
        r = math.hypot(u, v)
        if r > 0.62:
            return None
        a = math.atan2(v, u)
        arm = min(abs(math.sin(3 * (a - math.pi / 6))), 1.0)
        if r * arm < 0.07:
            return colour
        # small branches half-way out
        if 0.28 < r < 0.46 and r * arm < 0.16 and abs(r - 0.37) < 0.09 - r * arm * 0.4:
            return colour
        return colour if r < 0.13 else None
    return at


def cactus(colour):
    def at(u, v):
        if abs(u) < 0.1 and -0.45 < v < 0.55:
            return colour
        if -0.4 < u < -0.1 and abs(v + 0.02) < 0.07 or abs(u + 0.33) < 0.07 and -0.3 < v < 0.0:
            return colour
        if 0.1 < u < 0.36 and abs(v - 0.12) < 0.07 or abs(u - 0.3) < 0.07 and -0.18 < v < 0.12:
            return colour
        return None
    return at


def moon(cx, cy, r, colour):
    def at(u, v):
        if math.hypot(u - cx, v - cy) < r and math.hypot(u - cx - r * 0.45, v - cy + r * 0.2) > r * 0.8:
            return colour
        return None
    return at


def star(colour, scale=0.62):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = scale if i % 2 == 0 else scale * 0.45
        pts.append((math.cos(a) * rr, math.sin(a) * rr))

    def at(u, v):
        return colour if polygon(u, v, pts) < 0 else None
    return at


def padlock(body, shackle):
    def at(u, v):
        if rounded_box(u, v, 0, 0.18, 0.42, 0.32, 0.08) < 0:
            if math.hypot(u, v - 0.12) < 0.09 or (abs(u) < 0.04 and 0.12 < v < 0.32):
                return OUTLINE
            return body
        d = abs(math.hypot(u, v + 0.16) - 0.26)
        if d < 0.075 and v < -0.12:
            return shackle
        return None
    return at


def reticle(colour):
    def at(u, v):
        r = math.hypot(u, v)
        if abs(r - 0.42) < 0.06 or r < 0.08:
            return colour
        if (abs(u) < 0.045 and 0.2 < abs(v) < 0.62) or (abs(v) < 0.045 and 0.2 < abs(u) < 0.62):
            return colour
        return None
    return at


def worlds():
    city = [(-0.9, -0.55, 0.55), (-0.5, -0.15, 0.85), (-0.1, 0.2, 0.45), (0.25, 0.6, 0.7), (0.62, 0.95, 0.4)]
    return {
        "World_0": badge(hexc("#5EC8FF"), hexc("#BDEBFF"), first(
            sun(0.3, -0.3, 0.28, hexc("#FFD84A")), hills(hexc("#3BB54A"), 0.35, 0.12, 3.2),
            hills(hexc("#2A8F3A"), 0.55, 0.1, 4.1, 1.0))),
        "World_1": badge(hexc("#FF8A5C"), hexc("#6C3FA8"), first(
            windows(hexc("#FFE28A"), city, 0.45), skyline(hexc("#2B1E46"), 0.45, city),
            sun(0.0, 0.15, 0.42, hexc("#FFB347")))),
        "World_2": badge(hexc("#FFCF6B"), hexc("#FFF0C2"), first(
            cactus(hexc("#3F9A4A")), hills(hexc("#E8A545"), 0.45, 0.1, 2.4), sun(-0.4, -0.38, 0.2, hexc("#FFF7D6")))),
        "World_3": badge(hexc("#7FB8FF"), hexc("#E6F3FF"), first(
            snowflake(hexc("#FFFFFF")), hills(hexc("#FFFFFF"), 0.55, 0.08, 3.0))),
        "World_4": badge(hexc("#1B2350"), hexc("#3A3F7A"), first(
            moon(0.05, -0.1, 0.42, hexc("#F4F1C9")), star(hexc("#FFFFFF"), 0.08),
            hills(hexc("#151A36"), 0.5, 0.12, 2.8))),
        "World_5": badge(hexc("#8FD6FF"), hexc("#FFFFFF"), first(
            sun(-0.25, -0.3, 0.24, hexc("#FFD84A")), hills(hexc("#F2F7FF"), 0.25, 0.18, 2.2),
            hills(hexc("#3BB54A"), 0.6, 0.08, 4.0))),
        "Secret": badge(hexc("#3A1F5C"), hexc("#12102A"), first(reticle(hexc("#FF4D5E")))),
        "Bonus": badge(hexc("#FFB020"), hexc("#FF7A1A"), first(star(hexc("#FFF4B8")))),
        "Unlockable": badge(hexc("#8A5CFF"), hexc("#4A2FA8"), first(padlock(hexc("#FFC83A"), hexc("#DDE2F2")))),
    }


def portrait(shirt, skin=hexc("#EDBF99"), hat=None, crown=False, mask=False, size=SIZE):
    """Head and shoulders of an enemy on a dark card: the shirt in the enemy's colour, a cap for
    the hatted ones, a gold band for the rare one, a dark mask for the boss."""
    c = size / 2
    back_top, back_low = hexc("#2F3770"), hexc("#171C40")

    def shade(x, y):
        u, v = (x - c) / (size * 0.5), (y - c) / (size * 0.5)
        head = math.hypot(u, (v + 0.12) * 1.05) - 0.34
        body = rounded_box(u, v, 0, 0.78, 0.66, 0.42, 0.3)
        cap = None
        if hat is not None:
            cap = max(math.hypot(u, v + 0.3) - 0.36, v + 0.26)  # the dome above the brow
            brim = rounded_box(u, v, 0.14, -0.24, 0.44, 0.05, 0.04)
            cap = min(cap, brim)
        shapes = [d for d in (head, body, cap) if d is not None]
        d = min(shapes)
        if d > 0:
            if d <= 0.045:
                return OUTLINE
            return mix(back_top, back_low, (v + 1) / 2)
        if cap is not None and cap <= 0:
            return mix(hat, OUTLINE, 0.25) if cap > -0.03 else hat
        if head <= 0 and (body > 0 or v < 0.3):
            if mask and -0.2 < v < -0.04:
                return OUTLINE
            if abs(v + 0.12) < 0.05 and 0.08 < abs(u) < 0.2:
                return OUTLINE  # eyes
            if abs(v - 0.06) < 0.025 and abs(u) < 0.12:
                return mix(skin, OUTLINE, 0.55)  # a stern mouth
            shaded = mix(skin, OUTLINE, 0.12) if u > 0.18 else skin
            return shaded
        # the shirt, a collar in skin, and a band for the rare
        if crown and abs(v - 0.58) < 0.05:
            return hexc("#FFF1B0")
        if abs(u) < 0.12 and v < 0.48:
            return skin
        return mix(shirt, OUTLINE, 0.22) if u > 0.3 else shirt

    return render(size, size, shade)


def enemies():
    red, yellow = hexc("#CC261F"), hexc("#D9B326")
    green, purple = hexc("#338C40"), hexc("#8033A6")
    gold, boss = hexc("#F2C733"), hexc("#2A2A33")
    cap = hexc("#26211F")
    return {
        "Default_0": portrait(red),
        "Default_1": portrait(yellow),
        "Default_2": portrait(green, hat=cap),
        "Default_3": portrait(purple),
        "Rare_0": portrait(gold, hat=cap, crown=True),
        "Boss_0": portrait(boss, skin=hexc("#C99570"), mask=True),
    }


def fail_mark(size=160):
    """The game-over mark: a red disc in a dark outline with a bold white cross."""
    c = size / 2
    red, deep, shine = hexc("#FF4D5E"), hexc("#C42238"), hexc("#FF9AA4")

    def cross(x, y):
        u, v = x - c, y - c
        a = abs(u + v) / math.sqrt(2)
        b = abs(u - v) / math.sqrt(2)
        arm = size * 0.075
        reach = size * 0.26
        return min(max(a - arm, b - reach), max(b - arm, a - reach))

    def shade(x, y):
        d = circle(x, y, c, c, size * 0.44)
        if d > 0:
            return OUTLINE if d <= 6 else (0, 0, 0, 0)
        k = cross(x, y)
        if k <= 0:
            return (1, 1, 1, 1)
        if k <= 5:
            return OUTLINE
        if circle(x, y, c, c, size * 0.36) > 0:
            return deep if y > c else red
        return mix(shine, red, min(1.0, math.hypot(x - c + 18, y - c + 22) / (size * 0.34)))

    return render(size, size, shade)


def pip(lit, size=64):
    """A stage pip: a dark socket in a light rim, or lit, a glossy green gem with a white tick."""
    c = size / 2
    rim, socket = hexc("#AEB6E0"), hexc("#0E1128")
    green, deep, shine = hexc("#5BE36B"), hexc("#23A83A"), hexc("#C8FFD0")

    def tick(x, y):
        pts = [(c - 13, c + 1), (c - 5, c + 9), (c + 14, c - 10)]
        d = float("inf")
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
        return d - 4.2

    def shade(x, y):
        d = circle(x, y, c, c, size * 0.44)
        if d > 0:
            return OUTLINE if d <= 4 else (0, 0, 0, 0)
        if circle(x, y, c, c, size * 0.36) > 0:
            return (deep if y > c else green) if lit else rim
        if not lit:
            return mix(socket, hexc("#232A5C"), max(0.0, (y - c) / (size * 0.36)))
        k = tick(x, y)
        if k <= 0:
            return (1, 1, 1, 1)
        if k <= 2.5:
            return mix(deep, OUTLINE, 0.4)
        return mix(shine, green, min(1.0, math.hypot(x - c + 8, y - c + 10) / (size * 0.3)))

    return render(size, size, shade)


def main():
    for folder, sprites in (("Worlds", worlds()), ("Enemies", enemies()), ("UI", {"BadgeFail": fail_mark(), "PipEmpty": pip(False), "PipLit": pip(True)})):
        out = os.path.join(ROOT, folder)
        os.makedirs(out, exist_ok=True)
        for name, pixels in sprites.items():
            write_png(os.path.join(out, name + ".png"), len(pixels[0]), len(pixels), pixels)


if __name__ == "__main__":
    main()
