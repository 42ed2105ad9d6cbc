#!/usr/bin/env python3
"""Writes the base screen's template (assets/Prefabs/UI/Base.json) and its build marker
(assets/Prefabs/UI/BaseMarker.json) with the helpers and the style roles of make_ui_screens.py.
The screen has no backdrop: the tower shows through it. Run it after changing a layout:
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


def counter(name, role, x):
    """One header counter: the icon and its figure on a dark pill."""
    return image(name, (x, 0), (300, 100), role="counter", children=[
        image("Icon", (-105, 0), (80, 80), role=role),
        text("Amount", "0", (35, 0), (200, 80), role="number", align=3)])


def marker():
    """A build marker: a round hammer button with its bar and "progress/price" below."""
    fill = image("Fill", (0, 0), (166, 26), role="barFill")
    # A filled image: its amount is the item's progress.
    fill["components"][0].update({"imageType": 3, "fillMethod": 0, "fillAmount": 0})
    bar = image("Frame", (0, -110), (170, 30), role="barFrame", children=[fill])
    progress = node("Progress", rect((0, 0), (200, 260)), [], [
        bar, text("Count", "0/0", (0, -155), (220, 56), role="label")])
    look = [
        image("Selectable", (0, 0), (150, 150), role="dot", color=[0.357, 0.890, 0.420, 1], active=False),
        image("Building", (0, 0), (150, 150), role="dot", color=[1.0, 0.784, 0.227, 1]),
        image("Hammer", (0, 0), (96, 96), role="iconHammers"),
    ]
    comps = [{"type": "Image", "color": CLEAR, "raycastTarget": True},
             {"type": "Button", "onClick": [{"target": "", "method": "UIItemSelection.OnButtonSelect"}]},
             {"type": "ButtonScale", "scaleTo": 0.9},
             {"type": "UIItemSelection", "progressPanel": "Progress", "progressBar": "Progress/Frame/Fill",
              "progressText": "Progress/Count", "spriteSelectable": "Selectable", "spriteBuilding": "Building"}]
    return node("BaseMarker", rect((0, 0), (170, 170)), comps, look + [progress])


def note(name, value, pos, color, active=False):
    return text(name, value, pos, (900, 110), role="title", color=color, active=active)


def base():
    header = node("Header", rect((0, -90), (1000, 110), ((0.5, 1), (0.5, 1))), [], [
        counter("Hammers", "iconHammers", -340), counter("Keys", "iconKeys", 0), counter("Gems", "iconGems", 340)])
    back = button("Back", "<", "", "UIBase.OnBackButton", (-450, 780), (130, 130), role="buttonSecondary")
    inspect = button("Inspect", "LOOK", "", "UIBase.OnInspectButton", (420, 780), (190, 130), role="buttonSecondary")
    info = image("Info", (0, -700), (960, 330), role="panel", children=[
        text("Title", "ROOM", (0, 105), (900, 100), role="title"),
        text("Level", "LEVEL 0/10", (0, 20), (900, 70), role="label", color=GOLD),
        text("State", "", (0, -75), (900, 90), role="body")])
    reach = note("ReachLevel", "REACH LEVEL 30\nTO UNLOCK", (0, -700), [1, 1, 1, 1])
    reach["transform"]["sizeDelta"] = [900, 260]
    inspection = node("Inspection", rect((0, 0), (0, 0), FULL), [], [
        button("ExitInspect", "X", "", "UIBase.OnExitInspectButton", (420, 780), (130, 130), role="buttonSecondary"),
        node("Gyro", rect((0, -800), (600, 120)), [], [
            button("Toggle", "TILT TO LOOK", "", "UIBase.OnToggleGyroMode", (0, 0), (560, 120))]),
        text("GyroUnsupported", "TILT LOOK: NOT SUPPORTED", (0, -800), (800, 80), role="caption", active=False),
        text("Hint", "DRAG TO LOOK AROUND", (0, -680), (800, 80), role="label")], active=False)
    new_room = button("NewRoom", "BASEMENT!", "", "UIBase.MoveToBasement", (0, -470), (360, 110), role="buttonAccent",
                      active=False)
    blocker = image("InputBlocker", (0, 0), (0, 0), color=CLEAR, raycast=True, anchor=FULL, active=False)
    screen = {"type": "UIBase", "uiType": 24, "inputBlocker": "InputBlocker", "itemSelectionParent": "Markers",
              "notEnoughHammers": "NotEnoughHammers", "notEnoughKeys": "NotEnoughKeys",
              "notEnoughGems": "NotEnoughGems", "reachLevelToUnlock": "ReachLevel", "reachLevelText": "ReachLevel",
              "infoBlock": "Info", "roomTitle": "Info/Title", "roomStateText": "Info/State",
              "roomLevelText": "Info/Level", "hammersText": "Header/Hammers/Amount", "keysText": "Header/Keys/Amount",
              "gemsText": "Header/Gems/Amount", "inspectionButton": "Inspection/ExitInspect",
              "inspectionGroup": "Inspection", "gyroBlock": "Inspection/Gyro",
              "gyroUnsupported": "Inspection/GyroUnsupported", "newRoom": "NewRoom",
              "markerTemplate": "Prefabs/UI/BaseMarker"}
    comps = [{"type": "CanvasGroup"}, screen,
             {"type": "BackButton", "action": [{"target": "", "method": "UIBase.OnBackButton"}]}]
    return node("Base", rect((0, 0), (0, 0), FULL), comps, [
        node("Markers", rect((0, 0), (0, 0), FULL)),
        header, back, inspect, info, reach, new_room, inspection,
        note("NotEnoughHammers", "NOT ENOUGH HAMMERS", (0, -420), RED),
        note("NotEnoughKeys", "NOT ENOUGH KEYS", (0, -420), RED),
        note("NotEnoughGems", "NOT ENOUGH GEMS", (0, -420), RED),
        blocker], active=False)


if __name__ == "__main__":
    write("Base", base())
    write("BaseMarker", marker())
