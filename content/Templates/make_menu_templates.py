#!/usr/bin/env python3
"""Writes the menu's content: the menu (Templates/UI/SceneUI) that the menu scene's top-level controller
holds, its mission-carousel cell (Templates/UI/LevelScrollCell) and the new-function announcement
(Templates/UI/GlobalUnlockAniPrefab) with the icon it flies (Templates/UI/FunctionIcon). Widgets are plain
coloured rectangles and texts; the layout is for a 1280 x 720 screen.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from contentkit import comp, image, label, node, rect, text, write_template  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "UI"))
from make_arena_templates import pvp_panel  # noqa: E402
from make_shop_templates import tower_panel, weapon_screen  # noqa: E402

WHITE = [1, 1, 1, 1]
PANEL = [0.12, 0.14, 0.18, 0.85]
BUTTON = [0.2, 0.45, 0.8, 1]
START = [0.95, 0.6, 0.15, 1]
RED = [0.9, 0.2, 0.2, 1]
GOLD = [1, 0.8, 0.2, 1]


def write(name, data):
    write_template(os.path.join("Templates", "UI"), name, data)


def button(name, r, color=BUTTON, caption=None, extra=(), children=()):
    kids = list(children)
    if caption is not None:
        kids.insert(0, label("Text", caption))
    return node(name, r, [image(color), comp("Button")] + list(extra), kids)


# Mode tabs: (object, mode, function that unlocks it, caption), in the bar's order before sorting.
MODE_TABS = [
    ("TeamTab", "PVPTeam", "PVPMode", "Team Battle"),
    ("ZombieTab", "PVPZombie", "ZombieMode", "Zombie Infection"),
    ("MeleeTab", "PVPMelee", "MeleeMode", "Melee Arena"),
    ("SniperTab", "PVPSniper", "SniperMode", "Sniper Arena"),
    ("EliminationTab", "PVPElimination", "EliminationMode", "Elimination"),
    ("TowerTab", "Skyscraper", "SkyscraperMode", "Tower"),
]
MODE_BUTTON_FIELDS = {"TeamTab": "pvpModeBtn", "ZombieTab": "zombieModeBtn", "MeleeTab": "meleeModeBtn",
                      "SniperTab": "sniperModeBtn", "EliminationTab": "eliminaModeBtn", "TowerTab": "towerModeBtn"}

# Function tabs: (object, function, caption).
FUNCTION_TABS = [("SignIn", "SignInFun", "Sign In"), ("StarReward", "StarFun", "Star Reward"),
                 ("Task", "TaskFun", "Tasks")]

# The announced functions with the text ID of their names.
FUNCTION_NAMES = [("WeaponFun", 1178), ("TalentFun", 1179), ("PVPMode", 1149), ("ZombieMode", 1150),
                  ("SignInFun", 1121), ("StarFun", 1168), ("OfflineFun", 1002), ("MeleeMode", 1184),
                  ("SniperMode", 1185), ("TaskFun", 1215), ("EliminationMode", 1207),
                  ("SkyscraperMode", 1189)]


def mode_tab(name, mode, function, caption):
    return node(name, rect(size=(150, 60)),
                [image(PANEL), comp("Button"),
                 comp("SceneTapItemUI", selectImg="Select", icon=".", des="Text", levelType=mode,
                      functionType=function, selectColor=WHITE, unselectColor=GOLD, lockColor=[0.5, 0.5, 0.5, 1])],
                [node("Select", rect(stretch=((0, 0), (1, 1)), size=(6, 6)), [image([1, 1, 1, 0.25], False)],
                      active=False),
                 label("Text", caption, 18)])


def function_tab(name, function, caption):
    return node(name, rect(size=(120, 80)),
                [image(BUTTON), comp("Button"), comp("CanvasGroup"), comp("FunctionTabItem", functionType=function)],
                [label("Text", caption, 18),
                 node("RedDot", rect(anchor=(1, 1), size=(20, 20), pos=(-6, -6)), [image(RED, False)],
                      active=False)])


def scene_ui():
    tabs = [mode_tab(*t) for t in MODE_TABS]
    fields = {
        "levelScroll": "LevelContainer/LevelRoot/Carousel",
        "functionTabManager": "FunContainer",
        "mainCanvas": ".",
        "battleTxt": "StartGame/Text",
        "funContainer": "FunContainer",
        "levelContainer": "LevelContainer",
        "levelRoot": "LevelContainer/LevelRoot",
        "tabsContainer": "ModeBar/Tabs",
        "bg2": "Bg2",
        "pvpModeRoot": "PvpModeRoot",
        "playerInfoRoot": "PlayerInfoRoot",
        "taskTipsGo": "FunContainer/TaskTips",
        "startGameBtn": "StartGame",
        "backToCurrentBtn": "LevelContainer/BackToCurrent",
        "settingBtn": "Setting",
        "backButton": "ModeBar/Back",
        "missiomModeButton": "LevelContainer/MissionStart",
        "pvpModeButton": "ModeBar/Arena",
        "sceneTapItemUIs": ["ModeBar/Tabs/" + t[0] for t in MODE_TABS],
        "modeTabDynamicAlignment": "ModeBar/Tabs",
        "pvpUI": "PvPUI",
        "weaponUI": "WeaponUI",
        "towerRootUI": "TowerRootUI",
    }
    for tab, field in MODE_BUTTON_FIELDS.items():
        fields[field] = "ModeBar/Tabs/" + tab
    carousel = node(
        "Carousel", rect(size=(1100, 240)),
        [image([0, 0, 0, 0.01]),
         comp("Scroller", scrollDirection="Horizontal", movementType="Elastic", scrollSensitivity=5,
              decelerationRate=0.03, snap={"enable": True, "velocityThreshold": 0.5, "duration": 0.3,
                                           "easing": "OutCubic"}),
         comp("LevelScrollView", cellInterval=0.2, scrollOffset=0.5, cellPrefab="Templates/UI/LevelScrollCell",
              scroller=".")])
    level_container = node(
        "LevelContainer", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [],
        [node("LevelRoot", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [], [carousel]),
         button("BackToCurrent", rect(anchor=(0.5, 0.5), size=(60, 60), pos=(600, 0)), caption=">",
                extra=(), children=()),
         button("MissionStart", rect(anchor=(0.5, 0), size=(280, 90), pos=(0, 90)), START, "BATTLE")])
    level_container["children"][1]["active"] = False
    fun_container = node(
        "FunContainer", rect(anchor=(0, 1), pivot=(0, 1), size=(420, 100), pos=(20, -20)),
        [comp("FunctionTabManager", signInBtn="Tabs/SignIn", starRewardBtn="Tabs/StarReward", taskBtn="Tabs/Task",
              signInMask="Tabs/SignIn", starRewardMask="Tabs/StarReward", starRedDot="Tabs/StarReward/RedDot",
              signRedDot="Tabs/SignIn/RedDot", taskUITips="TaskTips",
              functionTabItems=["Tabs/" + t[0] for t in FUNCTION_TABS], funcDynamicAlignmentUI="Tabs")],
        [node("Tabs", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
              [comp("DynamicAlignmentUI", cellSize=120, space=10, alignType="Horizontal", pivotType="Left")],
              [function_tab(*t) for t in FUNCTION_TABS]),
         node("TaskTips", rect(anchor=(0, 0), pivot=(0, 1), size=(380, 60), pos=(0, -10)),
              [image(PANEL), comp("Button"), comp("TaskUITips", title="Text", button=".")],
              [label("Text", "Tasks", 18)], active=False)])
    mode_bar = node(
        "ModeBar", rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(1240, 70), pos=(0, -130)), [],
        [button("Arena", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(150, 60), pos=(0, 0)), caption="Arena"),
         node("Tabs", rect(stretch=((0, 0), (1, 1)), size=(-330, 0)),
              [comp("DynamicAlignmentUI", cellSize=150, space=8, alignType="CenterHorizontal", pivotType="Center")],
              tabs, active=False),
         button("Back", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(150, 60), pos=(0, 0)), caption="Mission")])
    root = node(
        "SceneUI", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        [comp("Canvas", sortingOrder=20), comp("SceneUI", **fields)],
        [node("Bg2", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [image([0.05, 0.06, 0.08, 1], False)],
              active=False),
         node("PlayerInfoRoot", rect(anchor=(1, 1), pivot=(1, 1), size=(300, 80), pos=(-20, -20)),
              [image(PANEL), comp("Button"), comp("PlayerInfoUIControl", playerInfoBtn=".", playerNameTxt="Text")],
              [label("Text", "Player", 20)]),
         level_container,
         fun_container,
         mode_bar,
         node("PvpModeRoot", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), [], active=False),
         pvp_panel(),
         button("StartGame", rect(anchor=(1, 0), pivot=(1, 0), size=(280, 90), pos=(-40, 40)), START, "BATTLE"),
         button("Setting", rect(anchor=(0, 0), pivot=(0, 0), size=(90, 90), pos=(40, 40)), caption="Settings")],
        active=False)
    # Mode buttons start hidden until a mode other than missions is chosen.
    next(c for c in root["children"] if c["name"] == "StartGame")["active"] = False
    # The weapon screen covers the menu but not its start button, which leads on from it.
    start = next(i for i, c in enumerate(root["children"]) if c["name"] == "StartGame")
    root["children"].insert(start, weapon_screen())
    root["children"].append(tower_panel())
    return root


def level_cell():
    return node(
        "LevelScrollCell", rect(size=(160, 200)),
        [image(WHITE), comp("Button"),
         comp("LevelScrollCell", message="Message", image=".", button=".", starLeft="Stars/Left",
              starCenter="Stars/Center", starRight="Stars/Right", crown="Crown", funcObj="Func",
              funcIcon="Func/Icon", balckColor=[0, 0, 0, 1], grayColor=[0.5, 0.5, 0.5, 1], whiteColor=WHITE,
              sideScale=0.3)],
        [node("Message", rect(size=(140, 80), pos=(0, 20)), [text("1", 48, [0, 0, 0, 1])]),
         node("Stars", rect(anchor=(0.5, 0), size=(140, 40), pos=(0, 30)), [],
              [node(n, rect(size=(36, 36), pos=(x, 0)), [image(GOLD, False)], active=False)
               for n, x in (("Left", -44), ("Center", 0), ("Right", 44))]),
         node("Crown", rect(anchor=(0.5, 1), size=(60, 40), pos=(0, -10)), [image(GOLD, False)], active=False),
         node("Func", rect(anchor=(1, 1), size=(40, 40), pos=(-20, -20)), [],
              [node("Icon", rect(size=(40, 40)), [image(WHITE, False)])], active=False)])


def unlock_announcement():
    datas = [{"type": f, "obj": "Templates/UI/FunctionIcon", "languageID": t} for f, t in FUNCTION_NAMES]
    return node(
        "GlobalUnlockAniPrefab", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
        [comp("Canvas", sortingOrder=40),
         comp("FunctionUnlockUI", rootCanvas=".", canvasRtm=".", titleTxt="RootAni/Title", descTxt="RootAni/Desc",
              rootAni="RootAni", targetAni="TargetAni", idleTime=2, speed=200, datas=datas)],
        [node("RootAni", rect(size=(400, 300)), [],
              [label("Title", "", 30, rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(400, 50))),
               label("Desc", "", 26, rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(400, 50)))]),
         node("TargetAni", rect(size=(10, 10)), [])])


def function_icon():
    return node("FunctionIcon", rect(size=(120, 120)), [image(GOLD, False)])


write("SceneUI", scene_ui())
write("LevelScrollCell", level_cell())
write("GlobalUnlockAniPrefab", unlock_announcement())
write("FunctionIcon", function_icon())
