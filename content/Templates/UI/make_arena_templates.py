#!/usr/bin/env python3
"""Writes the arena screens' content: the map grid's cell (Templates/UI/PvPItem), the map-selection pop-up
(Templates/UI/MatchSelectMapUI), the matchmaking screen (Templates/UI/MatchUI), the in-battle weapon pick
with its list cell (Templates/UI/PvpSelectPrefab, Templates/UI/MatchSelectWeaponItem), the arena result
(Templates/UI/PvpBattleResPrefab), their clips (Animations/UI) and the sprites they name (Sprites/UI). The map grid panel itself is a child of the menu:
make_menu_templates.py places pvp_panel() there.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentkit import comp  # noqa: E402
from make_result_templates import clip, clips, image, node, screen, sprite, text, write  # noqa: E402

from make_result_templates import GOLD, PANEL, WHITE  # noqa: E402

BLUE = [0.25, 0.55, 0.95, 1]
RED = [0.9, 0.25, 0.25, 1]
DARK = [0.1, 0.1, 0.1, 1]

# The weapon pick's tabs in layout order (the melee tab last): object, slot, caption.
TABS = [("Main", "Equip2MainSlot", "Rifle"), ("Sniper", "Equip2SniperSlot", "Sniper"),
        ("Shotgun", "Equip2ShotgunSlot", "Shotgun"), ("Melee", "Equip2MeleeSlot", "Melee")]


def button(name, size, pos, label, color=GOLD, children=()):
    return node(name, size, pos, [comp("Image", color=color), comp("Button", targetGraphic=".")],
                [text("Text", (size[0], size[1]), (0, 0), 26, label, DARK)] + list(children))


# --- the map grid (Part of the menu) ---------------------------------------------------------------------

def pvp_panel():
    """The arena panel under the menu: the mode's description and the grid of map cells."""
    return node("PvPUI", (1100, 420), (0, -40),
                [comp("PvPUI", pvpScrollView="Grid", des="Des")],
                [text("Des", (1100, 40), (0, 190), 24),
                 node("Grid", (1100, 340), (0, -20),
                      [comp("Image", raycastTarget=True, color=[0, 0, 0, 0.01]),
                       comp("ScrollRect", content="Content", horizontal=False, vertical=True,
                            movementType="Clamped"),
                       comp("PvPScrollView", scrollRect=".", cellPrefab="Templates/UI/PvPItem",
                            cellSize=[250, 160], spacing=[20, 20], columns=4)],
                      [node("Content", (1100, 340), (0, 0))])],
                active=False)


def pvp_item():
    write("tpl", "Templates/UI", "PvPItem", node(
        "PvPItem", (250, 160), (0, 0),
        [comp("Image", color=PANEL), comp("Button", targetGraphic="."),
         comp("PvPItem", itemBtn=".", mapIcon="Icon", selectIcon="Select", mapTxt="Name", unlockText="Lock/Level",
              goldCount="Unlock/Gold", pvpRandomSprite="Sprites/UI/PvpRandom",
              zombieRandomSprite="Sprites/UI/PvpRandom", lockGo="Lock", unlockButtonGo="Unlock",
              unlockButton="Unlock")],
        [image("Icon", (200, 100), (0, 15)),
         text("Name", (240, 30), (0, -60), 22),
         image("Select", (250, 160), (0, 0), [1, 1, 1, 0.25], active=False),
         image("Lock", (250, 160), (0, 0), [0, 0, 0, 0.6], active=False,
               children=[text("Level", (240, 30), (0, 40), 22)]),
         node("Unlock", (160, 44), (0, -20), [comp("Image", color=GOLD), comp("Button", targetGraphic=".")],
              [image("GoldIcon", (32, 32), (-55, 0), sprite="Sprites/UI/GoldIcon"),
               text("Gold", (110, 40), (15, 0), 24, "0", DARK)], active=False)]))


# --- the map-selection pop-up ---------------------------------------------------------------------------

# Its cells in layout order: the random cell (GameMain) first, then the arena maps.
SELECT_MAPS = ["GameMain", "Arena1", "Arena2", "Arena3", "Arena4", "Arena5", "Arena6"]


def map_cell(name, pos):
    return node(name, (220, 150), pos,
                [comp("Image", color=WHITE, sprite="Sprites/UI/MapUnselect"), comp("Button", targetGraphic="."),
                 comp("MatchSelectMapItem", itemBtn=".", backImg=".", mapIcon="Icon", mapTxt="Name", lockGo="Lock")],
                [image("Icon", (180, 90), (0, 15)),
                 text("Name", (200, 30), (0, -55), 22),
                 image("Lock", (220, 150), (0, 0), [0, 0, 0, 0.6], active=False)])


def select_map():
    clip("MatchSelectMapAni", 0.4)
    cells = [map_cell(m, (-360 + (i % 4) * 240, 90 - (i // 4) * 180)) for i, m in enumerate(SELECT_MAPS)]
    records = [{"mapType": m, "item": "Maps/" + m,
                "mapSprite": "Sprites/UI/PvpRandom" if m == "GameMain" else "Sprites/UI/Map" + m}
               for m in SELECT_MAPS]
    write("tpl", "Templates/UI", "MatchSelectMapUI", screen("MatchSelectMapUI", 55,
          [clips("MatchSelectMapAni"),
           comp("MatchSelectMapUI", rootAni=".", startBtn="Start", closeBtn="Close", mapItems=records,
                selectClip="Sound/UI/BtnTap", selectColor=GOLD, unSelectColor=WHITE,
                selectSpr="Sprites/UI/MapSelect", unSelectSpr="Sprites/UI/MapUnselect")],
          [text("Title", (800, 60), (0, 290), 40, "Map"),
           node("Maps", (1000, 360), (0, 0), [], cells),
           button("Start", (260, 80), (160, -270), "Start"),
           button("Close", (260, 80), (-160, -270), "Close")]))


# --- matchmaking -------------------------------------------------------------------------------------

def card(name, pos, color, red):
    return node(name, (180, 220), pos,
                [comp("CanvasGroup"), clips("MatchRedItemAni" if red else "MatchBlueItemAni"),
                 comp("MatchItemUI", rootAni=".", circleAni="Load/Circle", aniGroup=".", loadRoot="Load",
                      readyRoot="Ready", playerImg="Player", nameTxt="Ready/Name", iconImg="Ready/Icon",
                      levelImg="Ready/Rank", countryImg="Ready/Flag", tip="Load/Tip", playerNameColor=GOLD,
                      botNameColor=WHITE)],
                [image("Frame", (180, 220), (0, 0), color),
                 image("Player", (190, 230), (0, 0), [1, 0.85, 0.2, 0.4], active=False),
                 node("Load", (180, 220), (0, 0), [],
                      [node("Circle", (80, 80), (0, 20),
                            [comp("Image", raycastTarget=False, color=WHITE, sprite="Sprites/UI/MatchCircle"),
                             clips("MatchItemCircleAni")]),
                       text("Tip", (170, 30), (0, -60), 20)]),
                 node("Ready", (180, 220), (0, 0), [],
                      [image("Icon", (96, 96), (0, 40)), image("Rank", (48, 48), (-55, -30)),
                       image("Flag", (48, 32), (55, -30)), text("Name", (170, 30), (0, -80), 20)],
                      active=False)])


def match_ui():
    clip("MatchUIAni", 0.5)
    clip("MatchUIVsAni", 0.8)
    clip("MatchItemCircleAni", 1.0, wrap="Loop")
    clip("MatchRedItemAni", 0.3)
    clip("MatchBlueItemAni", 0.3)
    blue = [card("Card%d" % (i + 1), (-400 + i * 200, 0), BLUE, False) for i in range(5)]
    red = [card("Card%d" % (i + 1), (-400 + i * 200, 0), RED, True) for i in range(5)]
    write("tpl", "Templates/UI", "MatchUI", screen("MatchUI", 60,
          [clips("MatchUIAni", "MatchUIVsAni"),
           comp("MatchUI", uiAni=".", blueItems=["Blue/Card%d" % (i + 1) for i in range(5)],
                redItems=["Red/Card%d" % (i + 1) for i in range(5)], title="Title", tip="Tip")],
          [text("Title", (800, 60), (0, 310), 40),
           node("Blue", (1100, 230), (0, 150), [], blue),
           text("Versus", (200, 60), (0, 20), 44, "VS", GOLD),
           node("Red", (1100, 230), (0, -120), [], red),
           text("Tip", (1000, 40), (0, -300), 22)]))


# --- the weapon pick -----------------------------------------------------------------------------------

def tab(name, slot, caption, x):
    return node(name, (200, 60), (x, 0),
                [comp("Image", color=PANEL), comp("Button", targetGraphic="."),
                 comp("MatchSelectItemUI", currentState=slot, tabBtn=".", back1=".", select="Select",
                      icon="Icon")],
                [image("Icon", (40, 40), (-70, 0), BLUE), text("Text", (140, 50), (20, 0), 24, caption),
                 image("Select", (200, 60), (0, 0), [1, 1, 1, 0.3], active=False)])


def weapon_cell():
    write("tpl", "Templates/UI", "MatchSelectWeaponItem", node(
        "MatchSelectWeaponItem", (200, 220), (0, 0),
        [comp("Image", color=PANEL), comp("Button", targetGraphic="."),
         comp("MatchSelectWeaponItemUI", itemBtn=".", selectImg="Select", weaponIcon="Icon", weaponName="Name",
              lockTxt="Unlock/Text", unLockTxt="Equip/Text", equipRoot="Equip", lockRoot="Lock",
              unlockRoot="Unlock")],
        [image("Icon", (180, 90), (0, 40)), text("Name", (190, 30), (0, -20), 22),
         image("Select", (200, 220), (0, 0), [1, 1, 1, 0.25], active=False),
         image("Equip", (160, 40), (0, -75), GOLD, active=False, children=[text("Text", (160, 40), (0, 0), 22, "", DARK)]),
         image("Unlock", (160, 40), (0, -75), BLUE, active=False, children=[text("Text", (160, 40), (0, 0), 22)]),
         image("Lock", (160, 40), (0, -75), [0.4, 0.4, 0.4, 1], active=False,
               children=[image("Ad", (32, 32), (-60, 0), sprite="Sprites/UI/AdIcon"),
                         text("Text", (120, 40), (10, 0), 22, "Watch")])]))


def select_weapon():
    clip("MatchSelectWeaponUIAni", 0.4)
    write("tpl", "Templates/UI", "PvpSelectPrefab", screen("PvpSelectPrefab", 50,
          [clips("MatchSelectWeaponUIAni"),
           comp("MatchSelectWeaponUI", tabItems=["Tabs/" + t[0] for t in TABS], rootAni=".", confirmBtn="Confirm",
                autoCloseTxt="Confirm/Count", listRoot="List", weaponFreeUseScrollView="List")],
          [node("Tabs", (900, 60), (0, 220), [], [tab(n, s, c, -330 + i * 220) for i, (n, s, c) in enumerate(TABS)]),
           node("List", (1100, 240), (0, 20),
                [comp("Image", raycastTarget=True, color=[0, 0, 0, 0.01]),
                 comp("ScrollRect", content="Content", horizontal=True, vertical=False, movementType="Clamped"),
                 comp("WeaponFreeUseScrollView", scrollRect=".", cellPrefab="Templates/UI/MatchSelectWeaponItem",
                      cellSize=[200, 220], spacing=[20, 0])],
                [node("Content", (1100, 240), (0, 0))]),
           button("Confirm", (260, 80), (0, -220), "OK", children=[text("Count", (100, 40), (170, 0), 28, "15s")])]))


# --- the arena result ----------------------------------------------------------------------------------

def result_line(name, y):
    return node(name, (520, 48), (0, y),
                [comp("MatchResItemUI", playerImg="Player", iconImg="Icon", countryImg="Flag", rankImg="Rank",
                      orderImg="Medal", orderText="Order", nameTxt="Name", killTxt="Kill", deadTxt="Dead",
                      goldTxt="Gold", playerColor=GOLD, normalColor=WHITE, contentColor=[0.7, 0.85, 1, 1],
                      otherOrderColor=[0.8, 0.8, 0.8, 1], firstIcon="Sprites/UI/MedalFirst",
                      secondIcon="Sprites/UI/MedalSecond", thridIcon="Sprites/UI/MedalThird")],
                [image("Player", (520, 48), (0, 0), [1, 0.85, 0.2, 0.25], active=False),
                 image("Medal", (36, 36), (-235, 0)), text("Order", (40, 40), (-235, 0), 24),
                 image("Icon", (40, 40), (-185, 0)), image("Flag", (36, 24), (-145, 0)),
                 image("Rank", (32, 32), (-110, 0)), text("Name", (150, 40), (-15, 0), 22),
                 text("Kill", (60, 40), (90, 0), 22), text("Dead", (60, 40), (150, 0), 22),
                 node("Gold", (90, 40), (220, 0),
                      [comp("Text", fontSize=22, alignment="MiddleCenter", text="0", raycastTarget=False,
                            color=GOLD), comp("TextChangeAni", text=".")])])


def headings(x):
    return [text("KillHead", (60, 30), (x + 90, 160), 20), text("DeadHead", (60, 30), (x + 150, 160), 20),
            text("GoldHead", (90, 30), (x + 220, 160), 20)]


def match_result():
    clip("MatchResUIStep1Ani", 0.6)
    clip("MatchResUIStep2Ani", 0.6, [(0.6, "OnAniEnd")])
    blue = [result_line("Line%d" % (i + 1), 110 - i * 56) for i in range(5)]
    red = [result_line("Line%d" % (i + 1), 110 - i * 56) for i in range(5)]
    write("tpl", "Templates/UI", "PvpBattleResPrefab", screen("PvpBattleResPrefab", 30,
          [clips("MatchResUIStep1Ani", "MatchResUIStep2Ani"),
           comp("MatchResUI", rootAni=".", step1Obj="Step1", step2Obj="Step2", tipResTxt="Step1/Result",
                matchResTxt="Step2/Result", ctCountTxt="Step2/CTCount", tCountTxt="Step2/TCount", topImg="Step2/Top",
                nextBtn="Next", getGoldBtn="GetGold", ctKillTxt="Step2/Blue/KillHead",
                ctDieTxt="Step2/Blue/DeadHead", ctGoldTxt="Step2/Blue/GoldHead",
                blueItems=["Step2/Blue/Line%d" % (i + 1) for i in range(5)],
                redItems=["Step2/Red/Line%d" % (i + 1) for i in range(5)])],
          [node("Step1", (1000, 300), (0, 60), [], [text("Result", (1000, 120), (0, 0), 72)]),
           node("Step2", (1200, 520), (0, 40), [],
                [image("Top", (600, 70), (0, 230), WHITE),
                 text("Result", (580, 60), (0, 230), 40, "", DARK),
                 text("CTCount", (100, 60), (-360, 230), 44, "0", BLUE),
                 text("TCount", (100, 60), (360, 230), 44, "0", RED),
                 node("Blue", (540, 400), (-300, -40), [], headings(0) + blue),
                 node("Red", (540, 400), (300, -40), [], red)], active=False),
           button("GetGold", (260, 80), (-160, -310), "+1200"),
           button("Next", (260, 80), (160, -310), "Next")]))


def sprites():
    sprite("PvpRandom", 200, 100, "#6A4FB0FF")
    sprite("MapSelect", 220, 150, "#FFC83CFF")
    sprite("MapUnselect", 220, 150, "#3A3F4EFF")
    # The pop-up's map pictures, one shade per arena.
    for i, m in enumerate(SELECT_MAPS[1:]):
        sprite("Map" + m, 180, 90, "#%02X%02X%02XFF" % (60 + 30 * i, 140 - 10 * i, 200 - 25 * i))
    sprite("MatchCircle", 80, 80, "#FFFFFFFF")
    sprite("AdIcon", 32, 32, "#3CC86EFF")
    sprite("MedalFirst", 36, 36, "#FFD700FF")
    sprite("MedalSecond", 36, 36, "#C0C0C0FF")
    sprite("MedalThird", 36, 36, "#CD7F32FF")


def main():
    sprites()
    pvp_item()
    select_map()
    match_ui()
    weapon_cell()
    select_weapon()
    match_result()


if __name__ == "__main__":
    main()
