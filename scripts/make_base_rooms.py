#!/usr/bin/env python3
"""Writes the base's assets from its data page, assets/Data/Base/Rooms.json: one furnished room
template per room type (ten items each: eight paying gems, the room's gun at item 3 and its outfit
at item 9, with the page's required items), the gate with a lock layout for every lock count the
remote table can give, the two lock templates, the wall and roof, the materials, the rooms'
ambient loops and the animators of the gate, the locks and the mannequins.

Run from anywhere: python3 scripts/make_base_rooms.py. Only files under Prefabs/Base,
Materials/Base, Audio/Music/Base and the three Base animators are written.
"""
import json
import os

import asset_paths

ROOT = asset_paths.ROOT
GUN_ITEM, OUTFIT_ITEM = 3, 9
ROOM_W, ROOM_H, ROOM_D = 11.0, 12.5, 8.5
LOCK_COUNTS = [1, 3, 6, 9, 16]  # every count of the built-in room_locks_counts, and a small-lock layout


def write(rel, data, text=False):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if text:
            f.write(data)
        else:
            json.dump(data, f, indent=1)
            f.write("\n")


def material(rel, colour, shader="Lit"):
    write(rel + ".mat", json.dumps({"shader": shader, "colors": {"_Color": colour}}) + "\n", text=True)
    return rel


def part(name, mesh, mat, pos, scale, rot=None):
    node = {"name": name, "position": pos, "scale": scale,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]}
    if rot:
        node["rotation"] = rot
    return node


def shared_materials():
    m = {}
    for name, colour in {"Wood": [0.55, 0.36, 0.2, 1], "Metal": [0.55, 0.58, 0.62, 1], "Dark": [0.12, 0.12, 0.14, 1],
                         "Leaf": [0.25, 0.6, 0.25, 1], "Pot": [0.7, 0.38, 0.25, 1], "Slab": [0.42, 0.4, 0.38, 1],
                         "Roof": [0.55, 0.18, 0.14, 1], "Gate": [0.32, 0.33, 0.38, 1], "GateFrame": [0.2, 0.2, 0.24, 1],
                         "Lock": [0.95, 0.75, 0.15, 1], "LockSmall": [0.85, 0.85, 0.9, 1], "Ground": [0.35, 0.26, 0.18, 1],
                         "Glow": [1, 0.95, 0.7, 1]}.items():
        m[name] = material("Materials/Base/" + name, colour, "Unlit" if name == "Glow" else "Lit")
    return m


# ---- the ten items: (name, reward, builder of its parts from the room's materials) ----

def items(m, r):
    a, a2 = r["Accent"], r["Accent2"]
    return [
        ("Rug", [part("Mat", "Cube", a2, [0, 0.14, 0], [3.6, 0.06, 2.4]),
                 part("Border", "Cube", a, [0, 0.12, 0], [3.9, 0.05, 2.7])], [0, 0, 2.8]),
        ("Lamp", [part("Pole", "Cylinder", m["Metal"], [0, 1.5, 0], [0.15, 1.5, 0.15]),
                  part("Foot", "Cylinder", m["Dark"], [0, 0.1, 0], [0.8, 0.1, 0.8]),
                  part("Shade", "Cylinder", a, [0, 3.1, 0], [0.9, 0.35, 0.9]),
                  part("Bulb", "Sphere", m["Glow"], [0, 2.8, 0], [0.4, 0.4, 0.4])], [-4.3, 0, 6.3]),
        ("Shelf", [part("Board1", "Cube", m["Wood"], [0, 2.0, 0], [3.0, 0.18, 0.8]),
                   part("Board2", "Cube", m["Wood"], [0, 3.3, 0], [3.0, 0.18, 0.8]),
                   part("Board3", "Cube", m["Wood"], [0, 4.6, 0], [3.0, 0.18, 0.8]),
                   part("Book1", "Cube", a, [-0.9, 2.5, 0], [0.3, 0.8, 0.6]),
                   part("Book2", "Cube", a2, [-0.5, 2.45, 0], [0.3, 0.7, 0.6]),
                   part("Box", "Cube", a, [0.7, 3.75, 0], [0.9, 0.7, 0.6]),
                   part("Ball", "Sphere", a2, [-0.6, 5.05, 0], [0.7, 0.7, 0.7])], [-3.1, 0, 7.5]),
        ("GunRack", [part("Board", "Cube", m["Wood"], [0, 5.6, 0], [3.2, 1.8, 0.2]),
                     part("Barrel", "Cube", m["Dark"], [0.2, 5.75, -0.25], [2.2, 0.35, 0.3]),
                     part("Grip", "Cube", m["Dark"], [-0.55, 5.3, -0.25], [0.35, 0.7, 0.3]),
                     part("Sight", "Cube", a, [0.5, 6.05, -0.25], [0.6, 0.2, 0.25]),
                     part("Plaque", "Cube", a, [0, 4.45, -0.1], [1.2, 0.3, 0.1])], [0, 0, 7.8]),
        ("Crate", [part("Box", "Cube", m["Wood"], [0, 0.75, 0], [1.4, 1.4, 1.4]),
                   part("Band", "Cube", a, [0, 0.75, 0], [1.45, 0.25, 1.45]),
                   part("Top", "Cube", a2, [0.2, 1.7, 0.1], [0.7, 0.5, 0.7])], [4.1, 0, 2.2]),
        ("Table", [part("Top", "Cube", m["Wood"], [0, 1.25, 0], [2.6, 0.15, 1.4]),
                   part("Leg1", "Cylinder", m["Dark"], [-1.1, 0.6, -0.55], [0.15, 0.6, 0.15]),
                   part("Leg2", "Cylinder", m["Dark"], [1.1, 0.6, -0.55], [0.15, 0.6, 0.15]),
                   part("Leg3", "Cylinder", m["Dark"], [-1.1, 0.6, 0.55], [0.15, 0.6, 0.15]),
                   part("Leg4", "Cylinder", m["Dark"], [1.1, 0.6, 0.55], [0.15, 0.6, 0.15]),
                   part("Cup", "Cylinder", a, [0.6, 1.5, 0], [0.3, 0.2, 0.3])], [1.0, 0, 4.6]),
        ("Chair", [part("Seat", "Cube", a, [0, 0.75, 0], [0.9, 0.12, 0.9]),
                   part("Back", "Cube", a, [0, 1.3, 0.42], [0.9, 1.0, 0.12]),
                   part("Legs", "Cube", m["Dark"], [0, 0.35, 0], [0.8, 0.7, 0.8])], [-1.3, 0, 4.6]),
        ("Poster", [part("Frame", "Cube", a2, [0, 6.8, 0], [2.2, 2.8, 0.06]),
                    part("Picture", "Cube", a, [0, 6.8, -0.04], [1.6, 2.0, 0.05]),
                    part("Star", "Sphere", m["Glow"], [0, 7.2, -0.08], [0.6, 0.6, 0.05])], [3.2, 0, 7.96]),
        ("Plant", [part("Pot", "Cylinder", m["Pot"], [0, 0.5, 0], [0.8, 0.5, 0.8]),
                   part("Leaves", "Sphere", m["Leaf"], [0, 1.7, 0], [1.3, 1.5, 1.3]),
                   part("Flower", "Sphere", a2, [0.3, 2.3, -0.3], [0.35, 0.35, 0.35])], [-4.2, 0, 1.9]),
        ("Mannequin", [part("Stand", "Cylinder", m["Dark"], [0, 0.1, 0], [0.9, 0.1, 0.9]),
                       part("Body", "Capsule", a, [0, 1.9, 0], [0.9, 1.0, 0.7]),
                       part("Head", "Sphere", a2, [0, 3.25, 0], [0.6, 0.6, 0.6]),
                       part("Belt", "Cube", m["Dark"], [0, 1.55, 0], [0.95, 0.15, 0.75])], [3.9, 0, 5.8]),
    ]


# Each item's UI anchor as its uiOffset (x and z are taken off the item's position, y is added):
# placed so that, from the base camera at rest, the ten build markers stand in three rows over
# their items (floor items low, the furniture's markers just above it, the wall items' high)
# without two of them overlapping on a phone screen, their bubbles included (the two low rows' open
# upwards, the high row's downwards). The basement's camera rests higher by BASEMENT_CAMERA_RISE,
# so its anchors rise with it and its markers stand where every other room's do.
BASEMENT_TYPE, BASEMENT_CAMERA_RISE = 10, 1.5
UI_OFFSETS = {
    "Rug": [0.0, 0.56, 0], "Lamp": [0.76, 4.21, 0], "Shelf": [0.94, 10.3, 0], "GunRack": [0.0, 10.38, 0],
    "Crate": [0.05, 0.65, 0], "Table": [-1.11, 4.16, 0], "Chair": [0.0, 4.16, 0], "Poster": [-0.91, 10.42, 0],
    "Plant": [-0.04, 0.69, 0], "Mannequin": [-1.91, 4.19, 0],
}


def ui_offset(page, item_name):
    x, y, z = UI_OFFSETS[item_name]
    return [x, round(y + (BASEMENT_CAMERA_RISE if page["type"] == BASEMENT_TYPE else 0), 2), z]


def room_template(page, m):
    name = page["name"]
    folder = "Materials/Base/" + name + "/"
    r = {k: material(folder + k, page[k.lower()]) for k in ("Wall", "Floor", "Accent", "Accent2")}
    write("Audio/Music/Base/" + name + ".json",
          {"volume": 0.5, "layers": [
              {"wave": "sine", "notes": " ".join(n + ":4" for n in page["ambient"].split()), "step": 0.5,
               "volume": 0.35, "attack": 0.3, "release": 0.6},
              {"wave": "triangle", "notes": page["ambient"].split()[0] + ":32", "step": 0.25, "volume": 0.12,
               "attack": 1.0, "release": 1.0, "tremoloRate": 0.5, "tremoloDepth": 0.4}]})
    shell = {"name": "Shell", "children": [
        part("Floor", "Cube", r["Floor"], [0, 0.05, ROOM_D / 2], [ROOM_W, 0.1, ROOM_D]),
        part("Back", "Cube", r["Wall"], [0, ROOM_H / 2, ROOM_D], [ROOM_W, ROOM_H, 0.4]),
        part("Left", "Cube", r["Wall"], [-ROOM_W / 2, ROOM_H / 2, ROOM_D / 2], [0.4, ROOM_H, ROOM_D]),
        part("Right", "Cube", r["Wall"], [ROOM_W / 2, ROOM_H / 2, ROOM_D / 2], [0.4, ROOM_H, ROOM_D]),
        part("Skirting", "Cube", r["Accent"], [0, 0.3, ROOM_D - 0.25], [ROOM_W, 0.5, 0.1]),
        part("Emblem", "Cylinder", r["Accent"], [0, 10.2, ROOM_D - 0.25], [2.2, 0.1, 2.2], [90, 0, 0]),
        part("EmblemCore", "Sphere", r["Accent2"], [0, 10.2, ROOM_D - 0.35], [1.1, 1.1, 0.2]),
        part("CeilingLamp", "Sphere", m["Glow"], [0, ROOM_H - 0.6, ROOM_D / 2], [1.2, 0.4, 1.2]),
    ]}
    built = items(m, r)
    item_nodes = []
    for i, (item_name, parts, pos) in enumerate(built):
        comp = {"type": "RoomItem",
                "requiredItems": ["Items/" + built[j][0] for j in page["requiredItems"][i]],
                "uiOffset": ui_offset(page, item_name)}
        if i == GUN_ITEM:
            comp.update({"rewardType": 1, "gunReward": page["gun"]})
        elif i == OUTFIT_ITEM:
            comp.update({"rewardType": 2, "outfitReward": page["outfit"]})
        else:
            comp["rewardType"] = 3
        comps = [comp]
        if i == OUTFIT_ITEM:  # the mannequin strikes a random pose now and then
            comps.append({"type": "Animator", "controller": "Animators/BaseItem"})
        item_nodes.append({"name": item_name, "position": pos, "components": comps, "children": parts})
    inspection = {"name": "Inspection", "active": False, "children": [
        part("Frame", "Cube", r["Accent2"], [0, 9.0, ROOM_D - 0.3], [4.0, 0.15, 0.1])]}
    root = {
        "name": "Room_" + name,
        "components": [
            {"type": "Room", "roomType": page["type"], "roomName": page["title"],
             "items": ["Items/" + n for n, _, _ in built], "gatePrefab": "Prefabs/Base/Gate",
             "inspectionObjects": ["Inspection"]},
            {"type": "AudioSource", "clip": "Audio/Music/Base/" + name, "outputAudioMixerGroup": "Audio/MainMixer:Music",
             "volume": 0, "loop": True, "playOnAwake": False},
        ],
        "children": [shell, {"name": "Items", "children": item_nodes}, inspection],
    }
    write("Prefabs/Base/Rooms/Room_" + name + ".json", root)
    return root


def lock_template(name, mat, size):
    s = size
    visual = {"name": "Visual", "children": [
        part("Body", "Cube", mat, [0, -0.2 * s, 0], [1.3 * s, 1.0 * s, 0.4 * s]),
        part("ShackleL", "Cube", "Materials/Base/Metal", [-0.4 * s, 0.55 * s, 0], [0.18 * s, 0.7 * s, 0.18 * s]),
        part("ShackleR", "Cube", "Materials/Base/Metal", [0.4 * s, 0.55 * s, 0], [0.18 * s, 0.7 * s, 0.18 * s]),
        part("ShackleTop", "Cube", "Materials/Base/Metal", [0, 0.9 * s, 0], [0.98 * s, 0.18 * s, 0.18 * s]),
        part("Keyhole", "Cylinder", "Materials/Base/Dark", [0, -0.2 * s, -0.21 * s], [0.25 * s, 0.02 * s, 0.25 * s], [90, 0, 0]),
    ]}
    write("Prefabs/Base/" + name + ".json", {
        "name": name,
        "components": [
            {"type": "RoomLock", "visual": "Visual", "animator": ""},
            {"type": "Animator", "controller": "Animators/BaseLock"},
            {"type": "BoxCollider", "center": [0, 0.1 * s, 0], "size": [1.5 * s, 1.9 * s, 0.6 * s]},
        ],
        "children": [visual],
    })


def layout(count):
    if count == 1:
        return [[0, 5.5]]
    cols = {3: 3, 6: 3, 9: 3, 16: 4}[count]
    step_x = 2.6 if count < 16 else 2.0
    step_y = 2.6 if count < 16 else 2.0
    rows = count // cols
    top = 5.5 + step_y * (rows - 1) / 2
    return [[(c - (cols - 1) / 2) * step_x, top - r * step_y] for r in range(rows) for c in range(cols)]


def gate_template():
    presets = []
    for count in LOCK_COUNTS:
        slots = [{"name": "Slot%d" % k, "position": [x, y, 0]} for k, (x, y) in enumerate(layout(count))]
        presets.append({"name": "Locks%d" % count, "active": count == 1, "position": [0, 0, -0.45], "children": slots})
    door = {"name": "Door", "children": [
        part("Panel", "Cube", "Materials/Base/Gate", [0, ROOM_H / 2, 0], [ROOM_W, ROOM_H, 0.3]),
        part("BarTop", "Cube", "Materials/Base/GateFrame", [0, ROOM_H - 0.4, -0.2], [ROOM_W, 0.5, 0.15]),
        part("BarBottom", "Cube", "Materials/Base/GateFrame", [0, 0.4, -0.2], [ROOM_W, 0.5, 0.15]),
        part("BarMiddle", "Cube", "Materials/Base/GateFrame", [0, ROOM_H / 2, -0.2], [0.4, ROOM_H, 0.15]),
        part("Hazard", "Cube", "Materials/Base/Lock", [0, 1.2, -0.2], [ROOM_W - 1, 0.25, 0.12]),
    ]}
    write("Prefabs/Base/Gate.json", {
        "name": "Gate",
        "position": [0, 0, -0.3],
        "components": [
            {"type": "RoomLockController",
             "lockPresets": [{"forLockCount": c, "preset": "Presets/Locks%d" % c} for c in LOCK_COUNTS],
             "animator": "", "prefabLockBig": "Prefabs/Base/LockBig", "prefabLockSmall": "Prefabs/Base/LockSmall"},
            {"type": "Animator", "controller": "Animators/BaseGate"},
        ],
        "children": [door, {"name": "Presets", "children": presets}],
    })


def animators():
    write("Animators/BaseLock.json", {
        "clips": [{"name": "UnlockFinal", "length": 0.5,
                   "events": [{"time": 0.45, "function": "OnFinalAnimationCompleted"}]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 1, "loop": True}},
            {"name": "Unlock", "clip": {"length": 0.3}},
            {"name": "UnlockFinal", "clip": "UnlockFinal"},
            {"name": "Dissapear", "clip": {"length": 0.3}}]}]})
    write("Animators/BaseItem.json", {
        "parameters": [{"name": "FirstUnlock", "type": "bool"}, {"name": "Unlock", "type": "trigger"},
                       {"name": "RandomPosition", "type": "int"}, {"name": "Position", "type": "int"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "behaviours": [{"type": "Random_Anim_Generator_Asia_Room"}],
                    "states": [
                        {"name": "Idle", "clip": {"length": 2, "loop": True},
                         "behaviours": [{"type": "Random_Anim_Generator_Pickle"}],
                         "transitions": [
                             {"to": "Appear", "conditions": [{"parameter": "Unlock"}]},
                             {"to": "Pose", "hasExitTime": True,
                              "conditions": [{"parameter": "Position", "mode": "greater", "threshold": 70}]}]},
                        {"name": "Appear", "clip": {"length": 0.5}, "transitions": [{"exit": True, "hasExitTime": True}]},
                        {"name": "Pose", "clip": {"length": 1.5},
                         "transitions": [{"exit": True, "hasExitTime": True}]}]}]})
    write("Animators/BaseGate.json", {
        "clips": [{"name": "Open", "length": 0.8, "events": [{"time": 0.75, "function": "OnOpenAnimationDone"}]}],
        "layers": [{"name": "Base", "defaultState": "Closed", "states": [
            {"name": "Closed", "clip": {"length": 1, "loop": True}},
            {"name": "Open", "clip": "Open"}]}]})


def structure(m):
    write("Prefabs/Base/Wall.json", {"name": "Wall", "children": [
        part("Slab", "Cube", m["Slab"], [0, -0.25, ROOM_D / 2], [ROOM_W + 1, 0.5, ROOM_D + 1]),
        part("Edge", "Cube", m["GateFrame"], [0, -0.25, -0.55], [ROOM_W + 1.2, 0.6, 0.15])]})
    write("Prefabs/Base/Roof.json", {"name": "Roof", "children": [
        part("Eave", "Cube", m["Roof"], [0, 0.5, ROOM_D / 2], [ROOM_W + 2, 1.0, ROOM_D + 2]),
        part("Ridge", "Cube", m["Roof"], [0, 1.6, ROOM_D / 2], [ROOM_W - 2, 1.2, ROOM_D - 1]),
        part("Antenna", "Cylinder", m["Metal"], [3, 3.5, ROOM_D / 2], [0.15, 1.8, 0.15]),
        part("Beacon", "Sphere", m["Glow"], [3, 5.4, ROOM_D / 2], [0.5, 0.5, 0.5])]})


def main():
    with open(asset_paths.source("Data", "Base", "Rooms.json")) as f:
        page = json.load(f)
    m = shared_materials()
    for room in page["rooms"]:
        room_template(room, m)
    structure(m)
    gate_template()
    lock_template("LockBig", "Materials/Base/Lock", 1.0)
    lock_template("LockSmall", "Materials/Base/LockSmall", 0.7)
    animators()


if __name__ == "__main__":
    main()
