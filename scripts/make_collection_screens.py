#!/usr/bin/env python3
"""Writes the gun collection and outfit screens' templates (assets/Prefabs/UI/Customize.json,
Outfits.json and their pages, cells, page dot and preview character under Prefabs/UI/Collection/)
in the shared style of make_ui_screens.py. Run it after changing a layout:
python3 scripts/make_collection_screens.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import asset_paths  # noqa: E402
from make_ui_screens import CENTER, FULL, button, image, node, panel, rect, text, write  # noqa: E402

DIM = [0.682, 0.714, 0.878, 1]
ACCENT = [1.0, 0.69, 0.125, 1]


def write_sub(name, tree):
    write(os.path.join("Collection", name), tree)


def preview_character():
    """The hero's body without his physics or run: a model to dress and arm on a screen."""
    with open(asset_paths.source("Prefabs", "Player.json")) as f:
        hero = json.load(f)
    keep = {"MeshRenderer", "SkinnedMeshRenderer", "Animator"}

    def strip(n):
        out = {k: v for k, v in n.items() if k not in ("components", "children", "layer")}
        comps = [dict(c) for c in n.get("components", []) if c["type"] in keep]
        for c in comps:
            if c["type"] == "Animator":
                c["controller"] = "Animators/Preview"
        if comps:
            out["components"] = comps
        kids = [strip(c) for c in n.get("children", []) if c.get("name") != "Targeting"]
        if kids:
            out["children"] = kids
        return out

    character = next(c for c in hero["children"] if c["name"] == "Character")
    return {"name": "PreviewCharacter",
            "components": [{"type": "Weapons", "_rightHand": "Character/RotationFix/ArmR/RightHand",
                            "_leftHand": "Character/RotationFix/ArmL/LeftHand"},
                           {"type": "AddonManager"}],
            "children": [strip(character)]}


def stage(name, pos, size, hero_y, hero_scale, hero_turn, children=()):
    """A box whose UIModel draws the preview character standing in it."""
    hero = {"name": "Hero", "template": "Prefabs/UI/Collection/PreviewCharacter",
            "position": [0, hero_y, 0], "rotation": [0, hero_turn, 0], "scale": [hero_scale] * 3}
    model = node("Stage", rect((0, 0), (0, 0), FULL),
                 [{"type": "UIModel", "lightDirection": [0.4, -0.5, -0.8], "ambientLight": [0.5, 0.5, 0.56, 1]}],
                 [hero])
    return node(name, rect(pos, size), [], [model] + list(children))


def page_dot():
    dot = lambda name, color, active: node(name, rect((0, 0), (30, 30)), [
        {"type": "Image", "sprite": "Sprites/UI/Dot", "color": color, "raycastTarget": False}], active=active)
    return node("PageDot", rect((0, 0), (36, 36)),
                [{"type": "LayoutElement", "preferredWidth": 36, "preferredHeight": 36}],
                [dot("Active", [1, 1, 1, 1], False), dot("InActive", [1, 1, 1, 0.3], True)])


def arrow(name, label, target, method, x, y):
    # x within the screen: the 100-wide button keeps clear of its edge.
    return button(name, label, target, method, (x, y), (100, 170), role="buttonSecondary",
                  extra=[{"type": "CanvasGroup"}])


def scroll(target_method, pos, size, page_size):
    content = node("Content", rect((0, 0), page_size, ((0, 0.5), (0, 0.5)), (0, 0.5)),
                   [{"type": "HorizontalLayoutGroup", "spacing": 0, "childControlWidth": False,
                     "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
                    {"type": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 0}])
    view = node("ViewPort", rect((0, 0), page_size), [{"type": "RectMask"}], [content])
    return node("Scroll", rect(pos, size),
                [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True},
                 {"type": "UIPagedScroll", "Content": "Scroll/ViewPort/Content", "ViewPort": "Scroll/ViewPort",
                  "snapInterval": 0.3, "OnDragStopped": [target_method]}],
                [view])


def paging(pos):
    return node("Paging", rect(pos, (600, 60)),
                [{"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": CENTER,
                  "childControlWidth": False, "childControlHeight": False,
                  "childForceExpandWidth": False, "childForceExpandHeight": False},
                 {"type": "UICustomizePaging", "pPagingElement": "Prefabs/UI/Collection/PageDot",
                  "pagingParent": "Paging"}])


# ---- the gun collection ----

def customize_cell():
    preview = node("Preview", rect((0, 0), (10, 10)), [], [])
    visual = node("Visual", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup"}], [preview])
    return node("CustomizeCell", rect((0, 0), (310, 250)),
                [{"type": "Image"}, {"type": "UIStyled", "role": "card"}, {"type": "RectMask"},
                 {"type": "Button", "onClick": [{"target": "", "method": "UICustomizeCell.OnClick"}]},
                 {"type": "UICustomizeCell", "previewParent": "Visual/Preview", "visual": "Visual",
                  "visualSelected": "Selected", "visualDefault": "Default"}],
                [image("Default", (0, 0), (0, 0), color=[1, 1, 1, 0.04], anchor=FULL),
                 image("Selected", (0, 0), (0, 0), color=[1.0, 0.69, 0.125, 0.35], anchor=FULL, active=False),
                 visual])


def customize_page():
    cells = node("Cells", rect((0, 0), (0, 0), FULL),
                 [{"type": "GridLayoutGroup", "cellSize": [310, 250], "spacing": [22, 22], "childAlignment": 0,
                   "constraint": 1, "constraintCount": 3, "padding": {"left": 13, "right": 0, "top": 10, "bottom": 0}}])
    return node("CustomizePage", rect((0, 0), (1000, 800)),
                [{"type": "LayoutElement", "preferredWidth": 1000, "preferredHeight": 800},
                 {"type": "UICustomizePage", "pCell": "Prefabs/UI/Collection/CustomizeCell", "cellParent": "Cells"}],
                [cells])


def stat_row(name, label, y):
    """A stat's name, its number and a bar filled by it against the catalogue's largest."""
    fill = node("Fill", rect((0, 0), (420, 18)),
                [{"type": "Image", "sprite": "Sprites/UI/BarFill", "color": [0.357, 0.89, 0.42, 1],
                  "raycastTarget": False, "imageType": 3, "fillMethod": 0, "fillAmount": 0.5}])
    return node(name, rect((0, y), (420, 90)), [], [
        text("Label", label, (-100, 18), (220, 50), role="caption", align=3, color=DIM),
        text("Value", "0", (150, 18), (120, 56), role="number", align=5),
        image("Frame", (0, -26), (420, 18), role="barFrame", children=[fill]),
    ])


def skin_button(name, label, method, x):
    return button(name, None, "", method, (x, -245), (110, 100), role="buttonSecondary", children=[
        text("IconEnabled", label, (0, 0), (100, 90), role="title"),
        text("IconDisabled", label, (0, 0), (100, 90), role="title", color=[1, 1, 1, 0.25], active=False)])


def customize():
    target = lambda method: {"target": "", "method": "UICustomize." + method}
    fire = lambda name, label, active: node(name, rect((0, -130), (200, 54)), [], [
        image("Pill", (0, 0), (200, 54), role="counter"),
        text("Label", label, (0, 0), (190, 46), role="caption")], active=active)
    box = node("Box", rect((0, 0), (0, 0), FULL), [{"type": "Image"}, {"type": "UIStyled", "role": "panel"}], [
        text("GunName", "PISTOL", (0, 250), (440, 80), role="title"),
        stat_row("Damage", "DAMAGE", 150),
        stat_row("Ammo", "MAGAZINE", 40),
        fire("Single", "SINGLE", True), fire("Burst", "BURST", False), fire("Auto", "AUTO", False),
        node("Multiplier", rect((150, -130), (110, 60)), [], [
            image("Pill", (0, 0), (110, 60), role="counter", color=ACCENT),
            text("Label", "x2", (0, 0), (100, 54), role="number", color=[0.055, 0.067, 0.157, 1])], active=False),
        text("SkinName", "SKIN 1", (0, -245), (220, 70), role="label"),
        skin_button("SkinLeft", "<", "UICustomize.OnChangeSkinLeft", -165),
        skin_button("SkinRight", ">", "UICustomize.OnChangeSkinRight", 165),
    ])
    stats = node("Stats", rect((265, 380), (470, 600)), [], [box])
    suitcase = node("Suitcase", rect((0, -330), (520, 360)),
                    [{"type": "UICustomizeSuitcaseAnimEvents", "openTime": 0.45,
                      "OnSuitcaseOpened": [target("OnSuitcaseOpened")]},
                     {"type": "UIScaleAnim", "startScale": 1, "endScale": 0, "time": 0.35, "delay": 0.1,
                      "easing": 26, "autoplay": True}],
                    [image("Case", (0, -20), (520, 300), color=[0.45, 0.3, 0.15, 1]),
                     image("Lid", (0, 150), (520, 70), color=[0.55, 0.38, 0.2, 1]),
                     image("Handle", (0, 205), (160, 40), color=[0.3, 0.2, 0.1, 1]),
                     image("Lock", (0, 110), (80, 60), color=ACCENT)])
    children = [
        image("Background", (0, 0), (0, 0), color=[0.086, 0.102, 0.212, 1], anchor=FULL),
        image("Glow", (-265, 380), (500, 620), color=[0.259, 0.298, 0.569, 1]),
        text("Title", "PISTOLS", (-20, 800), (700, 120), role="display"),
        button("Close", "X", "", "UICustomize.OnExitButton", (440, 800), (140, 140), role="buttonSecondary"),
        stage("Player", (-265, 380), (470, 600), -250, 250, -150),
        stats,
        scroll(target("OnScrollFinished"), (0, -330), (1000, 800), (1000, 800)),
        arrow("Left", "<", "", "UICustomize.OnLeftButton", -470, -330),
        arrow("Right", ">", "", "UICustomize.OnRightButton", 470, -330),
        paging((0, -800)),
        suitcase,
    ]
    preview = {"type": "UICustomizePreview", "gunName": "Stats/Box/GunName", "damageLabel": "Stats/Box/Damage/Value",
               "ammoLabel": "Stats/Box/Ammo/Value", "multiplierLabel": "Stats/Box/Multiplier/Label",
               "multiplierParent": "Stats/Box/Multiplier", "player": "Player/Stage/Hero", "statsBox": "Stats/Box",
               "fireTypeSingle": "Stats/Box/Single", "fireTypeBurst": "Stats/Box/Burst",
               "fireTypeAuto": "Stats/Box/Auto", "changeSkinLeftButton": "Stats/Box/SkinLeft",
               "changeSkinRightButton": "Stats/Box/SkinRight", "skinName": "Stats/Box/SkinName",
               "damageBar": "Stats/Box/Damage/Frame/Fill", "ammoBar": "Stats/Box/Ammo/Frame/Fill"}
    screen = {"type": "UICustomize", "uiType": 6, "pCustomizePage": "Prefabs/UI/Collection/CustomizePage",
              "preview": "", "paging": "Paging", "pageParent": "Scroll/ViewPort/Content", "scroll": "Scroll",
              "background": "Background", "buttonLeft": "Left", "buttonRight": "Right", "titleText": "Title",
              "closeButton": "Close", "titleRect": "Title", "statsRect": "Stats", "playerRect": "Player",
              "pagingRect": "Paging", "glow": "Glow"}
    return panel("Customize", [screen, preview], children, backdrop=(0.039, 0.047, 0.125, 0.96),
                 back=target("OnExitButton"))


# ---- the outfits ----

def outfits_cell():
    view = node("View", rect((0, 0), (180, 210)), [], [
        node("Unlocked", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup"}], [
            image("Card", (0, 0), (0, 0), role="card", anchor=FULL)]),
        node("Selected", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
            node("Card", rect((0, 0), (0, 0), FULL), [{"type": "Image", "sprite": "Sprites/UI/Panel", "imageType": 1,
                                                       "color": ACCENT, "raycastTarget": False}])]),
        image("Icon", (0, 22), (110, 130)),
        text("Name", "DEFAULT", (0, -76), (170, 44), role="caption", resizeTextMaxSize=34),
    ])
    return node("OutfitsCell", rect((0, 0), (180, 230)),
                [{"type": "Image", "color": [0, 0, 0, 0]},
                 {"type": "Button", "onClick": [{"target": "", "method": "UIOutfitsCell.OnClick"}]},
                 {"type": "UIOutfitsCell", "view": "View", "groupSelected": "View/Selected",
                  "groupUnlocked": "View/Unlocked", "nameLabel": "View/Name", "icon": "View/Icon",
                  "liftedY": 12, "loweredY": -6}],
                [view])


def outfits_page():
    cells = node("Cells", rect((0, 0), (0, 0), FULL),
                 [{"type": "GridLayoutGroup", "cellSize": [180, 230], "spacing": [14, 14], "childAlignment": 0,
                   "constraint": 1, "constraintCount": 5, "padding": {"left": 23, "right": 0, "top": 16, "bottom": 0}}])
    return node("OutfitsPage", rect((0, 0), (1000, 760)),
                [{"type": "LayoutElement", "preferredWidth": 1000, "preferredHeight": 760},
                 {"type": "UIOutfitsPage", "pOutfitsCell": "Prefabs/UI/Collection/OutfitsCell", "cellOwner": "Cells"}],
                [cells])


def outfits():
    target = lambda method: {"target": "", "method": "UIOutfits." + method}
    opening = node("Opening", rect((0, 0), (10, 10)),
                   [{"type": "UICustomizeSuitcaseAnimEvents", "openTime": 0.15,
                     "OnSuitcaseOpened": [target("PlayOpenAnimation")]}])
    drag = node("DragArea", rect((0, 370), (1000, 780)),
                [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True},
                 {"type": "UIOutfitsPreview", "player": "Player/Stage/Hero", "playerRect": "Player"}])
    children = [
        image("Background", (0, 0), (0, 0), color=[0.086, 0.102, 0.212, 1], anchor=FULL),
        image("PreviewBackground", (0, 380), (760, 760), role="panel"),
        image("Glow", (0, 400), (520, 640), color=[0.3, 0.35, 0.66, 1]),
        text("Title", "CLASSIC", (-20, 830), (700, 120), role="display"),
        button("Close", "X", "", "UIOutfits.OnExitButton", (440, 830), (140, 140), role="buttonSecondary"),
        image("Shadow", (0, 70), (300, 50), color=[0, 0, 0, 0.45]),
        stage("Player", (0, 390), (600, 700), -320, 330, -90),
        drag,
        scroll(target("OnScrollEnded"), (0, -420), (1000, 760), (1000, 760)),
        arrow("Left", "<", "", "UIOutfits.OnLeftButton", -470, -420),
        arrow("Right", ">", "", "UIOutfits.OnRightButton", 470, -420),
        paging((0, -850)),
        text("Hint", "DRAG TO TURN", (0, 10), (600, 50), role="caption", color=DIM),
        opening,
    ]
    screen = {"type": "UIOutfits", "uiType": 15, "pOutfitsPage": "Prefabs/UI/Collection/OutfitsPage",
              "preview": "DragArea", "pageOwner": "Scroll/ViewPort/Content", "scroll": "Scroll", "pageTitle": "Title",
              "paging": "Paging", "background": "Background", "previewBackground": "PreviewBackground",
              "glow": "Glow", "closeButton": "Close", "titleRect": "Title", "playerRect": "Player",
              "pagingRect": "Paging", "shadow": "Shadow", "buttonLeft": "Left", "buttonRight": "Right"}
    return panel("Outfits", [screen], children, backdrop=(0.039, 0.047, 0.125, 0.96), back=target("OnExitButton"))


if __name__ == "__main__":
    write_sub("PreviewCharacter", preview_character())
    write_sub("PageDot", page_dot())
    write_sub("CustomizeCell", customize_cell())
    write_sub("CustomizePage", customize_page())
    write_sub("OutfitsCell", outfits_cell())
    write_sub("OutfitsPage", outfits_page())
    write("Customize", customize())
    write("Outfits", outfits())
