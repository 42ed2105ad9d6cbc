#!/usr/bin/env python3
"""Writes the shops' screen templates (assets/Prefabs/UI/Shop.json, ...) with the helpers and style
roles of make_ui_screens.py. Run it after changing a layout: python3 scripts/make_shop_screens.py
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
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


if __name__ == "__main__":
    write("Shop", shop())
