#!/usr/bin/env python3
"""Writes the shops' screen templates (assets/Prefabs/UI/Shop.json, ...) with the helpers and style
roles of make_ui_screens.py. Run it after changing a layout: python3 scripts/make_shop_screens.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import asset_paths  # noqa: E402
from make_ui_screens import CENTER, FULL, button, image, node, panel, rect, text, write  # noqa: E402

GOLD = [1.0, 0.784, 0.227, 1]
MUTED = [0.682, 0.714, 0.878, 1]
DEFAULT_SLOT = [0.255, 0.29, 0.55, 1]
MONEY_SLOT = [0.2, 0.55, 0.3, 1]
GEMS_SLOT = [0.55, 0.25, 0.6, 1]
HAMMERS_SLOT = [0.6, 0.4, 0.2, 1]


# ---- the gun shop ----

def shop_card():
    """A gun (or a currency) on its frame, the price or advert button under it."""
    at = "ShopItem/"
    with_money = node("WithMoney", rect((0, 0), (0, 0), FULL), [], [
        image("Coin", (-80, 2), (60, 60), role="iconMoney"),
        text("Price", "250", (30, 4), (170, 80), role="number", align=3)])
    with_ad = node("WithAd", rect((0, 0), (0, 0), FULL), [], [
        text("Label", "\u25b6 FREE", (0, 4), (240, 80), role="label")], active=False)
    buy = button("Button", None, "ShopItem", "UIShopitem.OnClick", (0, -175), (270, 110), role="buttonAccent",
                  children=[with_money, with_ad],
                  extra=[{"type": "WatchAdButton", "_watchAd": at + "Button/WithAd"}])
    money_obj = image("MoneyObj", (0, 70), (150, 150), active=False, children=[
        text("Amount", "+0", (0, -120), (260, 80), role="number", color=GOLD)])
    comps = [{"type": "Image"}, {"type": "UIStyled", "role": "card"},
             {"type": "LayoutElement", "preferredWidth": 320, "preferredHeight": 500},
             {"type": "UIShopitem", "price": at + "Button/WithMoney/Price", "notEnough": at + "NotEnough",
              "btn": at + "Button", "withAd": at + "Button/WithAd", "withMoney": at + "Button/WithMoney",
              "done": at + "Done", "gunSpot": at + "GunBox/GunSpot", "outOfStock": at + "OutOfStock",
              "gunSlot": at + "GunSlot", "epicObject": at + "Epic", "defaultColor": DEFAULT_SLOT,
              "moneyColor": MONEY_SLOT, "gemsColor": GEMS_SLOT, "hammersColor": HAMMERS_SLOT,
              "moneyIconSprite": "Sprites/UI/IconMoney", "gemsIconSprite": "Sprites/UI/IconGem",
              "hammerIconSprite": "Sprites/UI/IconHammer", "moneyObj": at + "MoneyObj"}]
    gun_box = node("GunBox", rect((0, 70), (290, 260)),
                   [{"type": "UIModel", "lightDirection": [0.4, -0.5, -0.8], "ambientLight": [0.55, 0.55, 0.6, 1]}],
                   [node("GunSpot", rect((0, 0), (10, 10)), [], [])])
    return node("ShopItem", rect((0, 0), (320, 500)), comps, [
        image("GunSlot", (0, 70), (290, 290), color=DEFAULT_SLOT),
        image("Epic", (0, 70), (290, 290), color=GOLD, active=False, children=[
            image("Inner", (0, 0), (270, 270), color=[0.45, 0.3, 0.1, 1]),
            text("Badge", "SUPER", (0, 120), (200, 50), role="caption", color=[1, 1, 1, 1])]),
        gun_box,
        money_obj,
        text("OutOfStock", "SOLD OUT", (0, 70), (280, 90), role="title", color=MUTED, active=False),
        node("NotEnough", rect((0, -100), (290, 50)),
             [{"type": "Text", "text": "NOT ENOUGH", "alignment": CENTER, "raycastTarget": False,
               "resizeTextForBestFit": True, "resizeTextMinSize": 20, "resizeTextMaxSize": 40,
               "color": [1, 0.42, 0.38, 1]}, {"type": "UIStyled", "role": "caption"},
              {"type": "UIScaleAnim", "startScale": 0.6, "endScale": 1, "time": 0.3, "easing": 26, "autoplay": True}],
             active=False),
        buy,
        node("Done", rect((0, -175), (270, 110)), [], [
            image("Pill", (0, 0), (270, 110), role="counter", color=[0.357, 0.89, 0.42, 1]),
            text("Label", "\u2714 TAKEN", (0, 2), (250, 90), role="label")], active=False),
    ], active=False)


def shop():
    target = {"target": "", "method": "UIShop.Hide"}
    leave = button("NoThanks", "NO THANKS", "", "UIShop.Hide", (0, -360), (520, 140), role="buttonSecondary",
                   extra=[{"type": "CanvasGroup"},
                          {"type": "UIFadeAnim", "startingAlpha": 0, "finalAlpha": 1, "time": 0.4, "delay": 0.6,
                           "autoplay": False}])
    spot = node("ItemSpot", rect((0, 60), (1040, 520)),
                [{"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": CENTER,
                  "childControlWidth": False, "childControlHeight": False,
                  "childForceExpandWidth": False, "childForceExpandHeight": False}])
    children = [
        image("Glow", (0, 60), (1080, 700), color=[0.13, 0.15, 0.32, 0.9]),
        text("Title", "GUN SHOP", (0, 470), (900, 140), role="display"),
        text("Subtitle", "PICK A NEW GUN", (0, 380), (900, 70), role="label", color=MUTED),
        spot,
        leave,
        shop_card(),
    ]
    screen = {"type": "UIShop", "uiType": 14, "item": "ShopItem", "itemSpot": "ItemSpot",
              "noThanksFade": "NoThanks"}
    return panel("Shop", [screen], children, backdrop=(0.039, 0.047, 0.125, 0.78), back=target)


# ---- the suitcase rooms ----

def reward_face(name, role=None, sprite=None, amount=True, preview=None, active=False):
    kids = []
    if role or sprite:
        comps = [{"type": "Image", "raycastTarget": False}]
        if sprite:
            comps[0]["sprite"] = sprite
        if role:
            comps.append({"type": "UIStyled", "role": role})
        kids.append(node("Icon", rect((0, 20), (110, 110)), comps))
    if preview == "gun":
        kids.append(node("Box", rect((0, 10), (260, 170)),
                         [{"type": "UIModel", "lightDirection": [0.4, -0.5, -0.8], "ambientLight": [0.55, 0.55, 0.6, 1]}],
                         [node("Preview", rect((0, 0), (10, 10)), [], [])]))
    if preview == "outfit":
        kids.append(image("Preview", (0, 10), (150, 170), color=[1, 1, 1, 1]))
    if amount:
        kids.append(text("Amount", "+0", (0, -70), (260, 70), role="number", color=GOLD))
    return node(name, rect((0, 0), (280, 240)), [], kids, active=active)


def container(name, balloon=False):
    """A suitcase (or a balloon): its body, the reward slot it opens onto and its advert button."""
    at = name + "/"
    if balloon:
        body = node("Body", rect((0, 0), (0, 0), FULL), [], [
            image("String", (0, -150), (6, 120), color=[0.9, 0.9, 0.95, 1]),
            node("Balloon", rect((0, 10), (230, 270)),
                 [{"type": "Image", "sprite": "Sprites/UI/Dot", "color": [0.93, 0.27, 0.3, 1], "raycastTarget": False}],
                 [image("Shine", (-50, 60), (50, 70), color=[1, 1, 1, 0.45])]),
            image("Knot", (0, -128), (30, 24), color=[0.8, 0.2, 0.25, 1])])
    else:
        body = node("Body", rect((0, 0), (0, 0), FULL), [], [
            image("Case", (0, -20), (260, 180), color=[0.45, 0.3, 0.15, 1]),
            image("Band", (0, -20), (260, 26), color=[0.3, 0.2, 0.1, 1]),
            image("Lid", (0, 95), (270, 60), color=[0.55, 0.38, 0.2, 1], children=[
                image("Lock", (0, -20), (60, 50), color=GOLD)]),
            image("Handle", (0, 140), (90, 26), color=[0.3, 0.2, 0.1, 1])])
    wait = node("WaitForAd", rect((0, 0), (0, 0), FULL), [{"type": "ButtonTimer"}], [
        text("Timer", "", (0, 2), (220, 80), role="label", color=MUTED)], active=False)
    ready = node("AdReady", rect((0, 0), (0, 0), FULL), [], [
        text("Label", "\u25b6 OPEN", (0, 2), (220, 80), role="label")])
    ad = button("AdButton", None, name, "UISuitcase.OnOpen", (0, -215), (250, 100), role="buttonAccent",
                children=[ready, wait], active=False)
    comps = [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True},
             {"type": "Button", "onClick": [{"target": name, "method": "UISuitcase.OnOpen"}]},
             {"type": "LayoutElement", "preferredWidth": 320, "preferredHeight": 360},
             {"type": "UISuitcase", "btn": at + "AdButton", "rewardSlot": at + "RewardSlot",
              "moneyReward": at + "Rewards/Money", "gunReward": at + "Rewards/Gun", "outfitReward": at + "Rewards/Outfit",
              "gemsReward": at + "Rewards/Gems", "hammersReward": at + "Rewards/Hammers", "keysReward": at + "Rewards/Keys",
              "diceReward": at + "Rewards/Dice", "adReady": at + "AdButton/AdReady",
              "waitForAd": at + "AdButton/WaitForAd", "body": at + "Body", "lid": at + "Body/Lid",
              "pops": balloon}]
    if balloon:
        comps[-1]["tint"] = at + "Body/Balloon"
        del comps[-1]["lid"]
    rewards = node("Rewards", rect((0, 0), (0, 0), FULL), [], [
        reward_face("Money", role="iconMoney"), reward_face("Gun", amount=False, preview="gun"),
        reward_face("Outfit", amount=False, preview="outfit"), reward_face("Gems", role="iconGems"),
        reward_face("Hammers", role="iconHammers"), reward_face("Keys", sprite="Sprites/UI/IconKey"),
        node("Dice", rect((0, 0), (280, 240)), [], [
            image("Face", (0, 20), (100, 100), role="card", color=[1, 1, 1, 1]),
            image("Pip", (0, 20), (24, 24), role="dot", color=[0.055, 0.067, 0.157, 1]),
            text("Amount", "+0", (0, -70), (260, 70), role="number", color=GOLD)], active=False)], active=False)
    slot = node("RewardSlot", rect((0, 30), (280, 240)), [], [])
    return node(name, rect((0, 0), (320, 360)), comps, [body, slot, ad, rewards], active=False)


def leave(method):
    return button("NoThanks", "NO THANKS", "", method, (0, -360), (520, 140), role="buttonSecondary", active=False,
                  extra=[{"type": "CanvasGroup"},
                         {"type": "UIFadeAnim", "startingAlpha": 0, "finalAlpha": 1, "time": 0.4, "autoplay": False}])


def row():
    return node("Cases", rect((0, 200), (1040, 360)),
                [{"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": CENTER,
                  "childControlWidth": False, "childControlHeight": False,
                  "childForceExpandWidth": False, "childForceExpandHeight": False}])


def chest_room():
    best = node("Best", rect((0, 520), (520, 230)), [], [
        image("Pill", (0, 0), (520, 230), role="card"),
        text("Label", "BEST PRIZE", (0, 80), (400, 60), role="caption", color=MUTED),
        node("Money", rect((0, -20), (400, 150)), [], [
            image("Icon", (-90, 0), (100, 100), role="iconMoney"),
            text("Amount", "+1000", (60, 0), (240, 100), role="title", color=GOLD, align=3)], active=False),
        node("GunBox", rect((0, -20), (380, 150)),
             [{"type": "UIModel", "lightDirection": [0.4, -0.5, -0.8], "ambientLight": [0.55, 0.55, 0.6, 1]}],
             [node("Gun", rect((0, 0), (10, 10)), [], [], active=False)]),
        node("Outfit", rect((0, -20), (400, 150)), [], [
            image("Thumb", (0, 0), (130, 150), color=[1, 1, 1, 1])], active=False)])
    children = [
        image("Glow", (0, 250), (1080, 1000), color=[0.13, 0.15, 0.32, 0.9]),
        text("Title", "CASE ROOM", (0, 720), (900, 140), role="display"),
        best, row(), text("Hint", "THE FIRST ONE IS FREE", (0, -150), (900, 70), role="label", color=MUTED),
        leave("UIChestRoom.Hide"), container("Suitcase")]
    screen = {"type": "UIChestRoom", "uiType": 7, "suitcase": "Suitcase", "parent": "Cases",
              "moneyReward": "Best/Money", "gunReward": "Best/GunBox/Gun", "outfitReward": "Best/Outfit",
              "noThanks": "NoThanks"}
    return panel("ChestRoom", [screen], children, backdrop=(0.039, 0.047, 0.125, 0.78))


def secret_shop(name, kind, ui_type, title, hint, balloon):
    children = [
        image("Glow", (0, 250), (1080, 1000), color=[0.13, 0.15, 0.32, 0.9]),
        text("Title", title, (0, 620), (900, 140), role="display"),
        text("Subtitle", hint, (0, 500), (900, 70), role="label", color=MUTED),
        row(), leave(kind + ".Hide"), container("Suitcase", balloon=balloon)]
    screen = {"type": kind, "uiType": ui_type, "suitcase": "Suitcase", "parent": "Cases", "noThanks": "NoThanks"}
    return panel(name, [screen], children, backdrop=(0.039, 0.047, 0.125, 0.78))


# ---- the skin slot machine ----

SLOT = 325
REEL_Y = 300


def slots_card():
    """One reel card: a gun in one of its skins, or a currency amount, on a card; a glow behind."""
    at = "SlotsItem/"
    gun_view = node("GunView", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup"}], [
        node("GunBox", rect((0, 0), (300, 200)),
             [{"type": "UIModel", "lightDirection": [0.4, -0.5, -0.8], "ambientLight": [0.55, 0.55, 0.6, 1]}],
             [node("Preview", rect((0, 0), (10, 10)), [], [])])])
    cash_view = node("CashView", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup"}], [
        image("IconCash", (0, 30), (130, 130), role="iconMoney", active=False),
        image("IconHammer", (0, 30), (130, 130), role="iconHammers", active=False),
        image("IconDice", (0, 30), (120, 120), role="card", color=[1, 1, 1, 1], active=False, children=[
            image("Pip", (-28, 28), (26, 26), role="dot", color=[0.055, 0.067, 0.157, 1]),
            image("Pip2", (0, 0), (26, 26), role="dot", color=[0.055, 0.067, 0.157, 1]),
            image("Pip3", (28, -28), (26, 26), role="dot", color=[0.055, 0.067, 0.157, 1])]),
        text("Value", "+0", (0, -95), (280, 80), role="number", color=GOLD)], active=False)
    comps = [{"type": "UISlotsItem", "gunView": at + "GunView", "cashView": at + "CashView",
              "cashValueLabel": at + "CashView/Value", "previewParent": at + "GunView/GunBox/Preview",
              "glow": at + "Glow", "iconCash": at + "CashView/IconCash", "iconHammer": at + "CashView/IconHammer",
              "iconDice": at + "CashView/IconDice"}]
    return node("SlotsItem", rect((0, 0), (300, 300)), comps, [
        image("Glow", (0, 0), (340, 340), color=[1.0, 0.784, 0.227, 0.55], active=False),
        image("Card", (0, 0), (300, 300), role="card", color=DEFAULT_SLOT),
        gun_view, cash_view], active=False)


def slots_arrows():
    return node("Arrows", rect((0, REEL_Y), (760, 140)),
                [{"type": "Animator", "controller": "Animators/SlotsArrows", "updateMode": 1}], [
        text("Left", "\u25b6", (-345, 0), (90, 120), role="display", color=GOLD),
        text("Right", "\u25c0", (345, 0), (90, 120), role="display", color=GOLD)])


def slots():
    """The machine: a frame with the reel behind a mask, the pointer arrows at its middle row, the
    free and paid spin buttons under it and the two ways out under them."""
    frame = node("SlotsBlock", rect((0, REEL_Y), (680, 780)), [], [
        image("Frame", (0, 0), (680, 780), role="panel"),
        image("Window", (0, 0), (560, 660), color=[0.055, 0.067, 0.157, 1]),
        node("Mask", rect((0, 0), (560, 660)), [{"type": "RectMask"}], [
            node("Reel", rect((0, 0), (300, 300)), [], [])]),
        image("ShadeTop", (0, 270), (560, 120), color=[0.055, 0.067, 0.157, 0.55]),
        image("ShadeBottom", (0, -270), (560, 120), color=[0.055, 0.067, 0.157, 0.55]),
        image("Row", (0, 0), (580, 8), color=[1.0, 0.784, 0.227, 0.35])])
    free = button("FreeSpin", "FREE SPIN", "", "UISlots.OnFreeSpin", (0, -180), (760, 170), role="buttonAccent",
                  active=False)
    paid = button("Spin", None, "", "UISlots.OnPaidSpin", (0, -180), (760, 170), role="buttonAccent", active=False,
                  children=[text("Label", "SPIN", (-110, 4), (300, 110), role="label"),
                            image("Gem", (90, 2), (80, 80), role="iconGems"),
                            text("Price", "10", (200, 4), (150, 100), role="number", align=3)])
    not_enough = node("NotEnoughGems", rect((0, -60), (600, 56)),
                      [{"type": "Text", "text": "NOT ENOUGH GEMS", "alignment": CENTER, "raycastTarget": False,
                        "resizeTextForBestFit": True, "resizeTextMinSize": 20, "resizeTextMaxSize": 46,
                        "color": [1, 0.42, 0.38, 1]}, {"type": "UIStyled", "role": "caption"},
                       {"type": "UIScaleAnim", "startScale": 0.6, "endScale": 1, "time": 0.3, "easing": 26,
                        "autoplay": True}], active=False)
    no_thanks = button("NoThanks", "NO THANKS", "", "UISlots.OnNoThanksButton", (0, -360), (520, 140),
                       role="buttonSecondary", extra=[{"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                       "blocksRaycasts": False}])
    done = button("Done", "DONE", "", "UISlots.OnExitButton", (0, -360), (520, 140), role="button", active=False,
                  extra=[{"type": "CanvasGroup", "alpha": 0}])
    blocker = node("InputBlocker", rect((0, 0), (0, 0), FULL),
                   [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True}], active=False)
    children = [
        image("Glow", (0, 250), (1080, 1150), color=[0.13, 0.15, 0.32, 0.9]),
        text("Title", "SKIN MACHINE", (0, 755), (900, 110), role="display", active=False),
        frame, slots_arrows(), not_enough, free, paid, no_thanks, done, slots_card(), blocker]
    screen = {"type": "UISlots", "uiType": 20, "pSlotsItem": "SlotsItem", "slotItemsParent": "SlotsBlock/Mask/Reel",
              "arrowsAnimtor": "Arrows", "spinButton": "Spin", "freeSpinButton": "FreeSpin",
              "slotsBlock": "SlotsBlock", "inputBlocker": "InputBlocker", "notEnoughGems": "NotEnoughGems",
              "priceLabel": "Spin/Price", "noThanksButton": "NoThanks", "iAmDoneLabel": "Done",
              "titleSkins": "Title"}
    return panel("Slots", [screen], children, backdrop=(0.039, 0.047, 0.125, 0.78),
                 back={"target": "", "method": "UISlots.OnExitButton"})


def slots_arrows_animator():
    """The arrows' states: resting, pulled back for a spin, blinking at the prize."""
    states = [{"name": "Arrows_Idle", "clip": {"length": 1, "loop": True}},
              {"name": "Arrows_Retract", "clip": {"length": 0.25}},
              {"name": "Arrows_Blink_Start", "clip": {"length": 0.6}}]
    return {"layers": [{"name": "Base", "defaultState": "Arrows_Idle", "states": states}]}


if __name__ == "__main__":
    write("Shop", shop())
    write("ChestRoom", chest_room())
    write("SecretShop", secret_shop("SecretShop", "UISecretShop", 21, "SECRET SHOP", "GEMS FOR THE BRAVE", False))
    write("BonusShop", secret_shop("BonusShop", "UIBonusShop", 25, "BONUS BALLOONS", "POP ONE FOR FREE", True))
    write("Slots", slots())
    with open(asset_paths.out("Animators", "SlotsArrows.json"), "w") as f:
        json.dump(slots_arrows_animator(), f, indent=1)
        f.write("\n")
