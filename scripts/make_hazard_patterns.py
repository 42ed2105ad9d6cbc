#!/usr/bin/env python3
"""Writes the pool patterns whose shooting windows hold hazards, traps, movers and drones
(assets/Prefabs/Patterns/Default/random/p_hz_*.json).

Every pattern is a run, a shooting window and a run, like the plain pool patterns. The hero runs
along x at z = 0 and his bullets fly level at y = 1.5, in the plane z = 0, passing through
enemies; so every enemy and every thing to be shot stands at z = 0 at that height, a few steps
ahead of where the gun comes on (progress 0.31 of a 16-unit window, bullets reach 7.5 units).
Hazards on the hero's path (mines, laser gates) are listed in the window's hittables, so the
window keeps his gun on until they are gone. A hittable that outlives its hit (a shut laser trap,
a fired arrow box) keeps stopping bullets, so nothing that must be shot stands behind it.

Run from the repository root: python3 scripts/make_hazard_patterns.py
"""
import json
import math
import os

import asset_paths

OUT = os.path.join(asset_paths.ROOT, "Prefabs", "Patterns", "Default", "random")
LINE_Y = 1.5  # height of the hero's line of fire
PILLAR_Z = 2.2  # the decor pillars stand on the far side of the path from the camera, hiding no enemy
# The balloon window's aim (minAngle, maxAngle) rises so that the balloons come into the line;
# make_sweep_windows.py sets the same sweep on it.
BALLOON_SWEEP = (0, -45)
LINEAR = 1  # the sweep's easing

SLOWDOWN = {
    "keys": [
        {"time": 0, "value": 1.0, "inTangent": 0, "outTangent": 0},
        {"time": 0.2, "value": 0.35, "inTangent": 0, "outTangent": 0},
        {"time": 0.8, "value": 0.35, "inTangent": 0, "outTangent": 0},
        {"time": 1, "value": 1.0, "inTangent": 0, "outTangent": 0},
    ]
}


def spline(length):
    return {"type": "BezierSpline",
            "points": [[0.0, 0.0, 0.0], [round(length / 3, 3), 0.0, 0.0], [round(2 * length / 3, 3), 0.0, 0.0],
                       [float(length), 0.0, 0.0]],
            "modes": [1, 1]}


def floor(length):
    return {"name": "Floor", "position": [0.0, 0.0, 0.0], "scale": [float(length), 3.0, 5.0],
            "components": [{"type": "Floor", "fillToBottom": True}],
            "children": [{"name": "Mesh", "position": [0.5, -0.5, 0.0],
                          "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Materials/Level/Ground"}]}]}


def mesh(name, kind, material, position, scale, rotation=None):
    node = {"name": name, "position": position, "scale": scale,
            "components": [{"type": "MeshRenderer", "mesh": kind, "material": material}]}
    if rotation:
        node["rotation"] = rotation
    return node


def pillar(x, z):
    return {"name": "Pillar", "position": [x, 2.0, z], "scale": [0.8, 2.0, 0.8],
            "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": "Materials/Level/Pillar"},
                           {"type": "BlobShadow", "radius": 0.8, "darkness": 0.4, "offset": [0, -1.98, 0]}]}


def run(length, props=()):
    return {"name": "Run", "components": [{"type": "PathSegment"}, spline(length)],
            "children": [floor(length), *props]}


def spot(name, x, y=0.0, extra=(), kind="EnemySpot", fields=None):
    component = {"type": kind}
    component.update(fields or {})
    return {"name": name, "position": [x, y, 0], "rotation": [0, 270, 0], "components": [component, *extra]}


def nested(template, name, position, rotation=None):
    node = {"template": template, "name": name, "position": position}
    if rotation:
        node["rotation"] = rotation
    return node


def stand(x, top):
    """A crate that lifts what stands on it to `top`."""
    return mesh("Stand", "Cube", "Materials/Level/Crate", [x, top / 2, 0], [0.7, top, 0.7])


def window(targets, spots, hazards, min_enemies, max_enemies, hittables=(), props=(), sweep=None):
    mod = {"type": "ShootingMod",
           "threats": [{"data": {"spot": path, "shootAt": at}} for path, at in targets],
           "autoSetMinMax": False, "minEnemies": min_enemies, "maxEnemies": max_enemies,
           "shootingRange": [0.31, 1], "slowdownCurve": SLOWDOWN}
    if hittables:
        mod["hittables"] = {"list": list(hittables), "condition": 1}  # And
    if sweep:
        mod["minAngle"], mod["maxAngle"] = sweep
        mod["flipEasing"] = LINEAR
    return {"name": "Window", "components": [{"type": "PathSegment"}, spline(16), mod],
            "children": [floor(16), pillar(8.0, PILLAR_Z), pillar(14.0, PILLAR_Z),
                         {"name": "Spots", "children": spots}, {"name": "Hazards", "children": hazards}, *props]}


def pattern(name, win):
    return {"name": name, "components": [{"type": "PathSegmentSet"}], "children": [run(10), win, run(6)]}


# ---- the patterns ----

def three_spots(xs=(11.96, 12.6, 13.24)):
    return [spot("Spot%d" % (i + 1), x) for i, x in enumerate(xs)]


def targets(n, first=0.56, step=0.04, folder="Window/Spots"):
    return [("%s/Spot%d" % (folder, i + 1), round(first + step * i, 2)) for i in range(n)]


def barrels_1():
    # The barrel on the crate stands in the line; its blast takes the row and sets off two more.
    hazards = [stand(10.8, 0.55), nested("Prefabs/Hazards/Barrel", "Barrel1", [10.8, 0.55, 0]),
               nested("Prefabs/Hazards/Barrel", "Barrel2", [12.6, 0, 1.4]),
               nested("Prefabs/Hazards/Barrel", "Barrel3", [14.2, 0, 1.0])]
    return pattern("p_hz_barrels_1", window(targets(3), three_spots(), hazards, 2, 3))


def barrels_2():
    # An implosion charge pulls the dead in; the barrels behind the row chain off it.
    hazards = [stand(10.9, 0.7), nested("Prefabs/Hazards/Implosion", "Implosion1", [10.9, 0.7 + 0.45, 0]),
               nested("Prefabs/Hazards/Barrel", "Barrel1", [12.2, 0, -1.3]),
               nested("Prefabs/Hazards/Barrel", "Barrel2", [13.6, 0, -1.5])]
    return pattern("p_hz_barrels_2", window(targets(3, 0.52), three_spots(), hazards, 2, 3))


def mines_1():
    hazards = [nested("Prefabs/Hazards/PostMine", "Mine1", [9.3, LINE_Y, 0])]
    return pattern("p_hz_mines_1", window(targets(3), three_spots(), hazards, 2, 3,
                                          hittables=["Window/Hazards/Mine1"]))


def mines_2():
    # One mine before the row, one after it: the second is still there when the row is down.
    hazards = [nested("Prefabs/Hazards/PostMine", "Mine1", [8.4, LINE_Y, 0]),
               nested("Prefabs/Hazards/PostMine", "Mine2", [14.8, LINE_Y, 0])]
    return pattern("p_hz_mines_2", window(targets(2, 0.6), three_spots((11.96, 12.6)), hazards, 1, 2,
                                          hittables=["Window/Hazards/Mine1", "Window/Hazards/Mine2"]))


def lasers_1():
    # The gate stands past the row: a shut trap's box still stops bullets, so nothing is behind it.
    hazards = [nested("Prefabs/Hazards/LaserGate", "Laser1", [14.4, LINE_Y, 0])]
    return pattern("p_hz_lasers_1", window(targets(3), three_spots(), hazards, 2, 3,
                                           hittables=["Window/Hazards/Laser1"]))


def lasers_2():
    hazards = [nested("Prefabs/Hazards/PostMine", "Mine1", [8.6, LINE_Y, 0]),
               nested("Prefabs/Hazards/LaserGate", "Laser1", [14.6, LINE_Y, 0])]
    return pattern("p_hz_lasers_2", window(targets(2, 0.6), three_spots((11.96, 12.6)), hazards, 1, 2,
                                           hittables=["Window/Hazards/Mine1", "Window/Hazards/Laser1"]))


def arrows_1():
    # The box points along the line: its arrows fly through the whole row behind it (the box then
    # stays in the line, so every enemy of the window stands behind it).
    hazards = [stand(10.2, LINE_Y - 0.2),
               nested("Prefabs/Hazards/ArrowShooter", "Arrows1", [10.2, LINE_Y, 0], [0, 90, 0])]
    return pattern("p_hz_arrows_1", window(targets(3), three_spots(), hazards, 2, 3))


def hanging_1():
    # Two riders stand on a crate hung from a gantry above the line; its rope is tied to a cleat on
    # a post in the line. Shooting the cleat lets the crate fall and gives up the riders.
    crate_x, crate_y, beam_y, cleat_x = 12.8, 2.3, 3.8, 10.4
    riders = [spot("Spot2", -0.3, 0.25), spot("Spot3", 0.3, 0.25)]
    for rider in riders:  # placed on the crate, local to it
        rider["position"][2] = 0
    crate = {"name": "Crate", "layer": 16, "position": [crate_x, crate_y, 0],
             "components": [{"type": "Hanger", "targetEnemies": ["Window/Hazards/Hang/Crate/Spot2",
                                                                   "Window/Hazards/Hang/Crate/Spot3"]},
                            {"type": "Rigidbody", "mass": 20, "useGravity": False},
                            {"type": "BoxCollider", "size": [1.3, 0.5, 1.0]}],
             "children": [mesh("Model", "Cube", "Materials/Hazards/Crate", [0, 0, 0], [1.3, 0.5, 1.0]),
                          mesh("Rope", "Cylinder", "Materials/Hazards/Rope", [0, (beam_y - crate_y) / 2 + 0.125, 0],
                               [0.05, (beam_y - crate_y - 0.25) / 2, 0.05]),
                          *riders]}
    # The rope from the cleat up to the pulley over the crate.
    dx, dy = crate_x - cleat_x, beam_y - LINE_Y
    length = math.hypot(dx, dy)
    tilt = -math.degrees(math.atan2(dx, dy))
    cleat = {"name": "Cleat", "layer": 15, "position": [cleat_x, LINE_Y, 0],
             "components": [{"type": "Destroyable", "hanger": "Window/Hazards/Hang/Crate"},
                            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                            {"type": "BoxCollider", "size": [0.3, 0.4, 0.3]}],
             "children": [mesh("Model", "Cube", "Materials/Hazards/Crate", [0, 0, 0], [0.3, 0.4, 0.3]),
                          mesh("Line", "Cylinder", "Materials/Hazards/Rope", [dx / 2, dy / 2, 0],
                               [0.04, length / 2, 0.04], [0, 0, round(tilt, 2)]),
                          {"name": "Hint", "scale": [0.32, 0.42, 0.32],
                           "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Materials/Hazards/Crate"},
                                          {"type": "DestroyableIndicator", "id": "rope"}]}]}
    gantry = {"name": "Gantry", "position": [crate_x, 0, 0],
              "children": [mesh("PostL", "Cylinder", "Materials/Level/Pillar", [0, beam_y / 2, -1.7], [0.25, beam_y / 2, 0.25]),
                           mesh("PostR", "Cylinder", "Materials/Level/Pillar", [0, beam_y / 2, 1.7], [0.25, beam_y / 2, 0.25]),
                           mesh("Beam", "Cube", "Materials/Level/Pillar", [0, beam_y, 0], [0.3, 0.3, 3.7])]}
    post = mesh("Post", "Cylinder", "Materials/Level/Pillar", [cleat_x, (LINE_Y - 0.2) / 2, 0], [0.12, (LINE_Y - 0.2) / 2, 0.12])
    hang = {"name": "Hang", "children": [crate, cleat]}
    spots = [spot("Spot1", 13.9)]
    tgs = [("Window/Spots/Spot1", 0.62), ("Window/Hazards/Hang/Crate/Spot2", 0.56), ("Window/Hazards/Hang/Crate/Spot3", 0.6)]
    return pattern("p_hz_hanging_1", window(tgs, spots, [hang, gantry, post], 2, 3))


def balloons_1():
    # Riders float just off the ground under their balloons; a shot rider lets his balloon go.
    def balloon(i, x):
        rider = spot("Spot%d" % i, 0, -1.75)
        rider["position"][0] = 0
        return {"name": "Balloon%d" % i, "position": [x, 2.1, 0], "layer": 13,
                "components": [{"type": "Baloon", "radius": 2, "damage": 5, "power": 3000, "floatingY": 0.1,
                                "explosionEffect": "Prefabs/Hazards/BarrelBlast"},
                               {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                               {"type": "SphereCollider", "radius": 0.5, "center": [0, 1.2, 0]}],
                "children": [mesh("Model", "Sphere", "Materials/Hazards/Balloon", [0, 1.2, 0], [0.9, 1.1, 0.9]),
                             mesh("String", "Cylinder", "Materials/Hazards/Rope", [0, 0.4, 0], [0.02, 0.6, 0.02]),
                             rider]}
    hazards = [balloon(1, 11.8), balloon(2, 12.9), balloon(3, 14.0)]
    tgs = [("Window/Hazards/Balloon%d/Spot%d" % (i, i), at) for i, at in ((1, 0.56), (2, 0.6), (3, 0.64))]
    return pattern("p_hz_balloons_1", window(tgs, [], hazards, 2, 3, sweep=BALLOON_SWEEP))


def walker(name, x, span, speed, start):
    """A spot walking its enemy back and forth along the line, turning at each end."""
    fields = {}
    path = {"type": "BezierSpline", "points": [[0, 0, 0], [span, 0, 0], [span, 0, 0], [0, 0, 0]], "modes": [1, 1]}
    turns = [{"turn": True, "direction": [0, 90, 0], "animTime": 0.3, "stop": True, "waitTime": 0.4, "timeAt": 0},
             {"turn": True, "direction": [0, 270, 0], "animTime": 0.3, "stop": True, "waitTime": 0.4, "timeAt": 0.5}]
    mover = {"type": "EnemyMover", "speed": speed, "initialProgress": start, "actions": turns}
    node = spot(name, x, 0.0, [path, mover], fields=fields)
    node["rotation"] = [0, 0, 0]  # the path runs along the spot's own x
    return node


def walkers_1():
    spots = [walker("Spot1", 11.4, 2.0, 0.9, 0.0), walker("Spot2", 12.4, 1.6, 0.7, 0.5), spot("Spot3", 14.0)]
    return pattern("p_hz_walkers_1", window(targets(3), spots, [], 2, 3))


def flyer(name, x, y, start):
    """A drone spot flying a small loop in the line of fire."""
    path = {"type": "BezierSpline",
            "points": [[0, 0, 0], [0.8, 0.35, 0], [0.8, -0.35, 0], [0, 0, 0]], "modes": [1, 1]}
    mover = {"type": "EnemyFlyer", "speed": 0.6, "initialProgress": start}
    node = spot(name, x, y, [path, mover], kind="DroneSpot", fields={"category": 3})
    node["rotation"] = [0, 0, 0]
    return node


def drones_1():
    spots = [flyer("Spot1", 11.2, LINE_Y, 0.0), spot("Spot2", 12.9), flyer("Spot3", 13.6, LINE_Y, 0.5)]
    return pattern("p_hz_drones_1", window(targets(3, 0.54), spots, [], 2, 3))


PATTERNS = [barrels_1, barrels_2, mines_1, mines_2, lasers_1, lasers_2, arrows_1, hanging_1, balloons_1, walkers_1,
            drones_1]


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
