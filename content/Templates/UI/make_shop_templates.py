#!/usr/bin/env python3
"""Writes the weapon shop's content: the weapon screen and the tower panel that the menu
(Templates/UI/SceneUI) holds (weapon_screen() and tower_panel(), placed by make_menu_templates.py), the
shop's grid cell (Templates/UI/WeaponScrollCell), the weapon-energy pop-up (Templates/UI/WeaponRewardUI),
the battle-ready screen (Templates/UI/BattleReadyUI) and the get-prop dialog (Templates/UI/GetPropUI); the
3D preview (Templates/Menu/WeaponModelController) with its soldier (Templates/Menu/UIShowPersonModel) and
one turning model per weapon and prop of the data assets (Templates/WeaponModels, Templates/Props).
Widgets are plain coloured rectangles and texts; the layout is for a 1280 x 720 screen; models are
primitive shapes.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import CONTENT, comp, image, label, node, rect, text, write_template  # noqa: E402

WHITE = [1, 1, 1, 1]
GRAY = [0.5, 0.5, 0.5, 1]
PANEL = [0.12, 0.14, 0.18, 0.92]
DIM = [0, 0, 0, 0.75]
BUTTON = [0.2, 0.45, 0.8, 1]
GREEN = [0.25, 0.7, 0.35, 1]
GOLD = [1, 0.8, 0.2, 1]
RED = [0.9, 0.2, 0.2, 1]
FULL = rect(stretch=((0, 0), (1, 1)), size=(0, 0))


def write(name, data):
    write_template(os.path.join("Templates", "UI"), name, data)


def button(name, r, color=BUTTON, caption=None, active=True):
    kids = [label("Text", caption, 22)] if caption is not None else []
    return node(name, r, [image(color), comp("Button")], kids, active)


def slider(name, r, fill=GOLD, extra=()):
    return node(name, r, [comp("Slider", fillRect="Fill", minValue=0, maxValue=1, interactable=False)] + list(extra),
                [node("Back", FULL, [image([0.1, 0.1, 0.1, 0.6], False)]),
                 node("Fill", FULL, [image(fill, False)])])


# The tabs: (object, button field, tab field, caption).
TABS = [("MainTab", "mainSlotBtn", "mainTab", "Rifles"), ("SecTab", "secSlotBtn", "secTab", "Snipers"),
        ("HandgunTab", "handgunBtn", "handgunTab", "Shotguns"), ("ZombieTab", "specialBtn", "zombieTab", "Arms"),
        ("MeleeTab", "meleeBtn", "meleeTab", "Melee"), ("PropTab", "propBtn", "propTab", "Props")]

# The attribute bars: (object, field, caption).
BARS = [("Damage", "damageCell"), ("Weight", "weightCell"), ("Ammo", "ammoCell"), ("FireRate", "fireRateCell")]


def tab(name, caption, x):
    return node(name, rect(anchor=(0, 1), pivot=(0, 1), size=(130, 56), pos=(x, 0)),
                [image(PANEL), comp("Button"), comp("WeaponTabItemUI", selectImg="Select")],
                [node("Select", rect(stretch=((0, 0), (1, 1)), size=(4, 4)), [image([1, 1, 1, 0.3], False)],
                      active=False),
                 label("Text", caption, 20)])


def bar(name, y):
    return node(name, rect(anchor=(0, 1), pivot=(0, 1), size=(660, 44), pos=(20, y)),
                [comp("ProtertyItemUI", image="Bar/Fill", protertyValue="Value", descValue="Name", icon="Icon",
                      animationSpeed=2)],
                [node("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(40, 40)), [image(WHITE, False)]),
                 node("Name", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(140, 40), pos=(50, 0)), [text("", 18)]),
                 node("Bar", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(340, 16), pos=(200, 0)),
                      [image([0.1, 0.1, 0.1, 0.6], False)],
                      [node("Fill", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(340, 16)), [image(GOLD, False)])]),
                 node("Value", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(110, 40)), [text("", 18)])])


def weapon_screen():
    """The weapon screen, a child of the menu (field weaponUI), hidden until the walk opens it."""
    fields = {
        "weaponScroll": "Grid", "adTryBtn": "Actions/AdTry", "equipedBtn": "Actions/Equiped",
        "equipBtn": "Actions/Equip", "backBtn": "Back", "goldUnlockWeapon": "Actions/GoldUnlock",
        "SignInGetWeapon": "Actions/SignInGet", "AdGetWeapon": "Actions/AdGet", "StarGetWeapon": "Actions/StarGet",
        "TaskGetWeapon": "Actions/TaskGet", "adPropBtn": "Actions/AdProp",
        "goldUnlockTxt": "Actions/GoldUnlock/Text", "equip": "Actions/Equip/Text",
        "equiped": "Actions/Equiped/Text", "tryOnce": "Actions/AdTry/Text", "weaponName": "Property/Name",
        "propertyRoot": "Property/Bars", "propertyBG": "Property",
    }
    for obj, button_field, tab_field, _ in TABS:
        fields[button_field] = "Tabs/" + obj
        fields[tab_field] = "Tabs/" + obj
    for obj, field in BARS:
        fields[field] = "Property/Bars/" + obj
    grid = node("Grid", rect(anchor=(0, 0), pivot=(0, 0), size=(520, 560), pos=(20, 20)),
                [image([0, 0, 0, 0.3]), comp("RectMask2D"),
                 comp("ScrollRect", content="Content", horizontal=False, vertical=True, movementType="Elastic",
                      inertia=True, decelerationRate=0.135),
                 comp("WeaponScrollView", cellPrefab="Templates/UI/WeaponScrollCell", cellSize=[160, 160],
                      spacing=[10, 10], padding={"left": 10, "right": 10, "top": 10, "bottom": 10}, columns=3)],
                [node("Content", rect(anchor=(0, 1), pivot=(0, 1), size=(520, 0)), [])])
    # Above the menu's start button, which shows over this screen at the bottom right.
    actions = node("Actions", rect(anchor=(1, 0), pivot=(1, 0), size=(700, 100), pos=(-20, 150)), [],
                   [button("Equip", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80)), GREEN, "Equip"),
                    button("Equiped", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80)), GRAY, "Equipped"),
                    button("AdTry", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(220, 80)), BUTTON, "Try once"),
                    button("GoldUnlock", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80), pos=(-240, 0)),
                           GOLD, "0"),
                    button("SignInGet", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80)), BUTTON, "Sign in"),
                    button("AdGet", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80)), BUTTON, "Watch"),
                    button("StarGet", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80)), BUTTON, "Stars"),
                    button("TaskGet", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80)), BUTTON, "Tasks"),
                    button("AdProp", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(220, 80)), BUTTON, "Get")])
    for child in actions["children"]:
        child["active"] = False
    prop = node("Property", rect(anchor=(1, 1), pivot=(1, 1), size=(700, 212), pos=(-20, -100)), [image(PANEL, False)],
                [node("Name", rect(anchor=(0, 1), pivot=(0, 1), size=(660, 40), pos=(20, -6)), [text("", 26)]),
                 node("Bars", FULL, [], [bar(obj, -50 - 40 * i) for i, (obj, _) in enumerate(BARS)])])
    return node("WeaponUI", FULL, [image(DIM), comp("WeaponUI", **fields)],
                [node("Tabs", rect(anchor=(0, 1), pivot=(0, 1), size=(800, 56), pos=(20, -20)), [],
                      [tab(obj, caption, 136 * i) for i, (obj, _, _, caption) in enumerate(TABS)]),
                 grid, prop, actions,
                 button("Back", rect(anchor=(1, 1), pivot=(1, 1), size=(120, 60), pos=(-20, -20)), PANEL, "Back")],
                active=False)


def weapon_cell():
    return node(
        "WeaponScrollCell", rect(anchor=(0, 1), pivot=(0, 1), size=(160, 160)),
        [image(WHITE), comp("Button"),
         comp("WeaponScrollCell", message="Title/Name", weaponIcon="Icon", title="Title", equipIcon="Equip/Icon",
              countTxt="Count", lockObj="Lock", selectObj="Select", equipObj="Equip", button=".",
              weaponProgress="Energy", alphaColor=[1, 1, 1, 0.5], unLockWeaponColor=WHITE,
              lockWeaponColor=[0.35, 0.35, 0.35, 1])],
        [node("Icon", rect(size=(120, 80), pos=(0, 16)), [image(WHITE, False)]),
         node("Title", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(160, 36)), [image(GREEN, False)],
              [label("Name", "", 16)]),
         node("Select", rect(stretch=((0, 0), (1, 1)), size=(6, 6)), [image([1, 0.85, 0.2, 0.35], False)],
              active=False),
         node("Equip", rect(anchor=(1, 1), pivot=(1, 1), size=(30, 30), pos=(-4, -4)), [],
              [node("Icon", FULL, [image(GREEN, False)])], active=False),
         node("Lock", rect(anchor=(0, 1), pivot=(0, 1), size=(30, 30), pos=(4, -4)), [image(GRAY, False)],
              active=False),
         slider("Energy", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(140, 10), pos=(0, 40))),
         node("Count", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(140, 24), pos=(0, 52)), [text("", 16)])])


def weapon_reward():
    return node(
        "WeaponRewardUI", FULL,
        [comp("Canvas", sortingOrder=45), image(DIM),
         comp("WeaponRewardUI", buttonTxt="Panel/Unlock/Text", descTxt="Panel/Desc", weaponIcon="Panel/Icon",
              unlockSlider="Panel/Energy", unlockButton="Panel/Unlock", closeButton="Panel/Close")],
        [node("Panel", rect(size=(640, 440)), [image(PANEL)],
              [node("Icon", rect(size=(240, 140), pos=(0, 100)), [image(WHITE, False)]),
               node("Desc", rect(size=(580, 60), pos=(0, -10)), [text("", 22)]),
               slider("Energy", rect(size=(420, 24), pos=(0, -70)), extra=[comp("SliderChangeAni", slider=".")]),
               button("Unlock", rect(size=(300, 80), pos=(0, -150)), GREEN, ""),
               button("Close", rect(anchor=(1, 1), pivot=(1, 1), size=(60, 60), pos=(-10, -10)), RED, "X")])])


ATTRIBUTES = ["HealthPoint", "MovingSpeed", "BaseDamage", "HeadShotDamage"]
BATTLE_PROPS = ["Grenade", "BloodTonic", "Boots", "Armor"]


def talent_row(name, y):
    return node(name, rect(anchor=(0, 1), pivot=(0, 1), size=(560, 90), pos=(20, y)), [image(PANEL, False),
                comp("PlayerAttributeItemUI", level="Name", cost="Upgrade/Cost", attributeValue="Value",
                     attributeName="Level", button="Upgrade", progress="Bar/Fill", icon="Icon",
                     upgradeObj="Upgrade/Ready")],
                [node("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(60, 60), pos=(10, 0)), [image(WHITE, False)]),
                 node("Name", rect(anchor=(0, 1), pivot=(0, 1), size=(200, 36), pos=(80, -6)), [text("", 20)]),
                 node("Level", rect(anchor=(0, 1), pivot=(0, 1), size=(100, 36), pos=(280, -6)), [text("", 20)]),
                 node("Value", rect(anchor=(0, 0), pivot=(0, 0), size=(300, 36), pos=(80, 6)), [text("", 18)]),
                 node("Bar", rect(anchor=(0, 0), pivot=(0, 0), size=(300, 8), pos=(80, 0)),
                      [image([0.1, 0.1, 0.1, 0.6], False)],
                      [node("Fill", FULL, [comp("Image", color=GOLD, raycastTarget=False, type="Filled",
                                                fillMethod="Horizontal")])]),
                 node("Upgrade", rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(150, 70), pos=(-10, 0)),
                      [image(GREEN), comp("Button")],
                      [label("Cost", "", 22),
                       node("Ready", rect(anchor=(1, 1), size=(18, 18), pos=(-4, -4)), [image(RED, False)],
                            active=False)])])


def prop_row(name, prop, x):
    return node(name, rect(anchor=(0, 0), pivot=(0, 0), size=(120, 120), pos=(x, 20)),
                [image(PANEL), comp("Button"),
                 comp("BattleReadyItemUI", type=prop, count="Count", back=".", icon="Icon", btn=".",
                      nomral=PANEL, notEnough=[0.3, 0.3, 0.3, 0.9], nomralCount=WHITE, notEnoughCount=RED)],
                [node("Icon", rect(size=(80, 80), pos=(0, 10)), [image(WHITE, False)]),
                 node("Count", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(100, 28)), [text("0", 20)])])


def battle_ready():
    return node(
        "BattleReadyUI", FULL,
        [comp("Canvas", sortingOrder=30), image(DIM),
         comp("BattleReadyUI", props=["Props/" + p for p in BATTLE_PROPS],
              attributes=["Talents/" + a for a in ATTRIBUTES], playBtn="Play", closeBtn="Close", mainCanvas=".")],
        [node("Talents", rect(anchor=(0, 1), pivot=(0, 1), size=(600, 420), pos=(20, -80)), [],
              [talent_row(a, -100 * i) for i, a in enumerate(ATTRIBUTES)]),
         node("Props", rect(anchor=(0, 0), pivot=(0, 0), size=(600, 160)), [],
              [prop_row(p, p, 20 + 130 * i) for i, p in enumerate(BATTLE_PROPS)], active=False),
         button("Play", rect(anchor=(1, 0), pivot=(1, 0), size=(280, 90), pos=(-40, 40)), [0.95, 0.6, 0.15, 1],
                "PLAY"),
         button("Close", rect(anchor=(1, 1), pivot=(1, 1), size=(120, 60), pos=(-20, -20)), PANEL, "Back")])


def get_prop():
    return node(
        "GetPropUI", FULL,
        [comp("Canvas", sortingOrder=46), image(DIM),
         comp("GetPropUI", propName="Panel/Name", propDesc="Panel/Desc", propGoldCost="Panel/Gold/Text",
              propIcon="Panel/Icon", propGoldBtn="Panel/Gold", propAdBtn="Panel/Ad", closeBtn="Panel/Close")],
        [node("Panel", rect(size=(600, 420)), [image(PANEL)],
              [node("Name", rect(size=(560, 50), pos=(0, 160)), [text("", 28)]),
               node("Icon", rect(size=(140, 140), pos=(0, 50)), [image(WHITE, False)]),
               node("Desc", rect(size=(560, 60), pos=(0, -50)), [text("", 20)]),
               button("Gold", rect(size=(220, 80), pos=(-130, -150)), GOLD, "0"),
               button("Ad", rect(size=(220, 80), pos=(130, -150)), GREEN, "Watch"),
               button("Close", rect(anchor=(1, 1), pivot=(1, 1), size=(60, 60), pos=(-10, -10)), RED, "X")])])


def tower_panel():
    """The tower panel, a child of the menu (field towerRootUI), shown with the tower mode."""
    return node("TowerRootUI", rect(anchor=(0.5, 0.5), size=(700, 300), pos=(0, 20)),
                [image(PANEL, False),
                 comp("TowerRootUI", awardBtn="Award", currentFloor="Floor", des="Desc", time="Time")],
                [node("Floor", rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(660, 60), pos=(0, -10)), [text("", 32)]),
                 node("Desc", rect(size=(660, 80), pos=(0, 20)), [text("", 20)]),
                 node("Time", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(400, 40), pos=(-110, 20)),
                      [text("", 22)]),
                 button("Award", rect(anchor=(1, 0), pivot=(1, 0), size=(200, 60), pos=(-20, 20)), GOLD, "Awards")],
                active=False)


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, active=True):
    o = {"name": name, "components": list(components), "children": list(children)}
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if not active:
        o["active"] = False
    return o


def preview():
    """The preview under the menu scene's top-level controller: the models' parent and the light."""
    return obj("WeaponModelController", [comp("WeaponModelController", modelContainer="Models", modelLight="Light")],
               [obj("Models", position=(0, 0, 3)),
                obj("Light", [comp("Light", color=WHITE, intensity=1, enabled=False)], rotation=(30, 30, 0))])


def arm(side, x):
    hand = obj(side + "Hand", [], [obj("WeaponHandel")] if side == "Right" else [], position=(0, -0.25, 0))
    return obj(side + "UpperArm", [], [obj(side + "Forearm", [], [hand], position=(0, -0.3, 0))],
               position=(x, 1.4, 0))


def soldier():
    adjust = {"weaponCategories": ["UIIK_%s" % n for n in gun_names()]}
    return obj("UIShowPersonModel",
               [comp("Animator"),
                comp("BattleReadyModelController", animator=".", leftHand="Body/LeftUpperArm/LeftForearm/LeftHand",
                     rightHand="Body/RightUpperArm/RightForearm/RightHand",
                     weaponHandel="Body/RightUpperArm/RightForearm/RightHand/WeaponHandel", effectRoot="LevelUp",
                     useIkConditions=True,
                     weaponIKAdjustList={"weaponIKAdjusts": [adjust], "ikPositionOffsetL": [0, 0, 0.3],
                                         "ikRotationOffsetL": [0, 0, 0], "ikPositionOffsetR": [0, 0, 0.3],
                                         "ikRotationOffsetR": [0, 0, 0]})],
               [obj("Body", [comp("MeshRenderer")], [arm("Left", -0.25), arm("Right", 0.25)]),
                obj("LevelUp", [comp("MeshRenderer")], position=(0, 2, 0), scale=(0.2, 0.2, 0.2), active=False)])


def turning_model(name):
    return obj(name, [comp("TouchHelper", autoAddSpeed=8, maxSpeed=130)],
               [obj("Model", [comp("MeshFilter", sharedMesh="Meshes/Cube"),
                              comp("MeshRenderer", sharedMaterials=["Materials/Menu/Weapon"])], scale=(0.8, 0.25, 0.1))])


def asset(name):
    with open(os.path.join(CONTENT, "LocalData", "Data", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def gun_names():
    return [w["weaponModel"].split("/")[-1] for w in asset("WeaponInfo")["shooterWeapons"]]


def model_paths():
    weapons = asset("WeaponInfo")
    paths = {w["weaponModel"] for kind in weapons.values() for w in kind if w.get("weaponModel")}
    paths |= {p["uiModel"] for p in asset("PropInfo")["props"] if p.get("uiModel")}
    return sorted(paths)


if __name__ == "__main__":
    write("WeaponScrollCell", weapon_cell())
    write("WeaponRewardUI", weapon_reward())
    write("BattleReadyUI", battle_ready())
    write("GetPropUI", get_prop())
    write_template(os.path.join("Templates", "Menu"), "WeaponModelController", preview())
    write_template(os.path.join("Templates", "Menu"), "UIShowPersonModel", soldier())
    for path in model_paths():
        folder, name = os.path.split(path)
        write_template(folder, name, turning_model(name))
