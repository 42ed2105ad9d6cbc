#!/usr/bin/env python3
"""Sets the aim sweeps, spins, heights and shot marks of the shooting windows of the pool patterns
(assets/Prefabs/Patterns/Default/random/*.json and First/), in the order a player learns them.

Kinds of window, from forgiving to hard:
- level: the aim stays level; the enemies stand in the line of fire (the first levels).
- spin: the hero rolls once over the window; the aim stays level.
- gentle: the aim sweeps slowly down across a row of enemies on the ground; most taps strike.
- timed: one enemy on the ground and the others up on ledges; the aim sweeps from low to high, so
  each enemy can be struck only while the line crosses him, before his shot.
- hostage: as timed, with a captive on a ledge whom the sweep crosses between the enemies; a tap
  while the line is on him kills him.
- mover: balloon riders under an upward sweep that brings their balloons into the line.

The hero runs along x at z = 0; his bullets leave the barrel about 0.8 ahead of him at height 1.45,
fly along the aim line in the plane z = 0, pass through enemies and do harm for 7.5 units. For
every target the script checks that a shot along the line strikes him, and no hostage, at some
progress inside the shooting range early enough for the bullet to land before his own shot (the
shot mark is set from that crossing), and that the crossing lasts long enough in real time for a
player who watches the line; it refuses to write a window that fails.

The aim at progress p is -minAngle + (minAngle - maxAngle) * p degrees (positive is up), eased
linearly. Run from the repository root: python3 scripts/make_sweep_windows.py
"""
import json
import math
import os
import sys

import asset_paths
import make_hazard_patterns as hz

FOLDER = ("Prefabs", "Patterns", "Default", "random")
GUN_DX, GUN_Y, REACH, BULLET_SPEED, HERO_SPEED = 0.8, 1.45, 7.0, 50.0, 10.0
LEDGE_H = 1.8
# Each crossing lasts at least this long in real time: a player taps on a frame of a thirtieth of a
# second, and one that watches for the line still needs a few frames to meet it.
MIN_SECONDS = 0.15
MIN_DISTANCE = 2.5  # nearer, a bullet may step past a figure between two frames
# A burst's later bullets leave while the hero runs on, and the aimed player spares a captive that
# the line meets this far out: one in the way of the ground row left that row unshot.
HOSTAGE_REACH = 8.5
LINEAR, IN_OUT_SINE = 1, 4
# A window that slows down at once: its first row can be struck while the captive behind it is still
# out of the bullets' reach.
QUICK_CURVE = {"keys": [{"time": 0, "value": 1.0, "inTangent": 0, "outTangent": 0},
                        {"time": 0.03, "value": 0.3, "inTangent": 0, "outTangent": 0},
                        {"time": 0.8, "value": 0.3, "inTangent": 0, "outTangent": 0},
                        {"time": 1, "value": 1.0, "inTangent": 0, "outTangent": 0}]}
QUICK_RANGE = [0.02, 1]

# Each window: its kind; `sweep` (minAngle, maxAngle), else the sweep that leaves the shortest
# crossing longest is searched for; `lead`, the progress between the start of a target's crossing
# and his shot (smaller is harder); `ledges`, the spots that stand on gantries, `at` their x when
# they move; `hostage`, a captive at (x, height); `quick`, the window slows down at once; `base`, the
# pattern a new one is made from; `plain`, its segments that become plain runs (a window after the
# captive's would have its enemies fire back along the path at him).
DESIGN = {
    # forgiving: the aim sweeps slowly down across the row
    "p_3_2": dict(window="Window", kind="spin"),
    "p_3_4": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.17),
    "p_3_5": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.17),
    "p_4_3": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.17),
    "p_4_5": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.17),
    "p_4_6": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.17),
    "p_5_1": dict(window="Window", kind="gentle", sweep=(-8, 14), lead=0.18),
    "p_5_2": dict(window="Window", kind="gentle", sweep=(-8, 14), lead=0.18),
    "p_5_6": dict(window="Window", kind="gentle", sweep=(-8, 14), lead=0.18),
    "p_6_2": dict(window="Window2", kind="spin"),
    "p_6_6": dict(window="Window", kind="spin"),
    # timed: ledges above the row
    "p_7_1": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.18),
    "p_7_2": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.18),
    "p_7_3": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.18),
    "p_7_4": dict(window="Window", kind="gentle", sweep=(-6, 12), lead=0.18),
    "p_5_3": dict(window="Window", kind="timed", ledges=("Spot2", "Spot3"), lead=0.19,
                  at={"Spot2": 10.0, "Spot3": 10.48}),
    "p_5_4": dict(window="Window", kind="gentle", sweep=(-8, 14), lead=0.18),
    "p_5_5": dict(window="Window", kind="timed", ledges=("Spot2", "Spot3"), lead=0.18,
                  at={"Spot2": 11.72, "Spot3": 12.2}),
    "p_6_1": dict(window="Window", kind="timed", ledges=("Spot3", "Spot4"), lead=0.18,
                  at={"Spot3": 10.02, "Spot4": 10.5}),
    "p_1005_1": dict(window="Window", kind="gentle", sweep=(-8, 14), lead=0.16, at={"Spot3": 12.0, "Spot4": 12.72}),
    "p_513_3": dict(window="Window", kind="gentle", sweep=(-8, 14), lead=0.16),
    "p_3029_1": dict(window="Window", kind="timed", ledges=("Spot3", "Spot4"), lead=0.18,
                     at={"Spot3": 10.02, "Spot4": 10.5}),
    "p_3030_1": dict(window="Window", kind="timed", ledges=("Spot3", "Spot4"), lead=0.18, quick=True),
    # movers: the riders' balloons come into the rising line
    "p_hz_balloons_1": dict(window="Window", kind="mover", sweep=hz.BALLOON_SWEEP),
    # ledges further on; p_6_4 keeps a captive on the ground behind them
    "p_6_3": dict(window="Window", kind="timed", ledges=("Spot3", "Spot4"), lead=0.23, quick=True,
                  at={"Spot3": 9.0, "Spot4": 9.4}),
    "p_6_4": dict(window="Window", kind="hostage", ledges=("Spot3", "Spot4"), lead=0.24,
                  at={"Spot3": 12.0, "Spot4": 12.64}, hostage=(14.0, 0.0), share=0.06),
    "p_6_5": dict(window="Window", kind="timed", ledges=("Spot3", "Spot4"), lead=0.2,
                  at={"Spot3": 11.0, "Spot4": 11.56}),
    # The first captives, met in the designed levels of the second and third worlds (18 and 31),
    # made from p_6_5 and p_5_5: the captive stands on a gantry between the row and the ledges, so
    # the row must be struck at once with the line low, under him, and the ledges once the hero
    # has run under him; the line rests on him for a good part of the window.
    "p_captive_1": dict(window="Window", kind="hostage", base="p_6_5", ledges=("Spot3", "Spot4"), lead=0.2,
                        quick=True, at={"Spot1": 5.0, "Spot2": 5.5, "Spot3": 12.0, "Spot4": 12.5},
                        hostage=(8.5, LEDGE_H), share=0.25, plain=("Window2",)),
    "p_captive_2": dict(window="Window", kind="hostage", base="p_5_5", ledges=("Spot2", "Spot3"), lead=0.2,
                        quick=True, at={"Spot1": 5.0, "Spot2": 12.0, "Spot3": 12.5}, hostage=(8.0, LEDGE_H),
                        share=0.25),
}

# ---------------------------------------------------------------- geometry


def aim(p, mn, mx):
    return -mn + (mn - mx) * p


def ray_hit(o, a, rect, reach=REACH):
    """Distance along the ray from o at a degrees to the box rect=(x0, x1, y0, y1), or None."""
    x0, x1, y0, y1 = rect
    dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
    tmin, tmax = 0.0, reach
    for o_, d_, lo, hi in ((o[0], dx, x0, x1), (o[1], dy, y0, y1)):
        if abs(d_) < 1e-9:
            if o_ < lo or o_ > hi:
                return None
            continue
        t1, t2 = (lo - o_) / d_, (hi - o_) / d_
        tmin, tmax = max(tmin, min(t1, t2)), min(tmax, max(t1, t2))
        if tmin > tmax:
            return None
    return tmin


def body(x, h, pad=0.0):
    # the torso of a figure standing at height h: a bullet, which moves half a unit a frame in slow
    # motion, can pass a head or an arm between two frames but not the torso
    return (x - 0.2 - pad, x + 0.2 + pad, h + 1.08 - pad, h + 1.52 + pad)


def whole(x, h, pad=0.0):
    # all of a figure, for what must not be struck
    return (x - 0.25 - pad, x + 0.25 + pad, h + 0.05 - pad, h + 1.9 + pad)


def safe_crossing(length, mn, mx, shooting_range, x, h, hostages, step=0.0025):
    """The progress values at which a shot strikes the figure at (x, h) and no hostage, each with
    the progress its bullet lands at."""
    out = []
    p = shooting_range[0]
    while p <= shooting_range[1]:
        o = (length * p + GUN_DX, GUN_Y)
        a = aim(p, mn, mx)
        t = ray_hit(o, a, body(x, h))
        if t is not None and t >= MIN_DISTANCE and \
                not any(ray_hit(o, a, whole(hx, hh, 0.6), HOSTAGE_REACH) is not None for hx, hh in hostages):
            out.append((p, p + (t / BULLET_SPEED) * HERO_SPEED / length))
        p += step
    return out


def time_scale(keys, t):
    """The slow-motion curve at t: cubic Hermite between keys, as the engine's curves are."""
    if not keys or t <= keys[0]["time"]:
        return keys[0]["value"] if keys else 1.0
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            dt = b["time"] - a["time"]
            s = (t - a["time"]) / dt if dt > 0 else 1.0
            return ((2 * s ** 3 - 3 * s ** 2 + 1) * a["value"] + (s ** 3 - 2 * s ** 2 + s) * dt * a["outTangent"] +
                    (-2 * s ** 3 + 3 * s ** 2) * b["value"] + (s ** 3 - s ** 2) * dt * b["inTangent"])
    return keys[-1]["value"]


def crossing_seconds(length, keys, crossing, step, until=None):
    """The real time of the first unbroken run of a crossing (up to the progress `until` at which a
    shot must leave to land in time): the hero runs HERO_SPEED units a second of game time."""
    points = [p for p, lands in crossing if until is None or lands <= until]
    if not points:
        return 0.0
    seconds, last = 0.0, points[0] - step
    for p in points:
        if p - last > step * 1.5:
            break
        seconds += step * length / (HERO_SPEED * max(time_scale(keys, p), 0.05))
        last = p
    return seconds


# ---------------------------------------------------------------- files


def compact(v, ind=0, key=None, parent=None):
    """The hand-written patterns' layout: vectors and short objects on one line, each component on
    one line unless it holds lists of objects."""
    s = json.dumps(v)
    if not isinstance(v, (list, dict)) or not v:
        return s
    nums = lambda x: isinstance(x, list) and all(isinstance(y, (int, float)) for y in x)
    if nums(v) or (isinstance(v, list) and all(nums(x) for x in v)):
        return s
    if key in ("components", "children"):
        flat = False
    elif parent == "components":
        flat = isinstance(v, dict) and len(s) + ind <= 125 and all(
            not isinstance(x, (list, dict)) or (isinstance(x, list) and not any(isinstance(y, (list, dict)) for y in x))
            for x in v.values())
    else:
        flat = len(s) + ind <= 100
    if flat:
        return s
    pad = " " * (ind + 1)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + compact(x, ind + 1, k) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * ind + "}"
    items = [pad + compact(x, ind + 1, None, key) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * ind + "]"


def find(node, name):
    return next(c for c in node.get("children", []) if c["name"] == name)


def spots_of(window):
    try:
        return find(window, "Spots")["children"]
    except StopIteration:
        return []


def ledge(name, x, h):
    """A gantry over the path whose deck a figure stands on at height h; the hero runs under it. Its
    colliders are on the layer "Environment" (16), which no bullet meets: the dead and their dropped
    guns land on the deck, and it stops no shot."""
    part = lambda n, pos, scale: {
        "name": n, "position": pos, "scale": scale, "layer": 16,
        "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Materials/Level/Pillar"},
                       {"type": "BoxCollider"}],
    }
    return {
        "name": name, "position": [x, 0.0, 0.0],
        "children": [part("Deck", [0.0, h - 0.1, 0.0], [1.0, 0.2, 3.0]),
                     part("PostL", [0.0, (h - 0.2) / 2, 1.35], [0.2, h - 0.2, 0.2]),
                     part("PostR", [0.0, (h - 0.2) / 2, -1.35], [0.2, h - 0.2, 0.2])],
    }


def search(length, rng, figures, hostages, want_hostage, share=0.08, keys=None):
    """The sweep (minAngle, maxAngle) that leaves the shortest safe crossing of any figure longest
    in real time: the aim at the range's opening a0 and its turn per unit of progress are tried on
    a grid."""
    best = None
    for a0 in range(-20, 46, 5):
        for slope in range(-200, 201, 10):
            mn = -(a0 - slope * rng[0])
            mx = mn - slope
            if not all(-45 <= aim(q, mn, mx) <= 75 for q in rng):
                continue  # the line stays ahead of the hero
            spans = [safe_crossing(length, mn, mx, rng, x, h, hostages, 0.005) for x, h in figures]
            if not all(spans):
                continue
            if want_hostage and hostage_share(length, mn, mx, rng, hostages) < share:
                continue
            score = min(crossing_seconds(length, keys, s, 0.005) for s in spans)
            if score < MIN_SECONDS:
                continue
            if best is None or score > best[0]:
                best = (score, round(mn, 1), round(mx, 1))
    return best and best[1:]


def place_hostage(length, rng, figures, keys):
    """Where a captive among the figures is crossed by the sweep longest while every figure can
    still be struck without him; never so near the window's end that the next window's shots
    could find him."""
    xs = [x for x, _ in figures]
    best = None
    for hx10 in range(int(min(xs) * 10) - 40, int(max(xs) * 10) + 30, 5):
        for hh in (0.0, LEDGE_H):
            hx = hx10 / 10
            if hx > length - 2:
                continue
            found = search(length, rng, figures, [(hx, hh)], True, keys=keys)
            if found:
                share = hostage_share(length, found[0], found[1], rng, [(hx, hh)])
                if best is None or share > best[0]:
                    best = (share, hx, hh)
    if not best:
        raise SystemExit("no place for a hostage")
    return best[1], best[2]


def hostage_share(length, mn, mx, rng, hostages, step=0.005):
    """The share of the shooting range in which the line is on a hostage."""
    on = n = 0
    p = rng[0]
    while p <= rng[1]:
        o = (length * p + GUN_DX, GUN_Y)
        on += any(ray_hit(o, aim(p, mn, mx), whole(hx, hh)) is not None for hx, hh in hostages)
        n += 1
        p += step
    return on / max(n, 1)


def apply(name, d):
    path = asset_paths.out(*FOLDER, name + ".json")
    text = open(asset_paths.source(*FOLDER, d.get("base", name) + ".json")).read()
    data = json.loads(text)
    data["name"] = name
    for segment in data["children"]:
        if segment["name"] in d.get("plain", ()):
            segment["components"] = [c for c in segment["components"] if c["type"] != "ShootingMod"]
            segment["children"] = [c for c in segment.get("children", []) if c["name"] != "Spots"]
    expanded = '"points": [\n' in text
    window = find(data, d["window"])
    mod = next(c for c in window["components"] if c["type"] == "ShootingMod")
    spline = next(c for c in window["components"] if c["type"] == "BezierSpline")
    length = spline["points"][-1][0]
    mod.pop("flips", None), mod.pop("minAngle", None), mod.pop("maxAngle", None), mod.pop("flipEasing", None)
    kind = d["kind"]
    ok = True
    if d.get("quick"):
        mod["slowdownCurve"] = json.loads(json.dumps(QUICK_CURVE))
        mod["shootingRange"] = list(QUICK_RANGE)
    if kind == "spin":
        mod["flips"] = 1
        mod["flipEasing"] = IN_OUT_SINE
    elif kind == "mover":
        mod["minAngle"], mod["maxAngle"] = d["sweep"]
        mod["flipEasing"] = LINEAR
    else:
        keys = mod.get("slowdownCurve", {}).get("keys", [])
        mod["flipEasing"] = LINEAR
        window["children"] = [c for c in window["children"] if not c["name"].startswith(("Ledge", "Captive"))]
        spots = {s["name"]: s for s in spots_of(window)}
        for s in spots.values():
            s["position"][1] = LEDGE_H if s["name"] in d.get("ledges", ()) else 0.0
            if s["name"] in d.get("at", {}):
                s["position"][0] = d["at"][s["name"]]
        for s in spots.values():
            if s["name"] in d.get("ledges", ()):
                window["children"].append(ledge("Ledge" + s["name"][4:], s["position"][0], LEDGE_H))
        hostages = []
        if "hostage" in d:
            figures = [(s["position"][0], s["position"][1]) for s in spots.values()]
            hx, hh = d["hostage"] if d["hostage"] != "auto" else place_hostage(
                length, mod.get("shootingRange", [0, 1]), figures, keys)
            hostages.append((hx, hh))
            window["children"].append({
                "name": "Captive", "position": [hx, hh, 0.0], "rotation": [0, 270, 0],
                "components": [{"type": "HostageSpot"}],
            })
            if hh > 0:
                window["children"].append(ledge("LedgeCaptive", hx, hh))
        rng = mod.get("shootingRange", [0, 1])
        figures = [(s["position"][0], s["position"][1]) for s in spots.values()]
        if d.get("sweep"):
            mn, mx = d["sweep"]
        else:
            found = search(length, rng, figures, hostages, bool(hostages), d.get("share", 0.08), keys)
            if not found:
                print(f"{name}: no sweep strikes every figure safely", file=sys.stderr)
                return False
            mn, mx = found
        mod["minAngle"], mod["maxAngle"] = mn, mx
        print(f"{name}/{d['window']}: {kind}, sweep {mn} -> {mx}, length {length}")
        for target in mod["threats"]:
            spot = spots[target["data"]["spot"].split("/")[-1]]
            x, h = spot["position"][0], spot["position"][1]
            crossing = safe_crossing(length, mn, mx, rng, x, h, hostages)
            if not crossing:
                print(f"   {spot['name']} at ({x}, {h}) is never struck safely", file=sys.stderr)
                ok = False
                continue
            first, lands = crossing[0]
            shoot = round(min(lands + d["lead"], 0.95), 3)
            target["data"]["shootAt"] = shoot
            seconds = crossing_seconds(length, keys, crossing, 0.0025, shoot)
            if seconds < MIN_SECONDS and not d.get("sweep"):
                print(f"   {spot['name']} at ({x}, {h}) is crossed for only {seconds:.3f} s", file=sys.stderr)
                ok = False
            for miss in target["data"].get("misses", []):
                miss["missAt"] = round(max(rng[0], shoot - 0.2), 3)
            print(f"   {spot['name']} ({x}, {h}): struck from {first:.3f} for {seconds:.3f} s, shoots at {shoot}")
    if not ok:
        return False
    with open(path, "w") as f:
        if expanded:
            json.dump(data, f, indent=1)
        else:
            f.write(compact(data))
        f.write("\n")
    return True


def main():
    failed = [name for name, d in DESIGN.items() if not apply(name, d)]
    if failed:
        sys.exit("not written: " + ", ".join(failed))


if __name__ == "__main__":
    main()
