#!/usr/bin/env python3
"""Writes the first-person gun templates under content/Templates/Weapons/.

One template per kind of gun; the weapon items (LocalData/Data/WeaponInfo) name them and bring each gun's
own tuning, controllers and skin. Edit this script and run it again rather than editing the JSON by hand:

    python3 content/Templates/Weapons/make_gun_templates.py

Every template holds the gun (FPSShooterWeapon), its recoil and hit-scan (FPSShooterRecoil), the attack
relay (FPSAttackControl -> FPSShotDirectionControl), the pose in the hands (FPSWeaponEquipOffset), the skin
(FPSWeaponSkin) and a model with the gun's animator, its muzzle and a muzzle flash. The whole copy sits on
the arms layer, which only the weapon camera draws.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ARMS_LAYER = 30


def relay(method):
    return [{"target": ".", "component": "FPSShotDirectionControl", "method": method}]


def gun(name, fire_clip, pellets=1, bolt_clip=0.0, muzzles=("Muzzle",), offset=(0.18, -0.2, 0.35)):
    muzzle_objects = [{
        "name": m, "layer": ARMS_LAYER, "position": [0, 0.04, 0.45 if i == 0 else 0.4],
        "components": [{"type": "ParticleSystem", "fields": {
            "playOnAwake": False, "loop": False, "startLifetime": 0.05, "startSpeed": 0, "startSize": 0.08,
            "rateOverTime": 0, "startColor": [1, 0.8, 0.4, 1]}}]}
        for i, m in enumerate(muzzles)]
    return {
        "name": name,
        "layer": ARMS_LAYER,
        "components": [
            {"type": "FPSShooterWeapon", "fields": {
                "weaponAnimator": "Model",
                "fireAnimationTime": 1, "reloadAnimationTime": 1, "readyAnimationTime": 1,
                "pullBoltAnimationTime": bolt_clip,
                "muzzleCustomTrans": "Model/" + muzzles[0],
                "projectilesPerShot": pellets,
                "fireClip": "Sound/Weapons/" + fire_clip, "emptyClip": "Sound/Weapons/Empty",
                "emittShurykenParticle": ["Model/" + m for m in muzzles],
                "isInfinityAmmo": False, "armorCoefficient": 0.6}},
            {"type": "FPSShooterRecoil"},
            {"type": "FPSShotDirectionControl", "fields": {"shooterWeapon": "."}},
            {"type": "FPSAttackControl", "fields": {
                "onAttack": relay("Shot"), "onStopAttack": relay("StopShoot"),
                "onAttackBegin": relay("AttackBegin"), "onAttackEnd": relay("AttackEnd"),
                "onActiveWeapon": [{"target": "Model", "component": "GameObject", "method": "SetActive", "argument": True}],
                "onDisableWeapon": [{"target": "Model", "component": "GameObject", "method": "SetActive", "argument": False}]}},
            {"type": "FPSWeaponEquipOffset", "fields": {
                "offsetPosition": list(offset), "offsetRotation": [0, 0, 0], "offsetScale": [1, 1, 1],
                "localPos": [0, 0, 0], "localRotate": [0, 0, 0], "localScale": [1, 1, 1]}},
            {"type": "FPSWeaponSkin", "fields": {"meshList": ["Model"]}},
        ],
        "children": [{
            "name": "Model", "layer": ARMS_LAYER,
            "components": [{"type": "Animator"}, {"type": "MeshRenderer"}],
            "children": muzzle_objects,
        }],
    }


TEMPLATES = {
    "Rifle": gun("Rifle", "RifleFire"),
    "Pistol": gun("Pistol", "PistolFire", offset=(0.15, -0.18, 0.3)),
    "DualPistols": gun("DualPistols", "PistolFire", muzzles=("MuzzleLeft", "MuzzleRight"),
                       offset=(0.0, -0.18, 0.3)),
    "BurstRifle": gun("BurstRifle", "RifleFire"),
    "SilencerRifle": gun("SilencerRifle", "RifleFire"),
    "ScopeRifle": gun("ScopeRifle", "RifleFire"),
    "Gatling": gun("Gatling", "RifleFire", offset=(0.2, -0.25, 0.4)),
    "Shotgun": gun("Shotgun", "ShotgunFire", pellets=8),
    "Sniper": gun("Sniper", "SniperFire", bolt_clip=1.0),
    "RPG": gun("RPG", "SniperFire", offset=(0.2, -0.15, 0.3)),
}

for name, template in TEMPLATES.items():
    with open(os.path.join(HERE, name + ".tpl.json"), "w", encoding="utf-8") as f:
        json.dump(template, f, indent=1)
        f.write("\n")
