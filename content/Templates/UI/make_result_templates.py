#!/usr/bin/env python3
"""Writes the result and reward screens' content: the item-received pop-up with its two cell templates, the
mission and tower result screens with their gold counter, the rank progress and rank reward screens, and
the advertisement-or-gold dialog
(Templates/UI), their clips (Animations/UI) and the sprites they name (Sprites/UI).

The mission result's opening clip carries the presentation's events: one StartStarClip per star position,
then ShowNextBtn and StartGameRes at its end.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import comp, write_template  # noqa: E402,F401

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.2, 1]
DIM = [0, 0, 0, 0.75]
PANEL = [0.12, 0.14, 0.18, 0.95]


def write(kind, folder, name, data):
    write_template(folder, name, data, kind)


def node(name, size=(0, 0), pos=(0, 0), comps=(), children=(), active=True, stretch=False):
    rect = {"sizeDelta": list(size), "anchoredPosition": list(pos)}
    if stretch:
        rect = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    n = {"name": name, "rect": rect}
    if not active:
        n["active"] = False
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def text(name, size, pos, font=28, value="", color=WHITE, active=True):
    return node(name, size, pos, [comp("Text", fontSize=font, alignment="MiddleCenter", text=value,
                                       raycastTarget=False, color=color)], active=active)


def image(name, size, pos, color=WHITE, sprite=None, active=True, children=(), **fields):
    f = dict({"raycastTarget": False, "color": color}, **fields)
    if sprite:
        f["sprite"] = sprite
    return node(name, size, pos, [comp("Image", **f)], children, active=active)


def button(name, size, pos, label, color=GOLD, children=(), active=True):
    return node(name, size, pos,
                [comp("Image", color=color), comp("Button", targetGraphic=".")],
                [text("Text", (size[0], size[1]), (0, 0), 30, label, [0.1, 0.1, 0.1, 1])] + list(children),
                active=active)


def clips(*names):
    return comp("Animation", playAutomatically=False, clips=["Animations/UI/" + n for n in names])


def clip(name, length, events=(), wrap="Once"):
    write("anim", "Animations/UI", name, {
        "name": name, "length": length, "wrapMode": wrap,
        "events": [{"time": t, "function": f} for t, f in events]})


def sprite(name, w, h, color):
    write("sprite", "Sprites/UI", name, {"name": name, "width": w, "height": h, "color": color})


def screen(name, order, comps, children):
    return {"name": name,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [comp("Canvas", sortingOrder=order)] + list(comps),
            "children": [image("Back", (0, 0), (0, 0), DIM, raycastTarget=True)
                         | {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]
            + list(children)}


def gold_root(pos):
    """The gold counter: the balance, counted by a number tween, and the add button."""
    return node("GoldRoot", (300, 60), pos,
                [comp("GoldRootUI", goldCountTxt="Count", goldAddBtn="Add", goldTransform="Icon",
                      textAnimation="Count")],
                [image("Icon", (48, 48), (-110, 0), sprite="Sprites/UI/GoldIcon"),
                 node("Count", (160, 48), (10, 0),
                      [comp("Text", fontSize=30, alignment="MiddleCenter", text="0", raycastTarget=False),
                       comp("TextChangeAni", text=".")]),
                 button("Add", (48, 48), (120, 0), "+")])


def award_icon(name, pos):
    return node(name, (120, 150), pos,
                [comp("AwardIcon", icon="Icon", mask="Mask", countText="Count", nameText="Name",
                      trueGo="True", falseGo="False", awarded="Awarded")],
                [image("Icon", (96, 96), (0, 20)),
                 image("Mask", (96, 96), (0, 20), [0, 0, 0, 0.5]),
                 text("Count", (120, 30), (0, -40), 24),
                 text("Name", (120, 30), (0, -65), 20),
                 image("True", (32, 32), (40, 60), [0.3, 0.9, 0.4, 1]),
                 image("False", (32, 32), (40, 60), [0.9, 0.3, 0.3, 1]),
                 image("Awarded", (96, 96), (0, 20), [0.3, 0.9, 0.4, 0.4], active=False)])


def cells():
    write("tpl", "Templates/UI", "GoodItem", node("GoodItem", (140, 170), (0, 0),
          [comp("GoodItem", nameText="Name", countText="Count", icon="Icon")],
          [image("Frame", (140, 170), (0, 0), PANEL),
           image("Icon", (96, 96), (0, 20)),
           text("Name", (140, 30), (0, -45), 22),
           text("Count", (140, 30), (0, -70), 24, color=GOLD)]))
    write("tpl", "Templates/UI", "WeaponItem", node("WeaponItem", (420, 300), (0, 0),
          [comp("WeaponItem", slantText="Slant/Text", topText="Top/Title", topWeaponGetText="Top/Text",
                countText="Count", icon="Icon", slantSprite="Slant", goldIcon="GoldIcon", bg="Bg",
                downBase="DownBase")],
          [image("Bg", (420, 300), (0, 0), PANEL),
           image("DownBase", (360, 40), (0, -120), [0.2, 0.2, 0.25, 1]),
           image("Icon", (200, 120), (0, 0)),
           image("GoldIcon", (120, 120), (0, 10), sprite="Sprites/UI/SingleGoldIcon"),
           image("Slant", (160, 40), (-130, 120), [0.9, 0.3, 0.3, 1], children=[text("Text", (160, 40), (0, 0), 22)]),
           node("Top", (420, 60), (0, 170), [], [text("Title", (420, 30), (0, 15), 22),
                                                  text("Text", (420, 30), (0, -15), 30, color=GOLD)]),
           text("Count", (300, 40), (0, -100), 32, color=GOLD)]))


def item_get():
    write("tpl", "Templates/UI", "ItemGetUI", screen("ItemGetUI", 50,
          [comp("ItemGetUI", weaponPrefab="Templates/UI/WeaponItem", propPrefab="Templates/UI/GoodItem",
                weaponRoot="WeaponRoot", propRoot="PropRoot", title="Title", desTexT="Page", buttonText="Close/Text",
                pieceText="Piece", pieceSlider="PieceBar", closeButton="Close", goldSprite="Sprites/UI/GoldIcon")],
          [text("Title", (600, 60), (0, 300), 44, color=GOLD),
           text("Page", (120, 40), (300, 300), 26),
           node("WeaponRoot", (420, 300), (0, 40)),
           node("PropRoot", (900, 180), (0, 40),
                [comp("HorizontalLayoutGroup", spacing=20)]),
           node("PieceBar", (400, 24), (0, -150),
                [comp("Slider", fillRect="Fill", minValue=0, maxValue=1, interactable=False)],
                [image("Back", (400, 24), (0, 0), [0.1, 0.1, 0.1, 0.6]), image("Fill", (400, 24), (0, 0), GOLD)],
                active=False),
           text("Piece", (200, 40), (0, -190), 30, color=GOLD, active=False),
           button("Close", (260, 80), (0, -270), "")]))


def tower_result():
    write("tpl", "Templates/UI", "SkyscraperResPrefab", screen("SkyscraperResPrefab", 30,
          [comp("SkyscraperResUI", backBtn="Back2", relplayBtn="Replay", nextBtn="Next", titleTxt="Title",
                floorTxt="Floor", icons=["Rewards/Icon%d" % i for i in range(1, 7)], goldRootUI="GoldRoot",
                rewardContainer="Rewards")],
          [text("Title", (700, 80), (0, 300), 56),
           text("Floor", (700, 50), (0, 220), 32),
           node("Rewards", (900, 160), (0, 40), [],
                [award_icon("Icon%d" % i, (-375 + 150 * (i - 1), 0)) for i in range(1, 7)]),
           gold_root((0, 420)),
           button("Back2", (240, 80), (-280, -260), "Back", [0.7, 0.7, 0.7, 1]),
           button("Replay", (240, 80), (280, -260), "Replay"),
           button("Next", (240, 80), (280, -260), "Next")]))


def line(name, pos):
    return node(name, (600, 50), pos,
                [comp("CanvasGroup"), comp("BattleResItem", canvasGroup=".", goldText="Gold", itemTxt="Count")],
                [text("Count", (200, 50), (-150, 0), 30), image("GoldIcon", (40, 40), (90, 0),
                                                                 sprite="Sprites/UI/GoldIcon"),
                 text("Gold", (160, 50), (190, 0), 30, color=GOLD)])


def box(name, x):
    return [image(name + "Dot", (20, 20), (x, -40)),
            image(name + "Box", (64, 64), (x, 10), sprite="Sprites/UI/ResultBoxClose")]


def mission_result():
    clip("BattleResUIAni", 1.2, [(0.3, "StartStarClip"), (0.5, "StartStarClip"), (0.7, "StartStarClip"),
                                 (1.2, "ShowNextBtn"), (1.2, "StartGameRes")])
    for name, length in (("BattleResUICrownRound", 1.0), ("HideCanvasUIAni", 0.5), ("ShowCanvasAni", 0.5),
                         ("BattleResUIBtn", 0.6)):
        clip(name, length)
    stars = [node(n, (90, 90), (x, y), [comp("Image", enabled=False, raycastTarget=False, color=GOLD)])
             for n, x, y in (("StarLeft", -120, -10), ("StarCenter", 0, 10), ("StarRight", 120, -10))]
    write("tpl", "Templates/UI", "KillBattleResPrefab", screen("KillBattleResPrefab", 30,
          [comp("Animation", playAutomatically=False, clip="Animations/UI/BattleResUIAni",
                clips=["Animations/UI/BattleResUIAni", "Animations/UI/BattleResUICrownRound",
                       "Animations/UI/BattleResUIBtn"]),
           comp("BattleResUI", rootAni=".", nextBtn="Next", rewardAni="Reward", rewardCanvas="Reward",
                killItem="Reward/Kill", headshotItem="Reward/Headshot", scoreReward="Boxes",
                goldTextAni="Reward/Gold/Count", crownTopRoot="CrownTop", crownRoot="Stars/Crown",
                startLeft="Stars/StarLeft", startCenter="Stars/StarCenter", startRight="Stars/StarRight",
                weaponAni="Weapon", weaponIcon="Weapon/Icon", weaponSlider="Weapon/Bar",
                weaponPrgsTotalTxt="Weapon/Total", weaponPrgsTxt="Weapon/Energy", weaponCanvas="Weapon",
                goldRootUI="GoldRoot", graySprite="Sprites/UI/ResultBoxClose",
                normalSprite="Sprites/UI/ResultBoxOpen")],
          [image("CrownTop", (120, 80), (0, 400), GOLD),
           node("Stars", (400, 120), (0, 290), [], stars + [image("Crown", (80, 60), (0, 80), GOLD)]),
           node("Reward", (700, 260), (0, 60),
                [comp("CanvasGroup"), clips("HideCanvasUIAni")],
                [line("Kill", (0, 90)), line("Headshot", (0, 30)),
                 node("Gold", (600, 60), (0, -40), [],
                      [image("Icon", (48, 48), (-60, 0), sprite="Sprites/UI/GoldIcon"),
                       node("Count", (200, 60), (60, 0),
                            [comp("Text", fontSize=40, alignment="MiddleCenter", text="0", raycastTarget=False,
                                  color=GOLD), comp("TextChangeAni", text=".")])])]),
           node("Weapon", (700, 260), (0, 60),
                [comp("CanvasGroup", alpha=0), clips("ShowCanvasAni")],
                [image("Icon", (260, 120), (0, 60)),
                 node("Bar", (460, 24), (0, -30),
                      [comp("Slider", fillRect="Fill", minValue=0, maxValue=1, interactable=False),
                       comp("SliderChangeAni", slider=".")],
                      [image("Back", (460, 24), (0, 0), [0.1, 0.1, 0.1, 0.6]), image("Fill", (460, 24), (0, 0), GOLD)]),
                 node("Energy", (120, 40), (-50, -70),
                      [comp("Text", fontSize=28, alignment="MiddleRight", text="0", raycastTarget=False),
                       comp("TextChangeAni", text=".")]),
                 text("Total", (160, 40), (70, -70), 28)]),
           node("Boxes", (600, 140), (0, -150),
                [comp("BattleResReward", reward="Reward", nextTxt="Next", star1Dot="Star1Dot", star2Dot="Star2Dot",
                      star3Dot="Star3Dot", crownDot="CrownDot", star1Box="Star1Box", star2Box="Star2Box",
                      star3Box="Star3Box", crownBox="CrownBox", dotBlack=[0.1, 0.1, 0.1, 1],
                      boxOpen="Sprites/UI/ResultBoxOpen", boxClose="Sprites/UI/ResultBoxClose",
                      sliderAni="Bar")],
                [text("Reward", (200, 30), (-200, 60), 24), text("Next", (200, 30), (200, 60), 24),
                 node("Bar", (480, 12), (0, -40),
                      [comp("Slider", fillRect="Fill", minValue=0, maxValue=1, interactable=False),
                       comp("SliderChangeAni", slider=".")],
                      [image("Fill", (480, 12), (0, 0), GOLD)])]
                + box("Star1", -180) + box("Star2", -60) + box("Star3", 60) + box("Crown", 180)),
           gold_root((0, 480)),
           button("Next", (260, 80), (0, -300), "Next", active=False)]))


def confirm():
    clip("RewardAdConfirmUIAni", 0.3)
    clip("RewardAdCircleBackAni", 2.0, wrap="Loop")
    clip("RewardCountDownInfoAni", 1.0, wrap="Loop")
    clip("LoadingCircleAni", 1.0, wrap="Loop")
    write("tpl", "Templates/UI", "ConfirmUIPrefab", screen("ConfirmUIPrefab", 60,
          [clips("RewardAdConfirmUIAni"),
           comp("RewardAdConfirmUI", title="Panel/Title", closeBtn="Panel/Close", playAdBtn="Panel/Play",
                adIcon="Panel/Play/Ad/AdIcon", loadIcon="Panel/Play/LoadIcon", uiRootAni=".",
                loadAni="Panel/Play/LoadIcon", costTxt="Panel/Play/Cost/Text", iconRoot="Panel/IconRoot",
                icon="Panel/IconRoot/Icon", count="Panel/IconRoot/Count", goldIcon="Sprites/UI/GoldIcon",
                iconAni="Panel/IconRoot/Icon", countDownRoot="Panel/CountDown", countDownAni="Panel/CountDown",
                circle="Panel/CountDown/Circle", backImg="Panel/CountDown/Back",
                countdown="Panel/CountDown/Text", adBtnRoot="Panel/Play/Ad", costGoldBtnRoot="Panel/Play/Cost",
                uiIcons=[{"type": t, "icon": "Sprites/UI/" + s} for t, s in
                         (("Grenade", "PropGrenade"), ("BloodTonic", "PropBloodTonic"),
                          ("Cartridge", "ClipIcon"), ("RPGBullet", "PropRPGBullet"))])],
          [node("Panel", (640, 520), (0, 0), [comp("Image", color=PANEL, raycastTarget=True)],
                [text("Title", (600, 60), (0, 210), 38, color=GOLD),
                 button("Close", (60, 60), (290, 230), "x", [0.7, 0.7, 0.7, 1]),
                 node("IconRoot", (300, 240), (0, 40), [],
                      [node("Icon", (160, 160), (0, 30),
                            [comp("Image", raycastTarget=False), clips("RewardAdCircleBackAni")]),
                       text("Count", (300, 50), (0, -80), 36, color=GOLD)]),
                 node("CountDown", (240, 240), (0, 40), [clips("RewardCountDownInfoAni")],
                      [node("Back", (200, 200), (0, 0),
                            [comp("Image", type="Filled", fillMethod="Radial360", raycastTarget=False,
                                  color=[0.9, 0.3, 0.3, 0.8])]),
                       image("Circle", (220, 220), (0, 0), [1, 1, 1, 0.3]),
                       text("Text", (200, 120), (0, 0), 96)]),
                 node("Play", (300, 90), (0, -190), [comp("Image", color=GOLD), comp("Button", targetGraphic=".")],
                      [node("Ad", (300, 90), (0, 0), [],
                            [image("AdIcon", (48, 48), (-100, 0), [0.2, 0.6, 1, 1]),
                             text("Text", (200, 90), (30, 0), 32, "Watch", [0.1, 0.1, 0.1, 1])]),
                       node("LoadIcon", (60, 60), (110, 0),
                            [comp("Image", raycastTarget=False, color=WHITE), clips("LoadingCircleAni")],
                            active=False),
                       node("Cost", (300, 90), (0, 0), [],
                            [image("Gold", (48, 48), (-70, 0), sprite="Sprites/UI/GoldIcon"),
                             text("Text", (200, 90), (40, 0), 32, "", [0.1, 0.1, 0.1, 1])], active=False)])])]))


def ranks():
    clip("MilitaryRankProgressAni", 0.6)
    write("tpl", "Templates/UI", "MilitaryRankProgressUI", screen("MilitaryRankProgressUI", 40,
          [clips("MilitaryRankProgressAni"),
           comp("MilitaryRankProgressUI", slider="Panel/Bar", levelIcon1="Panel/Rank1", levelIcon2="Panel/Rank2",
                progressText="Panel/Progress", levelText1="Panel/Rank1/Text", levelText2="Panel/Rank2/Text",
                rootAni=".", close="Panel/Close")],
          [node("Panel", (700, 300), (0, 0), [comp("Image", color=PANEL, raycastTarget=True)],
                [image("Rank1", (96, 96), (-260, 30), children=[text("Text", (120, 30), (0, -70), 24)]),
                 image("Rank2", (96, 96), (260, 30), children=[text("Text", (120, 30), (0, -70), 24)]),
                 node("Bar", (360, 24), (0, 30),
                      [comp("Slider", fillRect="Fill", minValue=0, maxValue=1, interactable=False)],
                      [image("Back", (360, 24), (0, 0), [0.1, 0.1, 0.1, 0.6]), image("Fill", (360, 24), (0, 0), GOLD)]),
                 text("Progress", (200, 40), (0, -10), 28),
                 button("Close", (200, 70), (0, -110), "OK")])]))
    write("tpl", "Templates/UI", "MilitaryRankRewardUI", screen("MilitaryRankRewardUI", 40,
          [comp("MilitaryRankRewardUI", levelIcon1="Panel/Rank1", levelIcon2="Panel/Rank2",
                levelText1="Panel/Rank1/Text", levelText2="Panel/Rank2/Text", closeBtn="Panel/Close",
                icons=["Panel/Rewards/Icon%d" % i for i in range(1, 7)])],
          [node("Panel", (940, 520), (0, 0), [comp("Image", color=PANEL, raycastTarget=True)],
                [image("Rank1", (96, 96), (-150, 160), children=[text("Text", (120, 30), (0, -70), 24)]),
                 image("Rank2", (120, 120), (150, 160), children=[text("Text", (120, 30), (0, -80), 24)]),
                 node("Rewards", (900, 160), (0, -40), [],
                      [award_icon("Icon%d" % i, (-375 + 150 * (i - 1), 0)) for i in range(1, 7)]),
                 button("Close", (200, 70), (0, -200), "OK")])]))


def tips_and_hand():
    clip("GlobalTips", 1.5)
    write("tpl", "Templates/UI", "GlobalTipsPrefab", {
        "name": "GlobalTipsPrefab",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [comp("Canvas", sortingOrder=80), clips("GlobalTips"),
                       comp("DelayReleaseObj", delay=1.5),
                       comp("GlobalTipsUI", tipTxt="Panel/Text", ani=".", delayRelease=".")],
        "children": [node("Panel", (700, 80), (0, 200), [comp("Image", color=DIM, raycastTarget=False)],
                          [text("Text", (680, 80), (0, 0), 30)])]})
    clip("GuideHandRootAni", 0.3)
    clip("GuideHandAni", 1.0, wrap="Loop")
    write("tpl", "Templates/UI", "GlobalHandPrefab", {
        "name": "GlobalHandPrefab",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [comp("Canvas", sortingOrder=18), clips("GuideHandRootAni"),
                       comp("GlobalHandUI", handTrans="Hand", backBtn="Back", enterBtn="Hand", rootAni=".",
                            handAni="Hand", sortOrder=19,
                            # One row per kind of guide, by number: GradeApp 0 ... Level 6.
                            datas=[{"type": t, "size": [220, 120]} for t in range(7)])],
        "children": [node("Back", (0, 0), (0, 0), [comp("Image", color=DIM, raycastTarget=True),
                                                   comp("Button", targetGraphic=".")], stretch=True),
                     node("Hand", (220, 120), (0, 0),
                          [comp("Image", color=[1, 1, 1, 0.15]), comp("Button", targetGraphic="."),
                           clips("GuideHandAni")],
                          [image("Finger", (60, 80), (40, -60), [1, 0.9, 0.8, 1])])]})


def sprites():
    sprite("SingleGoldIcon", 120, 120, "#FFD700FF")
    sprite("ResultBoxOpen", 64, 64, "#FFC83CFF")
    sprite("ResultBoxClose", 64, 64, "#5A5F6EFF")
    sprite("PropGrenade", 96, 96, "#4F7A3AFF")
    sprite("PropBloodTonic", 96, 96, "#C0303AFF")
    sprite("PropRPGBullet", 96, 96, "#8A6A3AFF")


def main():
    sprites()
    cells()
    item_get()
    tower_result()
    mission_result()
    ranks()
    confirm()
    tips_and_hand()


if __name__ == "__main__":
    main()
