#!/usr/bin/env python3
"""Writes the player's melee and grenade templates and their animator controllers.

    python3 content/Templates/Weapons/make_melee_templates.py

Templates (content/Templates/): one per melee weapon under Weapons/ (knives, baton, axe, katana and the three
zombie arm weapons), the zombie arms under Zombies/ (<type>Arm), the grenade in the hand (Weapons/M67) and
the thrown grenade (Weapons/M67Grenade). Controllers (content/Animators/): the melee weapon and the arms'
melee swing, the zombie arms, the grenade and the arms' throw. The weapon items (LocalData/Data/WeaponInfo)
name the templates and the controllers. Edit this script and run it again rather than the JSON.

A melee model's animator sits on the weapon's own object, so its swing clip's events (the damage window,
the effects) reach the weapon; a zombie arm's animator sits on the arm, whose events open the held weapon's
damage window through FPSZombieArm. The grenade's throw clip releases the grenade and ends the throw.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import write_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(os.path.dirname(HERE))
ARMS_LAYER = 30
# The blade's trigger volume in front of the camera.
HIT_BOX = {"center": [0, 0, 0.9], "size": [0.9, 1.0, 1.4]}


def call(component, method, target="."):
    return [{"target": target, "component": component, "method": method}]


def show_model(shown):
    return [{"target": "Model", "component": "GameObject", "method": "SetActive", "argument": shown}]


def hit_box():
    # On the arms layer, which no aim ray or shot looks at; a trigger reports overlaps on every layer.
    return {
        "name": "HitBox", "active": False, "layer": ARMS_LAYER,
        "components": [
            {"type": "BoxCollider", "fields": dict(HIT_BOX, isTrigger=True)},
            {"type": "FPSMeleeHitBox", "fields": {"damageDuraion": 200}},
        ],
    }


def melee(name, zombie=False):
    components = [
        {"type": "FPSMeleeWeapon", "fields": {
            "weaponAnimator": "." if not zombie else None,
            "attackAnimatorTime": 1, "thumpAttackAnimatorTime": 1, "idleAnimatorTime": 1,
            "readyAnimatorTime": 1, "hitBox": "HitBox", "hitTagetClip": "Sound/Weapons/KnifeHit"}},
        {"type": "FPSAttackControl", "fields": {
            "onAttack": call("FPSMeleeWeapon", "Attack"),
            "onAttackBegin": call("FPSMeleeWeapon", "AttackBegin"),
            "onAttackEnd": call("FPSMeleeWeapon", "AttackEnd"),
            "onActiveWeapon": show_model(True), "onDisableWeapon": show_model(False)}},
    ]
    if not zombie:
        components.insert(1, {"type": "Animator"})
        components.append({"type": "FPSWeaponEquipOffset", "fields": {
            "offsetPosition": [0.2, -0.22, 0.3], "offsetRotation": [0, 0, 0], "offsetScale": [1, 1, 1],
            "localPos": [0, 0, 0], "localRotate": [0, 0, 0], "localScale": [1, 1, 1]}})
        components.append({"type": "FPSWeaponSkin", "fields": {"meshList": ["Model"]}})
    fields = components[0]["fields"]
    if fields["weaponAnimator"] is None:
        del fields["weaponAnimator"]
    return {
        "name": name, "layer": ARMS_LAYER, "components": components,
        "children": [{"name": "Model", "layer": ARMS_LAYER, "components": [{"type": "MeshRenderer"}]},
                     hit_box()],
    }


def zombie_arm(name):
    return {
        "name": name, "layer": ARMS_LAYER,
        "components": [{"type": "Animator"}, {"type": "FPSZombieArm"}],
        "children": [{"name": "Model", "layer": ARMS_LAYER, "components": [{"type": "MeshRenderer"}]}],
    }


def grenade_in_hand():
    return {
        "name": "M67", "layer": ARMS_LAYER,
        "components": [
            {"type": "FPSThrowWeapon", "fields": {
                "weaponAnimator": ".", "throwAnimationTime": 1, "readyAnimationime": 1,
                "throwObjRender": "Model", "throwBombObj": "Model/Body", "throwBlotObj": "Model/Pin",
                "throwBullet": "Templates/Weapons/M67Grenade",
                "pullpinClip": "Sound/Weapons/PullPin", "throwClip": "Sound/Weapons/GrenadeThrow"}},
            {"type": "Animator"},
            {"type": "FPSAttackControl", "fields": {
                "onAttack": call("FPSThrowWeapon", "Attack"),
                "onAttackBegin": call("FPSThrowWeapon", "AttackBegin"),
                "onAttackEnd": call("FPSThrowWeapon", "AttackEnd"),
                "onActiveWeapon": show_model(True), "onDisableWeapon": show_model(False)}},
            {"type": "FPSWeaponEquipOffset", "fields": {
                "offsetPosition": [0.15, -0.2, 0.3], "offsetRotation": [0, 0, 0], "offsetScale": [1, 1, 1],
                "localPos": [0, 0, 0], "localRotate": [0, 0, 0], "localScale": [1, 1, 1]}},
            {"type": "FPSWeaponSkin", "fields": {"meshList": ["Model/Body"]}},
        ],
        "children": [{"name": "Model", "layer": ARMS_LAYER, "children": [
            {"name": "Body", "layer": ARMS_LAYER, "components": [{"type": "MeshRenderer"}]},
            {"name": "Pin", "layer": ARMS_LAYER, "components": [{"type": "MeshRenderer"}]}]}],
    }


def thrown_grenade():
    # Damage reaches the body parts and the level's props (layers 15 and 0), as the thrower sets them; the
    # push reaches every rigid body.
    return {
        "name": "M67Grenade",
        "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.06}},
            {"type": "Rigidbody", "fields": {"mass": 0.4}},
            {"type": "FPSBulletExplode", "fields": {
                "bomFx": "Templates/Effects/HitConcrete", "explosionForce": 12,
                "minExplosionRadius": 1.5, "maxExplosionRadius": 6, "upwardsModifier": 1,
                "forceMode": "Impulse", "method": "timer", "applyForceLayer": -1,
                "timeToExplode": 3, "activeRagdoll": True, "trail": "Trail"}},
        ],
        # The smoke line the grenade draws through the air, cleared when it is put back in its pool.
        "children": [{"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {
            "time": 0.4, "minVertexDistance": 0.05, "startWidth": 0.05, "endWidth": 0.0,
            "startColor": [0.85, 0.85, 0.85, 0.8], "endColor": [0.85, 0.85, 0.85, 0]}}]}],
    }


def trigger(name):
    return {"parameter": name, "mode": "If"}


def state(name, length=1, speed=None, loop=False, events=(), transitions=()):
    s = {"name": name, "loop": loop, "transitions": list(transitions)}
    if events:
        s["clip"] = {"name": name, "length": length, "wrapMode": "Loop" if loop else "Once",
                     "events": [{"time": t, "function": f} for t, f in events]}
    else:
        s["length"] = length
    if speed:
        s["speedParameter"] = speed
    return s


def melee_controller(name, swing_events, thump_events):
    params = [{"name": n, "type": "Float", "default": 1}
              for n in ("MeleeAttackSpeed", "MeleeThumpAttackSpeed", "MeleeIdleSpeed", "MeleeReadySpeed")]
    params += [{"name": "MeleeAttack", "type": "Trigger"}, {"name": "MeleeIdle", "type": "Trigger"},
               {"name": "MeleeAttackId", "type": "Int", "default": 0}]
    swing = lambda to, ident: {"to": to, "conditions": [
        trigger("MeleeAttack"), {"parameter": "MeleeAttackId", "mode": "Equals", "threshold": ident}]}
    back = {"to": "Aim", "exitTime": 1}
    return {"name": name, "parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Ready", "states": [
        state("Ready", speed="MeleeReadySpeed", transitions=[back]),
        state("Aim", loop=True, transitions=[swing("Attack", 0), swing("ThumpAttack", 1),
                                             {"to": "Idle", "conditions": [trigger("MeleeIdle")]}]),
        state("Idle", speed="MeleeIdleSpeed", transitions=[swing("Attack", 0), swing("ThumpAttack", 1), back]),
        state("Attack", speed="MeleeAttackSpeed", events=swing_events, transitions=[back]),
        state("ThumpAttack", speed="MeleeThumpAttackSpeed", events=thump_events, transitions=[back]),
    ]}]}


def throw_controller(name, events):
    params = [{"name": "ThrowAttackSpeed", "type": "Float", "default": 1},
              {"name": "ReadySpeed", "type": "Float", "default": 1}]
    params += [{"name": n, "type": "Trigger"} for n in ("ThrowReady", "ThrowAttack", "ThrowCancel")]
    return {"name": name, "parameters": params, "layers": [{"name": "Base Layer", "defaultState": "Ready", "states": [
        state("Ready", speed="ReadySpeed", transitions=[{"to": "Aim", "exitTime": 1}]),
        state("Aim", loop=True, transitions=[{"to": "AttackReady", "conditions": [trigger("ThrowReady")]}]),
        state("AttackReady", length=0.3, transitions=[{"to": "AttackAim", "exitTime": 1},
                                                      {"to": "Throw", "conditions": [trigger("ThrowAttack")]},
                                                      {"to": "Aim", "conditions": [trigger("ThrowCancel")]}]),
        state("AttackAim", loop=True, transitions=[{"to": "Throw", "conditions": [trigger("ThrowAttack")]},
                                                   {"to": "Aim", "conditions": [trigger("ThrowCancel")]}]),
        state("Throw", speed="ThrowAttackSpeed", events=events, transitions=[{"to": "Ready", "exitTime": 1}]),
    ]}]}


SWING = [(0.1, "EnabledAttackEffect"), (0.3, "EnabledDamage"), (0.7, "DisabledDamage")]
THUMP = [(0.1, "EnabledThumpAttackEffect"), (0.3, "EnabledDamage"), (0.7, "DisabledDamage")]
CLAW = [(0.3, "EnableDamage"), (0.7, "DisableDamage")]

TEMPLATES = {"Weapons/" + n: melee(n) for n in ("Dagger", "ButterflyKnife", "Baton", "AXE", "Katana")}
TEMPLATES.update({"Weapons/" + n: melee(n, zombie=True) for n in ("Zombie1", "Zombie2", "Zombie3")})
TEMPLATES.update({"Zombies/%sArm" % n: zombie_arm(n + "Arm") for n in ("Zombie1", "Zombie2", "Zombie3")})
TEMPLATES["Weapons/M67"] = grenade_in_hand()
TEMPLATES["Weapons/M67Grenade"] = thrown_grenade()

CONTROLLERS = {
    "Weapons/Melee": melee_controller("Melee", SWING, THUMP),
    "Arms/Melee": melee_controller("Melee", [], []),
    "Arms/ZombieArm": melee_controller("ZombieArm", CLAW, CLAW),
    "Weapons/Grenade": throw_controller("Grenade", [(0.4, "OnThrowWeapon"), (0.95, "OnThrowWeaponEnd")]),
    "Arms/Grenade": throw_controller("Grenade", []),
}


def write(path, data):
    write_json(path, data, indent=1)


for name, template in TEMPLATES.items():
    write(os.path.join(CONTENT, "Templates", name + ".tpl.json"), template)
for name, controller in CONTROLLERS.items():
    write(os.path.join(CONTENT, "Animators", name + ".controller.json"), controller)
