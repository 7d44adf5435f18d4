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
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import write_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ARMS_LAYER = 30


def relay(method):
    return [{"target": ".", "component": "FPSShotDirectionControl", "method": method}]


def flash(name, position):
    return {"name": name, "layer": ARMS_LAYER, "position": position,
            "components": [{"type": "ParticleSystem", "fields": {
                "playOnAwake": False, "loop": False, "startLifetime": 0.05, "startSpeed": 0, "startSize": 0.08,
                "rateOverTime": 0, "startColor": [1, 0.8, 0.4, 1]}}]}


def marker(name, position=(0, 0, 0), active=True):
    return {"name": name, "layer": ARMS_LAYER, "position": list(position), "active": active}


def gun(name, fire_clip, kind="FPSShooterWeapon", pellets=1, bolt_clip=0.0, muzzles=("Muzzle",),
        offset=(0.18, -0.2, 0.35), fields=None, extra_children=(), projectile=None, animator_on_root=False,
        emitters=None):
    """One gun template. `kind` is the gun's component; `fields` adds its own values. A kind whose clips
    call the gun at fixed frames (animation events) keeps its animator on the root, beside the gun, since
    events reach the components of the animator's object."""
    muzzle_objects = [flash(m, [0, 0.04, 0.45 if i == 0 else 0.4]) for i, m in enumerate(muzzles)]
    weapon_fields = {
        "weaponAnimator": "." if animator_on_root else "Model",
        "fireAnimationTime": 1, "reloadAnimationTime": 1, "readyAnimationTime": 1,
        "pullBoltAnimationTime": bolt_clip,
        "muzzleCustomTrans": "Model/" + muzzles[0],
        "projectilesPerShot": pellets,
        "fireClip": "Sound/Weapons/" + fire_clip, "emptyClip": "Sound/Weapons/Empty",
        "emittShurykenParticle": emitters if emitters is not None else ["Model/" + m for m in muzzles],
        "isInfinityAmmo": False, "armorCoefficient": 0.6}
    if projectile:
        weapon_fields["projectile"] = projectile
    weapon_fields.update(fields or {})
    root_components = [{"type": "Animator"}] if animator_on_root else []
    model_components = [] if animator_on_root else [{"type": "Animator"}]
    return {
        "name": name,
        "layer": ARMS_LAYER,
        "components": root_components + [
            {"type": kind, "fields": weapon_fields},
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
            "components": model_components + [{"type": "MeshRenderer"}],
            "children": muzzle_objects + list(extra_children),
        }],
    }


def bullet(name, kind, fields, layer=0):
    """A physical bullet or rocket: a pooled copy the gun aims along the shot and starts."""
    return {"name": name, "layer": layer, "scale": [0.05, 0.05, 0.2],
            "components": [{"type": kind, "fields": fields}, {"type": "MeshRenderer"}]}


SCOPE = {"scopeUI": "ScopeOverlay", "scopeClip": "Sound/Weapons/Empty", "scopeMultiple": 2, "scopeSpeed": 20,
         "scopeOpenDispersion": 0, "scopeCloseDispersion": 3}

TEMPLATES = {
    "Rifle": gun("Rifle", "RifleFire"),
    "Pistol": gun("Pistol", "PistolFire", offset=(0.15, -0.18, 0.3)),
    "DualPistols": gun("DualPistols", "PistolFire", kind="FPSShooterWeaponDual",
                       muzzles=("MuzzleLeft", "MuzzleRight"), offset=(0.0, -0.18, 0.3),
                       emitters=["Model/MuzzleLeft"],
                       fields={"rMuzzleTrans": "Model/MuzzleRight", "rEmittShurykenParticle": ["Model/MuzzleRight"]}),
    "BurstRifle": gun("BurstRifle", "RifleFire", kind="FPSShooterWeaponMultipleShot"),
    "SilencerRifle": gun("SilencerRifle", "RifleFire", kind="FPSShooterWeaponSilencer",
                         muzzles=("Muzzle", "Flash"), emitters=["Model/Flash"],
                         fields={"silencerMuzzle": "Model/Silencer/SilencerMuzzle", "sliencerRender": "Model/Silencer",
                                 "shotEffFxTrans": "Model/Flash", "silencerFireClip": "Sound/Weapons/PistolFire",
                                 "installSliencerTime": 0.8, "uninstallSliencerTime": 0.8,
                                 "installSliencerAnimatorTime": 1, "uninstallSliencerAnimatorTime": 1,
                                 "damageScale": 0.9, "shakeScale": 0.8},
                         extra_children=[dict(marker("Silencer", (0, 0.04, 0.5)),
                                              children=[marker("SilencerMuzzle", (0, 0, 0.15))])]),
    "ScopeRifle": dict(gun("ScopeRifle", "RifleFire", kind="FPSShooterWeaponWithScope", fields=SCOPE)),
    "Gatling": gun("Gatling", "RifleFire", kind="FPSShooterWeaponGatling", offset=(0.2, -0.25, 0.4),
                   fields={"rotateRoot": "Model/Barrel", "rotateSpeed": 400, "fireSpeed": 2, "maxSpeed": 3,
                           "inSpeed": 1.5, "outSpeed": 2},
                   extra_children=[marker("Barrel", (0, 0, 0.2))]),
    "Shotgun": gun("Shotgun", "ShotgunFire", kind="FPSShooterWeaponShotgun", pellets=8, animator_on_root=True,
                   fields={"reloadClipTime": 0.4, "reloadClipAnimationTime": 0.4}),
    "Sniper": gun("Sniper", "SniperFire", kind="FPSShooterWeaponSniper", bolt_clip=1.0, animator_on_root=True,
                  projectile="Templates/Weapons/Bullet",
                  fields=dict(SCOPE, shotAndCloseScope=True, showEndAndOpenScope=True)),
    "RPG": gun("RPG", "SniperFire", kind="FPSShooterWeaponRPG", offset=(0.2, -0.15, 0.3),
               projectile="Templates/Weapons/Rocket", fields={"bulletObj": "Model/Rocket"},
               extra_children=[marker("Rocket", (0, 0.04, 0.3))]),
    "Bullet": bullet("Bullet", "FPSBullet", {"autoReleaseTime": 3, "maxDecalCount": 2, "velocity": 580}),
    "Rocket": bullet("Rocket", "FPSBulletRPG", {
        "autoReleaseTime": 5, "maxDecalCount": 0, "bomFx": "Templates/Weapons/RocketBlast",
        "explosionForce": 600, "minExplosionRadius": 1, "maxExplosionRadius": 4, "upwardsModifier": 1,
        "forceMode": "Impulse", "applyPhyForceLayer": 1}),
    "RocketBlast": {"name": "RocketBlast", "components": [
        {"type": "ParticleSystem", "fields": {"loop": False, "duration": 0.3, "startLifetime": 0.6,
                                              "startSpeed": 6, "startSize": 0.4, "rateOverTime": 80,
                                              "startColor": [1, 0.55, 0.2, 1]}},
        {"type": "DelayReleaseObj", "fields": {"delay": 1.5}}]},
}

# The scoped guns' overlay: a child of the gun shown only while the scope is open.
for scoped in ("ScopeRifle", "Sniper"):
    TEMPLATES[scoped]["children"].append({"name": "ScopeOverlay", "layer": ARMS_LAYER, "active": False})

for name, template in TEMPLATES.items():
    write_json(os.path.join(HERE, name + ".tpl.json"), template, indent=1)
