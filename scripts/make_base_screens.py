#!/usr/bin/env python3
"""Writes the base screen's template (assets/Prefabs/UI/Base.json) and its build marker
(assets/Prefabs/UI/BaseMarker.json) with the helpers and the style roles of make_ui_screens.py.
The screen has no backdrop: the tower shows through it; its counters are the shared currency header's. Run it after changing a layout:
python3 scripts/make_base_screens.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import asset_paths  # noqa: E402
from make_ui_screens import CENTER, FULL, button, image, node, rect, text, write  # noqa: E402

GOLD = [0.984, 0.871, 0.027, 1]
RED = [1.0, 0.42, 0.38, 1]
CLEAR = [0, 0, 0, 0]


def disc(name, color, active=True):
    d = image(name, (0, 0), (150, 150), color=color, active=active)
    d["components"][0]["sprite"] = "Sprites/UI/Dot"
    return d


def marker():
    """A build marker: a round hammer button (its glow flashes on a hit) with a bubble under it that
    holds the bar and "progress/price", and the sparks a build step throws."""
    # A plain bar that the marker scales across from its left end.
    fill = image("Fill", (0, 0), (-8, -8), color=[0.357, 0.890, 0.420, 1], anchor=FULL, pivot=(0, 0.5))
    fill["transform"]["anchoredPosition"] = [4, 0]
    bar = image("Frame", (0, 14), (170, 28), role="barFrame", children=[fill])
    # Kept compact (200 x 70, opening 10 past the button's rim, under it or over it as the bubble
    # fits) so that a room's markers fit apart.
    progress = image("Progress", (0, -120), (200, 70), role="bubble", children=[
        image("Arrow", (0, 0), (36, 20), role="arrow"), bar,
        text("Count", "0/0", (0, -16), (190, 36), role="label", color=[0.055, 0.067, 0.157, 1])],
        extra=[{"type": "PopoverBubble", "anchor": "", "arrow": "Progress/Arrow", "meRect": "Progress",
                "fitRect": "", "addedOffsetBubbleY": 75}])
    info = image("Info", (0, 130), (200, 70), role="bubble", children=[
        image("Arrow", (0, 0), (36, 20), role="arrow"),
        text("Caption", "BUILD", (0, 0), (180, 50), role="label", color=[0.055, 0.067, 0.157, 1])],
        extra=[{"type": "PopoverBubble", "anchor": "", "arrow": "Info/Arrow", "meRect": "Info",
                "fitRect": "", "addedOffsetBubbleY": 75}])
    info["scale"] = [0, 0, 1]
    glow = disc("Glow", [1.0, 0.96, 0.62, 1], active=False)
    glow["transform"]["sizeDelta"] = [200, 200]
    look = node("Select", rect((0, 0), (170, 170)), [], [
        glow,
        disc("Selectable", [0.357, 0.890, 0.420, 0.95], active=False),
        disc("Building", [1.0, 0.784, 0.227, 0.95]),
        image("Hammer", (0, 0), (96, 96), role="iconHammers")])
    sparks = node("Sparks", rect((0, 40), (10, 10)),
                  [{"type": "UIParticleBurst", "color": [1.0, 1.0, 1.0, 1], "size": 22, "speed": 620}])
    big_spark = node("BigSpark", rect((0, 40), (10, 10)),
                     [{"type": "UIParticleBurst", "color": [1.0, 0.96, 0.62, 1], "size": 44, "speed": 380,
                       "spread": 25, "lifetime": 0.55}])
    comps = [{"type": "Image", "color": CLEAR, "raycastTarget": True},
             {"type": "Button", "onClick": [{"target": "", "method": "UIItemSelection.OnButtonSelect"}]},
             {"type": "ButtonScale", "scaleTo": 0.9},
             {"type": "Animator", "controller": "Animators/BaseMarker", "updateMode": 1},
             {"type": "UIItemSelection", "infoPanel": "Info", "progressPanel": "Progress",
              "progressBar": "Progress/Frame/Fill", "popoverBubble": "Info", "popoverBubbleInProgress": "Progress",
              "glow": "Select/Glow", "progressText": "Progress/Count", "selectButton": "Select", "animator": "",
              "spriteSelectable": "Select/Selectable", "spriteBuilding": "Select/Building",
              "progressParticles": "Sparks", "progressParticles2": "BigSpark"}]
    return node("BaseMarker", rect((0, 0), (170, 170)), comps, [look, progress, info, sparks, big_spark])


HIT_ANIMATOR = {
    "parameters": [{"name": "Hit", "type": "trigger"}],
    "layers": [{
        "name": "Base", "defaultState": "Idle",
        "anyState": [{"to": "Hit", "conditions": [{"parameter": "Hit"}]}],
        "states": [
            {"name": "Idle", "clip": {"length": 1, "loop": True}},
            {"name": "Hit", "clip": {"length": 0.3}, "behaviours": [{"type": "UIItemSelectionHit"}],
             "transitions": [{"exit": True, "hasExitTime": True, "exitTime": 1}]},
        ]}],
}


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


def note(name, value, pos, color, active=False, rises=False):
    """A floating note: it fades out after a moment; a rising one also climbs from where the screen
    sets its move's start to its end (100 to 200 units over the tapped lock or marker)."""
    n = text(name, value, pos, (900, 110), role="title", color=color, active=active)
    n["components"].append({"type": "CanvasGroup", "alpha": 1})
    n["components"].append({"type": "UIFadeAnim", "startingAlpha": 1, "finalAlpha": 0, "delay": 0.7, "time": 0.4})
    if rises:
        n["components"].append({"type": "UIMoveAnim", "moveFrom": [pos[0], pos[1]], "moveTo": [pos[0], pos[1] + 100],
                                "time": 0.9, "easing": 6})  # OutQuad
    return n


def filled(name, pos, size, color, value=0.0):
    """A bar's fill: a filled image that shows `value` of itself from its left end."""
    f = image(name, pos, size, color=color)
    f["components"][0].update({"sprite": "Sprites/UI/BarFill", "imageType": 3, "fillMethod": 0, "fillOrigin": 0,
                               "fillAmount": value})
    return f


def reward_card(name, path, caption):
    """A reward card: one face per kind of reward, the claimed overlay and its mark."""
    faces = [
        node("Cash", rect((0, 12), (0, 0), FULL), [], [image("Icon", (0, 0), (64, 64), role="iconMoney")], active=False),
        node("Hammers", rect((0, 12), (0, 0), FULL), [], [image("Icon", (0, 0), (64, 64), role="iconHammers")],
             active=False),
        node("Gems", rect((0, 12), (0, 0), FULL), [], [image("Icon", (0, 0), (64, 64), role="iconGems")], active=False),
        node("Gun", rect((0, 0), (0, 0), FULL), [], [
            node("Preview", rect((0, 10), (10, 10)), [], []),
            text("Caption", "GUN", (0, -32), (96, 30), role="caption", color=[1, 1, 1, 1])], active=False),
        node("Outfit", rect((0, 0), (0, 0), FULL), [], [
            image("Icon", (0, 10), (40, 54), color=[0.710, 0.486, 1.0, 1]),
            text("Caption", "OUTFIT", (0, -32), (96, 30), role="caption", color=[1, 1, 1, 1])], active=False),
        text("Value", "0", (0, -36), (110, 40), role="number", active=False),
    ]
    overlay = node("Claimed", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
        image("Shade", (0, 0), (0, 0), color=[0.039, 0.047, 0.125, 0.6], anchor=FULL)], active=False)
    mark = node("Mark", rect((0, 0), (90, 90)), [{"type": "CanvasGroup", "alpha": 0}], [
        disc("Disc", [0.231, 0.820, 0.435, 1]),
        text("Tick", "\u2713", (0, 2), (90, 90), role="title")])
    mark["children"][0]["transform"]["sizeDelta"] = [90, 90]
    mark["scale"] = [0, 0, 1]
    card = {"type": "UIBaseReward", "viewCash": path + "/Cash", "viewHammers": path + "/Hammers",
            "viewGems": path + "/Gems", "viewGun": path + "/Gun", "viewOutfit": path + "/Outfit",
            "claimedOverlay": path + "/Claimed", "claimedMark": path + "/Mark", "value": path + "/Value",
            "gunPreview": path + "/Gun/Preview", "outfitIcon": path + "/Outfit/Icon"}
    return image(name, (0, 0), (104, 104), role="card", children=faces + [overlay, mark], extra=[card])


def reward_list():
    """The room's title card: its name, its level with the bar, the star and ten steps, and the gun and
    outfit cards on its right while the room is being built."""
    path = "Main/RewardList"
    steps, refs = [], []
    for i in range(10):
        icons = [image("GunIcon", (0, 0), (44, 44), color=[1.0, 0.690, 0.125, 1], active=False),
                 image("OutfitIcon", (0, 0), (44, 44), color=[0.710, 0.486, 1.0, 1], active=False)]
        for icon in icons:
            icon["components"][0]["sprite"] = "Sprites/UI/Dot"
        pip = image("Pip", (0, 0), (28, 28), color=[0.055, 0.067, 0.157, 1])
        pip["components"][0]["sprite"] = "Sprites/UI/Dot"
        fill = filled("Fill", (0, 0), (28, 28), [0.357, 0.890, 0.420, 1])
        fill["components"][0]["sprite"] = "Sprites/UI/Dot"
        step_path = path + "/TitleAndProgress/Steps/Step%d" % i
        steps.append(node("Step%d" % i, rect((-243 + 54 * i, 0), (44, 44)),
                          [{"type": "UIBaseProgressElement", "gunUnlockIcon": step_path + "/GunIcon",
                            "outfitUnlockIcon": step_path + "/OutfitIcon", "fill": step_path + "/Fill"}],
                          icons + [pip, fill]))
        refs.append(step_path)
    star = disc("Star", GOLD)
    star["transform"]["anchoredPosition"] = [-285, -12]
    star["transform"]["sizeDelta"] = [84, 84]
    level = text("Level", "0", (-285, -12), (80, 70), role="number")
    bar = image("Bar", (50, -12), (540, 40), role="barFrame", children=[
        filled("Fill", (0, 0), (-8, -8), [0.357, 0.890, 0.420, 1])])
    bar["children"][0]["transform"].update({"anchorMin": [0, 0], "anchorMax": [1, 1]})
    title_card = image("TitleAndProgress", (-150, 0), (680, 230), role="panel", extra=[{"type": "CanvasGroup"}],
                       children=[text("Title", "ROOM 1", (20, 58), (600, 80), role="title"),
                                 image("StarBack", (-285, -12), (96, 96), color=[0.039, 0.047, 0.125, 1],
                                       extra=[]),
                                 star, level, bar,
                                 node("Steps", rect((50, -74), (540, 44)), [], steps)])
    title_card["children"][1]["components"][0]["sprite"] = "Sprites/UI/Dot"
    rewards = node("Rewards", rect((350, 0), (280, 230)), [], [
        image("Back", (0, 0), (0, 0), role="panel", anchor=FULL),
        text("Caption", "REWARDS", (0, 88), (280, 40), role="caption"),
        reward_card("Gun", path + "/Rewards/Gun", "GUN"),
        reward_card("Outfit", path + "/Rewards/Outfit", "OUTFIT")])
    rewards["children"][2]["transform"]["anchoredPosition"] = [-70, -22]
    rewards["children"][3]["transform"]["anchoredPosition"] = [70, -22]
    comp = {"type": "UIBaseRewardList", "roomProgressBar": path + "/TitleAndProgress/Bar/Fill",
            "roomLevel": path + "/TitleAndProgress/Level", "roomLevelStar": path + "/TitleAndProgress/Star",
            "roomTitle": path + "/TitleAndProgress/Title", "roomTitleAndProgress": path + "/TitleAndProgress",
            "rewards": path + "/Rewards", "rewardGun": path + "/Rewards/Gun",
            "rewardOutfit": path + "/Rewards/Outfit", "levelSteps": refs}
    return node("RewardList", rect((0, 405), (1000, 230)), [comp], [title_card, rewards])


def info_block():
    """What the player can do in the room: the closed view (keys), the open view and the view of an
    item in progress (the upgrade button), with the hints and the tab that slides the block away."""
    path = "Main/Info"
    key_visual = image("Visual", (320, 0), (64, 64), role="iconKeys")
    closed = node("Closed", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
        image("KeyBack", (-370, 0), (170, 120), role="counter", children=[
            image("Key", (-38, 0), (72, 72), role="iconKeys"),
            text("Count", "0", (38, 0), (80, 70), role="number")]),
        node("EnoughKeys", rect((90, 0), (700, 200)), [], [
            node("TapToUnlock", rect((0, 0), (700, 200)), [], [
                text("Caption", "TAP A LOCK TO OPEN IT", (-50, 40), (560, 70), role="label"),
                text("Hint", "EACH LOCK TAKES ONE KEY", (-50, -40), (560, 50), role="caption"),
                node("Bob", rect((0, -40), (700, 80)), [], [key_visual])]),
            node("OpenAllLocks", rect((0, 0), (700, 200)), [], [
                text("Caption", "OPEN EVERY LOCK", (0, 40), (680, 70), role="label"),
                text("Hint", "THE ROOM OPENS WITH ITS LAST LOCK", (0, -40), (680, 50), role="caption")],
                 active=False)]),
        node("NotEnoughKeys", rect((90, 0), (700, 200)), [], [
            text("Caption", "<color=#ff6b61>NO KEYS LEFT</color>", (0, 40), (680, 70), role="label"),
            text("Hint", "WATCH AN AD ABOVE FOR MORE KEYS", (0, -40), (680, 50), role="caption")], active=False)])
    hammer_visual = image("Visual", (-370, 0), (64, 64), role="iconHammers")
    pre = node("OpenPreItem", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
        text("Caption", "EVERY ITEM BUILT RAISES THE ROOM'S LEVEL", (0, 45), (900, 64), role="label"),
        node("ChooseASpot", rect((0, -45), (900, 80)), [], [
            text("Hint", "<color=#fbde07>TAP A HAMMER OVER AN ITEM TO BUILD IT</color>", (50, 0), (700, 60), role="label"),
            node("Bob", rect((0, 0), (900, 80)), [], [hammer_visual])], active=False)])
    upgrade = button("Upgrade", None, "", "UIBase.OnUpgradeButton", (290, 0), (300, 160), role="button", children=[
        text("Label", "BUILD", (0, 36), (260, 60), role="label"),
        image("Hammer", (-40, -30), (60, 60), role="iconHammers"),
        text("Figure", "1", (30, -30), (90, 60), role="number")])
    post = node("OpenPostItem", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
        text("Caption", "KEEP BUILDING", (-170, 35), (560, 70), role="label"),
        text("Hint", "EACH TAP SPENDS HAMMERS ON THE ITEM", (-170, -40), (560, 50), role="caption"),
        upgrade])
    toggle = button("Toggle", "\u25bc", path, "UIBaseInfo.OnToggleVisibleButton", (400, 150), (120, 70),
                    role="buttonSecondary")
    comp = {"type": "UIBaseInfo", "rectMe": path, "stateClosed": path + "/Closed",
            "stateOpenPreItem": path + "/OpenPreItem", "stateOpenPostItem": path + "/OpenPostItem",
            "chooseASpot": path + "/OpenPreItem/ChooseASpot",
            "chooseASpotVisual": path + "/OpenPreItem/ChooseASpot/Bob/Visual",
            "tapToUnlockVisual": path + "/Closed/EnoughKeys/TapToUnlock/Bob/Visual",
            "openAllLocks": path + "/Closed/EnoughKeys/OpenAllLocks",
            "tapToUnlock": path + "/Closed/EnoughKeys/TapToUnlock",
            "stateClosed_viewEnoughKeys": path + "/Closed/EnoughKeys",
            "stateClosed_viewNotEnoughKeys": path + "/Closed/NotEnoughKeys",
            "stateClosed_viewKeyPrice": path + "/Closed/KeyBack/Count", "shownY": -800, "hiddenY": -1010,
            "toggleArrow": path + "/Toggle/Label"}
    return image("Info", (0, -800), (960, 250), role="panel", extra=[comp], children=[toggle, closed, pre, post])


BONUS_VIEWS = [  # view, its value text, the view's caption
    ("Cash", "CashValue", "MORE CASH FROM BOSSES", "iconMoney"),
    ("Dice", "DiceValue", "MORE DICE FROM SECRET MISSIONS", None),
    ("GemsKiosks", "GemsKiosksValue", "MORE GEMS IN KIOSKS", "iconGems"),
    ("HammersKiosks", "HammersKiosksValue", "MORE HAMMERS IN KIOSKS", "iconHammers"),
    ("MissionMultiplier", "MissionMultiplierValue", "MISSION REWARDS", "iconMoney"),
    ("MissionPuzzle", "MissionPuzzleValue", "PUZZLE PIECES FROM SECRET MISSIONS", "iconPuzzles"),
    ("DoubleDamage", "DoubleDamageValue", "CHANCE FOR DOUBLE DAMAGE", None),
    ("ShorterTimers", "ShorterTimersValue", "SHORTER TIMERS ON EVERY AD", None),
    ("HammersRefund", "HammersRefundValue", None, "iconHammers"),
    ("NewWorld", None, "UNLOCKS A NEW WORLD", None),
]


def bonus():
    """The room's bonus button (reached or not, with its not-seen mark) and the bubble naming the bonus."""
    button_path = "Main/Bonus"
    look_off = disc("NotReached", [0.259, 0.298, 0.569, 1])
    look_off["transform"]["sizeDelta"] = [130, 130]
    look_off["children"] = [text("Caption", "BONUS", (0, 0), (120, 50), role="caption", color=[1, 1, 1, 1])]
    look_on = disc("Reached", GOLD, active=False)
    look_on["transform"]["sizeDelta"] = [130, 130]
    look_on["children"] = [text("Caption", "BONUS", (0, 0), (120, 50), role="label")]
    not_seen = disc("NotSeen", RED)
    not_seen["transform"].update({"anchoredPosition": [46, 46], "sizeDelta": [44, 44]})
    not_seen["children"] = [text("Mark", "!", (0, 1), (40, 40), role="body")]
    btn = node("Bonus", rect((430, 200), (130, 130)),
               [{"type": "Image", "color": CLEAR, "raycastTarget": True},
                {"type": "Button", "onClick": [{"target": button_path, "method": "UIBaseBonus.OnOpenButton"}]},
                {"type": "YoYoButton", "amount": 1.1, "time": 0.4, "playOnEnable": False}],
               [look_off, look_on, not_seen])
    views, comp = [], {"type": "UIBaseBonus", "bonusNotReached": button_path + "/NotReached",
                       "bonusReached": button_path + "/Reached", "bonusNotSeen": button_path + "/NotSeen",
                       "yoyoEffect": button_path, "rectsToCheck": [button_path, "Main/BonusBubble"],
                       "bubble": "Main/BonusBubble"}
    fields = {"Cash": ("viewBonusCash", "bonusCashValue"), "Dice": ("viewBonusDice", "bonusDiceValue"),
              "GemsKiosks": ("viewBonusGemsKiosks", "bonusGemsKiosksValue"),
              "HammersKiosks": ("viewBonusHammersKiosks", "bonusHammersKiosksValue"),
              "MissionMultiplier": ("viewBonusMissionRewardMultiplier", "bonusMissionRewardMultiplierValue"),
              "MissionPuzzle": ("viewBonusMissionRewardPuzzle", "bonusMissionRewardPuzzleValue"),
              "DoubleDamage": ("doubleDamageReward", "doubleDamageChance"),
              "ShorterTimers": ("shorterTimersReward", "timer"),
              "HammersRefund": ("hammersRefund", "hammersRefundChanceText"), "NewWorld": ("newWorldReward", None)}
    for view, value, caption, icon in BONUS_VIEWS:
        kids = []
        if icon:
            kids.append(image("Icon", (-215, -8), (70, 70), role=icon))
        if value and caption:
            kids.append(text("Value", "+0", (-110 if icon else -150, -8), (130, 70), role="number",
                             color=[0.055, 0.067, 0.157, 1]))
            kids.append(text("Caption", caption, (125, -8), (300, 90), role="bubbleText"))
        elif value:
            kids.append(text("Value", "0% CHANCE TO GET HAMMERS BACK", (50, -8), (440, 90), role="bubbleText"))
        else:
            kids.append(text("Caption", caption, (0, -8), (520, 90), role="bubbleText"))
        views.append(node(view, rect((0, 0), (0, 0), FULL), [], kids, active=False))
        comp[fields[view][0]] = "Main/BonusBubble/" + view
        if fields[view][1]:
            comp[fields[view][1]] = "Main/BonusBubble/" + view + "/Value"
    btn["components"].append(comp)
    arrow = image("Arrow", (0, 0), (44, 26), role="arrow")
    head = text("Head", "THE COMPLETED ROOM'S BONUS", (0, 62), (540, 44), role="caption",
                color=[0.259, 0.298, 0.569, 1])
    bubble = image("BonusBubble", (0, 0), (580, 200), role="bubble", extra=[
        {"type": "PopoverBubble", "anchor": button_path, "arrow": "Main/BonusBubble/Arrow", "meRect": "Main/BonusBubble",
         "fitRect": "", "addedOffsetBubbleY": 10}], children=[arrow, head] + views)
    bubble["scale"] = [0, 0, 1]
    return btn, bubble


def base():
    back = button("Back", "<", "", "UIBase.OnBackButton", (-450, 740), (130, 130), role="buttonSecondary")
    inspect = button("Inspect", "LOOK", "", "UIBase.OnInspectButton", (420, 740), (190, 130), role="buttonSecondary")
    info = info_block()
    rewards = reward_list()
    bonus_button, bonus_bubble = bonus()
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
              "bubbleFitRect": "BubbleFit",
              "notEnoughHammers": "NotEnoughHammers", "notEnoughHammersDynamic": "NotEnoughHammersDynamic",
              "notEnoughKeys": "NotEnoughKeys",
              "notEnoughGems": "NotEnoughGems", "reachLevelToUnlock": "Main/ReachLevel", "reachLevelText": "Main/ReachLevel",
              "infoBlock": "Main/Info", "rewardList": "Main/RewardList", "bonus": "Main/Bonus",
              "upgradeUseHammers": "Main/Info/OpenPostItem/Upgrade/Figure", "inspectionButton": "Inspection/ExitInspect",
              "inspectionGroup": "Inspection", "gyroBlock": "Inspection/Gyro",
              "gyroUnsupported": "Inspection/GyroUnsupported", "newRoom": "Main/NewRoom",
              "markerTemplate": "Prefabs/UI/BaseMarker", "rewardPopup": "RewardPopup",
              "getKeysButtonAd": "Main/Resources/GetKeys", "getHammersButtonAd": "Main/Resources/GetHammers",
              "adKeyReward": "Main/Resources/GetKeys/Amount", "adHammerReward": "Main/Resources/GetHammers/Amount",
              "gemsForHammersPrice": "Main/Resources/HammersForGems/Price",
              "gemsForHammersReward": "Main/Resources/HammersForGems/Reward",
              # Reward tokens start at the icon of the button that paid them.
              "keySpawn": "Main/Resources/GetKeys/Icon", "hammerSpawn": "Main/Resources/GetHammers/Icon",
              "hammersSpawnPurchase": "Main/Resources/HammersForGems/Hammer"}
    comps = [{"type": "CanvasGroup"}, screen,
             {"type": "BackButton", "action": [{"target": "", "method": "UIBase.OnBackButton"}]}]
    return node("Base", rect((0, 0), (0, 0), FULL), comps, [
        node("Markers", rect((0, 0), (0, 0), FULL)),
        # Between the info block and the room's title card: the markers' bubbles keep inside it.
        node("BubbleFit", rect((0, -190), (1040, 960))),
        # The bubble comes last so that it covers the rest; it goes with the rest in inspection.
        node("Main", rect((0, 0), (0, 0), FULL), [],
             [back, inspect, rewards, bonus_button, info, reach, resources, new_room, bonus_bubble]),
        inspection,
        note("NotEnoughHammers", "NOT ENOUGH HAMMERS", (0, -420), RED),
        note("NotEnoughHammersDynamic", "NOT ENOUGH HAMMERS", (0, -420), RED, rises=True),
        note("NotEnoughKeys", "NOT ENOUGH KEYS", (0, -420), RED, rises=True),
        note("NotEnoughGems", "NOT ENOUGH GEMS", (0, -420), RED),
        popup, blocker], active=False)


if __name__ == "__main__":
    write("Base", base())
    write("BaseMarker", marker())
    with open(asset_paths.out("Animators", "BaseMarker.json"), "w") as f:
        json.dump(HIT_ANIMATOR, f, indent=1)
        f.write("\n")
