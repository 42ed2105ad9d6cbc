#!/usr/bin/env python3
"""Writes the story's screens and content: the story screen (panel 31) with its episode pages,
comic bubbles, coming-soon page and comic viewer; the story promo (34); the coming-soon panel (22)
with its follow buttons; and the comic pictures assets/Comics/1.png .. 21.png, drawn from simple
shapes (standard library only). Run it after changing a layout: python3 scripts/make_story_screens.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import asset_paths  # noqa: E402
from make_ui_screens import CENTER, FULL, button, image, node, rect, text, write  # noqa: E402
from make_ui_sprites import write_png  # noqa: E402

ROOT = asset_paths.ROOT
GOLD = [1.0, 0.784, 0.227, 1]
VIOLET = [0.36, 0.22, 0.62, 1]
MUTED = [0.682, 0.714, 0.878, 1]
EPISODES = 3
PER_EPISODE = 7  # 21 comics in all
PAGE = (1080, 1300)
# Where the bubbles of an episode stand: a winding path up the page.
PATH = [(-280, -470), (60, -380), (320, -200), (20, -40), (-300, 120), (-40, 300), (280, 440)]
EPISODE_COLORS = [[0.20, 0.42, 0.75, 1], [0.62, 0.25, 0.30, 1], [0.22, 0.55, 0.38, 1]]


# ---- the follow row and the coming-soon panel ----

SOCIALS = [("DravikFB", "STUDIO", "f", [0.23, 0.35, 0.6, 1], "reward_DravikFB"),
           ("DravikInsta", "STUDIO", "ig", [0.75, 0.3, 0.55, 1], "reward_DravikInsta"),
           ("VorlixFB", "PUBLISHER", "f", [0.23, 0.35, 0.6, 1], "reward_VorlixGamesFB"),
           ("VorlixInsta", "PUBLISHER", "ig", [0.75, 0.3, 0.55, 1], "reward_VorlixGamesInsta")]


def follow_row(name, owner, prefix, target):
    """Four follow buttons with "+50" gem badges; `prefix` is the row's path from its template root."""
    buttons, fields, labels = [], {}, []
    for i, (key, who, glyph, color, field) in enumerate(SOCIALS):
        at = prefix + key + "/"
        badge = image("Badge", (70, 80), (130, 64), role="counter", color=[0.1, 0.5, 0.9, 1], children=[
            image("Gem", (-34, 0), (40, 40), role="iconGems"),
            text("Amount", "+50", (18, 0), (80, 52), role="caption")])
        buttons.append(button(key, None, target, owner + ".On" + key, (-360 + 240 * i, 0), (200, 200),
                              role="buttonSecondary", children=[
                                  image("Disc", (0, 14), (110, 110), role="dot", color=color),
                                  text("Glyph", glyph, (0, 14), (100, 90), role="title"),
                                  text("Who", who, (0, -70), (190, 44), role="caption"), badge]))
        fields[field] = at + "Badge"
        labels.append(at + "Badge/Amount")
    fields["rewardLabels"] = labels
    return node(name, rect((0, 0), (1000, 260)), [], buttons), fields


def coming_soon_panel():
    row, fields = follow_row("Buttons", "UIComingSoon", "Card/Buttons/", "")
    row["transform"] = rect((0, -240), (1000, 260))
    preview = node("Preview", rect((0, 250), (700, 420)), [], [
        image("Frame", (0, 0), (700, 420), role="card"),
        image("Sun", (180, 90), (120, 120), role="dot", color=GOLD),
        image("Hill", (-120, -120), (520, 160), role="dot", color=[0.3, 0.6, 0.4, 1]),
        text("Soon", "NEW EPISODES\nCOMING SOON", (0, 0), (640, 240), role="title")])
    card = image("Card", (0, 0), (980, 1300), role="panel", children=[
        text("Title", "COMING SOON", (0, 540), (900, 140), role="display", color=GOLD),
        preview,
        text("Hint", "FOLLOW US FOR NEWS AND GEMS", (0, -60), (900, 70), role="label"),
        row,
        button("Back", "BACK", "", "UIComingSoon.OnBackButton", (0, -520), (480, 150), role="buttonAccent")])
    comps = [{"type": "Image", "color": [0.05, 0.03, 0.12, 0.9], "raycastTarget": True}, {"type": "CanvasGroup"},
             dict({"type": "UIComingSoon", "uiType": 22, "comingSoonPreview": "Card/Preview",
                   "allSocialButtonsContent": "Card/Buttons"}, **fields),
             {"type": "BackButton", "action": [{"target": "", "method": "UIComingSoon.OnBackButton"}]}]
    return node("ComingSoon", rect((0, 0), (0, 0), FULL), comps, [card], active=False)


def coming_soon_page():
    """The story's last page: the page's looping decoration; the follow row is the screen's."""
    comps = [{"type": "LayoutElement", "preferredWidth": PAGE[0], "preferredHeight": PAGE[1]},
             {"type": "UIComingSoonStory", "_moveUpDown": "Sign", "_underglow": "Glow", "_violetShine": "Shine"}]
    return node("ComingSoonPage", rect((0, 0), PAGE), comps, [
        image("Shine", (0, 200), (900, 900), role="dot", color=[0.55, 0.3, 0.95, 0.25]),
        image("Glow", (0, 200), (600, 600), role="dot", color=[0.9, 0.6, 1.0, 0.3]),
        node("Sign", rect((0, 200), (760, 360)), [], [
            image("Board", (0, 0), (760, 360), role="card", color=VIOLET),
            text("Soon", "TO BE\nCONTINUED...", (0, 0), (700, 300), role="display", color=GOLD)]),
        text("Hint", "FOLLOW US TO HEAR FIRST", (0, -170), (900, 70), role="label")])


# ---- episodes, pages and bubbles ----

def padlock(name, pos, scale, active=True):
    dark = [0.16, 0.16, 0.24, 1]
    return node(name, rect(pos, (100 * scale, 110 * scale)), [], [
        image("Shackle", (0, 22 * scale), (62 * scale, 70 * scale), role="dot", color=dark),
        image("Hole", (0, 22 * scale), (34 * scale, 42 * scale), role="dot", color=[1, 1, 1, 1]),
        image("Body", (0, -18 * scale), (84 * scale, 62 * scale), color=dark),
        image("Key", (0, -14 * scale), (14 * scale, 26 * scale), color=GOLD)], active)


def bubble(k, pos):
    at = "Bubbles/Bubble%d/" % k
    buy = button("Buy", None, at[:-1], "UIStoryBubble.OnBuy", (0, -10), (190, 190), role="buttonAccent",
                 active=False, extra=[{"type": "YoYoButton", "amount": 1.08, "time": 0.45, "playOnEnable": False}],
                 children=[image("Piece", (-34, 20), (60, 60), role="iconPuzzles"),
                           text("Price", "3", (36, 20), (80, 70), role="number"),
                           text("Label", "UNLOCK", (0, -50), (170, 44), role="caption")])
    bg_button = button("BgButton", None, at[:-1], "UIStoryBubble.OnSelect", (0, 0), (180, 180), role="bubble",
                       children=[{"name": "Shake", "transform": rect((0, 0), (10, 10)), "components": [{"type": "ButtonShake"}],
                                  "children": []}])
    comps = [{"type": "UIStoryBubble", "lockIcon": at + "Lock", "lockedBg": at + "LockedBg",
              "unlockedBg": at + "UnlockedBg", "comicIcon": at + "Icon", "button": at + "Buy",
              "beams": at + "Beams", "notEnough": at + "NotEnough", "bgButton": at + "BgButton",
              "comicId": at + "Id", "price": at + "Buy/Price", "yoyo": at + "Buy"}]
    return node("Bubble%d" % k, rect(pos, (220, 220)), comps, [
        image("Beams", (0, 0), (300, 300), role="dot", color=[1.0, 0.9, 0.4, 0.3], active=False),
        image("LockedBg", (0, 0), (200, 200), role="dot", color=[0.2, 0.2, 0.3, 1]),
        image("UnlockedBg", (0, 0), (200, 200), role="dot", color=GOLD, active=False),
        bg_button,
        image("Icon", (0, 10), (110, 110), role="card", color=[1, 1, 1, 1], children=[
            image("Panel1", (-26, 26), (46, 46), color=[0.45, 0.7, 1, 1]),
            image("Panel2", (26, 26), (46, 46), color=[1, 0.6, 0.4, 1]),
            image("Panel3", (0, -26), (98, 46), color=[0.5, 0.85, 0.5, 1])]),
        padlock("Lock", (0, 10), 1.0, active=False),
        text("Id", "#1", (0, -80), (160, 50), role="caption"),
        buy,
        text("NotEnough", "NOT ENOUGH PIECES", (0, 130), (420, 56), role="caption", color=[1, 0.4, 0.4, 1],
             active=False)])


def line(a, b, name):
    import math
    (x1, y1), (x2, y2) = a, b
    length = math.hypot(x2 - x1, y2 - y1)
    angle = math.degrees(math.atan2(y2 - y1, x2 - x1)) + 90
    n = node(name, rect(((x1 + x2) / 2, (y1 + y2) / 2), (18, length)),
             [{"type": "Image", "color": [1, 1, 1, 0.35], "raycastTarget": False}])
    n["rotation"] = [0, 0, angle]
    return n


def episode(e):
    lines = [line(PATH[k - 1], PATH[k], "Bubble%d to Bubble%d" % (k - 1, k)) for k in range(1, len(PATH))]
    bubbles = [bubble(k, p) for k, p in enumerate(PATH[:PER_EPISODE])]
    return node("Episode%d" % (e + 1), rect((0, 0), (0, 0), FULL),
                [{"type": "UIEpisode", "bubbles": "Bubbles", "lines": "Lines"}],
                [image("Ground", (0, 0), (1000, 1180), role="card", color=EPISODE_COLORS[e]),
                 node("Lines", rect((0, 0), (0, 0), FULL), [], lines),
                 node("Bubbles", rect((0, 0), (0, 0), FULL), [], bubbles)])


def story_page():
    comps = [{"type": "LayoutElement", "preferredWidth": PAGE[0], "preferredHeight": PAGE[1]},
             {"type": "UIStoryPage", "title": "Title", "episodeNumber": "Number", "lockText": "Locked/Text",
              "episode": "Episode", "locked": "Locked", "subLocked": "SubLocked"}]
    return node("StoryPage", rect((0, 0), PAGE), comps, [
        node("Episode", rect((0, -40), (0, 0), FULL)),
        text("Number", "EPISODE 1", (0, 600), (800, 60), role="caption", color=MUTED),
        text("Title", "EPISODE NAME", (0, 540), (900, 90), role="title"),
        image("Locked", (0, -40), (1000, 1180), color=[0.02, 0.02, 0.06, 0.8], raycast=True, children=[
            padlock("Lock", (0, 100), 1.6),
            text("Text", "COMPLETE EPISODE 1 TO UNLOCK", (0, -80), (900, 80), role="label")], active=False),
        node("SubLocked", rect((0, 0), (10, 10)), active=False)])


def comic_page():
    return node("ComicPage", rect((0, 0), (1080, 1350)),
                [{"type": "LayoutElement", "preferredWidth": 1080, "preferredHeight": 1350}], [
                    image("Image", (0, 0), (980, 1225), color=[1, 1, 1, 0.1], raycast=True, extra=[
                        {"type": "Button", "onClick": []}]),
                    image("Waiting", (0, 0), (120, 120), role="spinner")])


def comics_viewer():
    at = "Comics/"
    content = node("Content", rect((0, 0), (1080, 1350), ((0, 0.5), (0, 0.5)), (0, 0.5)),
                   [{"type": "HorizontalLayoutGroup", "spacing": 0, "childControlWidth": False,
                     "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
                    {"type": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 0}])
    view = node("ViewPort", rect((0, 0), (1080, 1350)), [{"type": "RectMask"}], [content])
    scroll = node("Scroll", rect((0, -20), (1080, 1350)),
                  [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True},
                   {"type": "UIPagedScroll", "Content": at + "Scroll/ViewPort/Content", "ViewPort": at + "Scroll/ViewPort",
                    "snapInterval": 0.3, "OnDragStopped": [{"target": at[:-1], "method": "UIComics.OnScrollEnded"}]}],
                  [view])
    controls = node("Controls", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup"}], [
        text("Number", "1", (0, 770), (200, 100), role="display", color=GOLD),
        text("Episode", "EPISODE 1", (0, 860), (700, 50), role="caption", color=MUTED),
        text("Title", "EPISODE NAME", (0, 700), (900, 60), role="label"),
        button("Left", "<", at[:-1], "UIComics.Left", (-460, -760), (140, 140), role="buttonSecondary"),
        button("Right", ">", at[:-1], "UIComics.Right", (460, -760), (140, 140), role="buttonSecondary"),
        button("Close", "X", at[:-1], "UIComics.Hide", (440, 820), (120, 120), role="buttonSecondary")])
    preview = node("Preview", rect((0, 0), (0, 0), FULL), [{"type": "RectMask"}], [
        image("Back", (0, 0), (0, 0), color=[0, 0, 0, 0.95], raycast=True, anchor=FULL, extra=[
            {"type": "Button", "onClick": [{"target": at[:-1], "method": "UIComics.ExitPreview"}]}]),
        image("Picture", (0, 0), (1024, 1024))], active=False)
    comps = [{"type": "Image", "color": [0.02, 0.01, 0.05, 0.88], "raycastTarget": True},
             {"type": "UIComics", "comicCount": EPISODES * PER_EPISODE, "scroll": at + "Scroll",
              "comicsContent": at + "Scroll/ViewPort/Content", "comicsViewport": at + "Scroll/ViewPort",
              "comicPrefab": "Prefabs/UI/Story/ComicPage", "pages": at + "Controls/Number",
              "episode": at + "Controls/Episode", "title": at + "Controls/Title", "left": at + "Controls/Left",
              "right": at + "Controls/Right", "preview": at + "Preview", "previewImg": at + "Preview/Picture",
              "background": at[:-1]}]
    return node("Comics", rect((0, 0), (0, 0), FULL), comps, [scroll, controls, preview], active=False)


def story():
    content = node("Content", rect((0, 0), PAGE, ((0, 0.5), (0, 0.5)), (0, 0.5)),
                   [{"type": "HorizontalLayoutGroup", "spacing": 0, "childControlWidth": False,
                     "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
                    {"type": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 0}])
    view = node("ViewPort", rect((0, 0), PAGE), [{"type": "RectMask"}], [content])
    pages = node("Pages", rect((0, 20), PAGE),
                 [{"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True},
                  {"type": "UIPagedScroll", "Content": "Pages/ViewPort/Content", "ViewPort": "Pages/ViewPort",
                   "snapInterval": 0.3, "OnDragStopped": [{"target": "", "method": "UIStory.OnFinishScrolling"}]}],
                 [view])
    dots = node("Dots", rect((0, -670), (600, 50)),
                [{"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": CENTER, "childControlWidth": False,
                  "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
                [node("Dot%d" % i, rect((0, 0), (36, 36)),
                      [{"type": "LayoutElement", "preferredWidth": 36, "preferredHeight": 36},
                       {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True},
                       {"type": "Button", "onClick": [{"target": "", "method": "UIStory.OnDot%d" % i}]}],
                      [image("Off", (0, 0), (36, 36), role="dot", color=[1, 1, 1, 0.3]),
                       image("On", (0, 0), (36, 36), role="dot", color=[1, 1, 1, 1], active=False)])
                 for i in range(EPISODES + 1)])
    ad = button("GetPuzzles", None, "GetPuzzles", "WatchAdButtonWithCooldown.OnClick", (-250, -800), (420, 150),
                role="buttonAccent", children=[
                    image("Piece", (-130, 0), (80, 80), role="iconPuzzles"),
                    text("Amount", "+3", (-40, 0), (100, 80), role="number"),
                    text("Ad", "FREE", (100, 0), (160, 70), role="label"),
                    node("Cooldown", rect((0, 0), (0, 0), FULL), [{"type": "CanvasGroup", "alpha": 0}], [
                        text("Timer", "00:00", (0, 0), (380, 80), role="number")])],
                extra=[{"type": "WatchAdButtonWithCooldown", "groupCooldown": "GetPuzzles/Cooldown",
                        "cooldownTimer": "GetPuzzles/Cooldown/Timer"}])
    ad["components"][2]["onClick"] = []  # the advert button binds its own press
    buy = button("BuyPuzzles", None, "", "UIStory.BuyPuzzles", (250, -800), (420, 150), role="buttonSecondary",
                 children=[image("Piece", (-130, 20), (70, 70), role="iconPuzzles"),
                           text("Value", "+5", (-40, 20), (100, 70), role="number"),
                           image("Gem", (60, 20), (60, 60), role="iconGems"),
                           text("Price", "500", (140, 20), (120, 70), role="number"),
                           text("NotEnough", "NOT ENOUGH GEMS", (0, -50), (400, 44), role="caption",
                                color=[1, 0.4, 0.4, 1], active=False)])
    row, fields = follow_row("SocialButtons", "UISocialButtons", "SocialButtons/", "SocialButtons")
    row["transform"] = rect((0, -780), (1000, 260))
    row["components"] = [dict({"type": "UISocialButtons"}, **fields)]
    row["active"] = False
    unlock = image("BasementNotice", (0, 0), (900, 500), role="panel", active=False, children=[
        text("Title", "THE BASEMENT IS OPEN", (0, 120), (820, 110), role="title", color=GOLD),
        text("Hint", "A NEW ROOM WAITS IN YOUR BASE", (0, 0), (820, 70), role="label"),
        button("Ok", "OK", "", "UIStory.CloseNotice", (0, -150), (300, 120), role="buttonAccent")])
    screen = {"type": "UIStory", "uiType": 31, "comingSoon": "Prefabs/UI/Story/ComingSoonPage",
              "storyPagePrefab": "Prefabs/UI/Story/StoryPage", "content": "Pages/ViewPort/Content", "paging": "Dots",
              "scroll": "Pages", "comicBook": "Comics", "watchAdPieces": "GetPuzzles/Amount",
              "gemsPriceText": "BuyPuzzles/Price", "puzzlesValueText": "BuyPuzzles/Value", "getPuzzles": "GetPuzzles",
              "storyNotification": "", "unlockPopup": "BasementNotice", "buyPuzzles": "BuyPuzzles",
              "gemsNotNeough": "BuyPuzzles/NotEnough", "socialButtons": "SocialButtons", "icon": "GetPuzzles/Piece",
              "puzlesFly": "BuyPuzzles/Piece",
              "episodes": ["Prefabs/UI/Story/Episode%d" % (e + 1) for e in range(EPISODES)]}
    del screen["storyNotification"]
    children = [text("Title", "STORY", (0, 730), (800, 110), role="display", color=GOLD),
                button("Close", "X", "", "UIStory.Hide", (440, 820), (120, 120), role="buttonSecondary"),
                pages, dots, ad, buy, row, unlock, comics_viewer()]
    # The viewer's paths are from the story screen's root.
    return node("Story", rect((0, 0), (0, 0), FULL),
                [{"type": "Image", "color": [0.09, 0.05, 0.2, 0.97], "raycastTarget": True}, {"type": "CanvasGroup"},
                 screen, {"type": "BackButton", "action": [{"target": "", "method": "UIStory.Hide"}]}],
                children, active=False)


def story_promo():
    card = image("Card", (0, 0), (940, 1100), role="panel", children=[
        text("Title", "THE STORY", (0, 420), (860, 140), role="display", color=GOLD),
        image("Comic", (0, 90), (520, 420), role="card", color=[1, 1, 1, 1], children=[
            image("P1", (-130, 100), (230, 180), color=[0.45, 0.7, 1, 1]),
            image("P2", (130, 100), (230, 180), color=[1, 0.6, 0.4, 1]),
            image("P3", (0, -100), (490, 180), color=[0.5, 0.85, 0.5, 1])]),
        text("Hint", "COLLECT PUZZLE PIECES IN LEVELS\nTO UNLOCK THE COMICS", (0, -240), (860, 140), role="label"),
        button("Go", "READ", "", "UIStoryPromo.OnGoTo", (0, -420), (520, 160), role="buttonAccent"),
        button("Close", "X", "", "UIStoryPromo.Hide", (400, 480), (110, 110), role="buttonSecondary")])
    return node("StoryPromo", rect((0, 0), (0, 0), FULL),
                [{"type": "Image", "color": [0.05, 0.03, 0.12, 0.9], "raycastTarget": True}, {"type": "CanvasGroup"},
                 {"type": "UIStoryPromo", "uiType": 34},
                 {"type": "BackButton", "action": [{"target": "", "method": "UIStoryPromo.Hide"}]}],
                [card], active=False)


# ---- the comic pictures ----

def comic_picture(g, w=200, h=250):
    """Four panels: the hero meets enemies, a shot, a speech bubble, the episode's colour."""
    ep = EPISODE_COLORS[min(g // PER_EPISODE, EPISODES - 1)]
    px = [[(1, 1, 1, 1)] * w for _ in range(h)]

    def fill_rect(x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(h, y1)):
            row = px[y]
            for x in range(max(0, x0), min(w, x1)):
                row[x] = c

    def fill_circle(cx, cy, r, c):
        for y in range(max(0, cy - r), min(h, cy + r + 1)):
            for x in range(max(0, cx - r), min(w, cx + r + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    px[y][x] = c

    panels = [(6, 6, 97, 120), (103, 6, 194, 120), (6, 126, 194, 244)]
    for i, (x0, y0, x1, y1) in enumerate(panels):
        fill_rect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, (0.08, 0.08, 0.1, 1))
        sky = [c * (0.6 + 0.15 * ((g + i) % 3)) for c in ep[:3]] + [1]
        fill_rect(x0, y0, x1, y1, tuple(sky))
        fill_rect(x0, y1 - 22, x1, y1, (0.35, 0.3, 0.28, 1))
        hx = x0 + 20 + (g * 7 + i * 13) % 30
        fill_rect(hx - 7, y1 - 52, hx + 7, y1 - 22, (0.2, 0.4, 0.9, 1))
        fill_circle(hx, y1 - 60, 8, (0.95, 0.8, 0.65, 1))
        if i != 1 or g % 2:
            ex = x1 - 24 - (g * 5 + i * 11) % 20
            fill_rect(ex - 7, y1 - 50, ex + 7, y1 - 22, (0.85, 0.2, 0.2, 1))
            fill_circle(ex, y1 - 58, 8, (0.9, 0.75, 0.6, 1))
        if i == 1:
            fill_circle((x0 + x1) // 2, y0 + 40, 18, (1, 0.85, 0.2, 1))
        if i == 2:
            fill_circle(x0 + 60, y0 + 30, 22, (1, 1, 1, 1))
            fill_rect(x0 + 44, y0 + 26, x0 + 76, y0 + 30, (0.1, 0.1, 0.1, 1))
            fill_rect(x0 + 44, y0 + 34, x0 + 68, y0 + 38, (0.1, 0.1, 0.1, 1))
    # the comic's number as pips along the bottom edge
    for k in range(g % 7 + 1):
        fill_circle(14 + k * 12, 247, 2, (0.1, 0.1, 0.1, 1))
    return w, h, px


def write_json(path, tree):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "Prefabs", "UI", "Story"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "Comics"), exist_ok=True)
    write("Story", story())
    write("StoryPromo", story_promo())
    write("ComingSoon", coming_soon_panel())
    write_json("Prefabs/UI/Story/StoryPage.json", story_page())
    write_json("Prefabs/UI/Story/ComingSoonPage.json", coming_soon_page())
    write_json("Prefabs/UI/Story/ComicPage.json", comic_page())
    for e in range(EPISODES):
        write_json("Prefabs/UI/Story/Episode%d.json" % (e + 1), episode(e))
    if "--no-pictures" not in sys.argv:
        for g in range(EPISODES * PER_EPISODE):
            w, h, px = comic_picture(g)
            write_png(os.path.join(ROOT, "Comics", "%d.png" % (g + 1)), w, h, px)
