#!/usr/bin/env python3
"""Writes the winter event's templates: the gift an enemy carries and the two gift tokens
(assets/Prefabs/Christmas/), the flying menu box, the event panel and the reward panel
(assets/Prefabs/UI/), their materials, and the home menu's winter group that make_ui_screens.py
places in the menu's logo. Run it after changing a layout: python3 scripts/make_event_screens.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import asset_paths  # noqa: E402
from make_ui_screens import FULL, button, image, node, rect, text, write  # noqa: E402

ICE = [0.45, 0.78, 1.0, 1]
SNOW = [0.96, 0.98, 1.0, 1]
RED = [0.86, 0.16, 0.2, 1]
GREEN = [0.13, 0.62, 0.33, 1]
GOLD = [1.0, 0.784, 0.227, 1]
MUTED = [0.682, 0.714, 0.878, 1]
# Gift kind 0 (the outfit) is a red box with a gold ribbon, kind 1 (the gun) a green box with a red one.
KINDS = [(RED, GOLD), (GREEN, RED)]
MATERIALS = {"GiftRed": RED, "GiftGreen": GREEN, "RibbonGold": GOLD, "RibbonRed": [0.95, 0.25, 0.25, 1]}


def write_json(path, tree):
    with open(asset_paths.out(path), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def cube(name, material, scale, position=(0, 0, 0)):
    return {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Materials/Christmas/" + material}]}


def gift_shapes(kind):
    box, ribbon = ("GiftRed", "RibbonGold") if kind == 0 else ("GiftGreen", "RibbonRed")
    return [cube("Box", box, (1, 0.8, 1)),
            cube("RibbonX", ribbon, (1.04, 0.84, 0.2)),
            cube("RibbonZ", ribbon, (0.2, 0.84, 1.04)),
            cube("Bow", ribbon, (0.4, 0.25, 0.4), (0, 0.5, 0))]


def carried_gift():
    """The gift on an enemy's bone: a small box whose collider wakes when it falls."""
    return {"name": "ChristmasHat", "scale": [0.3, 0.3, 0.3],
            "components": [{"type": "ChristmasGift", "boneIndex": 0, "rewardIndex": 0,
                            "force": [0, 2, 0], "torque": [5, 0, 0]},
                           {"type": "BoxCollider", "size": [1, 0.9, 1], "enabled": False}],
            "children": gift_shapes(0)}


def gift_token(name, kind, scale):
    return {"name": name, "scale": list(scale), "components": [{"type": "TravelingObject"}],
            "children": gift_shapes(kind)}


def ui_gift(name, kind, pos, size):
    box, ribbon = KINDS[kind]
    w, h = size
    return image(name, pos, size, color=box, children=[
        image("RibbonV", (0, 0), (w * 0.2, h), color=ribbon),
        image("RibbonH", (0, 0), (w, h * 0.18), color=ribbon),
        image("BowL", (-w * 0.16, h * 0.56), (w * 0.3, h * 0.22), color=ribbon),
        image("BowR", (w * 0.16, h * 0.56), (w * 0.3, h * 0.22), color=ribbon)])


def flying_box(kind):
    box = ui_gift("FlyingGift%d" % kind, kind, (0, 0), (90, 80))
    return box


def counter(index, x):
    """One gift counter: the gift, "n / required" over a bar, and the claim marker and beams."""
    name = "Present%d" % index
    at = "Logo/WinterEvent/Presents/%s/" % name
    body = node("Body", rect((0, 0), (330, 150)), [{"type": "CanvasGroup"}], [
        image("Frame", (40, -30), (230, 40), role="barFrame", children=[
            image("Fill", (0, 0), (-12, -12), anchor=FULL, color=KINDS[index][0])]),
        text("Value", "0 / 100", (40, 26), (230, 60), role="number")])
    body["children"][0]["children"][0]["components"][0].update(
        {"imageType": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0})
    beams = image("Beams", (-110, 0), (200, 200), role="dot", color=[1.0, 0.92, 0.5, 0.35], active=False)
    claim = node("Claim", rect((40, 0), (240, 100)), [], [
        image("Pill", (0, 0), (230, 84), role="buttonAccent"),
        text("Label", "CLAIM!", (0, 2), (210, 70), role="label")], active=False)
    collect = image("Collect", (-110, 0), (150, 150), role="dot", color=[1, 1, 1, 0.6], active=False)
    fly_to = node("FlyTo", rect((-110, 0), (10, 10)))
    comps = [{"type": "Image", "color": [0.04, 0.08, 0.2, 0.85], "raycastTarget": True},
             {"type": "Button", "onClick": [{"target": at[:-1], "method": "UIPresent.OnClick"}]},
             {"type": "UIPresent", "presentIndex": index, "value": at + "Body/Value", "fill": at + "Body/Frame/Fill",
              "canvasGroup": at + "Body", "beams": at + "Beams", "claim": at + "Claim",
              "prefabUI": "Prefabs/UI/FlyingGift%d" % index, "flyRef": at + "FlyTo", "collect": at + "Collect"}]
    return node(name, rect((x, 0), (340, 150)), comps,
                [beams, ui_gift("Gift", index, (-110, 0), (90, 80)), body, claim, collect, fly_to], active=False)


def snowflakes(count, width, height, seed):
    flakes = []
    for i in range(count):
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        x = (seed % width) - width // 2
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        y = (seed % height) - height // 2
        size = 10 + (seed >> 8) % 14
        flakes.append(image("Flake%d" % i, (x, y), (size, size), role="dot", color=[1, 1, 1, 0.85]))
    return flakes


def winter_menu():
    """The home menu's winter group, placed inside the menu's logo group (paths from the menu's root)."""
    logo = node("NewLogo", rect((0, 0), (960, 220)), [], snowflakes(16, 940, 200, 7) + [
        text("Name", "SLOW MOTION", (0, 30), (960, 150), role="display", color=ICE),
        image("SnowCap", (0, 96), (780, 18), color=SNOW)], active=False)
    # Below the menu's world strip and missions bar, over the tap-to-play line.
    offline = node("Offline", rect((0, -600), (620, 70)), [], [
        image("Pill", (0, 0), (600, 64), role="counter", color=[0.5, 0.12, 0.15, 0.9]),
        text("Label", "EVENT OFFLINE", (0, 0), (560, 56), role="caption")], active=False)
    icon = node("Icon", rect((0, -600), (620, 70)), [], [
        image("Pill", (0, 0), (600, 64), role="counter", color=[0.06, 0.2, 0.42, 0.9]),
        ui_gift("Gift", 0, (-250, 0), (50, 44)),
        text("Title", "CHRISTMAS EVENT", (30, 0), (500, 56), role="caption", color=ICE)], active=False)
    presents = node("Presents", rect((0, -730), (1000, 160)), [], [counter(0, -250), counter(1, 250)])
    handler = {"type": "UIChristmasEventHandler", "oldLogo": "Logo/Name", "newLogo": "Logo/WinterEvent/NewLogo",
               "offline": "Logo/WinterEvent/Offline", "icon": "Logo/WinterEvent/Icon",
               "eventText": "Logo/WinterEvent/Icon/Title"}
    return node("WinterEvent", rect((0, 0), (960, 220)), [handler], [logo, offline, icon, presents])


def prize(name, x, caption, shapes):
    return node(name, rect((x, 0), (330, 360)), [], [
        image("Card", (0, 0), (320, 350), role="card"),
        *shapes,
        text("Caption", caption, (0, -140), (300, 60), role="caption", color=GOLD)])


def event_panel():
    """Panel 37: the event's promo. Showing it starts the run; it tells the days left."""
    outfit = [image("Head", (0, 90), (90, 90), role="dot", color=[0.96, 0.8, 0.66, 1]),
              image("Hat", (0, 150), (110, 50), color=RED), image("Pom", (50, 175), (34, 34), role="dot", color=SNOW),
              image("Coat", (0, -20), (150, 150), color=RED), image("Belt", (0, -30), (150, 24), color=[0.1, 0.1, 0.1, 1])]
    gun = [image("Barrel", (20, 40), (200, 44), color=[0.55, 0.75, 0.95, 1]),
           image("Grip", (-50, -20), (50, 100), color=[0.3, 0.45, 0.7, 1]),
           image("Ball", (140, 40), (56, 56), role="dot", color=SNOW)]
    card = image("Popup", (0, 0), (980, 1400), role="panel", children=snowflakes(20, 940, 1360, 3) + [
        text("Title", "WINTER EVENT", (0, 560), (900, 160), role="display", color=ICE),
        text("Hint", "KILL ENEMIES TO COLLECT GIFTS", (0, 420), (880, 80), role="label"),
        ui_gift("GiftA", 0, (-120, 270), (140, 120)), ui_gift("GiftB", 1, (120, 270), (140, 120)),
        prize("Outfit", -200, "WINTER OUTFIT", outfit), prize("Gun", 200, "SNOWBALL GUN", gun),
        text("DaysLeft", "20 days left", (0, -300), (800, 100), role="title", color=GOLD),
        button("Play", "LET'S GO!", "", "UIChristmasPromo.Hide", (0, -500), (620, 170), role="buttonAccent")])
    close = button("Close", "X", "", "UIChristmasPromo.Hide", (420, 640), (110, 110), role="buttonSecondary")
    card["children"].append(close)
    comps = [{"type": "Image", "color": [0.02, 0.06, 0.16, 0.9], "raycastTarget": True}, {"type": "CanvasGroup"},
             {"type": "UIChristmasPromo", "uiType": 37, "daysLeft": "Popup/DaysLeft"},
             {"type": "BackButton", "action": [{"target": "", "method": "UIChristmasPromo.Hide"}]}]
    return node("ChristmasEvent", rect((0, 0), (0, 0), FULL), comps, [card], active=False)


def unlock_panel():
    """Panel 38: grants the prizes through the reward popup."""
    bg = image("Bg", (0, 0), (0, 0), color=[0, 0, 0, 0], raycast=True, anchor=FULL)
    popup = {"name": "RewardPopup", "template": "Prefabs/UI/RewardPopup", "active": False}
    comps = [{"type": "CanvasGroup"},
             {"type": "UIChristmasUnlockPromo", "uiType": 38, "popup": "RewardPopup", "bg": "Bg"},
             {"type": "BackButton", "action": []}]
    return node("ChristmasUnlockPromo", rect((0, 0), (0, 0), FULL), comps, [bg, popup], active=False)


if __name__ == "__main__":
    for name, color in MATERIALS.items():
        with open(asset_paths.out("Materials", "Christmas", name + ".mat"), "w") as f:
            json.dump({"shader": "Lit", "colors": {"_Color": color}}, f)
    write_json("Prefabs/Christmas/ChristmasHat.json", carried_gift())
    write_json("Prefabs/Christmas/FirstGiftBox.json", gift_token("FirstGiftBox", 0, (0.3, 0.3, 0.3)))
    write_json("Prefabs/Christmas/SecondGiftBox.json", gift_token("SecondGiftBox", 1, (0.36, 0.26, 0.36)))
    write("FlyingGift0", flying_box(0))
    write("FlyingGift1", flying_box(1))
    write("ChristmasEvent", event_panel())
    write("ChristmasUnlockPromo", unlock_panel())
