#!/usr/bin/env python3
"""Writes the pool patterns whose windows hold physical props, hooked and far-sighted enemies and a
fork that the player's shots decide (assets/Prefabs/Patterns/Default/random/p_pr_*.json).

They share the layout of the hazard patterns (scripts/make_hazard_patterns.py): a run, a 16-unit
shooting window and a run along x, the line of fire level at y = 1.5 in the plane z = 0, the gun on
from progress 0.31 and bullets reaching 7.5 units.

- p_pr_ricochet_1: a steel plate stands past the row, turned so that the aim line and the bullets
  that pass through the row bend off it upwards. It stands fast: pushed by the bullets, it slid on
  ahead of the hero, who shoved it into the next window's line of fire.
- p_pr_pushed_1: a loose crate on a shelf stands in the line before the last enemy; the bullets
  push it off the shelf and it falls on him.
- p_pr_hooked_1: two of the enemies hang from hooks; two aim where the hero will be.
- p_pr_fork_1: a barrel on a stack of loose crates stands just past the window, where only the
  shots fired late in the window reach it (the window keeps the gun on for it once the row is down).
  Blown up, it throws the crates out of the way and the hero runs straight on; left standing, he
  runs around the stack.

Run from the repository root: python3 scripts/make_prop_patterns.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_hazard_patterns as hz  # noqa: E402

OUT = hz.OUT
LINE_Y = hz.LINE_Y
FREEZE_ROTATION, FREEZE_X, FREEZE_Y, FREEZE_Z = 112, 2, 4, 8


def window(*args, **kwargs):
    """The hazard patterns' window without its decor pillars, which stand between the camera and
    the props these windows are about."""
    win = hz.window(*args, **kwargs)
    win["children"] = [c for c in win["children"] if c["name"] != "Pillar"]
    return win


def ricochet_1():
    # Turned -45 degrees about z, the plate's face looks back and up: a level shot leaves upwards.
    plate = {"name": "Plate", "position": [15.4, LINE_Y, 0], "rotation": [0, 0, -45],
             "components": [{"type": "PhysicsEnvironment", "ricochet": True,
                             "reflectSound": "Audio/Effects/Game/ricochet"},
                            {"type": "Rigidbody", "mass": 40, "drag": 3, "useGravity": False,
                             "constraints": FREEZE_ROTATION | FREEZE_X | FREEZE_Y | FREEZE_Z},
                            {"type": "BoxCollider", "size": [0.12, 1.6, 1.2]}],
             "children": [hz.mesh("Model", "Cube", "Materials/Guns/GunGold", [0, 0, 0], [0.12, 1.6, 1.2])]}
    post = hz.mesh("Post", "Cylinder", "Materials/Level/Pillar", [15.4, 0.45, -0.7], [0.1, 0.45, 0.1])
    return hz.pattern("p_pr_ricochet_1", window(hz.targets(3), hz.three_spots(), [plate, post], 2, 3))


def pushed_1():
    shelf = {"name": "Shelf", "position": [13.6, 0.5, 0],
             "components": [{"type": "BoxCollider", "size": [0.7, 1.0, 1.0]}],
             "children": [hz.mesh("Model", "Cube", "Materials/Level/Crate", [0, 0, 0], [0.7, 1.0, 1.0])]}
    crate = {"name": "Crate", "position": [13.6, 1.4, 0],
             "components": [{"type": "PhysicsEnvironment", "canKillOnFall": True,
                             "heavyTrapCollide": "Audio/Effects/Game/ricochet"},
                            {"type": "Rigidbody", "mass": 8, "constraints": FREEZE_Z},
                            {"type": "BoxCollider", "size": [0.8, 0.8, 0.8]}],
             "children": [hz.mesh("Model", "Cube", "Materials/Hazards/Crate", [0, 0, 0], [0.8, 0.8, 0.8])]}
    spots = [hz.spot("Spot1", 11.96), hz.spot("Spot2", 14.5)]
    tgs = [("Window/Spots/Spot1", 0.56), ("Window/Spots/Spot2", 0.64)]
    return hz.pattern("p_pr_pushed_1", window(tgs, spots, [shelf, crate], 1, 2))


def hook(x, top):
    """A hook hung from a beam over the line, its point at `top`."""
    return {"name": "Hook", "position": [x, 0, 0],
            "children": [hz.mesh("Chain", "Cylinder", "Materials/Hazards/Rope", [0, (top + 4.2) / 2, 0],
                                 [0.04, (4.2 - top) / 2, 0.04]),
                         hz.mesh("Point", "Cube", "Materials/Guns/GunSteel", [0, top, 0], [0.08, 0.3, 0.08]),
                         hz.mesh("Beam", "Cube", "Materials/Level/Pillar", [0, 4.3, 0], [0.8, 0.2, 0.2])]}


def hooked_1():
    # The hooked two hang with their feet half a unit off the floor, still in the line of fire.
    spots = [hz.spot("Spot1", 11.96, 0.5, fields={"hooked": True}),
             hz.spot("Spot2", 12.6, fields={"betterAim": True}),
             hz.spot("Spot3", 13.24, 0.5, fields={"hooked": True, "betterAim": True})]
    props = [hook(11.96, 2.5), hook(13.24, 2.5)]
    return hz.pattern("p_pr_hooked_1", window(hz.targets(3), spots, props, 2, 3))


def fork_1():
    barrel_x = 1.9  # along the fork: 17.9 units into the window's pattern part, reached from x >= 10.4
    crates = [{"name": "Crate%d" % i, "layer": 16, "position": [barrel_x, 0.225 + 0.45 * i, 0],
               "components": [{"type": "Rigidbody", "mass": 1},
                              {"type": "BoxCollider", "size": [0.8, 0.45, 0.8]}],
               "children": [hz.mesh("Model", "Cube", "Materials/Level/Crate", [0, 0, 0], [0.8, 0.45, 0.8])]}
              for i in range(2)]
    barrel = hz.nested("Prefabs/Hazards/Barrel", "Barrel", [barrel_x, 0.9, 0])
    around = {"type": "BezierSpline", "points": [[0, 0, 0], [2.0, 0, 2.4], [6.0, 0, 2.4], [12.0, 0, 0]],
              "modes": [1, 1]}
    through = {"name": "Through", "components": [{"type": "PathSegment"}, hz.spline(12)]}
    fork = {"name": "Fork",
            "components": [{"type": "PathSegment"}, around,
                           {"type": "AlternativePathMod", "alternativeSegment": "Fork/Through",
                            "hitCondition": {"list": ["Fork/Barrel"], "condition": 1}}],
            "children": [hz.floor(12), *crates, barrel, through]}
    # Listed in the window's hittables, the barrel keeps the gun on after the row is down, so a
    # player who goes on shooting while the hero runs on reaches it.
    win = window(hz.targets(2), hz.three_spots((11.96, 12.6)), [], 1, 2, hittables=["Fork/Barrel"])
    return {"name": "p_pr_fork_1", "components": [{"type": "PathSegmentSet"}],
            "children": [hz.run(10), win, fork, hz.run(4)]}


PATTERNS = [ricochet_1, pushed_1, hooked_1, fork_1]


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in PATTERNS:
        data = make()
        path = os.path.join(OUT, data["name"] + ".json")
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print(path)


if __name__ == "__main__":
    main()
