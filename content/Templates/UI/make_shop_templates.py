#!/usr/bin/env python3
"""Writes the weapon shop's content: the weapon screen that the menu (Templates/UI/SceneUI) holds
(weapon_screen(), placed by make_menu_templates.py), its grid cell (Templates/UI/WeaponScrollCell) and the
weapon-energy pop-up (Templates/UI/WeaponRewardUI). Widgets are plain coloured rectangles and texts; the
layout is for a 1280 x 720 screen.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import comp, rect, write_template  # noqa: E402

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


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def image(color, raycast=True):
    return comp("Image", color=color, raycastTarget=raycast)


def text(value, size=24, color=WHITE):
    return comp("Text", text=value, fontSize=size, alignment="MiddleCenter", color=color, raycastTarget=False)


def label(name, value, size=24, r=None):
    return node(name, r or FULL, [text(value, size)])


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
                [image([0, 0, 0, 0.3]),
                 comp("ScrollRect", content="Content", horizontal=False, vertical=True, movementType="Elastic",
                      inertia=True, decelerationRate=0.135),
                 comp("WeaponScrollView", cellPrefab="Templates/UI/WeaponScrollCell", cellSize=[160, 160],
                      spacing=[10, 10], padding={"left": 10, "right": 10, "top": 10, "bottom": 10}, columns=3)],
                [node("Content", rect(anchor=(0, 1), pivot=(0, 1), size=(520, 0)), [])])
    actions = node("Actions", rect(anchor=(1, 0), pivot=(1, 0), size=(700, 100), pos=(-20, 20)), [],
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


if __name__ == "__main__":
    write("WeaponScrollCell", weapon_cell())
    write("WeaponRewardUI", weapon_reward())
