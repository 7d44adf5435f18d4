#!/usr/bin/env python3
"""Writes the bot content: the bot models (Templates/Bots), their weapons (Templates/BotWeapons) and their
bullets and grenades. Models are built from primitives: a capsule root on the navigation mesh and box and
sphere body parts on layer 15 (hips, spine, head, legs) that take the hits and fall as the ragdoll.

Run it from anywhere; it rewrites the files beside it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from contentkit import box_collider, model, write_template  # noqa: E402


GUNS = {
    # type: (kill credit, projectiles per shot, dispersion, fire interval, reload)
    "AK47": ("AK47", 1, 2.0, 0.12, 2.0),
    "AWP": ("AWP", 1, 0.5, 1.2, 3.0),
    "P2000": ("P2000", 1, 2.5, 0.25, 1.5),
    "S1897": ("Remington_870", 8, 6.0, 0.9, 2.5),
    "M249": ("M249", 1, 3.0, 0.09, 4.0),
    "G3SG1": ("G3SG1", 1, 1.0, 0.4, 2.5),
    "SSG08": ("SSG08", 1, 0.5, 1.2, 2.5),
    "Famas": ("Famas", 1, 2.0, 0.1, 2.0),
    "GalilAR": ("GalilAR", 1, 2.0, 0.1, 2.0),
    "M4A1": ("M4A1", 1, 2.0, 0.1, 2.0),
    "MP5": ("MP5", 1, 3.0, 0.08, 1.8),
    "P90": ("P90", 1, 3.0, 0.07, 2.0),
    "UMP": ("UMP", 1, 3.0, 0.09, 1.8),
    "SG553": ("SSG558", 1, 2.0, 0.11, 2.0),
}
MELEE = ["Dagger", "ButterflyKnife", "Baton", "AXE", "Katana", "Bom"]

HUMAN_BONES = {
    "Hips": "Hips", "Chest": "Hips/Spine", "Head": "Hips/Spine/Head",
    "LeftUpperLeg": "Hips/LeftLeg", "RightUpperLeg": "Hips/RightLeg",
}


def write(folder, name, data):
    write_template(os.path.join("Templates", folder), name, data)


def part(name, position, collider, mass, reaction, multiplier=1.0, children=None, shape=None):
    node = {
        "name": name, "layer": 15, "position": position,
        "components": [
            {"type": "Rigidbody", "fields": {"mass": mass}},
            collider,
            {"type": "vDamageReceiver",
             "fields": {"overrideReactionID": True, "reactionID": reaction, "damageMultiplier": multiplier}},
        ],
    }
    # What the part looks like: its collider's shape and size.
    if shape is not None:
        children = [model(shape[0], shape[1], "Bots/Body")] + list(children or [])
    if children:
        node["children"] = children
    return node


def box(size):
    return box_collider(size)


def body(hand_children=None):
    """The hips with the spine, head, hands and legs."""
    hand = {"name": "RightHand", "position": [0.25, 0.25, 0.2]}
    if hand_children:
        hand["children"] = hand_children
    head = part("Head", [0, 0.4, 0], {"type": "SphereCollider", "fields": {"radius": 0.15}}, 5, 3, 4.0,
                shape=("Sphere", [0.3, 0.3, 0.3]))
    spine = part("Spine", [0, 0.3, 0], box([0.45, 0.4, 0.25]), 20, 1, children=[head, hand],
                 shape=("Cube", [0.45, 0.4, 0.25]))
    legs = [part(n, [x, -0.45, 0], box([0.15, 0.9, 0.15]), 10, 1, 0.75, shape=("Cube", [0.15, 0.9, 0.15]))
            for n, x in (("LeftLeg", -0.12), ("RightLeg", 0.12))]
    return part("Hips", [0, 1, 0], box([0.4, 0.3, 0.25]), 20, 1, children=[spine] + legs,
                shape=("Cube", [0.4, 0.3, 0.25]))


def health_bar():
    return {
        "name": "HealthBar", "position": [0, 2.2, 0],
        "components": [{"type": "HealthBar", "fields": {
            "lerpDistanceRange": [3, 30], "lerpScaleRange": [0.6, 1.8], "lerpScaleProgressRange": [0.6, 1.8],
            "healthCtrl": "..", "healthRoot": "Health", "healthSlider": "Health", "headshotRoot": "Headshot",
            "headshotAni": "Headshot", "progressRoot": "Progress", "progressFill": "Progress/Fill",
            "progressTxt": "Progress/Text", "infoRoot": "Info", "countryImage": "Info/Flag",
            "nameText": "Info/Name"}}],
        "children": [
            {"name": "Health", "components": [{"type": "Slider"}]},
            {"name": "Headshot", "components": [{"type": "Animation"}]},
            {"name": "Progress", "children": [
                {"name": "Fill", "components": [{"type": "Image"}]},
                {"name": "Text", "components": [{"type": "Text"}]}]},
            {"name": "Info", "position": [0, 0.25, 0], "children": [
                {"name": "Flag", "components": [{"type": "Image"}]},
                {"name": "Name", "components": [{"type": "Text"}]}]},
        ],
    }


def root_components(kind_component, graph=None):
    return [
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "constraints": "FreezeRotation"}},
        {"type": "NavMeshAgent", "fields": {"radius": 0.35, "height": 1.8, "acceleration": 20}},
        {"type": "Animator", "fields": {"humanBones": HUMAN_BONES}},
        {"type": "vRagdoll"},
        {"type": "Ragdoll", "fields": {"autoTrigger": False}},
        kind_component,
        {"type": "vFSMBehaviourController", "fields": {"fsmBehaviour": graph}} if graph
        else {"type": "vFSMBehaviourController"},
        {"type": "vHeadTrack", "fields": {"head": "Hips/Spine/Head", "animatorTags": ["LockMovement"]}},
        {"type": "AutoLockTarget", "fields": {"checkPoint": "Hips/Spine", "obstaclelayer": 1}},
    ]


def gun_bot(name, faction_tag, faction_layer):
    shooter = {"type": "AIShooter", "fields": {
        "fillHealthOnStart": False, "walkSpeed": 1.5, "runningSpeed": 3.5, "sprintSpeed": 5,
        "maxDetectDistance": 40, "detectionPointReference": "Eye",
        "healBarUI": "HealthBar", "shadowRender": "Shadow",
        "weaponHandle": "Hips/Spine/RightHand", "meleeWeaponHandle": "Hips/Spine/RightHand",
        "ikConfig": [{"weaponType": w, "position": [0, 0, 0.05], "rotate": [0, 0, 0], "scale": [1, 1, 1]}
                     for w in MELEE if w != "Bom"],
        "shooterFsm": "AI/Graphs/Bots/Shooter", "companionFsm": "AI/Graphs/Bots/Companion",
        "defendFsm": "AI/Graphs/Bots/Defend"}}
    comps = root_components(shooter)
    comps.append({"type": "vShooterManager"})
    comps.append({"type": "AIThrowGrenadeManager", "fields": {
        "defaultThrowStartPoint": "Hips/Spine/RightHand",
        "throwableObjects": [{"name": "Grenade", "objectToThrow": "Templates/Bots/AIBulletGrenade" + faction_tag,
                              "throwAngle": 35}]}})
    return {
        "name": name, "tag": "Enemy" if faction_tag == "T" else "CompanionAI", "layer": faction_layer,
        "components": comps,
        "children": [{"name": "Eye", "position": [0, 1.6, 0]}, {"name": "Shadow"}, health_bar(), body()],
    }


def melee_bot(name, faction_tag, faction_layer):
    melee = {"type": "AIMelee", "fields": {
        "fillHealthOnStart": False, "walkSpeed": 1.5, "runningSpeed": 3.8, "sprintSpeed": 5,
        "maxDetectDistance": 30, "detectionPointReference": "Eye",
        "healBarUI": "HealthBar", "shadowRender": "Shadow", "weaponContainer": "Hips/Spine/RightHand",
        "ikConfig": [{"weaponType": w, "position": [0, 0, 0.05], "rotate": [0, 0, 0], "scale": [1, 1, 1]}
                     for w in MELEE if w != "Bom"]}}
    comps = root_components(melee, "AI/Graphs/Bots/Melee")
    comps.append({"type": "vMeleeManager", "fields": {"hitLayer": (1 << 8) | (1 << 9) | (1 << 10) | (1 << 15)}})
    hand_box = [{"name": "FistHitBox", "components": [{"type": "vHitBox", "fields": {"radius": 0.4}}]}]
    return {
        "name": name, "tag": "Enemy" if faction_tag == "T" else "CompanionAI", "layer": faction_layer,
        "components": comps,
        "children": [{"name": "Eye", "position": [0, 1.6, 0]}, {"name": "Shadow"}, health_bar(), body(hand_box)],
    }


def zombie(name, kill):
    z = {"type": "AIZombie", "fields": {
        "fillHealthOnStart": False, "walkSpeed": 1.2, "runningSpeed": 3.2, "sprintSpeed": 5.5,
        "maxDetectDistance": 60, "detectionPointReference": "Eye", "zombieWeaponType": kill,
        "healBarUI": "HealthBar", "shadowRender": "Shadow",
        "onUpdateAI": [{"target": ".", "component": "AIZombie", "method": "SkillFunc"}]}}
    comps = root_components(z, "AI/Graphs/Bots/Zombie")
    comps.append({"type": "vMeleeManager", "fields": {"hitLayer": (1 << 8) | (1 << 10) | (1 << 15)}})
    arm = [{"name": "ArmHitBox", "components": [
        {"type": "AIMeleeWeapon", "fields": {"killType": kill}}, {"type": "vHitBox", "fields": {"radius": 0.45}}]}]
    return {
        "name": name, "tag": "Zombie", "layer": 19, "components": comps,
        "children": [{"name": "Eye", "position": [0, 1.6, 0]}, {"name": "Shadow"}, health_bar(), body(arm)],
    }


def hostage():
    h = {"type": "AIHostage", "fields": {
        "fillHealthOnStart": False, "walkSpeed": 1.2, "runningSpeed": 2.5, "maxDetectDistance": 10,
        "detectionPointReference": "Eye", "healBarUI": "HealthBar", "shadowRender": "Shadow",
        "healthScale": 0.5, "movesetID": [0, 1, 2]}}
    comps = root_components(h, "AI/Graphs/Bots/Hostage")
    comps = [c for c in comps if c["type"] != "AutoLockTarget"]
    return {
        "name": "Hostage", "tag": "Untagged", "layer": 9, "components": comps,
        "children": [{"name": "Eye", "position": [0, 1.6, 0]}, {"name": "Shadow"}, health_bar(), body()],
    }


def blast():
    return {
        "name": "AIBulletBom",
        "components": [{"type": "AIBomBullet", "fields": {
            "explosionForce": 15, "minExplosionRadius": 1, "maxExplosionRadius": 4, "upwardsModifier": 1,
            "forceMode": "Impulse", "applyDamageLayer": (1 << 15) | (1 << 8), "applyForceLayer": -1}}],
    }


def gun_weapon(name, kill, pellets, spread, interval, reload_time):
    return {
        "name": name, "tag": "Weapon",
        "components": [{"type": "AIShooterWeapon", "fields": {
            "weaponType": name, "killType": kill, "projectilesPerShot": pellets, "dispersion": spread,
            "shootFrequency": interval, "reloadTime": reload_time, "muzzle": "Muzzle",
            "DropOffStart": 8, "DropOffEnd": 50}}],
        "children": [{"name": "Muzzle", "position": [0, 0, 0.6]}],
    }


def melee_weapon(name):
    kill = name if name != "Bom" else "Bom"
    return {
        "name": name, "tag": "Weapon",
        "components": [{"type": "AIMeleeWeapon", "fields": {"killType": kill}}],
        "children": [{"name": "HitBox", "position": [0, 0, 0.4], "components": [
            {"type": "vHitBox", "fields": {"radius": 0.35}}]}],
    }


def bullet():
    return {
        "name": "AIBulletShooter",
        "components": [{"type": "AIShooterBullet", "fields": {
            "bulletMoveSpeed": 120, "bulletReleaseTime": 3, "destroyOnCast": True, "forceMultiplier": 0.5}}],
    }


def grenade(side):
    # Damage reaches the body parts (15) and the player (8); the push reaches every body.
    return {
        "name": "AIBulletGrenade" + side,
        "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.06}},
            {"type": "Rigidbody", "fields": {"mass": 0.4, "isKinematic": True}},
            {"type": "AIGrenadeBullet", "fields": {
                "explosionForce": 12, "minExplosionRadius": 1.5, "maxExplosionRadius": 5,
                "upwardsModifier": 1, "forceMode": "Impulse",
                "applyDamageLayer": (1 << 15) | (1 << 8), "applyDamageLayerInZombie": (1 << 15) | (1 << 8),
                "applyForceLayer": -1, "timeToExplode": 2.5, "timeToDestroy": 10}},
        ],
    }


def main():
    write("Bots", "Terrorist", gun_bot("Terrorist", "T", 9))
    write("Bots", "Kestrum", gun_bot("Kestrum", "CT", 10))
    for name, side, layer in (("MeleeTerrorist", "T", 9), ("MeleeTerrorist2", "T", 9), ("ShieldTerrorist", "T", 9),
                              ("CrazyBlaster", "T", 9), ("MeleeKestrum", "CT", 10), ("ShieldBearer", "CT", 10)):
        write("Bots", name, melee_bot(name, side, layer))
    write("Bots", "Hostage", hostage())
    write("Bots", "AIBulletBom", blast())
    for n in (1, 2, 3):
        write("Zombies", "Zombie%d" % n, zombie("Zombie%d" % n, "Zombie%d" % n))
    write("Bots", "AIBulletShooter", bullet())
    write("Bots", "AIBulletGrenadeT", grenade("T"))
    write("Bots", "AIBulletGrenadeCT", grenade("CT"))
    for name, values in GUNS.items():
        write("BotWeapons", name, gun_weapon(name, *values))
    for name in MELEE:
        write("BotWeapons", name, melee_weapon(name))


if __name__ == "__main__":
    main()
