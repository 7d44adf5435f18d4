#!/usr/bin/env python3
"""Writes the battle control panel's template, content/Templates/UI/KillInputUIPrefab.tpl.json.

    python3 content/Templates/UI/make_input_ui.py

One screen-space canvas over the battle: the move stick on the left, the look pad over the rest with its
right fire zone, and the buttons on top of both (later children take touches first). Widget objects are
named after the control panel's fields, which the desktop keys press by name (ui/menu/DesktopControls).
Edit this script and run it again rather than the JSON.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import rect as anchored_rect, write_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def rect(anchor, size, pos=(0, 0), pivot=None):
    return anchored_rect(anchor, size, pos, pivot)


def image(color=(1, 1, 1, 0.35), raycast=True, sprite=None, **extra):
    fields = {"raycastTarget": raycast, "color": list(color)}
    if sprite:
        fields["sprite"] = sprite
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size=24):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleCenter",
                                       "raycastTarget": False}}


def widget(name, anchor, size, pos, components=(), children=(), active=True):
    o = {"name": name, "rect": rect(anchor, size, pos), "components": list(components),
         "children": list(children)}
    if not active:
        o["active"] = False
    return o


def label(name, value, size, pos, anchor=(0.5, 0.5), font=22):
    return widget(name, anchor, size, pos, [text(value, font)])


def mark(name):
    # A ban mark over a button: shown while the battle's buffs ban that slot or prop.
    return {"name": name, "active": False, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [image((1, 0.1, 0.1, 0.6), raycast=False)]}


def button(name, anchor, pos, size=(90, 90), children=(), color=(1, 1, 1, 0.35), kind="Button"):
    return widget(name, anchor, size, pos, [image(color), {"type": kind}], children)


BOTTOM_RIGHT = (1, 0)
TOP_RIGHT = (1, 1)
TOP_LEFT = (0, 1)


def slot(field, pos, ammo=True):
    children = [widget(field + "Img", (0.5, 0.5), (100, 60), (0, 6), [image((1, 1, 1, 1), raycast=False)]),
                widget(field + "Select", (0.5, 0.5), (120, 80), (0, 0), [image((1, 0.9, 0.3, 0.5), raycast=False)])]
    if ammo:
        children += [label(field + "AmmoTxt", "0", (60, 24), (-20, -28), font=18),
                     label(field + "TotalTxt", "/0  ", (80, 24), (30, -28), font=16)]
    children.append(mark(field + "Ban"))
    return button(field, TOP_RIGHT, pos, (120, 80), children)


def prop(field, pos, counter, ban):
    return button(field, BOTTOM_RIGHT, pos, (80, 80), [label(counter, "0", (60, 24), (22, -30), font=18), mark(ban)])


PANEL = {
    "name": "KillInputUIPrefab",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 5}},
        {"type": "InputUI", "fields": {
            "movementCtrl": "movementCtrl", "rotationCtrl": "rotationCtrl", "btnLeftFire": "btnLeftFire",
            "btnPause": "btnPause", "btnJump": "btnJump", "btnCrouch": "btnCrouch", "btnGrenade": "btnGrenade",
            "btnRPG": "btnRPG", "btnHealth": "btnHealth", "btnReload": "btnReload", "skillBtn": "skillBtn",
            "slotMain": "slotMain", "slotSniper": "slotSniper", "slotHandgun": "slotHandgun",
            "slotMelee": "slotMelee", "btnSpecial": "btnSpecial", "btnPickUpWeapon": "btnPickUpWeapon",
            "btnCancel": "btnCancel",
            "throwPropTxt": "btnGrenade/throwPropTxt", "rpgPropTxt": "btnRPG/rpgPropTxt",
            "healthPropTxt": "btnHealth/healthPropTxt", "ammoPropTxt": "btnReload/ammoPropTxt",
            "slotMainAmmoTxt": "slotMain/slotMainAmmoTxt", "slotMainTotalTxt": "slotMain/slotMainTotalTxt",
            "slotSniperAmmoTxt": "slotSniper/slotSniperAmmoTxt",
            "slotSniperTotalTxt": "slotSniper/slotSniperTotalTxt",
            "slotHandgunAmmoTxt": "slotHandgun/slotHandgunAmmoTxt",
            "slotHandgunTotalTxt": "slotHandgun/slotHandgunTotalTxt",
            "leftFireImg": "btnLeftFire/leftFireImg", "rightFireImg": "rotationCtrl/fireZone/rightFireImg",
            "specialImg": "btnSpecial/specialImg", "pickUpImg": "btnPickUpWeapon/pickUpImg",
            "slotMainSelect": "slotMain/slotMainSelect", "slotSniperSelect": "slotSniper/slotSniperSelect",
            "slotHandgunSelect": "slotHandgun/slotHandgunSelect", "slotMeleeSelect": "slotMelee/slotMeleeSelect",
            "slotMainImg": "slotMain/slotMainImg", "slotSniperImg": "slotSniper/slotSniperImg",
            "slotHandgunImg": "slotHandgun/slotHandgunImg", "slotMeleeImg": "slotMelee/slotMeleeImg",
            "zombieSkillMask": "skillBtn/zombieSkillMask",
            "slotMainBan": "slotMain/slotMainBan", "slotSniperBan": "slotSniper/slotSniperBan",
            "slotHandgunBan": "slotHandgun/slotHandgunBan", "slotMeleeBan": "slotMelee/slotMeleeBan",
            "propGrenadeBan": "btnGrenade/propGrenadeBan", "propHealthBan": "btnHealth/propHealthBan",
            "propRPGBan": "btnRPG/propRPGBan", "propAmmoBan": "btnReload/propAmmoBan",
            "shotSpr": "Sprites/UI/FireShot", "throwSpr": "Sprites/UI/FireThrow", "aimSpr": "Sprites/UI/FireAim",
            "zombieSpr": "Sprites/UI/FireZombie", "threeShotModeSprite": "Sprites/UI/FireThree",
            "meleeSpr": "Sprites/UI/FireMelee",
            "selectWeaponColor": [1, 1, 1, 1], "unSelectWeaponColor": [1, 1, 1, 0.5],
            "grenadeColor": [0.6, 1, 0.6, 1], "otherWeaponColor": [1, 1, 1, 1],
            "meleeSpecialColor": [1, 0.3, 0.3, 1]}},
    ],
    "children": [
        # The move stick over the left part of the screen; its base and knob follow the finger.
        {"name": "movementCtrl", "rect": {"anchorMin": [0, 0], "anchorMax": [0.4, 1], "sizeDelta": [0, 0]},
         "components": [image((1, 1, 1, 0)), {"type": "CanvasGroup"},
                        {"type": "JoystickPad", "fields": {
                            "joystickRoot": "Base", "joystickCtrl": "Base/Knob", "canvasGroup": ".",
                            "normalAlpha": 0.5, "moveAlpha": 1}}],
         "children": [widget("Base", (0.5, 0.5), (160, 160), (0, -120), [image((1, 1, 1, 0.2), raycast=False)],
                             [widget("Knob", (0.5, 0.5), (70, 70), (0, 0), [image((1, 1, 1, 0.5), raycast=False)])])]},
        # The look pad over the rest, with the right fire zone low on the right.
        {"name": "rotationCtrl", "rect": {"anchorMin": [0.4, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [image((1, 1, 1, 0)),
                        {"type": "TouchPad", "fields": {
                            "fireRect": "fireZone", "fireIcon": "fireZone/rightFireImg", "inputTrans": "..",
                            "fireCtrl": "fireZone/fireKnob", "startTrans": "fireZone/fireRest"}}],
         "children": [widget("fireZone", BOTTOM_RIGHT, (200, 200), (-420, 260),
                             [image((1, 0.3, 0.3, 0.2), raycast=False)],
                             [widget("rightFireImg", (0.5, 0.5), (96, 96), (0, 0), [image((1, 1, 1, 1), raycast=False)]),
                              widget("fireKnob", (0.5, 0.5), (0, 0), (0, 0)),
                              widget("fireRest", (0.5, 0.5), (0, 0), (0, 0))])]},
        widget("btnLeftFire", (0, 0.5), (120, 120), (110, 120),
               [image((1, 0.3, 0.3, 0.35)), {"type": "ButtonHandle"}],
               [widget("leftFireImg", (0.5, 0.5), (96, 96), (0, 0), [image((1, 1, 1, 1), raycast=False)])]),
        button("btnPause", TOP_LEFT, (290, -50), (70, 70)),
        button("btnJump", BOTTOM_RIGHT, (-90, 250)),
        button("btnCrouch", BOTTOM_RIGHT, (-90, 140), kind="Toggle"),
        button("btnReload", BOTTOM_RIGHT, (-200, 80), children=[
            label("ammoPropTxt", "\u221E", (60, 24), (22, -30), font=18), mark("propAmmoBan")]),
        button("btnSpecial", BOTTOM_RIGHT, (-200, 190), children=[
            widget("specialImg", (0.5, 0.5), (64, 64), (0, 0), [image((1, 1, 1, 1), raycast=False)])]),
        button("btnCancel", BOTTOM_RIGHT, (-310, 190), color=(1, 0.3, 0.3, 0.5)),
        prop("btnGrenade", (-300, 70), "throwPropTxt", "propGrenadeBan"),
        prop("btnHealth", (-390, 70), "healthPropTxt", "propHealthBan"),
        prop("btnRPG", (-480, 70), "rpgPropTxt", "propRPGBan"),
        button("btnPickUpWeapon", (0.5, 0), (0, 140), (140, 80), children=[
            widget("pickUpImg", (0.5, 0.5), (120, 60), (0, 0), [image((1, 1, 1, 1), raycast=False)])]),
        button("skillBtn", BOTTOM_RIGHT, (-90, 360), children=[
            widget("zombieSkillMask", (0.5, 0.5), (90, 90), (0, 0),
                   [image((0, 0, 0, 0.6), raycast=False, type="Filled")], active=False)]),
        slot("slotMain", (-560, -50)),
        slot("slotSniper", (-430, -50)),
        slot("slotHandgun", (-300, -50)),
        slot("slotMelee", (-170, -50), ammo=False),
    ],
}

write_json(os.path.join(HERE, "KillInputUIPrefab.tpl.json"), PANEL, indent=1, ensure_ascii=False)
