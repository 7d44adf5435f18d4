#!/usr/bin/env python3
"""Writes the level kit's content: the obstacle templates the levels name (DynamicObstacle/<kind>), the bot
action volume (DynamicTrigger/TriggerAction), the dropped-gun pick-up (Templates/Bots/AIDropWeaponRoot)
with a model per droppable gun (Templates/DropWeapons), and the objective and set-piece templates
(Templates/Level). Bodies are collider boxes; nothing here draws yet.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from contentkit import box_collider, comp, model, write_template  # noqa: E402

# Layers: 0 obstacles, 2 volumes (out of the sight and shot lines), 8 player, 9 T bots, 10 CT bots,
# 19 zombies.
PEOPLE_LAYERS = (1 << 8) | (1 << 9) | (1 << 10) | (1 << 19)
PEOPLE_TAGS = ["Player", "Enemy", "CompanionAI", "Zombie"]
BOT_LAYERS = (1 << 9) | (1 << 10) | (1 << 19)
BOT_TAGS = ["Enemy", "CompanionAI", "Zombie"]


write = write_template


def box(size, center=(0, 0, 0), trigger=False):
    return box_collider(size, center, trigger)


def handle(kind, obj_type):
    return comp("ObstacleHandle", type=kind, objType=obj_type)


# Static obstacles: (name, collider size). Each stands on its origin.
NORMAL = {
    "Barrier01": (2.0, 1.0, 0.4),
    "Barrier02_1": (2.0, 1.2, 0.5),
    "Barrier03": (1.5, 1.0, 0.5),
    "Barrier04": (3.0, 1.0, 0.5),
    "qiang01": (4.0, 3.0, 0.3),
    "qiang02": (4.0, 3.0, 0.3),
    "LanGan1": (3.0, 1.1, 0.1),
    "Tower_ShaFa_01": (2.0, 0.9, 0.9),
    "Tower_ZhuoZi01": (1.6, 0.8, 0.8),
    "Tower_YiZi01": (0.5, 1.0, 0.5),
}


def normal(name, size):
    return {"name": name, "layer": 0, "components": [handle("Normal", name), box(size, (0, size[1] / 2, 0))],
            "children": [model("Cube", size, "Level/Obstacle", (0, size[1] / 2, 0))]}


def dynamic_box():
    return {"name": "DynamicBox", "layer": 0, "components": [
        handle("Physics", "DynamicBox"), box((1, 1, 1), (0, 0.5, 0)), comp("Rigidbody", mass=10)],
        "children": [model("Cube", (1, 1, 1), "Level/Crate", (0, 0.5, 0))]}


def door():
    # The leaf turns about its hinge, which rests at identity: the level's progress sets the absolute angle.
    return {"name": "MuMen", "layer": 0, "components": [handle("Animator", "MuMen")], "children": [
        {"name": "Hinge", "position": [-0.6, 0, 0],
         "components": [comp("ObstacleDoor", type="Rotate", axis=[0, 1, 0], direction=1, speed=0.03)],
         "children": [{"name": "Leaf", "layer": 0, "position": [0.6, 1.1, 0],
                       "components": [box((1.2, 2.2, 0.1))],
                       "children": [model("Cube", (1.2, 2.2, 0.1), "Level/Door")]}]}]}


def barrel():
    return {"name": "Youqitong01", "layer": 0, "components": [
        handle("Bomb", "Youqitong01"),
        comp("CapsuleCollider", center=[0, 0.6, 0], radius=0.35, height=1.2),
        comp("vHealthController", fillHealthOnStart=False, maxHealth=10),
        comp("ObstacleBomb", bombDamage=80, health=10, minExplosionRadius=1.5, maxExplosionRadius=5,
             explosionForce=600, upwardsModifier=1, applyForceLayer=-1,
             applyDamageLayer=PEOPLE_LAYERS | 1, applyDamageTags=PEOPLE_TAGS + ["Untagged"])],
        "children": [model("Cylinder", (0.7, 0.6, 0.7), "Level/Barrel", (0, 0.6, 0))]}


def damage(mode, duration, kill, value, tick, reach=10.0):
    return comp("DamageSource", mode=mode, duration=duration, killType=kill, damageValue=value,
                damageType=kill, tickCooldown=tick, maxDistance=reach, layerMask=PEOPLE_LAYERS)


def sawblade():
    # The blade runs between two points of the level (its record's start and end, in world space).
    return {"name": "TrapSawbladeSingle", "layer": 0, "components": [
        handle("TrapSawtooth", "TrapSawbladeSingle"),
        comp("Trap", startMode="OnCreate", Sync=True, Mechanisms=[{"Element": "Blade", "Delay": 0}]),
        comp("ObstacleTrapSawblade", trap=".", damageSrouce="Blade", animators=["Blade"], transforms=["Blade"])],
        "children": [{"name": "Blade", "layer": 2, "position": [0, 1, 0], "components": [
            comp("TrapAnimator", playMode="Loop", mode="Translate", loopMode="PingPong", duration=2,
                 start=[-2, 1, 0], end=[2, 1, 0]),
            comp("Rigidbody", isKinematic=True, useGravity=False),
            box((0.8, 0.8, 0.1), trigger=True),
            damage("Volume", "Continuos", "TrapSawblade", 999, 0.2)],
            "children": [model("Cylinder", (0.8, 0.05, 0.8), "Level/Trap")]}]}


def flame_tower():
    # The nozzle sweeps back and forth; the flame in front of it burns while a sweep runs.
    return {"name": "TrapFlametwr", "layer": 0, "components": [
        handle("TrapFire", "TrapFlametwr"),
        comp("Trap", startMode="OnCreate", Sync=False, Mechanisms=[{"Element": "Nozzle", "Delay": 0}]),
        comp("ObstacleFlametwr", trap=".", damageSrouce="Nozzle/Flame", animators=["Nozzle"],
             transforms=["Nozzle"]), box((0.6, 2.0, 0.6), (0, 1, 0))],
        "children": [{"name": "Nozzle", "position": [0, 1.5, 0], "components": [
            comp("TrapAnimator", playMode="Loop", Cooldown=1.5, mode="Rotate", loopMode="PingPong",
                 duration=2, eulerAngles=[0, 90, 0],
                 Effects=[{"onEvent": "LoopStart", "effect": "Flame", "command": "Play"},
                          {"onEvent": "LoopEnd", "effect": "Flame", "command": "Stop"}]),
            comp("Rigidbody", isKinematic=True, useGravity=False)],
            "children": [{"name": "Flame", "layer": 2, "position": [0, 0, 1.5], "components": [
                box((0.8, 0.8, 3.0), trigger=True), comp("ActiveHandler", playOnCreate=False),
                damage("Volume", "Continuos", "TrapFlametwr", 999, 0.2, 3.0)]}]},
            model("Cube", (0.6, 2.0, 0.6), "Level/Trap", (0, 1, 0))]}


def laser():
    # A turning emitter with a beam that stops at obstacles and hurts the first thing it meets.
    return {"name": "TrapLaser", "layer": 0, "components": [
        handle("TrapLaser", "TrapLaser"),
        comp("Trap", startMode="OnCreate", Sync=True, Mechanisms=[{"Element": "Emitter", "Delay": 0}]),
        comp("ObstacleLaser", trap=".", ray="Emitter/Beam", damage="Emitter/Beam", animators=["Emitter"]),
        box((0.4, 0.9, 0.4), (0, 0.45, 0))],
        "children": [{"name": "Emitter", "position": [0, 1, 0], "components": [
            comp("TrapAnimator", playMode="Loop", mode="Rotate", loopMode="Repeat", duration=4,
                 eulerAngles=[0, 360, 0]),
            comp("Rigidbody", isKinematic=True, useGravity=False)],
            "children": [{"name": "Beam", "components": [
                comp("RayHandler", playOnCreate=True, maxDistance=8, obstacleLayerMask=1),
                damage("Ray", "Continuos", "TrapLaser", 999, 0.2, 8.0)],
                "children": [{"name": "Spark"}]}]},
            model("Cube", (0.4, 0.9, 0.4), "Level/Trap", (0, 0.45, 0))]}


def spikes():
    # Spikes rise out of their plate and sink back, hurting each visitor once per rise.
    return {"name": "TrapSpike", "layer": 0, "components": [
        handle("TrapSpikes", "TrapSpike"),
        comp("Trap", startMode="OnCreate", Sync=True, Mechanisms=[{"Element": "Spikes", "Delay": 0}]),
        comp("ObstacleSplike", trap=".", animators=["Spikes"], damage="Spikes"), box((2, 0.1, 2), (0, 0.05, 0))],
        "children": [{"name": "Spikes", "layer": 2, "position": [0, -0.5, 0], "components": [
            comp("TrapAnimator", playMode="Loop", Cooldown=1.5, mode="Translate", loopMode="PingPong",
                 duration=0.3, anchor="..", start=[0, -0.5, 0], end=[0, 0.3, 0]),
            comp("Rigidbody", isKinematic=True, useGravity=False),
            box((1.8, 0.6, 1.8), trigger=True),
            damage("Volume", "Once", "TrapSpike", 999, 0.2)],
            "children": [model("Cube", (1.8, 0.6, 1.8), "Level/Spikes")]},
            model("Cube", (2, 0.1, 2), "Level/Trap", (0, 0.05, 0))]}


def action_volume():
    return {"name": "TriggerAction", "layer": 2, "components": [
        box((1, 1, 1), (0, 0.5, 0), trigger=True),
        comp("TriggerAIAction", triggerMask=BOT_LAYERS, triggerTags=BOT_TAGS, checkDuration=0.1,
             exitResetTrigger=True, jumpSpeed=0.5, jumpHeight=0.5, actionTarget="Target")],
        "children": [{"name": "Target"}]}


DROP_GUNS = ["AK47", "AWP", "S1897", "M249", "G3SG1", "SSG08", "Famas", "GalilAR", "M4A1", "MP5", "P90",
             "UMP", "SG553"]


def drop_root():
    return {"name": "AIDropWeaponRoot", "layer": 2, "components": [
        box((1.5, 2, 1.5), (0, 1, 0), trigger=True),
        comp("TriggerDropWeapon", triggerMask=(1 << 8) | (1 << 9) | (1 << 10),
             triggerTags=["Player", "Enemy", "CompanionAI"])]}


def drop_model(gun):
    return {"name": gun, "tag": "Weapon", "position": [0, 0.2, 0], "rotation": [0, 0, 90]}


def escort():
    return {"name": "EscortCheckpoint", "components": [comp("TriggerEscort", beamFx="Beam", trigger="Point",
                                                            targetPoint="Point")],
            "children": [{"name": "Beam"},
                         {"name": "Point", "layer": 2, "components": [
                             box((3, 2, 3), (0, 1, 0), trigger=True),
                             comp("TriggerAction", triggerMask=(1 << 10), triggerTags=["CompanionAI"])]}]}


def grenade_volume():
    return {"name": "GrenadeVolume", "layer": 2, "components": [
        box((1.5, 2, 1.5), (0, 1, 0), trigger=True),
        comp("TriggerGrenade", triggerMask=1 << 8, triggerTags=["Player"])]}


def mine_clear():
    return {"name": "MineClear", "layer": 2, "components": [
        box((2, 2, 2), (0, 1, 0), trigger=True),
        comp("TriggerMineClear", c4Obj="C4", checkPoint="C4",
             triggerMask=1 << 8, triggerTags=["Player"])],
        "children": [{"name": "C4", "position": [0, 0.1, 0]}]}


def guide_target(physical):
    name = "GuideTargetPhy" if physical else "GuideTarget"
    figure = {"name": "Figure", "position": [0, 0.9, 0]}
    if physical:
        figure["components"] = [comp("Rigidbody", isKinematic=True, useGravity=False, mass=5),
                                box((0.6, 1.8, 0.1))]
    fields = {"healthCtrl": "Body", "arrowRoot": "Arrow", "targetRender": "Figure"}
    if physical:
        fields["woodenTarget"] = "Figure"
    root_components = [comp(name, **fields), comp("AutoLockTarget", checkPoint="Body", obstaclelayer=1)]
    # Bars, clips and the animated figure's controller come with the render content; these hold the parts
    # the training logic needs.
    return {"name": name, "children": [
        {"name": "Body", "layer": 0, "tag": "Enemy", "components": [
            box((0.6, 1.8, 0.2), (0, 0.9, 0)), comp("vHealthController", maxHealth=100)]},
        figure, {"name": "Arrow", "position": [0, 2.3, 0]}], "components": root_components}


def route_helicopter():
    return {"name": "ApacheRoute", "components": [comp("ApacheBattleCtrl", moveSpeed=0.1, rotateSpeed=0.5,
                                                       playerContainer="Cabin", playerPoint="Cabin/Seat")],
            "children": [{"name": "Cabin", "children": [{"name": "Seat", "position": [0, -0.5, 1]}]},
                         {"name": "Hull", "layer": 0, "components": [
                             box((2, 2, 6)), comp("ObstacleApache", maxHealth=2000)]}]}


def merge_root():
    return {"name": "MergeRoot", "components": [comp("MergeChildrenMesh", autoMerge=True, mergeType="HideMeshRender")]}


def main():
    for name, size in NORMAL.items():
        write("DynamicObstacle", name, normal(name, size))
    write("DynamicObstacle", "DynamicBox", dynamic_box())
    write("DynamicObstacle", "MuMen", door())
    write("DynamicObstacle", "Youqitong01", barrel())
    write("DynamicObstacle", "TrapSawbladeSingle", sawblade())
    write("DynamicObstacle", "TrapFlametwr", flame_tower())
    write("DynamicObstacle", "TrapLaser", laser())
    write("DynamicObstacle", "TrapSpike", spikes())
    write("DynamicTrigger", "TriggerAction", action_volume())
    write(os.path.join("Templates", "Bots"), "AIDropWeaponRoot", drop_root())
    for gun in DROP_GUNS:
        write(os.path.join("Templates", "DropWeapons"), gun, drop_model(gun))
    level = os.path.join("Templates", "Level")
    write(level, "EscortCheckpoint", escort())
    write(level, "GrenadeVolume", grenade_volume())
    write(level, "MineClear", mine_clear())
    write(level, "GuideTarget", guide_target(False))
    write(level, "GuideTargetPhy", guide_target(True))
    write(level, "ApacheRoute", route_helicopter())
    write(level, "MergeRoot", merge_root())


if __name__ == "__main__":
    main()
