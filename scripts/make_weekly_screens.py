#!/usr/bin/env python3
"""Writes the weekly board game's templates with the helpers and style roles of make_ui_screens.py:
the event screen (assets/Prefabs/UI/WeeklyEvent.json) with its board of sixteen tiles, dice, laps bar,
reward cards and ribbons, the home menu's event button (assets/Prefabs/UI/Weekly/DiceButton.json) and
the board's materials (assets/Materials/Weekly/). Run it after changing a layout:
python3 scripts/make_weekly_screens.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import asset_paths  # noqa: E402
from make_ui_screens import CENTER, FULL, button, image, node, rect, text, write  # noqa: E402

ROOT = asset_paths.ROOT
GOLD = [1.0, 0.784, 0.227, 1]
MUTED = [0.682, 0.714, 0.878, 1]
GEMS = [0.224, 0.776, 1.0, 1]
DANGER = [1.0, 0.302, 0.369, 1]

# Board units: one tile step is 1; the board is scaled to BOARD_SCALE canvas units.
BOARD_SCALE = 170
MATERIALS = {
    "TileCash": [0.98, 0.80, 0.28, 1], "TileGems": [0.26, 0.74, 1.0, 1], "TileHammer": [0.72, 0.75, 0.82, 1],
    "TilePuzzle": [0.71, 0.49, 1.0, 1], "TileStart": [0.27, 0.86, 0.47, 1], "TileBase": [0.16, 0.18, 0.36, 1],
    "Mark": [1, 1, 1, 1], "TileTop": [0.80, 0.84, 0.97, 1], "Figure": [1.0, 0.36, 0.36, 1], "FigureHead": [1.0, 0.85, 0.72, 1],
    "Flag": [1.0, 0.3, 0.37, 1], "Pole": [0.9, 0.9, 0.95, 1], "Board": [0.09, 0.11, 0.24, 1],
    "Ring": [1, 1, 1, 1], "Die": [0.98, 0.98, 0.96, 1],
}


def write_materials():
    folder = os.path.join(ROOT, "Materials", "Weekly")
    os.makedirs(folder, exist_ok=True)
    for name, color in MATERIALS.items():
        with open(os.path.join(folder, name + ".mat"), "w") as f:
            json.dump({"shader": "Lit", "colors": {"_Color": color}}, f)
            f.write("\n")


def mesh(name, shape, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), children=(), active=True):
    n = {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": shape, "material": "Materials/Weekly/" + material}],
         "children": list(children)}
    if not active:
        n["active"] = False
    return n


def group3d(name, pos=(0, 0, 0), children=(), components=(), rot=(0, 0, 0), scale=(1, 1, 1), active=True):
    n = {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
         "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def dot(name, pos, size, color):
    """A plain round mark in its own colour (the style's dot role tints it)."""
    return node(name, rect(pos, size), [{"type": "Image", "raycastTarget": False, "sprite": "Sprites/UI/Dot",
                                         "color": color}])


def ring_positions():
    """Sixteen steps round a 5 x 5 square: along the near edge, up the right, back along the far edge, down the left."""
    cells = [(x, 2) for x in range(-2, 3)] + [(2, z) for z in (1, 0, -1, -2)] + \
            [(x, -2) for x in (1, 0, -1, -2)] + [(-2, z) for z in (-1, 0, 1)]
    return cells


def tile(i, x, z):
    label = "Board/Labels/L%d" % i
    path = "Board/Stage/Map/Path/T%d/" % i
    marks = [
        mesh("StartGems", "Cube", "TileGems", (0, 0.13, 0), (0.26, 0.26, 0.26), (45, 0, 45), active=False,
             children=[mesh("Shine", "Cube", "Mark", (0, 0, 0), (0.4, 0.4, 1.1))]),
        mesh("Gems", "Cube", "TileGems", (0, 0.12, 0), (0.22, 0.22, 0.22), (45, 0, 45), active=False),
        mesh("Cash", "Cylinder", "TileCash", (0, 0.1, 0), (0.34, 0.04, 0.34), active=False,
             children=[mesh("Rim", "Cylinder", "Mark", (0, 0.6, 0), (0.7, 0.5, 0.7))]),
        group3d("Hammer", (0, 0.1, 0), [mesh("Head", "Cube", "TileHammer", (0, 0.06, -0.1), (0.3, 0.12, 0.12)),
                                          mesh("Grip", "Cube", "Mark", (0, 0.04, 0.06), (0.06, 0.06, 0.3))],
                active=False),
        group3d("Puzzle", (0, 0.1, 0), [mesh("Piece", "Cube", "TilePuzzle", (0, 0, 0), (0.28, 0.08, 0.28)),
                                          mesh("Knob", "Sphere", "TilePuzzle", (0.17, 0, 0), (0.12, 0.08, 0.12))],
                active=False),
    ]
    body_material = "TileStart" if i == 0 else "TileBase"
    comps = [{"type": "UIWeeklyEventTile", "visual": path + "Visual", "stepLocation": path + "Step",
              "tileStartGems": path + "Visual/StartGems", "tileGems": path + "Visual/Gems",
              "tileCash": path + "Visual/Cash", "tileHammer": path + "Visual/Hammer",
              "tilePuzzle": path + "Visual/Puzzle", "effectStepFinal": path + "Ring", "valueLabel": label}]
    return group3d("T%d" % i, (x, 0, z), [
        group3d("Visual", (0, 0, 0), [mesh("Body", "Cube", body_material, (0, 0, 0), (0.9, 0.12, 0.9)),
                                       mesh("Top", "Cube", "TileTop", (0, 0.061, 0), (0.8, 0.005, 0.8))] + marks),
        group3d("Step", (0, 0.08, 0)),
        mesh("Ring", "Cylinder", "Ring", (0, 0.07, 0), (1.0, 0.005, 1.0), active=False,
             children=[]) | {"components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                             "material": "Materials/Weekly/Ring"},
                                            {"type": "WeeklyBanner", "popIn": 0.25, "hold": 0.1, "fadeOut": 0.1,
                                             "startScale": 0.4, "endScale": 1.1}]},
    ], comps)


def board():
    cells = ring_positions()
    tiles = [tile(i, x, z) for i, (x, z) in enumerate(cells)]
    figure = group3d("Figure", (cells[0][0], 0.08, cells[0][1]), [
        mesh("Body", "Capsule", "Figure", (0, 0.22, 0), (0.22, 0.2, 0.22)),
        mesh("Head", "Sphere", "FigureHead", (0, 0.5, 0), (0.2, 0.2, 0.2)),
        mesh("Nose", "Cube", "Figure", (0, 0.5, 0.1), (0.06, 0.06, 0.08))])
    flag = group3d("Flag", (cells[0][0] - 0.38, 0, cells[0][1] - 0.38), [
        mesh("Pole", "Cylinder", "Pole", (0, 0.35, 0), (0.03, 0.35, 0.03)),
        mesh("Cloth", "Cube", "Flag", (0.14, 0.58, 0), (0.26, 0.16, 0.02))])
    plate = mesh("Plate", "Cube", "Board", (0, -0.09, 0), (5.3, 0.05, 5.3))
    board_map = group3d("Map", (0, 0, 0), [plate, group3d("Path", children=tiles), flag, figure],
                        [{"type": "UIWeeklyEventMap", "path": "Board/Stage/Map/Path", "player": "Board/Stage/Map/Figure",
                          "flag": "Board/Stage/Map/Flag", "openScale": BOARD_SCALE}],
                        rot=(58, 0, 0), scale=(BOARD_SCALE, BOARD_SCALE, BOARD_SCALE))
    stage = node("Stage", rect((0, 0), (0, 0), FULL),
                 [{"type": "UIModel", "lightDirection": [0.3, -0.6, -0.75], "ambientLight": [0.55, 0.55, 0.62, 1]}],
                 [board_map])
    labels = node("Labels", rect((0, 0), (0, 0), FULL), [], [
        text("L%d" % i, "+0", (0, 0), (150, 60), role="number", color=[1, 1, 1, 1])
        for i in range(len(cells))])
    return node("Board", rect((0, -70), (1000, 900)), [], [stage, labels])


def reward_card():
    """A lap reward: its amount or prize, the laps it needs, and the claimed tick over it."""
    at = "CardTemplate/"

    def amount(name, role, color):
        return node(name, rect((0, 30), (220, 200)), [{"type": "CanvasGroup"}], [
            image("Icon", (0, 30), (110, 110), role=role),
            text("Value", "+0", (0, -60), (220, 70), role="number", color=color)], active=False)

    gun = node("Weapon", rect((0, 30), (220, 200)), [{"type": "CanvasGroup"}], [
        node("Stage", rect((0, 0), (0, 0), FULL), [{"type": "UIModel"}], [node("Holder", rect((0, 0), (10, 10)))])],
        active=False)
    outfit = node("Outfit", rect((0, 30), (220, 200)), [{"type": "CanvasGroup"}], [
        image("Icon", (0, 0), (170, 170), color=[1, 1, 1, 1])], active=False)
    laps = node("Laps", rect((0, -110), (230, 60)), [], [
        image("Pill", (0, 0), (230, 60), role="counter"),
        text("Count", "5", (-40, 0), (100, 56), role="number", color=GOLD),
        text("Caption", "LAPS", (45, 0), (120, 50), role="caption")])
    claimed = node("Claimed", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
        image("Shade", (0, 0), (0, 0), role="card", color=[0.02, 0.03, 0.08, 0.7], anchor=FULL),
        image("Disc", (0, 10), (130, 130), role="dot", color=[0.357, 0.890, 0.420, 1]),
        text("Tick", "\u2714", (0, 10), (120, 120), role="title", color=[1, 1, 1, 1])])
    comps = [{"type": "Image"}, {"type": "UIStyled", "role": "card"},
             {"type": "LayoutElement", "preferredWidth": 260, "preferredHeight": 300},
             {"type": "UIWeeklyEventReward", "claimedOverlay": at + "Claimed", "cashGroup": at + "Cash",
              "gemsGroup": at + "Gems", "hammerGroup": at + "Hammers", "weaponsGroup": at + "Weapon",
              "outfitGroup": at + "Outfit", "rewardRequirement": at + "Laps/Count",
              "gemsRewardLabel": at + "Gems/Value", "cashRewardLabel": at + "Cash/Value",
              "hammerRewardLabel": at + "Hammers/Value", "previewParent": at + "Weapon/Stage/Holder",
              "outfitIcon": at + "Outfit/Icon"}]
    return node("CardTemplate", rect((0, 0), (260, 300)), comps, [
        amount("Cash", "iconMoney", GOLD), amount("Gems", "iconGems", GEMS),
        amount("Hammers", "iconHammers", [0.85, 0.87, 0.93, 1]), gun, outfit, laps, claimed], active=False)


def fade_reward():
    """The "+amount" that rises from the figure when it lands."""
    at = "FadeTemplate/"
    comps = [{"type": "CanvasGroup"},
             {"type": "UIFadeRewardCurrency", "cg": "FadeTemplate", "iconCash": at + "Cash", "iconGems": at + "Gems",
              "iconHammers": at + "Hammers", "iconPuzzle": at + "Puzzle", "valueLabel": at + "Value"}]
    return node("FadeTemplate", rect((0, 0), (320, 110)), comps, [
        image("Cash", (-90, 0), (90, 90), role="iconMoney", active=False),
        image("Gems", (-90, 0), (90, 90), role="iconGems", active=False),
        image("Hammers", (-90, 0), (90, 90), role="iconHammers", active=False),
        image("Puzzle", (-90, 0), (90, 90), role="iconPuzzles", active=False),
        text("Value", "+0", (50, 0), (200, 100), role="title", color=[1, 1, 1, 1], align=3)], active=False)


def die():
    """A 3D die: the cube turns to the rolled face, the face's number shows over it."""
    faces = node("Numbers", rect((0, 0), (160, 160)), [], [
        text(str(n), str(n), (0, 0), (140, 140), role="display", color=[0.055, 0.067, 0.157, 1], active=False)
        for n in range(1, 7)])
    cube = {"name": "Cube", "position": [0, 0, -60], "rotation": [0, 0, 0], "scale": [110, 110, 110],
            "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Materials/Weekly/Die"}],
            "children": [{"name": "Pip", "position": [0, 0, 0.51], "scale": [0.22, 0.22, 0.02],
                          "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                          "material": "Materials/Rewards/Pip"}]}]}
    stage = node("Stage", rect((0, 0), (160, 160)), [{"type": "UIModel"}], [cube])
    return node("DieTemplate", rect((0, 0), (160, 160)),
                [{"type": "UIWeeklyEventDice", "outcome": "Board/Dice/DieTemplate/Stage/Cube",
                  "numbersParent": "Board/Dice/DieTemplate/Numbers"}], [stage, faces], active=False)


def ribbon(name, title, hint, color):
    return node(name, rect((0, -40), (0, 0), FULL), [{"type": "CanvasGroup"}], [
        image("Shade", (0, 0), (0, 0), color=[0.02, 0.03, 0.08, 0.72], anchor=FULL, raycast=True),
        image("Ribbon", (0, 0), (1000, 300), role="panel", color=color, children=[
            text("Title", title, (0, 50), (900, 110), role="title"),
            text("Time", hint, (0, -60), (900, 90), role="number", color=GOLD)])], active=False)


def lower_area():
    roll = button("Roll", "ROLL", "", "UIWeeklyEvent.OnRollBasicButton", (0, 0), (520, 170), role="button",
                  children=[node("Count", rect((230, 60), (110, 110)), [], [
                      dot("Dot", (0, 0), (100, 100), DANGER),
                      text("Value", "0", (0, 0), (90, 90), role="number")])])
    roll_group = node("RollButtons", rect((0, 0), (1000, 200)), [{"type": "CanvasGroup"}], [roll])
    ad = button("AdButton", None, "", "WatchAdButton.OnClick", (-230, 0), (420, 170), role="buttonSecondary",
                extra=[{"type": "WatchAdButtonWithCooldown", "groupCooldown": "Lower/Buttons/NoDiceButtons/AdButton/Cooldown",
                        "cooldownTimer": "Lower/Buttons/NoDiceButtons/AdButton/Cooldown/Time",
                        "_watchAd": "Lower/Buttons/NoDiceButtons/AdButton/Watch",
                        "_waitForAd": "Lower/Buttons/NoDiceButtons/AdButton/Wait", "_adId": "ad_rewarded_weeklyevent_dice"}],
                children=[
                    node("Watch", rect((0, 0), (400, 160)), [], [
                        text("Label", "FREE DICE", (20, 0), (300, 90), role="label"),
                        text("Glyph", "\u25b6", (-150, 0), (80, 80), role="title")]),
                    node("Wait", rect((0, 0), (400, 160)), [], [text("Label", "LOADING...", (0, 0), (360, 80),
                                                                      role="caption")], active=False),
                    node("Cooldown", rect((0, 0), (400, 160)), [{"type": "CanvasGroup"}], [
                        text("Time", "AVAILABLE IN 00:00:00", (0, 0), (380, 80), role="caption")], active=False),
                    node("Amount", rect((180, 70), (100, 100)), [], [
                        dot("Dot", (0, 0), (96, 96), DANGER),
                        text("Value", "1", (0, 0), (80, 80), role="number")])])
    gems = button("GemsButton", None, "", "UIWeeklyEvent.OnGemsForDiceButton", (230, 0), (420, 170),
                  role="buttonAccent", children=[
                      text("Dice", "3", (-130, 20), (120, 90), role="number"),
                      text("DiceCaption", "DICE", (-130, -40), (140, 50), role="caption"),
                      image("Gem", (40, 0), (80, 80), role="iconGems"),
                      text("Price", "10", (130, 0), (120, 90), role="number")])
    none_group = node("NoDiceButtons", rect((0, 0), (1000, 200)), [{"type": "CanvasGroup"}], [
        text("Caption", "OUT OF DICE", (0, 150), (800, 70), role="caption", color=MUTED), ad, gems], active=False)
    buttons = node("Buttons", rect((0, 0), (1000, 200)), [], [roll_group, none_group])
    rolling = node("Rolling", rect((0, 0), (1000, 220)), [{"type": "UIWeeklyEventRollingView",
                                                             "dice": "Lower/Rolling/Die", "spinner": "Lower/Rolling/Spinner",
                                                             "rollsLeft": "Lower/Rolling/Left/Value",
                                                             "diceLostLabel": "Lower/Rolling/Lost"}], [
        image("Die", (-330, 0), (140, 140), role="card", color=[1, 1, 1, 1], children=[
            image("Pip", (0, 0), (34, 34), role="dot", color=[0.055, 0.067, 0.157, 1])]),
        image("Spinner", (-330, 0), (170, 170), role="spinner", extra=[{"type": "CanvasGroup"}]),
        node("Left", rect((-160, 0), (200, 160)), [], [
            text("Value", "0", (0, 20), (180, 110), role="display"),
            text("Caption", "DICE LEFT", (0, -60), (200, 50), role="caption", color=MUTED)]),
        button("Next", "ROLL", "", "UIWeeklyEvent.OnRollNextButton", (200, 0), (420, 160), role="button",
               active=False),
        node("Lost", rect((0, 120), (500, 80)), [{"type": "CanvasGroup", "alpha": 0}], [
            text("Text", "DIE LOST!", (0, 0), (500, 80), role="label", color=DANGER)], active=False)],
        active=False)
    return node("Lower", rect((0, -770), (1000, 240)), [], [buttons, rolling])


def toggle():
    # The block's right edge is the screen's: hidden, it slides its own width out of sight.
    return node("AutoRoll", rect((400, -590), (280, 100)), [], [
        node("Block", rect((0, 0), (280, 100)), [], [
            text("Caption", "AUTO", (-75, 0), (120, 60), role="caption"),
            button("Switch", None, "", "UIWeeklyEvent.OnAutoRollToggle", (65, 0), (120, 64), role="counter",
                   children=[image("Off", (0, 0), (120, 64), role="counter", color=[0.35, 0.37, 0.5, 1]),
                             image("On", (0, 0), (120, 64), role="counter", color=[0.357, 0.890, 0.420, 1]),
                             node("LocOn", rect((28, 0), (10, 10))), node("LocOff", rect((-28, 0), (10, 10))),
                             image("Dot", (28, 0), (54, 54), role="dot", color=[1, 1, 1, 1])])])])


def weekly_event():
    header = node("Time", rect((0, 770), (900, 90)), [], [
        text("EndsIn", "ENDS IN 00:00:00", (0, 0), (900, 80), role="label", color=GOLD)])
    title = text("Title", "DICE BOARD", (0, 850), (900, 110), role="title")
    cards = node("Rewards", rect((0, 575), (900, 300)), [
        {"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}])
    laps = node("Laps", rect((0, 360), (860, 110)), [], [
        image("Frame", (0, -15), (800, 48), role="barFrame", children=[
            image("Under", (0, 0), (-8, -8), anchor=FULL) | {"components": [
                {"type": "Image", "raycastTarget": False, "color": [1, 1, 1, 0.55], "imageType": 3, "fillMethod": 0,
                 "fillAmount": 0}]},
            image("Fill", (0, 0), (-8, -8), anchor=FULL) | {"components": [
                {"type": "Image", "raycastTarget": False, "color": [0.357, 0.890, 0.420, 1], "imageType": 3,
                 "fillMethod": 0, "fillAmount": 0}]}]),
        text("Label", "0/25 LAPS", (0, 30), (600, 50), role="label")])
    dice = node("Dice", rect((0, 0), (0, 0), FULL), [], [die()])
    b = board()
    b["children"].append(dice)
    lap_done = node("LapCompleted", rect((0, 0), (900, 200)), [{"type": "CanvasGroup"}, {"type": "WeeklyBanner"}], [
        image("Back", (0, 0), (900, 180), role="panel", color=[0.231, 0.820, 0.435, 1]),
        text("Text", "LAP COMPLETED!", (0, 0), (860, 140), role="title")], active=False)
    week_done = node("EventCompleted", rect((0, 0), (960, 260)), [{"type": "CanvasGroup"},
                                                                   {"type": "WeeklyBanner", "hold": 1.6}], [
        image("Back", (0, 0), (960, 240), role="panel", color=[1.0, 0.690, 0.125, 1]),
        text("Text", "ALL LAPS DONE!", (0, 30), (900, 120), role="title"),
        text("Hint", "A NEW BOARD NEXT WEEK", (0, -60), (900, 60), role="caption")], active=False)
    no_gems = node("NotEnoughGems", rect((230, -640), (500, 80)), [{"type": "CanvasGroup"}, {"type": "WeeklyBanner",
                                                                                             "hold": 0.8}], [
        text("Text", "NOT ENOUGH GEMS", (0, 0), (500, 80), role="label", color=DANGER)], active=False)
    close = button("Close", "X", "", "UIWeeklyEvent.OnCloseButton", (440, 850), (110, 110), role="buttonSecondary")
    blocker = image("InputBlocker", (0, 0), (0, 0), color=[0, 0, 0, 0], raycast=True, anchor=FULL, active=False)
    cooldown = ribbon("Cooldown", "THE BOARD OPENS SOON", "00:00:00", [0.184, 0.216, 0.431, 1])
    offline = ribbon("NoInternet", "NO INTERNET CONNECTION", "THE BOARD NEEDS A CONNECTION", [0.45, 0.14, 0.2, 1])
    popup = {"name": "RewardPopup", "template": "Prefabs/UI/RewardPopup", "active": False}
    lost = node("DiceLost", rect((0, -600), (500, 80)), [{"type": "CanvasGroup", "alpha": 0}], [
        text("Text", "DIE LOST!", (0, 0), (500, 80), role="label", color=DANGER)], active=False)
    fade_cash = text("FadeCash", "+0", (0, 0), (300, 100), role="title", color=GOLD, active=False)
    fade_gems = text("FadeGems", "+0", (0, 0), (300, 100), role="title", color=GEMS, active=False)
    screen = {"type": "UIWeeklyEvent", "uiType": 17, "map": "Board/Stage/Map", "rewardPopup": "RewardPopup",
              "rollingView": "Lower/Rolling", "inputBlocker": "InputBlocker", "backButton": "Close",
              "pDice": "Board/Dice/DieTemplate", "diceParent": "Board/Dice", "pReward": "CardTemplate",
              "rewardParent": "Rewards", "pFadeReward": "FadeTemplate", "cooldownGroup": "Cooldown",
              "noInternetGroup": "NoInternet", "ribbonCooldown": "Cooldown/Ribbon", "ribbonNoInternet": "NoInternet/Ribbon",
              "ribbonYAnimStart": 900, "ribbonYAnimEnd": 0, "progressLabel": "Laps/Label",
              "progressBar": "Laps/Frame/Fill", "progressBarUnder": "Laps/Frame/Under",
              "rollButtons": "Lower/Buttons/RollButtons", "noDiceButtons": "Lower/Buttons/NoDiceButtons",
              "rollButtonsGroup": "Lower/Buttons/RollButtons", "noDiceButtonsGroup": "Lower/Buttons/NoDiceButtons",
              "adDiceButton": "Lower/Buttons/NoDiceButtons/AdButton",
              "gemDiceButton": "Lower/Buttons/NoDiceButtons/GemsButton",
              "diceCountLabel": "Lower/Buttons/RollButtons/Roll/Count/Value",
              "diceCountAdLabel": "Lower/Buttons/NoDiceButtons/AdButton/Amount/Value",
              "diceCountGemsLabel": "Lower/Buttons/NoDiceButtons/GemsButton/Dice",
              "gemsDicePriceLabel": "Lower/Buttons/NoDiceButtons/GemsButton/Price",
              "diceCountAd": "Lower/Buttons/NoDiceButtons/AdButton/Amount",
              "adButtonLogic": "Lower/Buttons/NoDiceButtons/AdButton", "rollNextButton": "Lower/Rolling/Next",
              "lapCompleted": "LapCompleted", "eventCompleted": "EventCompleted", "notEnoughGems": "NotEnoughGems",
              "diceLostLabel": "DiceLost", "fadeTextGems": "FadeGems", "fadeTextCash": "FadeCash",
              "buttonParent": "Lower/Buttons", "progressParent": "Laps", "timeParent": "Time",
              "toggleDot": "AutoRoll/Block/Switch/Dot", "toggleLocationOn": "AutoRoll/Block/Switch/LocOn",
              "toggleLocationOff": "AutoRoll/Block/Switch/LocOff", "toggleBackgroundOn": "AutoRoll/Block/Switch/On",
              "toggleBackgroundOff": "AutoRoll/Block/Switch/Off", "autoRollBlock": "AutoRoll/Block",
              "timeThisWeekLeft": "Time/EndsIn", "timeTillStart": "Cooldown/Ribbon/Time"}
    children = [
        image("Background", (0, 0), (0, 0), role="backdrop", raycast=True, anchor=FULL),
        title, header, cards, laps, b, lower_area(), toggle(), fade_cash, fade_gems, lost, lap_done, week_done,
        # The blocker lies under the reward popup, whose claim goes on while everything else waits.
        no_gems, close, cooldown, offline, blocker, popup, reward_card(), fade_reward(),
    ]
    return node("WeeklyEvent", rect((0, 0), (0, 0), FULL),
                [{"type": "CanvasGroup"}, screen,
                 {"type": "BackButton", "action": [{"target": "", "method": "UIWeeklyEvent.OnBackButton"}]}],
                children, active=False)


def dice_button():
    """The home menu's event button: the week's grand prize, the time left, the offline look and the badge."""
    card = reward_card()
    card["name"] = "Prize"
    card["active"] = True
    card["transform"] = rect((0, 45), (200, 230))
    card["components"] = [c for c in card["components"] if c["type"] != "LayoutElement"]
    for c in card["components"]:
        if c["type"] == "UIWeeklyEventReward":
            for k, v in list(c.items()):
                if isinstance(v, str) and v.startswith("CardTemplate/"):
                    c[k] = "Button/Prize/" + v[len("CardTemplate/"):]
    comps = [{"type": "Image"}, {"type": "UIStyled", "role": "buttonAccent"},
             {"type": "Button", "onClick": [{"target": "Button", "method": "UIDiceButton.OnClick"}]},
             {"type": "ButtonScale", "scaleTo": 0.92},
             {"type": "UIDiceButton", "timeLeftText": "Button/Time", "noInternet": "Button/NoInternet",
              "background": "Button", "questionMarkIcon": "Button/Question", "rewardItem": "Button/Prize",
              "notificationBubble": "Button/Badge",
              "backgroundActive": "Sprites/UI/Button", "backgroundTimer": "Sprites/UI/Pill"}]
    inner = node("Button", rect((0, 0), (240, 330)), comps, [
        card,
        text("Question", "?", (0, 30), (160, 160), role="display", active=False),
        text("NoInternet", "OFFLINE", (0, 30), (220, 80), role="label", color=DANGER, active=False),
        node("TimeBack", rect((0, -138), (230, 56)), [], [image("Pill", (0, 0), (230, 56), role="counter")]),
        text("Time", "00:00:00", (0, -138), (220, 52), role="caption"),
        node("Badge", rect((100, 150), (70, 70)), [], [
            dot("Dot", (0, 0), (64, 64), DANGER),
            text("Mark", "!", (0, 0), (50, 56), role="label")], active=False)])
    # The holder places the button; the button slides from its own x = 0.
    return node("DiceButton", rect((150, 470), (240, 330), ((0, 0), (0, 0)), (0.5, 0.5)), [], [inner], active=False)


if __name__ == "__main__":
    write_materials()
    write("WeeklyEvent", weekly_event())
    os.makedirs(os.path.join(ROOT, "Prefabs", "UI", "Weekly"), exist_ok=True)
    write("Weekly/DiceButton", dice_button())
