#!/usr/bin/env python3
"""Writes the game's screen templates (assets/Prefabs/UI/<Screen>.json) from the layouts below.

The look comes from the style page's roles (UIStyled); positions are in canvas units of the
1080x1920 portrait screen, from the centre of the parent unless anchored otherwise. Run it after
changing a layout: python3 scripts/make_ui_screens.py
"""
import json
import os

import asset_paths

CENTER = 4


def rect(pos=(0, 0), size=(100, 100), anchor=None, pivot=None):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor:
        r["anchorMin"], r["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot:
        r["pivot"] = list(pivot)
    return r


FULL = (((0, 0), (1, 1)))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "transform": transform, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def text(name, value, pos=(0, 0), size=(900, 120), role="label", align=CENTER, active=True, color=None, **extra):
    t = {"type": "Text", "text": value, "alignment": align, "raycastTarget": False,
         "resizeTextForBestFit": True, "resizeTextMinSize": 24, "resizeTextMaxSize": 140}
    if color:
        t["color"] = color
    t.update(extra)
    comps = [t, {"type": "UIStyled", "role": role}]
    return node(name, rect(pos, size), comps, active=active)


def image(name, pos=(0, 0), size=(100, 100), role=None, color=None, raycast=False, anchor=None, pivot=None,
          children=(), active=True, extra=()):
    img = {"type": "Image", "raycastTarget": raycast}
    if color:
        img["color"] = color
    comps = [img]
    if role:
        comps.append({"type": "UIStyled", "role": role})
    comps += list(extra)
    return node(name, rect(pos, size, anchor, pivot), comps, children, active)


def button(name, label, target, method, pos=(0, 0), size=(560, 160), role="button", label_role="label",
           active=True, children=(), extra=()):
    comps = [{"type": "Image"}, {"type": "UIStyled", "role": role},
             {"type": "Button", "onClick": [{"target": target, "method": method}]},
             {"type": "ButtonScale", "scaleTo": 0.92}] + list(extra)
    kids = []
    if label is not None:
        kids.append(node("Label", rect((0, 4), (-40, 0), FULL),
                         [{"type": "Text", "text": label, "alignment": CENTER, "raycastTarget": False,
                           "resizeTextForBestFit": True, "resizeTextMinSize": 24, "resizeTextMaxSize": 60},
                          {"type": "UIStyled", "role": label_role}]))
    return node(name, rect(pos, size), comps, kids + list(children), active)


def panel(name, screen_components, children, backdrop=(0.039, 0.047, 0.125, 0.88), back=None):
    comps = [{"type": "Image", "color": list(backdrop)}, {"type": "CanvasGroup"}] + screen_components
    if back:
        comps.append({"type": "BackButton", "action": [back]})
    return node(name, rect((0, 0), (0, 0), FULL), comps, children, active=False)


def write(name, tree):
    with open(asset_paths.out("Prefabs", "UI", name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def game_over():
    restart = {"target": "", "method": "UIGameover.OnRestart"}
    card = image("Card", (0, 60), (900, 1000), role="panel", children=[
        text("Title", "LEVEL 1\nFAILED", (0, 300), (800, 260), role="display", lineSpacing=0.9),
        node("Skull", rect((0, 60), (220, 220)), [{"type": "Image", "raycastTarget": False, "sprite": "Sprites/UI/BadgeFail"}]),
        button("Skip", "SKIP LEVEL", "", "UIGameover.OnSkip", (0, -180), (620, 150), role="buttonAccent",
               children=[image("Ad", (250, 50), (90, 60), role="counter", children=[
                   text("AdLabel", "AD", (0, 0), (80, 50), role="caption", color=[1, 1, 1, 1])])]),
        button("Retry", "RETRY", "", "UIGameover.OnRestart", (0, -360), (620, 150), role="button"),
    ])
    home = button("Home", "HOME", "", "UIGameover.OnHome", (0, -620), (460, 130), role="buttonSecondary",
                  active=False)
    return panel("GameOver", [{"type": "UIGameover", "uiType": 9, "missionText": "Card/Title",
                               "skipBtn": "Card/Skip", "homeBtn": "Home"}], [card, home],
                 backdrop=(0.2, 0.04, 0.07, 0.9), back=restart)


def pause():
    resume = {"target": "", "method": "UIPause.OnResume"}
    card = image("Card", (0, 0), (860, 820), role="panel", children=[
        text("Title", "PAUSED", (0, 250), (760, 160), role="display"),
        button("Resume", "RESUME", "", "UIPause.OnResume", (0, 20), (600, 160), role="button"),
        button("Home", "HOME", "", "UIPause.OnHome", (0, -190), (600, 150), role="buttonSecondary"),
    ])
    return panel("Pause", [{"type": "UIPause", "uiType": 11}], [card], backdrop=(0.02, 0.03, 0.08, 0.75), back=resume)


def menu_button(name, label, glyph, method, x, color_role, locked_text=""):
    """A square menu button: "Icon" shown when open, "Inactive" (its reason, then a lock) when locked."""
    icon = node("Icon", rect((0, 0), (0, 0), FULL), [], [
        text("Glyph", glyph, (0, 24), (150, 110), role="title"),
        text("Label", label, (0, -58), (170, 44), role="label"),
    ])
    inactive = node("Inactive", rect((0, 0), (0, 0), FULL), [], [
        text("Reason", locked_text, (0, -58), (170, 44), role="label", color=[1, 0.690, 0.125, 1]),
        image("Shade", (0, 0), (0, 0), color=[0.039, 0.047, 0.125, 0.55], anchor=FULL),
        image("Shackle", (0, 46), (56, 56), role="dot", color=[0.682, 0.714, 0.878, 1]),
        image("Lock", (0, 14), (84, 64), role="counter", color=[0.682, 0.714, 0.878, 1]),
    ], active=False)
    return button(name, None, "", "UIGameplay." + method, (x, 0), (188, 188), role=color_role,
                  children=[icon, inactive])


def cell(name, size, color):
    return image(name, (0, 0), size, role="barFill", color=color, active=False, extra=[
        {"type": "UIProgressBar", "complete": "Sprites/UI/Dot", "boss": "Sprites/Enemies/Boss_0",
         "bonus": "Sprites/Worlds/Bonus"},
        {"type": "LayoutElement", "preferredWidth": size[0], "preferredHeight": size[1]}],
        children=[image("Result", (0, 0), (size[0] - 12, size[0] - 12), color=[1, 1, 1, 0.85])])


def world_strip(name, path, pos):
    return image(name, pos, (900, 130), role="counter", extra=[
        {"type": "CanvasGroup"},
        {"type": "UIWorldProgress", "progress": path + "/Cells", "simple": path + "/Simple",
         "boss": path + "/Boss", "fromIcon": path + "/From", "toIcon": path + "/To"}], children=[
        image("From", (-390, 0), (96, 96), role="iconMoney", color=[0.357, 0.890, 0.420, 1]),
        image("To", (390, 0), (96, 96), role="iconMoney", color=[1.0, 0.690, 0.125, 1]),
        node("Cells", rect((0, 0), (640, 100)), [{"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": 4,
                                                  "childControlWidth": False, "childControlHeight": False,
                                                  "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        cell("Simple", (30, 40), None),
        cell("Boss", (50, 60), None),
    ])


def kill_card(name, role, label_color):
    at = "Card/Kills/" + name + "/"
    return image(name, (0, 0), (130, 160), role=role, active=False, extra=[
        {"type": "UIKilledEnemy", "valueText": at + "ValueRow/Value", "icon": at + "Icon", "countText": at + "Count"}], children=[
        image("Icon", (0, 30), (80, 80), role="dot", color=label_color),
        text("Count", "x1", (0, -30), (120, 40), role="label"),
        node("ValueRow", rect((0, -62), (120, 30)), [], [
            text("Value", "100", (0, 0), (120, 30), role="caption", color=[1.0, 0.784, 0.227, 1])])])


def level_complete():
    claim = {"target": "", "method": "UILevelCompleted.OnClaim"}
    cells = [image("Cell%d" % i, (0, 0), (130, 160), children=[
        image("EmptyCell", (0, 0), (110, 140), color=[1, 1, 1, 0.06])], color=[0, 0, 0, 0]) for i in range(6)]
    card = image("Card", (0, 40), (960, 1380), role="panel", children=[
        text("Title", "LEVEL 1\nCOMPLETED!", (0, 540), (880, 240), role="display", lineSpacing=0.9),
        world_strip("Progress", "Card/Progress", (0, 360)),
        node("KillsRow", rect((0, 230), (880, 100)), [], [
            # The count starts where the caption ends, so that "x12" keeps clear of it.
            text("KillsCaption", "KILLS", (-310, 0), (180, 70), role="caption"),
            text("Killed", "x0", (-110, 0), (200, 90), role="number", align=3),
            image("CashIcon", (120, 0), (84, 84), role="iconMoney"),
            text("Reward", "+0", (290, 0), (260, 90), role="number", color=[1.0, 0.784, 0.227, 1], align=3)]),
        node("Kills", rect((0, 50), (880, 200)), [{"type": "UIKills", "common": "Card/Kills/Common",
                                                   "rare": "Card/Kills/Rare", "boss": "Card/Kills/Boss"}], [
            node("Grid", rect((0, 0), (880, 170)), [{"type": "GridLayoutGroup", "cellSize": [130, 160], "spacing": [16, 16],
                                                     "childAlignment": 4, "constraint": 1, "constraintCount": 6}], cells),
            kill_card("Common", "card", [0.682, 0.714, 0.878, 1]),
            kill_card("Rare", "card", [0.255, 0.588, 1.0, 1]),
            kill_card("Boss", "card", [1.0, 0.302, 0.369, 1])]),
        node("Unlock", rect((0, -150), (760, 150)), [], [
            text("Caption", "NEW OUTFIT", (-180, 50), (380, 50), role="caption", align=3),
            text("Percentage", "0%", (280, 50), (200, 50), role="label", align=5),
            image("Frame", (0, -20), (760, 56), role="barFrame", children=[
                image("Fill", (0, 0), (0, 0), role="barFill", anchor=((0, 0), (0, 1)), pivot=(0, 0.5))])]),
        button("Claim", "CLAIM", "", "UILevelCompleted.OnClaim", (0, -400), (620, 170), role="button", active=False),
        node("BossReward", rect((0, -400), (700, 180)), [], [
            button("ClaimX5", "CLAIM x5", "", "UILevelCompleted.OnClaimX5Pressed", (0, 0), (620, 170),
                   role="buttonAccent", extra=[{"type": "UIScaleAnim", "time": 0.35, "easing": 27}],
                   children=[image("Ad", (260, 62), (100, 60), role="counter", children=[
                       text("AdLabel", "AD", (0, 0), (80, 50), role="caption", color=[1, 1, 1, 1])])])], active=False),
        node("NoThanks", rect((0, -590), (500, 90)), [
            {"type": "CanvasGroup", "alpha": 0}, {"type": "Image", "color": [0, 0, 0, 0]},
            {"type": "Button", "onClick": [{"target": "", "method": "UILevelCompleted.OnNoThanks"}]},
            {"type": "UIFadeAnim", "autoplay": False, "time": 0.4}], [
            text("Label", "NO, THANKS", (0, 0), (480, 80), role="label", color=[0.682, 0.714, 0.878, 1])], active=False),
    ])
    screen = {"type": "UILevelCompleted", "uiType": 4, "lvlText": "Card/Title", "enemieskilled": "Card/KillsRow/Killed",
              "reward": "Card/KillsRow/Reward", "progres": "Card/Progress", "kills": "Card/Kills",
              "_fill": "Card/Unlock/Frame/Fill", "_percentage": "Card/Unlock/Percentage", "claim": "Card/Claim",
              "noThanks": "Card/NoThanks", "bossReward": "Card/BossReward", "claimx5Btn": "Card/BossReward/ClaimX5",
              "unlock": "Card/Unlock"}
    return panel("LevelComplete", [screen], [card], backdrop=(0.039, 0.12, 0.16, 0.9), back=claim)


def secret_level_complete():
    die = image("DiceIcon", (0, 30), (120, 120))
    die["components"][0]["sprite"] = "Sprites/UI/Die"
    card = image("Card", (0, 40), (900, 1000), role="panel", children=[
        text("Title", "MISSION\nCOMPLETE!", (0, 330), (820, 240), role="display", lineSpacing=0.9),
        # The rewards shown sit side by side, centred whichever of them the level gives.
        node("Rewards", rect((0, 60), (900, 200)), [
            {"type": "HorizontalLayoutGroup", "childAlignment": 4, "childControlWidth": False,
             "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [
            node("Dice", rect((0, 0), (300, 200)), [], [
                die,
                text("DiceCount", "+0", (0, -70), (260, 70), role="number")]),
            node("Puzzles", rect((0, 0), (300, 200)), [], [
                image("PuzzleIcon", (0, 30), (120, 120), role="iconPuzzles"),
                text("PuzzleCount", "+0", (0, -70), (260, 70), role="number")], active=False),
            node("Gems", rect((0, 0), (300, 200)), [], [
                image("GemIcon", (0, 30), (120, 120), role="iconGems"),
                text("GemCount", "+0", (0, -70), (260, 70), role="number")], active=False)]),
        text("Timer", "", (0, -110), (800, 60), role="caption"),
        button("DiceButton", "TO THE BOARD", "", "UISecretLevelComplete.OnGoToDiceGame", (0, -230), (620, 160),
               role="buttonAccent", active=False),
        button("Claim", "CLAIM", "", "UISecretLevelComplete.Hide", (0, -230), (620, 160), role="button", active=False),
        button("Home", "HOME", "", "UISecretLevelComplete.Hide", (0, -400), (460, 130), role="buttonSecondary"),
    ])
    screen = {"type": "UISecretLevelComplete", "uiType": 19, "claimBtn": "Card/Claim", "diceBtn": "Card/DiceButton",
              "_diceObj": "Card/Rewards/Dice", "_gemsObj": "Card/Rewards/Gems", "_puzzleObj": "Card/Rewards/Puzzles",
              "_dice": "Card/Rewards/Dice/DiceCount", "_timer": "Card/Timer", "_gems": "Card/Rewards/Gems/GemCount",
              "_puzzlesText": "Card/Rewards/Puzzles/PuzzleCount"}
    return panel("SecretLevelComplete", [screen], [card], backdrop=(0.08, 0.04, 0.16, 0.9),
                 back={"target": "", "method": "UISecretLevelComplete.Hide"})


def home_and_hud():
    from make_event_screens import winter_menu  # the winter event's logo, badge and gift counters

    top = ((0.5, 1), (0.5, 1))
    bottom = ((0.5, 0), (0.5, 0))
    strip = world_strip("WorldProgress", "WorldProgress", (0, 220))
    banner = lambda name, caption: image(name, (0, 220), (900, 130), role="counter", active=False, extra=[

        {"type": "CanvasGroup"},
        {"type": "UISecretMissionGameplay", "animateText": True, "worldImg": name + "/World", "secretText": name + "/Caption"}],
        children=[image("World", (-370, 0), (96, 96), role="iconPuzzles"),
                  text("Caption", caption, (40, 0), (700, 100), role="label")])
    mission_bar = node("MissionProgress", rect((0, 30), (620, 64)), [], [
        text("Caption", "MISSIONS", (0, 60), (600, 56), role="label"),
        image("Frame", (0, 0), (620, 44), role="barFrame", children=[
            image("Fill", (0, 0), (0, 0), role="barFill", anchor=FULL, pivot=(0, 0.5),
                  extra=[{"type": "UIFillMask", "timeToFill": 0.3}])])])
    buttons = node("Buttons", rect((0, 40), (1040, 200), bottom, (0.5, 0)), [{"type": "CanvasGroup"}], [
        menu_button("Outfits", "OUTFITS", "\u263a", "OnOpenOutfits", -412, "buttonSecondary"),
        menu_button("Guns", "GUNS", "\u2295", "OnOpenCustomize", -206, "buttonSecondary"),
        menu_button("Missions", "MISSIONS", "\u2714", "OnOpenMissions", 0, "buttonAccent", "LEVEL 7"),
        menu_button("Story", "STORY", "\u270e", "OnStory", 206, "buttonSecondary", "LEVEL 125"),
        menu_button("House", "BASE", "\u2302", "OnOpenHouse", 412, "buttonSecondary"),
    ])
    def badge(name, x):
        # A red dot of its own at the button's top right corner: the style's dot role would paint
        # it the pale inactive colour.
        b = image(name, (x + 70, 215), (44, 44), color=[1.0, 0.302, 0.369, 1], active=False, anchor=bottom)
        b["components"][0]["sprite"] = "Sprites/UI/Dot"
        return b
    # A stage pip: a dark socket, lit as a green gem with a tick once its stage is passed.
    pip = node("Pip", rect((0, 0), (64, 64)), [{"type": "Image", "raycastTarget": False, "sprite": "Sprites/UI/PipEmpty"},
                                              {"type": "UIToggle", "_on": False},
                                              {"type": "LayoutElement", "preferredWidth": 64, "preferredHeight": 64}],
               [node("On", rect((0, 0), (64, 64)), [{"type": "Image", "raycastTarget": False, "sprite": "Sprites/UI/PipLit"}],
                     active=False)])
    stages_bar = node("StagesBar", rect((0, -230), (700, 84), top, (0.5, 1)), [], [
        node("Stages", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0},
                                                    {"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": 4,
                                                     "childControlWidth": False, "childControlHeight": False,
                                                     "childForceExpandWidth": False, "childForceExpandHeight": False}],
             [pip])])
    pause_btn = button("PauseButton", "II", "", "UIGameplay.Pause", (80, -230), (120, 120), role="counter",
                       active=False)
    pause_btn["transform"] = rect((90, -210), (120, 120), ((0, 1), (0, 1)), (0.5, 0.5))
    bullets = node("Bullets", rect((0, 120), (900, 120), bottom, (0.5, 0)), [{"type": "CanvasGroup"}])
    settings_btn = button("SettingsButton", "SETTINGS", "", "UIGameplay.OnSettings", (0, -230), (300, 96),
                          role="counter", label_role="caption", extra=[{"type": "CanvasGroup"}])
    settings_btn["transform"] = rect((-180, -210), (300, 96), ((1, 1), (1, 1)), (0.5, 0.5))
    # The weekly event's button (scripts/make_weekly_screens.py).
    dice = {"template": "Prefabs/UI/Weekly/DiceButton", "name": "DiceButton", "active": False}
    children = [
        node("Inside", rect((0, -700), (1080, 400)), [], [image("Floor", (0, 0), (1080, 200), color=[0.18, 0.14, 0.1, 0.5])], active=False),
        node("CaveInside", rect((0, -700), (1080, 400)), [], [image("Rock", (0, 0), (1080, 200), color=[0.12, 0.12, 0.16, 0.5])], active=False),
        # The level title and its rule sit in the logo group, so they leave the screen with it when a run starts.
        node("Logo", rect((0, 560), (960, 220)), [{"type": "CanvasGroup"}], [
            text("Name", "SLOW MOTION", (0, 30), (960, 150), role="display", color=[1.0, 0.690, 0.125, 1]),
            text("Tag", "SHOOTER", (0, -80), (600, 70), role="label", color=[1, 1, 1, 0.85]),
            image("MenuBlik", (0, -120), (640, 8), color=[1, 1, 1, 0.25]),
            text("Level", "LEVEL 1", (0, -200), (900, 120), role="title"), winter_menu()]),
        strip, banner("SecretMission", "SECRET MISSION"), banner("BonusLevel", "BONUS LEVEL"),
        mission_bar,
        text("TapToPlay", "TAP TO PLAY", (0, -345), (900, 90), role="title"),
        # Narrow enough to stay clear of the weekly dice button at the left.
        text("StoryText", "NEW CHAPTERS IN THE STORY", (0, -460), (520, 60), role="caption", active=False),
        button("QuitButton", "QUIT", "", "UIGameplay.OnQuit", (0, -600), (300, 96), role="counter",
               label_role="caption", extra=[{"type": "CanvasGroup"}]),
        buttons, badge("MissionsBadge", 0), badge("HouseBadge", 412), badge("StoryBadge", 206),
        dice, settings_btn, stages_bar, pause_btn, bullets,
        # Shown from the run's start while the stones collection holds six or more.
        {"template": "Prefabs/UI/Indicators/PowerButton", "name": "PowerButton", "active": False},
        image("TouchBlocker", (0, 0), (0, 0), color=[0, 0, 0, 0], raycast=True, anchor=FULL),
    ]
    screen = {"type": "UIGameplay", "uiType": 1, "level": "Logo/Level", "tapToPlay": "TapToPlay", "logoGroup": "Logo",
              "settings": "SettingsButton", "inside": "Inside", "caveInside": "CaveInside", "buttons": "Buttons",
              "outfitsBtn": "Buttons/Outfits", "gunsBtn": "Buttons/Guns", "missionsBtn": "Buttons/Missions",
              "storyBtn": "Buttons/Story", "houseBtn": "Buttons/House", "missionsNotification": "MissionsBadge",
              "houseNotification": "HouseBadge", "storyNotification": "StoryBadge", "diceButton": "DiceButton",
              "missionProgress": "MissionProgress/Frame/Fill", "missionProgressObj": "MissionProgress",
              "storyText": "StoryText", "touchBlocker": "TouchBlocker", "worldProgress": "WorldProgress",
              "secretMission": "SecretMission", "bonusLevel": "BonusLevel", "bullets": "Bullets",
              "stages": "StagesBar/Stages", "pause": "PauseButton",
              "defaultBulletIndicator": "Prefabs/UI/BulletIndicator", "quitButton": "QuitButton",
              "powerButton": "PowerButton", "christmasHandler": "Logo/WinterEvent"}
    root = node("Gameplay", rect((0, 0), (0, 0), FULL),
                [screen, {"type": "BackButton", "action": [{"target": "", "method": "UIGameplay.OnBack"}]}], children)
    return root


def bullet_indicator():
    pip = node("Bullet", rect((0, 0), (34, 70)), [{"type": "Image", "raycastTarget": False, "color": [0.055, 0.067, 0.157, 0.85]},
                                                 {"type": "UIToggle", "_on": False, "_delayPerIndex": 0.03},
                                                 {"type": "LayoutElement", "preferredWidth": 34, "preferredHeight": 70}],
               [image("Full", (0, 0), (26, 62), color=[1.0, 0.784, 0.227, 1], active=False)])
    return node("BulletIndicator", rect((0, 0), (0, 0), FULL),
                [{"type": "BasicBulletIndicator"},
                 {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4, "childControlWidth": False,
                  "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
                [pip])


if __name__ == "__main__":
    write("Gameplay", home_and_hud())
    write("BulletIndicator", bullet_indicator())
    write("LevelComplete", level_complete())
    write("SecretLevelComplete", secret_level_complete())
    write("GameOver", game_over())
    write("Pause", pause())
