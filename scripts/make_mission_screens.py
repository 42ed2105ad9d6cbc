#!/usr/bin/env python3
"""Writes the missions screen's template (assets/Prefabs/UI/Contracts.json) and the reward popup that
prize screens embed (assets/Prefabs/UI/RewardPopup.json) with the helpers and the style roles of
make_ui_screens.py. Run it after changing a layout: python3 scripts/make_mission_screens.py
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
from make_ui_screens import CENTER, FULL, button, image, node, rect, text, write  # noqa: E402

GOLD = [1.0, 0.784, 0.227, 1]
GREEN = [0.357, 0.890, 0.420, 1]
MUTED = [0.682, 0.714, 0.878, 1]


def reward_icon(name, role, pos, color=None, active=True):
    return image(name, pos, (70, 70), role=role, color=color, active=active)


def contract_card():
    """One mission: its text and reward on the left, the bar, the claim button or the checkmark on the right."""
    at = "CardTemplate/"
    claim = button("Claim", "CLAIM", "CardTemplate", "UIContractItem.OnClaimButton", (290, 0), (250, 120),
                   role="buttonAccent", active=False,
                   extra=[{"type": "YoYoButton", "amount": 1.06, "time": 0.45}])
    progress = node("Progress", rect((290, 0), (260, 110)), [], [
        text("Count", "0/0", (0, 28), (260, 50), role="label"),
        image("Frame", (0, -26), (250, 36), role="barFrame", children=[
            image("Fill", (0, 0), (0, 0), role="barFill", anchor=((0, 0), (0, 1)), pivot=(0, 0.5),
                  extra=[{"type": "UISlicedProgress"}])])], active=False)
    checkmark = node("Checkmark", rect((290, 0), (140, 140)), [], [
        image("Disc", (0, 0), (120, 120), role="dot", color=GREEN),
        text("Tick", "\u2714", (0, 0), (110, 110), role="title", color=[1, 1, 1, 1])], active=False)
    reward = node("Reward", rect((-250, -55), (360, 80)), [], [
        reward_icon("Cash", "iconMoney", (-140, 0), active=False),
        reward_icon("Gems", "iconGems", (-140, 0), active=False),
        reward_icon("Hammers", "iconHammers", (-140, 0), active=False),
        reward_icon("Keys", "iconKeys", (-140, 0), active=False),
        node("Dice", rect((-140, 0), (70, 70)), [], [
            image("Face", (0, 0), (64, 64), role="card", color=[1, 1, 1, 1]),
            image("Pip", (0, 0), (18, 18), role="dot", color=[0.055, 0.067, 0.157, 1])], active=False),
        text("Amount", "0", (30, 0), (240, 70), role="number", color=GOLD, align=3)])
    comps = [{"type": "Image"}, {"type": "UIStyled", "role": "card"}, {"type": "CanvasGroup"},
             {"type": "LayoutElement", "preferredWidth": 900, "preferredHeight": 230},
             {"type": "UIContractItem", "amountColor": GOLD, "weaponCategoryColor": [0.255, 0.588, 1.0, 1],
              "mainCanvasGroup": "CardTemplate", "claimButton": at + "Claim", "progressContainer": at + "Progress",
              "progressBar": at + "Progress/Frame/Fill", "progressText": at + "Progress/Count",
              "contractText": at + "Text", "checkmark": at + "Checkmark", "rewardText": at + "Reward/Amount",
              "rewardCash": at + "Reward/Cash", "rewardGems": at + "Reward/Gems",
              "rewardHammers": at + "Reward/Hammers", "rewardKeys": at + "Reward/Keys",
              "rewardDice": at + "Reward/Dice"}]
    return node("CardTemplate", rect((0, 0), (900, 230)), comps, [
        text("Text", "KILL ENEMIES", (-150, 35), (560, 110), role="label", align=3),
        reward, progress, claim, checkmark], active=False)


def contracts():
    p = "Popup/"
    timer = node("Timer", rect((0, 520), (800, 90)), [{"type": "CanvasGroup"}], [
        text("Caption", "ENDS IN", (-190, 0), (300, 70), role="caption", align=5),
        text("Time", "00:00:00", (160, 0), (320, 80), role="number", align=3)])
    cards = node("Cards", rect((0, 100), (900, 740)), [
        {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": 1, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}])
    progress = node("SecretProgress", rect((0, -370), (860, 150)), [], [
        image("World", (-360, 0), (120, 120), role="iconPuzzles"),
        text("Caption", "SECRET MISSION", (40, 40), (600, 56), role="caption", align=3),
        image("Frame", (10, -20), (560, 48), role="barFrame", children=[
            image("Fill", (0, 0), (0, 0), role="barFill", anchor=((0, 0), (0, 1)), pivot=(0, 0.5),
                  extra=[{"type": "UISlicedProgress"}])]),
        text("Count", "0/3", (350, -20), (140, 70), role="number"),
        button("Info", "?", "", "UIContracts.OnSecretMissionInfo", (350, 50), (84, 84),
               role="buttonSecondary")])
    subtitle = text("Subtitle", "CLAIM ALL THREE TO UNLOCK THE SECRET MISSION", (0, -490), (860, 70), role="caption",
                    color=MUTED)
    play = button("PlayButton", "PLAY SECRET MISSION", "", "UIContracts.OnPlayButton", (0, -410), (700, 170),
                  role="buttonAccent", active=False, extra=[{"type": "YoYoButton", "amount": 1.05, "time": 0.5}])
    check = node("Checkmark", rect((0, -360), (160, 160)), [], [
        image("Disc", (0, 0), (150, 150), role="dot", color=GREEN),
        text("Tick", "\u2714", (0, 0), (130, 130), role="display", color=[1, 1, 1, 1])], active=False)
    next_panel = node("NextMission", rect((0, -500), (800, 150)), [], [
        text("Caption", "NEW MISSIONS IN", (0, 40), (800, 60), role="caption"),
        text("Time", "00:00:00", (0, -30), (500, 80), role="number")], active=False)
    offline = node("NoInternet", rect((0, 100), (820, 400)), [], [
        text("Glyph", "!", (0, 90), (160, 160), role="display", color=[1.0, 0.302, 0.369, 1]),
        text("Caption", "NO INTERNET CONNECTION", (0, -40), (800, 80), role="title"),
        text("Hint", "MISSIONS NEED A CONNECTION", (0, -120), (800, 60), role="caption", color=MUTED)], active=False)
    close = button("Close", "X", "", "UIContracts.Hide", (400, 570), (110, 110), role="buttonSecondary")
    popup = image("Popup", (0, -60), (980, 1300), role="panel", children=[
        timer, cards, progress, subtitle, play, check, next_panel, offline, close])
    screen = {"type": "UIContracts", "uiType": 18, "contractItem": "CardTemplate", "popup": "Popup",
              "contractsParent": p + "Cards", "playButton": p + "PlayButton", "secretInfo": p + "SecretProgress/Info",
              "checkmark": p + "Checkmark", "subtitle": p + "Subtitle", "nextMissionPanel": p + "NextMission",
              "progressObject": p + "SecretProgress", "contractsProgress": p + "SecretProgress/Frame/Fill",
              "contractsProgressText": p + "SecretProgress/Count", "topTimerText": p + "Timer/Time",
              "nextMissionTimerText": p + "NextMission/Time", "noInternetPanel": p + "NoInternet",
              "timerCanvasGroup": p + "Timer", "screenDarken": "ScreenDarken", "background": "Background",
              "title": "Title", "infoBg": p + "SecretProgress/World",
              "screenDarkenColor": [0, 0, 0, 0.45], "screenFadeoutColor": [0, 0, 0, 0.3]}
    children = [
        image("Background", (0, 0), (0, 0), color=[0.039, 0.047, 0.125, 0.88], raycast=True, anchor=FULL),
        image("ScreenDarken", (0, 0), (0, 0), color=[0, 0, 0, 0.45], anchor=FULL, active=False),
        text("Title", "MISSIONS", (0, 700), (900, 150), role="display", color=GOLD),
        popup,
        contract_card(),
    ]
    return node("Contracts", rect((0, 0), (0, 0), FULL),
                [{"type": "CanvasGroup"}, screen,
                 {"type": "BackButton", "action": [{"target": "", "method": "UIContracts.Hide"}]}],
                children, active=False)


def amount_group(name, role, color):
    return node(name, rect((0, 60), (600, 420)), [{"type": "CanvasGroup"}], [
        image("Glow", (0, 60), (360, 360), role="dot", color=[color[0], color[1], color[2], 0.18]),
        image("Icon", (0, 60), (240, 240), role=role),
        text("Value", "+0", (0, -150), (560, 130), role="display", color=color)], active=False)


def reward_popup():
    """One prize over its owner's screen: the amount, or the gun or hero turning in its box, and CLAIM."""
    gun = node("GunGroup", rect((0, 60), (760, 560)), [{"type": "CanvasGroup"}], [
        image("Floor", (0, -200), (520, 60), role="dot", color=[0.039, 0.047, 0.125, 0.5]),
        node("Stage", rect((0, 0), (0, 0), FULL), [{"type": "UIModel", "lightDirection": [0.4, -0.5, -0.8],
                                                    "ambientLight": [0.5, 0.5, 0.56, 1]}], [
            node("Holder", rect((0, 0), (10, 10)))])], active=False)
    hero = {"name": "Hero", "template": "Prefabs/UI/Collection/PreviewCharacter", "position": [0, 0, 0],
            "rotation": [0, 0, 0], "scale": [300, 300, 300]}
    outfit = node("OutfitGroup", rect((0, 40), (760, 660)), [{"type": "CanvasGroup"}], [
        image("Floor", (0, -300), (420, 70), role="dot", color=[0.039, 0.047, 0.125, 0.5]),
        node("Stage", rect((0, 0), (0, 0), FULL), [{"type": "UIModel", "lightDirection": [0.4, -0.5, -0.8],
                                                    "ambientLight": [0.5, 0.5, 0.56, 1]}], [
            # The hero faces the player from here; the popup turns the hero itself.
            {"name": "Facing", "position": [0, -300, 0], "rotation": [0, 180, 0], "children": [hero]}])],
        active=False)
    card = image("Popup", (0, 60), (900, 1120), role="panel", children=[
        text("Title", "5 LAPS COMPLETED", (0, 440), (820, 150), role="title"),
        gun, outfit,
        amount_group("CashGroup", "iconMoney", GOLD),
        amount_group("GemGroup", "iconGems", [0.255, 0.816, 1.0, 1]),
        amount_group("HammerGroup", "iconHammers", [0.85, 0.87, 0.93, 1]),
        node("SpawnRect", rect((0, 120), (300, 300))),
        text("Hint", "DRAG TO TURN", (0, -330), (600, 60), role="caption", color=MUTED)])
    claim = button("Claim", "CLAIM", "", "UIWeeklyEventRewardPopup.OnClaimButton", (0, -560), (560, 170),
                   role="buttonAccent")
    screen = {"type": "UIWeeklyEventRewardPopup", "titleLabel": "Popup/Title",
              "cashValue": "Popup/CashGroup/Value", "gemsValue": "Popup/GemGroup/Value",
              "hammerValue": "Popup/HammerGroup/Value", "gunGroup": "Popup/GunGroup", "gemGroup": "Popup/GemGroup",
              "cashGroup": "Popup/CashGroup", "hammerGroup": "Popup/HammerGroup", "outfitGroup": "Popup/OutfitGroup",
              "background": "Background", "popup": "Popup", "button": "Claim",
              "previewParent": "Popup/GunGroup/Stage/Holder",
              "playerPreview": "Popup/OutfitGroup/Stage/Facing/Hero", "rewardSpawnRect": "Popup/SpawnRect"}
    background = image("Background", (0, 0), (0, 0), color=[0.02, 0.03, 0.08, 0.85], raycast=True, anchor=FULL,
                       extra=[{"type": "CanvasGroup"}])
    return node("RewardPopup", rect((0, 0), (0, 0), FULL), [screen], [background, card, claim], active=False)


if __name__ == "__main__":
    write("Contracts", contracts())
    write("RewardPopup", reward_popup())
