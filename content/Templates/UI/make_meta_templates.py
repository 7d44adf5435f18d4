#!/usr/bin/env python3
"""Writes the menu's meta screens: settings (Templates/UI/BattleSettingUI), the seven-day sign-in
(SignInRewardUI), the offline reward (OffLineUI), the task screen (TaskUI) with its row (TaskUIItem), the
star seasons (StarRewardUI, StarRewardItem) and their reward-list pop-up (StarRewardsGetUI), the tower awards
(TowerAewardUI, TowerAwardUIItem) and the rank screen that lists them too (MilitaryRank), the player
information screen and its editor (PlayerInfoUI, PlayerInfoSettingUI, MilitaryRankAwardUIItem,
PlayerIconItem, PlayerCountryItem) and the rate request (AppEvaluationUI), with their clips
(Animations/UI). Widgets are plain coloured rectangles and texts laid out for a 1280 x 720 screen.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import comp  # noqa: E402
from make_result_templates import clip, clips, node, screen, write  # noqa: E402

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.2, 1]
DIM = [0, 0, 0, 0.75]
PANEL = [0.12, 0.14, 0.18, 0.95]
ROW = [0.18, 0.2, 0.26, 1]
BLUE = [0.2, 0.45, 0.8, 1]
GREEN = [0.3, 0.8, 0.4, 1]
RED = [0.9, 0.25, 0.25, 1]
GREY = [0.45, 0.45, 0.5, 1]


def text(name, size, pos, font=26, value="", color=WHITE, active=True, align="MiddleCenter"):
    return node(name, size, pos, [comp("Text", fontSize=font, alignment=align, text=value,
                                       raycastTarget=False, color=color)], active=active)


def image(name, size, pos, color=WHITE, active=True, children=(), **fields):
    f = dict({"raycastTarget": False, "color": color}, **fields)
    return node(name, size, pos, [comp("Image", **f)], children, active=active)


def button(name, size, pos, label, color=GOLD, children=(), active=True):
    return node(name, size, pos,
                [comp("Image", color=color), comp("Button", targetGraphic=".")],
                [text("Text", size, (0, 0), 26, label, [0.1, 0.1, 0.1, 1])] + list(children), active=active)


def slider(name, size, pos, low, high, whole=False):
    return node(name, size, pos,
                [comp("Image", color=GREY), comp("Slider", fillRect="Fill", minValue=low, maxValue=high,
                                                  wholeNumbers=whole)],
                [image("Fill", (0, 0), (0, 0), BLUE) | {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                 "sizeDelta": [0, 0]}}])


def bar(name, size, pos, color=GREEN):
    """A progress bar: a slider that does not take touches."""
    return node(name, size, pos,
                [comp("Image", color=GREY), comp("Slider", fillRect="Fill", minValue=0, maxValue=1,
                                                  interactable=False)],
                [image("Fill", (0, 0), (0, 0), color) | {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                  "sizeDelta": [0, 0]}}])


def toggle(name, size, pos, check):
    return node(name, size, pos, [comp("Image", color=GREY), comp("Toggle", graphic=check)],
                [image("Check", (size[0] - 12, size[1] - 12), (0, 0), GREEN)])


def vertical_list(name, size, pos, list_type, cell, cell_height, **fields):
    """A virtualised vertical list: a scroll rect whose content the list fills with copies of `cell`."""
    return node(name, size, pos,
                [comp("Image", color=[0, 0, 0, 0.2]),
                 comp("ScrollRect", content="Content", horizontal=False, vertical=True, movementType="Clamped"),
                 comp(list_type, cellPrefab="Templates/UI/" + cell, cellSize=[size[0], cell_height],
                      spacing=[0, 8], **fields)],
                [node("Content", (size[0], 0), (0, 0))])


def gold_root(pos):
    return node("GoldRoot", (300, 60), pos,
                [comp("GoldRootUI", goldCountTxt="Count", goldAddBtn="Add", goldTransform="Icon",
                      textAnimation="Count")],
                [image("Icon", (48, 48), (-110, 0), sprite="Sprites/UI/GoldIcon"),
                 node("Count", (160, 48), (10, 0),
                      [comp("Text", fontSize=30, alignment="MiddleCenter", text="0", raycastTarget=False),
                       comp("TextChangeAni", text=".")]),
                 button("Add", (48, 48), (120, 0), "+")])


def player_header(name, pos):
    return node(name, (300, 80), pos,
                [comp("Image", color=PANEL), comp("Button", targetGraphic="."),
                 comp("PlayerInfoUIControl", playerInfoBtn=".", playerIcon="Avatar", playerCountryIcon="Flag",
                      levelIcon="Rank", redPoint="RedPoint", playerNameTxt="Name")],
                [image("Avatar", (64, 64), (-110, 0)),
                 image("Flag", (40, 26), (-50, 18)),
                 image("Rank", (40, 40), (-50, -16)),
                 text("Name", (170, 40), (60, 0), 24, align="MiddleLeft"),
                 image("RedPoint", (20, 20), (140, 30), RED, active=False)])


# --- Settings

SETTING_ROWS = [  # (object, slider field, text field, label field, desc field, low, high, whole)
    ("Rotate", "rotateSlider", "rotateSliderTxt", "Sensitivity", "SensitivityDesc", 1, 100, False),
    ("Sniper", "sniperSlider", "sniperSliderTxt", "SniperSensitivity", "SniperDesc", 1, 100, False),
    ("Fire", "fireSlider", "fireSliderTxt", "FireSensitivity", "FireDesc", 1, 100, False),
    ("Music", "musicSlider", "musicSliderTxt", "MusicVolume", "MusicDesc", 0, 1, False),
]


def setting_ui():
    fields = {"uiAni": "Root", "autoToggle": "Root/AutoFire/Toggle", "autoLockToggle": "Root/AutoLock/Toggle",
              "autoBox": "Root/AutoFire/Toggle/Check", "autoLockBox": "Root/AutoLock/Toggle/Check",
              "replayBtn": "Root/Replay", "continueBtn": "Root/Continue", "homeBtn": "Root/Home",
              "closeBtn": "Root/Close", "AutoShoot": "Root/AutoFire/Label", "AutoShootDesc": "Root/AutoFire/Desc",
              "AutoLock": "Root/AutoLock/Label", "AutoLockDesc": "Root/AutoLock/Desc",
              "controlsTxt": "Root/Controls"}
    rows = []
    for i, (obj, sl, tx, lab, desc, low, high, whole) in enumerate(SETTING_ROWS):
        y = 220 - i * 80
        fields.update({sl: "Root/%s/Slider" % obj, tx: "Root/%s/Value" % obj, lab: "Root/%s/Label" % obj,
                       desc: "Root/%s/Desc" % obj})
        rows.append(node(obj, (700, 70), (-180, y), [],
                         [text("Label", (200, 30), (-250, 12), 24, align="MiddleLeft"),
                          text("Desc", (200, 24), (-250, -16), 16, align="MiddleLeft"),
                          slider("Slider", (300, 24), (20, 0), low, high, whole),
                          text("Value", (90, 30), (230, 0), 24)]))
    for i, (obj, check) in enumerate((("AutoFire", "Check"), ("AutoLock", "Check"))):
        rows.append(node(obj, (700, 70), (-180, -100 - i * 80), [],
                         [text("Label", (200, 30), (-250, 12), 24, align="MiddleLeft"),
                          text("Desc", (200, 24), (-250, -16), 16, align="MiddleLeft"),
                          toggle("Toggle", (56, 56), (20, 0), check)]))
    write("tpl", "Templates/UI", "BattleSettingUI", screen("BattleSettingUI", 60,
          [comp("SettingUI", **fields)],
          [node("Root", (1200, 680), (0, 0), [comp("Image", color=PANEL), clips("SettingUIAppearAni")],
                rows + [text("Controls", (380, 520), (390, 40), 18, align="UpperLeft"),
                        button("Close", (60, 60), (560, 300), "X"),
                        button("Continue", (220, 70), (-300, -290), "Continue", GREEN),
                        button("Replay", (220, 70), (0, -290), "Replay", BLUE),
                        button("Home", (220, 70), (300, -290), "Home", RED)])]))
    clip("SettingUIAppearAni", 0.3)


# --- Seven-day sign-in

def sign_in_ui():
    cells = []
    for day in range(1, 8):
        x = -450 + (day - 1) * 150
        cells.append(node("Day%d" % day, (140, 200), (x, 40),
                          [comp("Image", color=ROW),
                           comp("SignInItem", dayTxt="Day", countTxt="Count", selectColor=GOLD, unSelectColor=WHITE,
                                lockRoot="Claimed", bgImg=".", ani="."), clips("SignInItemAni")],
                          [text("Day", (140, 30), (0, 80), 22),
                           image("Icon", (90, 90), (0, 10), GOLD),
                           text("Count", (140, 30), (0, -70), 24, "Gun" if day in (2, 5, 7) else ""),
                           image("Claimed", (140, 200), (0, 0), [0, 0, 0, 0.6], active=False,
                                 children=[text("Mark", (140, 40), (0, 0), 26, "OK", GREEN)])]))
    write("tpl", "Templates/UI", "SignInRewardUI", screen("SignInRewardUI", 55,
          [comp("SignInUI", closeBtn="Root/Close", normalBtn="Root/Claim", title="Root/Title", title2="Root/Title2",
                nextRewardTimeTxt="Root/Time", items=["Root/Day%d" % d for d in range(1, 8)])],
          [node("Root", (1150, 560), (0, 0), [comp("Image", color=PANEL)],
                [text("Title", (300, 50), (-100, 240), 36, color=GOLD),
                 text("Title2", (300, 50), (120, 240), 36, color=GOLD)] + cells +
                [text("Time", (600, 40), (0, -130), 24),
                 button("Claim", (260, 80), (0, -210), "Claim", GREEN),
                 button("Close", (60, 60), (540, 240), "X")])]))
    clip("SignInItemAni", 1.0, wrap="Loop")


# --- Offline reward

def offline_ui():
    write("tpl", "Templates/UI", "OffLineUI", screen("OffLineUI", 55,
          [comp("OfflineRewardUI", adGetBtn="Root/Ad", normalGetBtn="Root/Normal", closeBtn="Root/Close",
                rewardAni="Root/Circle", rewardTotal="Root/Total", rewardOfflineTime="Root/Time",
                rewardValue="Root/Value", rewardInterval="Root/Interval", rewardScale="Root/Ad/Scale",
                rewardTitle="Root/Title")],
          [node("Root", (700, 520), (0, 0), [comp("Image", color=PANEL)],
                [text("Title", (500, 50), (0, 220), 36, color=GOLD),
                 node("Circle", (160, 160), (0, 90), [comp("Image", color=GOLD, raycastTarget=False),
                                                       clips("RewardAdCircleBackAni")]),
                 text("Total", (300, 50), (0, -10), 40, color=GOLD),
                 text("Time", (500, 40), (0, -60), 24),
                 text("Value", (120, 40), (-60, -105), 24),
                 text("Interval", (120, 40), (60, -105), 24),
                 button("Ad", (260, 80), (-150, -190), "", GREEN,
                        children=[text("Scale", (260, 80), (0, 0), 26, color=[0.1, 0.1, 0.1, 1])]),
                 button("Normal", (260, 80), (150, -190), "Claim"),
                 button("Close", (60, 60), (320, 230), "X")])]))


# --- Tasks

def task_item():
    write("tpl", "Templates/UI", "TaskUIItem", node("TaskUIItem", (900, 110), (0, 0),
          [comp("Image", color=ROW),
           comp("TaskUIItem", awardCount="Frame/Count", taskDes="Des", progressText="ProgressText", icon="Frame/Icon",
                buttonImage="Claim", frame="Frame", mask="Mask", btnCanReceive="Claim/Can",
                btnCantReceived="Claim/Cannot", textReceived="Received", progress="Progress", receiveButton="Claim",
                nomarlColor=GOLD, awardedColor=GREY, textSpecialColor=GOLD, goldSprite="Sprites/UI/GoldIcon",
                rectTransform=".", iconRectTransform="Frame/Icon")],
          [image("Frame", (100, 100), (-390, 0), GREY,
                 children=[image("Icon", (80, 80), (0, 8)), text("Count", (100, 26), (0, -36), 20)]),
           text("Des", (480, 40), (-80, 20), 22, align="MiddleLeft"),
           bar("Progress", (480, 20), (-80, -25)),
           text("ProgressText", (200, 20), (-80, -25), 16),
           node("Claim", (180, 70), (350, 0), [comp("Image", color=GOLD), comp("Button", targetGraphic=".")],
                [text("Can", (180, 70), (0, 0), 24, "Claim", [0.1, 0.1, 0.1, 1]),
                 text("Cannot", (180, 70), (0, 0), 24, "Go", [0.1, 0.1, 0.1, 1])]),
           text("Received", (180, 70), (350, 0), 24, "Claimed", GREEN, active=False),
           image("Mask", (900, 110), (0, 0), [0, 0, 0, 0.45], active=False)]))


def task_tab(name, period, label, y):
    """A tab; its period is the TaskTimeEnum number (daily 0, weekly 1, permanent 2)."""
    return node(name, (200, 80), (-520, y),
                [comp("Image", color=ROW), comp("Button", targetGraphic="."),
                 comp("TaskTabUIItem", selectImg="Select", redPoint="RedPoint", icon="Icon", des="Text",
                      taskEnum=period, selectColor=WHITE, unselectColor=GOLD, lockColor=GREY)],
                [image("Select", (200, 80), (0, 0), [1, 1, 1, 0.2]),
                 image("Icon", (40, 40), (-70, 0)),
                 text("Text", (140, 40), (20, 0), 24, label),
                 image("RedPoint", (20, 20), (90, 30), RED, active=False)])


def task_ui():
    task_item()
    write("tpl", "Templates/UI", "TaskUI", screen("TaskUI", 55,
          [comp("TaskUI", closeBtn="Root/Close", dailyTaskBtn="Root/Daily", weeklyTaskBtn="Root/Weekly",
                permanentTaskBtn="Root/Permanent", time="Root/TimeRoot/Time", timeRoot="Root/TimeRoot",
                taskTabUIItems=["Root/Daily", "Root/Weekly", "Root/Permanent"], taskUIScrollView="Root/List",
                playerInfoUIControl="Root/PlayerHeader", goldRootUI="Root/GoldRoot")],
          [node("Root", (1240, 700), (0, 0), [comp("Image", color=PANEL)],
                [task_tab("Daily", 0, "Daily", 180),
                 task_tab("Weekly", 1, "Weekly", 90),
                 task_tab("Permanent", 2, "Main", 0),
                 node("TimeRoot", (300, 40), (200, 300), [], [text("Time", (300, 40), (0, 0), 24)]),
                 player_header("PlayerHeader", (-450, 300)),
                 gold_root((450, 300)),
                 vertical_list("List", (900, 560), (110, -50), "TaskUIScrollView", "TaskUIItem", 110),
                 button("Close", (60, 60), (590, 320), "X")])]))


# --- Star seasons

def preview(name, prefix):
    slots = [node("icon%d" % k, (56, 70), (-140 + (k - 1) % 3 * 70, 30 - (k - 1) // 3 * 80), [],
                  [image("bg", (56, 56), (0, 8), GREY), image("icon", (48, 48), (0, 8)),
                   text("count", (56, 20), (0, -26), 16)]) for k in range(1, 7)]
    return node(name, (240, 200), (0, 0), [], [image("BG", (240, 116), (0, 0), PANEL),
                                               node(prefix, (240, 200), (0, 0), [], slots)], active=False)


def star_item():
    write("tpl", "Templates/UI", "StarRewardItem", node("StarRewardItem", (150, 460), (0, 0),
          [comp("Image", color=[0, 0, 0, 0.01]),
           comp("StarRewardItem", starCount="Stars/Count", starCountTemp="StarsTemp/Count", currentLevel="Level/Text",
                freeRewradCount="Free/Count", adRewardCount="Ad/Count", lineSelect="Line", freeLock="Free/Lock",
                adLock="Ad/Lock", topReceived="Free/Received", downReceived="Ad/Received", tipsGo="AdTips",
                freeTipsGo="FreeTips", topFrame="Free", topFrame2="Free/Frame2", downFrame="Ad", downFrame2="Ad/Frame2",
                topIcon="Free/Icon", downIcon="Ad/Icon", centerLevelIcon="Level", adBoxBG="AdTips/BG",
                freeBoxBG="FreeTips/BG", topLock1="Free/Lock/L1", topLock2="Free/Lock/L2", downLock1="Ad/Lock/L1",
                downLock2="Ad/Lock/L2", receiveButton="Free/Claim", adButton="Ad/Claim", progress="Stars/Bar",
                gold="Sprites/UI/GoldIcon", SmallFramePos=[0, -50], BigFramePos=[0, -60], starTrans="Stars",
                reveiveText="Free/Claim/Text",
                adBoxEvent="Ad/Icon", freeBoxEvent="Free/Icon", itemAnimation="."),
           clips("StarRewardItemAni", "StarRewardItemAppearAni", "StarRewardItemBtnAni")],
          [node("Free", (130, 130), (0, 140), [comp("Image", color=BLUE)],
                [image("Frame2", (130, 130), (0, 0), [1, 1, 1, 0.2], active=False),
                 node("Icon", (90, 90), (0, 10), [comp("Image", color=WHITE), comp("BoxEvent")]),
                 text("Count", (130, 26), (0, -50), 20),
                 node("Lock", (40, 40), (45, 45), [], [image("L1", (20, 20), (0, -7), GREY),
                                                        image("L2", (16, 16), (-9.1, 4.7), GREY)]),
                 text("Received", (130, 30), (0, 0), 22, "OK", GREEN, active=False),
                 button("Claim", (110, 40), (0, -90), "Free", GREEN, active=False)]),
           node("Level", (50, 50), (0, 20), [comp("Image", color=GREY)], [text("Text", (50, 50), (0, 0), 22)]),
           image("Line", (150, 6), (0, 20), GOLD, active=False),
           node("Stars", (140, 40), (0, 60), [], [text("Count", (140, 24), (0, 8), 18), bar("Bar", (120, 10), (0, -12))]),
           node("StarsTemp", (140, 30), (0, 60), [], [text("Count", (140, 24), (0, 0), 18)], active=False),
           node("Ad", (130, 130), (0, -120), [comp("Image", color=[0.7, 0.4, 0.9, 1])],
                [image("Frame2", (130, 130), (0, 0), [1, 1, 1, 0.2], active=False),
                 node("Icon", (90, 90), (0, 10), [comp("Image", color=WHITE), comp("BoxEvent")]),
                 text("Count", (130, 26), (0, -50), 20),
                 node("Lock", (40, 40), (45, 45), [], [image("L1", (20, 20), (0, -7), GREY),
                                                        image("L2", (16, 16), (-9.1, 4.7), GREY)]),
                 text("Received", (130, 30), (0, 0), 22, "OK", GREEN, active=False),
                 button("Claim", (110, 40), (0, -90), "Watch", GOLD, active=False)]),
           preview("FreeTips", "tipsFree") | {"rect": {"sizeDelta": [240, 200], "anchoredPosition": [0, 260]}},
           preview("AdTips", "tipsAD") | {"rect": {"sizeDelta": [240, 200], "anchoredPosition": [0, -300]}}]))
    clip("StarRewardItemAni", 0.6, [(0.6, "UnlockAniEnd")])
    clip("StarRewardItemAppearAni", 0.4, [(0.4, "AppearAniEnd")])
    clip("StarRewardItemBtnAni", 0.3, [(0.3, "ButtonAniEnd")])


def star_ui():
    star_item()
    write("tpl", "Templates/UI", "StarRewardUI", screen("StarRewardUI", 55,
          [comp("StarRewardUI", closeBtn="Root/Close", title="Root/Title", time="Root/Time",
                starRewardScrollView="Root/List", weaponIcon="Root/Big/Weapon", freeIcon="Root/Big/Free",
                freeItemCount="Root/Big/FreeCount", levelCount="Root/Big/Level", goldIcon="Sprites/UI/GoldIcon")],
          [node("Root", (1240, 700), (0, 0), [comp("Image", color=PANEL)],
                [text("Title", (400, 50), (0, 310), 36, color=GOLD),
                 text("Time", (300, 40), (420, 310), 24),
                 node("List", (900, 520), (-150, -40),
                      [comp("Image", color=[0, 0, 0, 0.2]),
                       comp("ScrollRect", content="Content", horizontal=True, vertical=False, movementType="Clamped"),
                       comp("StarRewardScrollView", cellPrefab="Templates/UI/StarRewardItem", cellSize=[150, 460],
                            spacing=[10, 0])],
                      [node("Content", (0, 520), (0, 0))]),
                 node("Big", (280, 520), (460, -40), [comp("Image", color=ROW)],
                      [image("Weapon", (240, 120), (0, 120)), image("Free", (80, 80), (-60, -60)),
                       text("FreeCount", (100, 30), (40, -60), 24), text("Level", (200, 40), (0, -180), 26)]),
                 button("Close", (60, 60), (590, 320), "X")])]))
    star_rewards_get_ui()


def star_rewards_get_ui():
    """The reward-list pop-up: six slots under RootBack/Back1/icons, each with bg, icon, count and name."""
    slots = [node("icon%d" % k, (150, 190), (-190 + (k - 1) % 3 * 190, 90 - (k - 1) // 3 * 210), [],
                  [image("bg", (130, 130), (0, 20), GREY), image("icon", (100, 100), (0, 20)),
                   text("count", (150, 26), (0, -60), 20), text("name", (150, 26), (0, -86), 18)])
             for k in range(1, 7)]
    write("tpl", "Templates/UI", "StarRewardsGetUI", screen("StarRewardsGetUI", 60,
          [comp("StarRewardsGetUI", closeBtn="RootBack/Close", confirmBtn="RootBack/Confirm",
                blue=[0.25, 0.55, 1, 1], yellow=GOLD, purple=[0.7, 0.35, 1, 1])],
          [node("RootBack", (700, 620), (0, 0), [comp("Image", color=PANEL)],
                [text("Title", (500, 50), (0, 270), 36, "Rewards", GOLD),
                 node("Back1", (640, 460), (0, 10), [comp("Image", color=ROW)],
                      [node("icons", (640, 460), (0, 0), [], slots)]),
                 button("Confirm", (240, 70), (0, -260), "OK", GREEN),
                 button("Close", (60, 60), (320, 280), "X")])]))


# --- Tower awards

def award_icon(name, pos):
    return node(name, (100, 100), pos,
                [comp("AwardIcon", icon="Icon", mask="Mask", countText="Count", nameText="Name",
                      trueGo="True", falseGo="False", awarded="Awarded")],
                [image("Icon", (80, 80), (0, 10)),
                 image("Mask", (80, 80), (0, 10), [0, 0, 0, 0.5], active=False),
                 text("Count", (100, 24), (0, -38), 20),
                 text("Name", (100, 20), (0, -58), 16, active=False),
                 image("True", (24, 24), (36, 36), GREEN, active=False),
                 image("False", (24, 24), (36, 36), RED, active=False),
                 image("Awarded", (80, 80), (0, 10), [0.3, 0.9, 0.4, 0.4], active=False)])


def tower_ui():
    write("tpl", "Templates/UI", "TowerAwardUIItem", node("TowerAwardUIItem", (900, 120), (0, 0),
          [comp("TowerAwardUIItem", level="Level", bg1="Bg1", bg2="Bg2", mask="Mask", received="Received",
                nomarlColor=WHITE, redColor=[1, 0, 0, 1], textSpecialColor=GOLD,
                icons=["Icons/Award%d" % k for k in range(1, 7)])],
          [image("Bg1", (900, 120), (0, 0), [0.35, 0.3, 0.15, 1]),
           image("Bg2", (900, 120), (0, 0), ROW),
           text("Level", (200, 40), (-330, 0), 26),
           node("Icons", (660, 110), (110, 0), [],
                [award_icon("Award%d" % k, (-275 + (k - 1) * 110, 0)) for k in range(1, 7)]),
           image("Mask", (900, 120), (0, 0), [0, 0, 0, 0.45], active=False),
           text("Received", (200, 40), (-330, -36), 20, "Cleared", GREEN, active=False)]))
    # The tower awards and the rank screen that lists them the same way.
    for name, kind in (("TowerAewardUI", "TowerAwardUI"), ("MilitaryRank", "MilitaryRank")):
        write("tpl", "Templates/UI", name, screen(name, 55,
              [comp(kind, closeBtn="Root/Close", towerAwardUIScrollView="Root/List")],
              [node("Root", (1000, 680), (0, 0), [comp("Image", color=PANEL)],
                    [vertical_list("List", (900, 600), (0, -20), "TowerAwardUIScrollView", "TowerAwardUIItem",
                                   120),
                     button("Close", (60, 60), (470, 310), "X")])]))


# --- Player information, rank awards and the editor

def rank_award_item():
    write("tpl", "Templates/UI", "MilitaryRankAwardUIItem", node("MilitaryRankAwardUIItem", (700, 120), (0, 0),
          [comp("Image", color=ROW),
           comp("MilitaryRankAwardUIItem", level="Level", icon="Icon", receiveButton="Claim", mask="Mask",
                received="Received", receive="Locked", icons=["Icons/Award%d" % k for k in range(1, 6)])],
          [image("Icon", (60, 60), (-310, 10)),
           text("Level", (100, 30), (-310, -40), 22),
           node("Icons", (500, 110), (-20, 0), [],
                [award_icon("Award%d" % k, (-200 + (k - 1) * 100, 0)) for k in range(1, 6)]),
           button("Claim", (100, 60), (290, 0), "Claim", GREEN, active=False),
           text("Locked", (100, 60), (290, 0), 20, "Locked", GREY, active=False),
           text("Received", (100, 60), (290, 0), 20, "Claimed", GREEN, active=False),
           image("Mask", (700, 120), (0, 0), [0, 0, 0, 0.45], active=False)]))


def name_field(name, size, pos, interactable=True):
    return node(name, size, pos,
                [comp("Image", color=ROW), comp("InputField", textComponent="Text", interactable=interactable)],
                [text("Text", size, (0, 0), 26)])


def player_info_ui():
    rank_award_item()
    write("tpl", "Templates/UI", "PlayerInfoUI", screen("PlayerInfoUI", 55,
          [comp("PlayerInfoUI", changeNameInput="Root/Name", closeBtn="Root/Close", infoButton="Root/Edit",
                militaryRankAwardUIScrollView="Root/List", headImg="Root/Avatar", countryImg="Root/Flag",
                levelImage="Root/Rank", level1Image="Root/Progress/Rank1", level2Image="Root/Progress/Rank2",
                levelProgress="Root/Progress/Bar", level1Text="Root/Progress/Text1", level2Text="Root/Progress/Text2",
                sliderText="Root/Progress/BarText")],
          [node("Root", (1200, 680), (0, 0), [comp("Image", color=PANEL)],
                [image("Avatar", (120, 120), (-470, 220)),
                 image("Flag", (60, 40), (-380, 260)),
                 image("Rank", (60, 60), (-380, 200)),
                 name_field("Name", (300, 50), (-400, 120), interactable=False),
                 button("Edit", (200, 60), (-450, 40), "Edit", BLUE),
                 node("Progress", (400, 200), (-400, -150), [],
                      [image("Rank1", (60, 60), (-150, 40)), image("Rank2", (60, 60), (150, 40)),
                       text("Text1", (100, 30), (-150, -10), 22), text("Text2", (100, 30), (150, -10), 22),
                       bar("Bar", (240, 20), (0, 40)), text("BarText", (240, 24), (0, 10), 18)]),
                 vertical_list("List", (700, 600), (220, -20), "MilitaryRankAwardUIScrollView",
                               "MilitaryRankAwardUIItem", 120),
                 button("Close", (60, 60), (570, 310), "X")])]))
    write("tpl", "Templates/UI", "PlayerIconItem", node("PlayerIconItem", (100, 100), (0, 0),
          [comp("Image", color=ROW), comp("Button", targetGraphic="."),
           comp("PlayerIconItem", iconBtn=".", selectIcon="Select", headIcon="Icon")],
          [image("Icon", (90, 90), (0, 0)), image("Select", (100, 100), (0, 0), [1, 0.85, 0.2, 0.4], active=False)]))
    write("tpl", "Templates/UI", "PlayerCountryItem", node("PlayerCountryItem", (120, 80), (0, 0),
          [comp("Image", color=ROW), comp("Button", targetGraphic="."),
           comp("PlayerCountryItem", iconBtn=".", selectIcon="Select", countryIcon="Icon")],
          [image("Icon", (100, 66), (0, 0)), image("Select", (120, 80), (0, 0), [1, 0.85, 0.2, 0.4], active=False)]))
    write("tpl", "Templates/UI", "PlayerInfoSettingUI", screen("PlayerInfoSettingUI", 56,
          [comp("PlayerInfoSettingUI", headIconItem="Templates/UI/PlayerIconItem",
                countryItem="Templates/UI/PlayerCountryItem", headContainer="Root/Heads", countryScroller="Root/Flags",
                changeNameInput="Root/Name", closeBtn="Root/Close")],
          [node("Root", (1100, 640), (0, 0), [comp("Image", color=PANEL)],
                [name_field("Name", (400, 56), (0, 260)),
                 node("Heads", (520, 400), (-270, -40),
                      [comp("GridLayoutGroup", cellSize=[100, 100], spacing=[10, 10])]),
                 node("Flags", (420, 460), (300, -40),
                      [comp("Image", color=[0, 0, 0, 0.2]),
                       comp("ScrollRect", content="Content", horizontal=False, vertical=True, movementType="Clamped")],
                      [node("Content", (420, 1400), (0, 0),
                            [comp("GridLayoutGroup", cellSize=[120, 80], spacing=[10, 10])])]),
                 button("Close", (60, 60), (520, 290), "X")])]))


# --- Rate request

def rate_ui():
    write("tpl", "Templates/UI", "AppEvaluationUI", screen("AppEvaluationUI", 55,
          [comp("AppEvaluationUI", starBtn="Root/Rate", cancelBtn="Root/Cancel", rootAni="Root",
                EvaluationName="Root/Name", EvaluationDesc="Root/Desc")],
          [node("Root", (640, 400), (0, 0), [comp("Image", color=PANEL), clips("AppEvaluationUIAni")],
                [text("Name", (600, 60), (0, 140), 40, color=GOLD),
                 text("Desc", (600, 120), (0, 40), 24),
                 button("Rate", (220, 70), (-130, -130), "Rate", GOLD),
                 button("Cancel", (220, 70), (130, -130), "Later", GREY)])]))
    clip("AppEvaluationUIAni", 0.3)


setting_ui()
sign_in_ui()
offline_ui()
task_ui()
star_ui()
tower_ui()
player_info_ui()
rate_ui()
