#!/usr/bin/env python3
"""Writes the base's promo panel (assets/Prefabs/UI/BasePromo.json, panel 33) with the helpers and
style roles of make_ui_screens.py: a small tower of rooms under a gate, the key and the hammer that
open and furnish it, and the button that goes in. Run it after changing the layout:
python3 scripts/make_base_promo.py
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
from make_ui_screens import FULL, button, image, node, rect, text, write  # noqa: E402

GOLD = [0.984, 0.871, 0.027, 1]
WALL = [0.20, 0.22, 0.36, 1]
# Floor by floor, bottom up: a furnished room, a half-built one, then a gated one.
ROOMS = [([0.93, 0.55, 0.30, 1], 3), ([0.36, 0.70, 0.95, 1], 2), ([0.55, 0.45, 0.85, 1], 0)]


def room(index, color, pieces):
    y = -170 + index * 170
    kids = [image("Floor", (0, -62), (440, 16), color=[0.12, 0.12, 0.2, 1])]
    for i in range(pieces):  # the furniture: blocks standing on the floor
        kids.append(image("Piece%d" % i, (-140 + i * 140, -20 - 10 * (i % 2)), (90, 70 + 20 * (i % 2)),
                          color=[c * 0.7 for c in color[:3]] + [1]))
    if pieces == 0:  # a gate of bars with its lock
        kids += [image("Bar%d" % i, (-175 + i * 70, 0), (18, 140), color=[0.75, 0.75, 0.8, 1]) for i in range(6)]
        kids.append(image("Lock", (0, 0), (70, 70), role="iconKeys"))
    return image("Room%d" % index, (0, y), (460, 150), color=color, children=kids)


def promo():
    tower = node("Tower", rect((0, 0), (520, 560)), [], [
        image("Wall", (0, 0), (500, 540), color=WALL),
        *[room(i, c, n) for i, (c, n) in enumerate(ROOMS)],
        image("Roof", (0, 300), (540, 60), color=[0.85, 0.25, 0.25, 1])])
    card = image("Popup", (0, 0), (980, 1400), role="panel", children=[
        text("Title", "YOUR BASE", (0, 580), (700, 150), role="display", color=GOLD),
        text("Hint", "OPEN THE ROOMS WITH KEYS,\nFURNISH THEM WITH HAMMERS", (0, 440), (880, 140), role="label"),
        tower,
        node("Currencies", rect((0, -350), (600, 110)), [], [
            image("Key", (-150, 0), (100, 100), role="iconKeys"),
            image("Hammer", (150, 0), (100, 100), role="iconHammers")]),
        text("Reward", "EVERY ROOM GIVES A BONUS FOR GOOD", (0, -450), (880, 80), role="caption"),
        button("Go", "GO TO THE BASE", "", "UIBasePromo.OnGoTo", (0, -580), (660, 170), role="buttonAccent"),
        button("Close", "X", "", "UIBasePromo.Hide", (420, 640), (110, 110), role="buttonSecondary")])
    comps = [{"type": "Image", "color": [0.02, 0.04, 0.12, 0.9], "raycastTarget": True}, {"type": "CanvasGroup"},
             {"type": "UIBasePromo", "uiType": 33},
             {"type": "BackButton", "action": [{"target": "", "method": "UIBasePromo.Hide"}]}]
    return node("BasePromo", rect((0, 0), (0, 0), FULL), comps, [card], active=False)


if __name__ == "__main__":
    write("BasePromo", promo())
