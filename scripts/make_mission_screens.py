#!/usr/bin/env python3
"""Writes the missions screen's template (assets/Prefabs/UI/Contracts.json) with the helpers and the
style roles of make_ui_screens.py. Run it after changing the layout: python3 scripts/make_mission_screens.py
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
    timer = node("Timer", rect((0, 560), (800, 90)), [{"type": "CanvasGroup"}], [
        text("Caption", "ENDS IN", (-170, 0), (300, 70), role="caption", align=5),
        text("Time", "00:00:00", (130, 0), (320, 80), role="number", align=3)])
    cards = node("Cards", rect((0, 160), (900, 740)), [
        {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": 1, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}])
    progress = node("SecretProgress", rect((0, -300), (860, 150)), [], [
        image("World", (-360, 0), (120, 120), role="iconPuzzles"),
        text("Caption", "SECRET MISSION", (40, 40), (600, 56), role="caption", align=3),
        image("Frame", (10, -20), (560, 48), role="barFrame", children=[
            image("Fill", (0, 0), (0, 0), role="barFill", anchor=((0, 0), (0, 1)), pivot=(0, 0.5),
                  extra=[{"type": "UISlicedProgress"}])]),
        text("Count", "0/3", (350, -20), (140, 70), role="number"),
        button("Info", "?", "", "UIContracts.OnSecretMissionInfo", (350, 50), (84, 84),
               role="buttonSecondary")])
    subtitle = text("Subtitle", "CLAIM ALL THREE TO UNLOCK THE SECRET MISSION", (0, -420), (860, 70), role="caption",
                    color=MUTED)
    play = button("PlayButton", "PLAY SECRET MISSION", "", "UIContracts.OnPlayButton", (0, -360), (700, 170),
                  role="buttonAccent", active=False, extra=[{"type": "YoYoButton", "amount": 1.05, "time": 0.5}])
    check = node("Checkmark", rect((0, -250), (160, 160)), [], [
        image("Disc", (0, 0), (150, 150), role="dot", color=GREEN),
        text("Tick", "\u2714", (0, 0), (130, 130), role="display", color=[1, 1, 1, 1])], active=False)
    next_panel = node("NextMission", rect((0, -440), (800, 150)), [], [
        text("Caption", "NEW MISSIONS IN", (0, 40), (800, 60), role="caption"),
        text("Time", "00:00:00", (0, -30), (500, 80), role="number")], active=False)
    offline = node("NoInternet", rect((0, 100), (820, 400)), [], [
        text("Glyph", "!", (0, 90), (160, 160), role="display", color=[1.0, 0.302, 0.369, 1]),
        text("Caption", "NO INTERNET CONNECTION", (0, -40), (800, 80), role="title"),
        text("Hint", "MISSIONS NEED A CONNECTION", (0, -120), (800, 60), role="caption", color=MUTED)], active=False)
    close = button("Close", "X", "", "UIContracts.Hide", (400, 630), (110, 110), role="buttonSecondary")
    popup = image("Popup", (0, -40), (980, 1420), role="panel", children=[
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
        text("Title", "MISSIONS", (0, 780), (900, 150), role="display", color=GOLD),
        popup,
        contract_card(),
    ]
    return node("Contracts", rect((0, 0), (0, 0), FULL),
                [{"type": "CanvasGroup"}, screen,
                 {"type": "BackButton", "action": [{"target": "", "method": "UIContracts.Hide"}]}],
                children, active=False)


if __name__ == "__main__":
    write("Contracts", contracts())
