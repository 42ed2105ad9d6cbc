#!/usr/bin/env python3
"""Writes the base screen's template (assets/Prefabs/UI/Base.json) and its build marker
(assets/Prefabs/UI/BaseMarker.json) with the helpers and the style roles of make_ui_screens.py.
The screen has no backdrop: the tower shows through it; its counters are the shared currency header's. Run it after changing a layout:
python3 scripts/make_base_screens.py
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
from make_ui_screens import CENTER, FULL, button, image, node, rect, text, write  # noqa: E402

GOLD = [0.984, 0.871, 0.027, 1]
RED = [1.0, 0.42, 0.38, 1]
CLEAR = [0, 0, 0, 0]


def disc(name, color, active=True):
    d = image(name, (0, 0), (150, 150), color=color, active=active)
    d["components"][0]["sprite"] = "Sprites/UI/Dot"
    return d


def marker():
    """A build marker: a round hammer button with its bar and "progress/price" below."""
    # A plain bar that the marker scales across from its left end.
    fill = image("Fill", (0, 0), (-8, -8), color=[0.357, 0.890, 0.420, 1], anchor=FULL, pivot=(0, 0.5))
    fill["transform"]["anchoredPosition"] = [4, 0]
    bar = image("Frame", (0, -110), (170, 30), role="barFrame", children=[fill])
    progress = node("Progress", rect((0, 0), (200, 260)), [], [
        bar, text("Count", "0/0", (0, -155), (220, 56), role="label")])
    look = [
        disc("Selectable", [0.357, 0.890, 0.420, 0.95], active=False),
        disc("Building", [1.0, 0.784, 0.227, 0.95]),
        image("Hammer", (0, 0), (96, 96), role="iconHammers"),
    ]
    comps = [{"type": "Image", "color": CLEAR, "raycastTarget": True},
             {"type": "Button", "onClick": [{"target": "", "method": "UIItemSelection.OnButtonSelect"}]},
             {"type": "ButtonScale", "scaleTo": 0.9},
             {"type": "UIItemSelection", "progressPanel": "Progress", "progressBar": "Progress/Frame/Fill",
              "progressText": "Progress/Count", "spriteSelectable": "Selectable", "spriteBuilding": "Building"}]
    return node("BaseMarker", rect((0, 0), (170, 170)), comps, look + [progress])


def ad_button(name, icon, amount, path):
    """An advert button with its cooldown: the prize while available, the timer while cooling down."""
    b = button(name, None, "", "WatchAdButton.OnClick", (0, 0), (300, 120), role="buttonAccent", children=[
        image("Icon", (-95, 0), (70, 70), role=icon),
        text("Amount", amount, (10, 12), (150, 60), role="number"),
        text("Ad", "AD", (10, -34), (150, 40), role="caption"),
        node("Cooldown", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
            text("Timer", "00:00", (30, 0), (200, 70), role="number")])],
        extra=[{"type": "WatchAdButtonWithCooldown", "groupCooldown": path + "/Cooldown",
                "cooldownTimer": path + "/Cooldown/Timer"}])
    b["components"][2]["onClick"] = []  # the advert button binds its own press
    return b


def note(name, value, pos, color, active=False):
    return text(name, value, pos, (900, 110), role="title", color=color, active=active)


def base():
    back = button("Back", "<", "", "UIBase.OnBackButton", (-450, 740), (130, 130), role="buttonSecondary")
    inspect = button("Inspect", "LOOK", "", "UIBase.OnInspectButton", (420, 740), (190, 130), role="buttonSecondary")
    info = image("Info", (0, -810), (960, 240), role="panel", children=[
        text("Title", "ROOM", (0, 65), (900, 80), role="title"),
        text("Level", "LEVEL 0/10", (0, -5), (900, 56), role="label", color=GOLD),
        text("State", "", (0, -70), (900, 64), role="body")])
    reach = note("ReachLevel", "REACH LEVEL 30\nTO UNLOCK", (0, -790), [1, 1, 1, 1])
    reach["transform"]["sizeDelta"] = [900, 260]
    inspection = node("Inspection", rect((0, 0), (0, 0), FULL), [], [
        button("ExitInspect", "X", "", "UIBase.OnExitInspectButton", (420, 740), (130, 130), role="buttonSecondary"),
        node("Gyro", rect((0, -800), (600, 120)), [], [
            button("Toggle", "TILT TO LOOK", "", "UIBase.OnToggleGyroMode", (0, 0), (560, 120))]),
        text("GyroUnsupported", "TILT LOOK: NOT SUPPORTED", (0, -800), (800, 80), role="caption", active=False),
        text("Hint", "DRAG TO LOOK AROUND", (0, -680), (800, 80), role="label")], active=False)
    new_room = button("NewRoom", "BASEMENT!", "", "UIBase.MoveToBasement", (0, -470), (360, 110), role="buttonAccent",
                      active=False)
    keys_ad = ad_button("GetKeys", "iconKeys", "GET +3", "Main/Resources/GetKeys")
    keys_ad["transform"]["anchoredPosition"] = [-330, 0]
    hammers_ad = ad_button("GetHammers", "iconHammers", "+5", "Main/Resources/GetHammers")
    gems = button("HammersForGems", None, "", "UIBase.OnGetHammersForGemsButton", (330, 0), (300, 120),
                  role="buttonSecondary", children=[
                      image("Hammer", (-100, 0), (60, 60), role="iconHammers"),
                      text("Reward", "+5", (-35, 0), (80, 60), role="number"),
                      image("Gem", (40, 0), (50, 50), role="iconGems"),
                      text("Price", "100", (100, 0), (90, 60), role="number")])
    resources = node("Resources", rect((0, 590), (1000, 130)), [], [keys_ad, hammers_ad, gems])
    popup = {"name": "RewardPopup", "template": "Prefabs/UI/RewardPopup", "active": False}
    blocker = image("InputBlocker", (0, 0), (0, 0), color=CLEAR, raycast=True, anchor=FULL, active=False)
    screen = {"type": "UIBase", "uiType": 24, "inputBlocker": "InputBlocker", "mainGroup": "Main", "itemSelectionParent": "Markers",
              "notEnoughHammers": "NotEnoughHammers", "notEnoughKeys": "NotEnoughKeys",
              "notEnoughGems": "NotEnoughGems", "reachLevelToUnlock": "Main/ReachLevel", "reachLevelText": "Main/ReachLevel",
              "infoBlock": "Main/Info", "roomTitle": "Main/Info/Title", "roomStateText": "Main/Info/State",
              "roomLevelText": "Main/Info/Level", "inspectionButton": "Inspection/ExitInspect",
              "inspectionGroup": "Inspection", "gyroBlock": "Inspection/Gyro",
              "gyroUnsupported": "Inspection/GyroUnsupported", "newRoom": "Main/NewRoom",
              "markerTemplate": "Prefabs/UI/BaseMarker", "rewardPopup": "RewardPopup",
              "getKeysButtonAd": "Main/Resources/GetKeys", "getHammersButtonAd": "Main/Resources/GetHammers",
              "adKeyReward": "Main/Resources/GetKeys/Amount", "adHammerReward": "Main/Resources/GetHammers/Amount",
              "gemsForHammersPrice": "Main/Resources/HammersForGems/Price",
              "gemsForHammersReward": "Main/Resources/HammersForGems/Reward"}
    comps = [{"type": "CanvasGroup"}, screen,
             {"type": "BackButton", "action": [{"target": "", "method": "UIBase.OnBackButton"}]}]
    return node("Base", rect((0, 0), (0, 0), FULL), comps, [
        node("Markers", rect((0, 0), (0, 0), FULL)),
        node("Main", rect((0, 0), (0, 0), FULL), [], [back, inspect, info, reach, resources, new_room]), inspection,
        note("NotEnoughHammers", "NOT ENOUGH HAMMERS", (0, -420), RED),
        note("NotEnoughKeys", "NOT ENOUGH KEYS", (0, -420), RED),
        note("NotEnoughGems", "NOT ENOUGH GEMS", (0, -420), RED),
        popup, blocker], active=False)


if __name__ == "__main__":
    write("Base", base())
    write("BaseMarker", marker())
