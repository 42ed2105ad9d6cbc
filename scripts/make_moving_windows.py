#!/usr/bin/env python3
"""Writes the patterns whose shooting windows sweep the aim across things that move: walkers on the
ground and on gantries, drones that rise and fall through the line, and a mine on the path
(assets/Prefabs/Patterns/Default/random/p_mv_*.json). They come to the player as new patterns after
the first ones of level 36 (remote newlg_new_patterns), so from about level 48 on.

Each is a run, a window and a run, as the hazard patterns are. The movers do not start by
themselves: they start when the hero enters the pattern, so where a mover stands when the hero is
at a point of the window is known. Both run in game time (the hero at 10 units a second), so the
slow motion does not change it. For every target the script walks the window, with the mover
started up to a fifth of a second early or late, and checks that a shot along the aim line strikes
it, before its own shot, for long enough that a player who taps when the line is on it does so; a
mine must be struck before the hero comes near it. It picks the sweep that leaves the shortest
such crossing longest and refuses to write a pattern that fails.

Run from the repository root: python3 scripts/make_moving_windows.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hazard_patterns as hz  # noqa: E402
import make_sweep_windows as sw  # noqa: E402

OUT = hz.OUT
RUN_IN, LENGTH = 10.0, 16.0  # the run before the window, the window's length
JITTER = (-0.2, 0.0, 0.2)  # game seconds by which a mover may start early or late
STEP = 0.005
MINE_CLEAR = 2.5  # a mine is struck while the hero is still this far from it


class Figure:
    """Something to be struck: its spot path, where it stands or starts, its kind and motion."""

    def __init__(self, name, x, y, kind="enemy", path=None, speed=0.0, start=0.0):
        self.name, self.x, self.y, self.kind = name, x, y, kind
        self.path, self.speed, self.start = path, speed, start  # path: (dx, dy) of the far end

    def at(self, p, jitter):
        """Where it is when the hero is at progress p of the window."""
        if not self.path:
            return self.x, self.y
        t = max(0.0, (RUN_IN + LENGTH * p) / sw.HERO_SPEED + jitter)
        dx, dy = self.path
        reach = 0.75 * (dx * dx + dy * dy) ** 0.5  # a there-and-back Bezier goes three quarters out
        u = (self.start + self.speed * t / (2 * reach)) % 1.0
        f = 1 - abs(1 - 2 * u)
        return self.x + 0.75 * dx * f, self.y + 0.75 * dy * f

    def box(self, p, jitter, pad=0.0):
        x, y = self.at(p, jitter)
        if self.kind == "enemy":
            return sw.body(x, y)
        r = 0.3 + pad  # the inner part of a drone's or a mine's ball
        return (x - r, x + r, y - r, y + r)


def crossing(fig, mn, mx, rng, jitter, blockers=()):
    """The progress values at which a shot strikes the figure, each with the progress it lands at.
    A mine stops bullets: a figure behind one is not struck (it may have gone off, but the player
    cannot count on it)."""
    out = []
    p = rng[0]
    while p <= rng[1]:
        o = (LENGTH * p + sw.GUN_DX, sw.GUN_Y)
        a = sw.aim(p, mn, mx)
        t = sw.ray_hit(o, a, fig.box(p, jitter))
        hidden = t is not None and any(
            b is not fig and (u := sw.ray_hit(o, a, b.box(p, jitter, 0.1))) is not None and u < t for b in blockers)
        if t is not None and t >= sw.MIN_DISTANCE and not hidden:
            lands = p + (t / sw.BULLET_SPEED) * sw.HERO_SPEED / LENGTH
            if fig.kind != "mine" or LENGTH * lands + MINE_CLEAR <= fig.x:
                out.append((p, lands))
        p += STEP
    return out


def mines(figs):
    return [f for f in figs if f.kind == "mine"]


def worst_seconds(figs, mn, mx, rng, keys):
    """The shortest first crossing of any figure with any start of the movers, in real seconds."""
    worst = None
    for fig in figs:
        for j in JITTER:
            s = sw.crossing_seconds(LENGTH, keys, crossing(fig, mn, mx, rng, j, mines(figs)), STEP)
            worst = s if worst is None else min(worst, s)
    return worst or 0.0


def search(figs, rng, keys):
    best = None
    for a0 in range(-20, 46, 5):
        for slope in range(-120, 121, 10):
            mn = -(a0 - slope * rng[0])
            mx = mn - slope
            if not all(-45 <= sw.aim(q, mn, mx) <= 75 for q in rng):
                continue
            score = worst_seconds(figs, mn, mx, rng, keys)
            if score >= sw.MIN_SECONDS and (best is None or score > best[0]):
                best = (score, round(mn, 1), round(mx, 1))
    return best


def mover_spot(fig):
    """The spot of a figure, with its mover when it moves."""
    kind = "DroneSpot" if fig.kind == "drone" else "EnemySpot"
    fields = {"category": 3} if fig.kind == "drone" else None
    extra = []
    if fig.path:
        dx, dy = fig.path
        extra = [{"type": "BezierSpline", "points": [[0, 0, 0], [dx, dy, 0], [dx, dy, 0], [0, 0, 0]], "modes": [1, 1]},
                 {"type": "EnemyFlyer" if fig.kind == "drone" else "EnemyMover", "speed": fig.speed,
                  "initialProgress": fig.start, "autorun": False}]
        if fig.kind == "enemy":
            # he turns to walk each way, without stopping: where he is stays a matter of time
            extra[1]["actions"] = [
                {"turn": True, "direction": [0, 90, 0], "animTime": 0.3, "timeAt": 0},
                {"turn": True, "direction": [0, 270, 0], "animTime": 0.3, "timeAt": 0.5}]
    node = hz.spot(fig.name, fig.x, fig.y, extra, kind=kind, fields=fields)
    if fig.path:
        node["rotation"] = [0, 0, 0]  # the path runs along the world's x and y
    return node


def wide_ledge(name, x0, x1, h):
    """A gantry over the path long enough for a walker."""
    node = sw.ledge(name, (x0 + x1) / 2, h)
    node["children"][0]["scale"][0] = x1 - x0 + 0.8
    return node


def build(name, figs, lead, props=(), min_enemies=None):
    rng, keys = sw.QUICK_RANGE, sw.QUICK_CURVE["keys"]
    found = search(figs, rng, keys)
    if not found:
        print(f"{name}: no sweep strikes every figure in time", file=sys.stderr)
        return None
    score, mn, mx = found
    print(f"{name}: sweep {mn} -> {mx}, shortest crossing {score:.3f} s")
    enemies = [f for f in figs if f.kind != "mine"]
    targets = []
    for fig in enemies:
        firsts = [crossing(fig, mn, mx, rng, j, mines(figs)) for j in JITTER]
        lands = max(c[0][1] for c in firsts)
        shoot = round(min(lands + lead, 0.95), 3)
        print(f"   {fig.name}: struck from {min(c[0][0] for c in firsts):.3f}, shoots at {shoot}")
        targets.append((f"Window/Spots/{fig.name}", shoot))
    hazards = [hz.nested("Prefabs/Hazards/PostMine", m.name, [m.x, m.y, 0]) for m in mines(figs)]
    n = len(enemies)
    win = hz.window(targets, [mover_spot(f) for f in enemies], hazards, min_enemies or n, n,
                    hittables=[f"Window/Hazards/{m.name}" for m in mines(figs)], props=list(props))
    mod = next(c for c in win["components"] if c["type"] == "ShootingMod")
    mod.update({"shootingRange": list(rng), "slowdownCurve": sw.QUICK_CURVE, "minAngle": mn, "maxAngle": mx,
                "flipEasing": sw.LINEAR})
    return hz.pattern(name, win)


def walkers_1():
    figs = [Figure("Spot1", 6.5, 0.0, path=(2.0, 0.0), speed=0.8),
            Figure("Spot2", 7.6, 0.0),
            Figure("Spot3", 10.5, sw.LEDGE_H, path=(1.6, 0.0), speed=0.6, start=0.5)]
    return build("p_mv_walkers_1", figs, 0.2, [wide_ledge("Ledge3", 10.5, 11.7, sw.LEDGE_H)])


def drones_1():
    figs = [Figure("Spot1", 7.0, 0.9, "drone", path=(0.0, 1.6), speed=0.7),
            Figure("Spot2", 8.0, 0.0),
            Figure("Spot3", 10.5, 2.2, "drone", path=(0.0, 1.6), speed=0.7, start=0.5)]
    return build("p_mv_drones_1", figs, 0.2)


def mines_1():
    # the mine stands past the walker, out of the line to him, and its blast (2.5 units) spares
    # the gantries; the line rises over it to them
    figs = [Figure("Mine1", 9.0, hz.LINE_Y, "mine"),
            Figure("Spot1", 6.5, 0.0, path=(1.6, 0.0), speed=0.7),
            Figure("Spot2", 11.5, sw.LEDGE_H),
            Figure("Spot3", 12.0, sw.LEDGE_H)]
    return build("p_mv_mines_1", figs, 0.2, [sw.ledge("Ledge2", 11.5, sw.LEDGE_H), sw.ledge("Ledge3", 12.0, sw.LEDGE_H)])


PATTERNS = [walkers_1, drones_1, mines_1]


def main():
    failed = []
    os.makedirs(OUT, exist_ok=True)
    for make in PATTERNS:
        data = make()
        if not data:
            failed.append(make.__name__)
            continue
        path = os.path.join(OUT, data["name"] + ".json")
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print(path)
    if failed:
        sys.exit("not written: " + ", ".join(failed))


if __name__ == "__main__":
    main()
