#!/usr/bin/env python3
"""Writes the sample data assets under content/LocalData/Data/.

The assets are generated so that the thirty mission levels, the tower floors, the arena maps and the long
weapon and icon lists stay consistent with each other and with the tables in content/tables/. Edit this
script and run it again rather than editing the JSON by hand:

    python3 content/LocalData/make_sample_data.py

Template, sprite and clip paths name content that the subsystems author as they are built; the content
check lists the ones still missing as pending.
"""
import copy
import csv
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "..", "tables")
OUT = os.path.join(HERE, "Data")


def table(name):
    with open(os.path.join(TABLES, name + ".tsv"), encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def write(name, data):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def v3(x=0.0, y=0.0, z=0.0):
    return [x, y, z]


WHITE = [1, 1, 1, 1]

# --- weapons -----------------------------------------------------------------------------------------

GUNS = ["P2000", "P90", "AWP", "Remington_870", "AK47", "M4A1", "MP5", "USP", "DesertEagle", "M249", "SSG08",
        "G3SG1", "RPG", "BerettaElite", "Barrett", "Gatlin", "M4A1_Skin1", "DesertEagle_G", "P90_Skin1",
        "AK47_Skin1", "Famas", "Famas_Skin1", "GalilAR", "GalilAR_Skin1", "M4A1_Skin2", "M249_Skin1", "MP5_Skin1",
        "RPD", "RPD_Skin1", "Barrett_Skin1", "AWP_Skin1", "Remington_870_Skin1", "Remington_870_Skin2",
        "Benelli_M4", "Benelli_M4_Skin1", "Benelli_M4_Skin2", "UMP", "UMP_Skin1", "UMP_Skin2", "SSG08_Skin1",
        "SSG08_Skin2", "AWP_Skin2", "AK47_Skin2", "MP5_Skin2", "M249_Skin2", "G3SG1_Skin1", "G3SG1_Skin2",
        "Famas_Skin2", "GalilAR_Skin2", "SSG558", "SSG558_Skin1", "SSG558_Skin2", "DualElites"]
SKIN_FAMILIES = {"RPG", "P90", "AWP", "Remington_870", "AK47", "M4A1", "MP5", "M249", "SSG08", "G3SG1", "Barrett",
                 "Gatlin", "Famas", "GalilAR", "RPD", "Benelli_M4", "UMP", "SSG558"}
SNIPERS = {"AWP", "SSG08", "G3SG1", "Barrett", "SSG558"}
SHOTGUNS = {"Remington_870", "Benelli_M4"}
HANDGUNS = {"P2000", "USP", "DesertEagle", "BerettaElite", "DualElites"}


def family(name):
    if name == "DesertEagle_G":
        return "DesertEagle", 2
    for n in (1, 2):
        if name.endswith("_Skin%d" % n):
            return name[: -len("_Skin%d" % n)], n + 1
    return name, 1


def gun_template(name, base):
    """The first-person template of a gun's kind (content/Templates/Weapons/make_gun_templates.py)."""
    if name == "M4A1_Skin2":
        return "SilencerRifle"
    if name == "AK47_Skin2":
        return "ScopeRifle"
    if name == "Famas":
        return "BurstRifle"
    if base in ("BerettaElite", "DualElites"):
        return "DualPistols"
    if base in SNIPERS:
        return "Sniper"
    if base in SHOTGUNS:
        return "Shotgun"
    if base == "RPG":
        return "RPG"
    if base == "Gatlin":
        return "Gatling"
    if base in HANDGUNS:
        return "Pistol"
    return "Rifle"


def gun(name):
    base, level = family(name)
    slot = "Equip2MainSlot"
    cls = "Rifle"
    mode = "Touch"
    clip, ammo, d0, d1, fire = 30, 90, 20, 40, 0.1
    if base in SNIPERS:
        slot, cls, mode, clip, ammo, d0, d1, fire = "Equip2SniperSlot", "Sinper", "TouchUp", 5, 20, 60, 120, 1.2
    elif base in SHOTGUNS:
        slot, clip, ammo, d0, d1, fire = "Equip2ShotgunSlot", 6, 12, 5, 12, 0.8
    elif base == "RPG":
        slot, clip, ammo, d0, d1, fire = "Equip2RPGSlot", 1, 3, 30, 60, 1.5
    elif base in HANDGUNS:
        cls, clip, ammo, d0, d1, fire = "Handgun", 12, 36, 10, 25, 0.25
    if base == "Gatlin":
        clip, ammo, fire = 100, 0, 0.05  # ammoCount 0 shows as unlimited
    # Bolt-action guns pull the bolt after each shot; the others fire again after fireTime + fireIdleTime.
    bolt = 0.6 if base in SNIPERS else 0.0
    idle = 0.2 if base in SNIPERS or base in SHOTGUNS or base == "RPG" else 0.0
    controller = "BoltGun" if base in SNIPERS else "Shotgun" if base in SHOTGUNS else "Gun"
    item = {
        "weaponName": name.replace("_", " "),
        "damageMin": 20 + 4 * level, "damageMax": 40 + 6 * level,
        "autoFire": mode == "Touch",
        "weaponType": "Shooter", "state": slot, "fireMode": mode,
        "weaponKillType": name,
        "weaponIcon": "Sprites/Weapons/%s" % name, "weaponIcon2": "Sprites/Weapons/%s_2" % name,
        "weaponPrefab": "Templates/Weapons/%s" % gun_template(name, base),
        "weaponModel": "Templates/WeaponModels/%s" % name,
        "weaponAnimator": "Animators/Weapons/%s" % controller, "armAnimator": "Animators/Arms/%s" % controller,
        "modelColor": WHITE, "modelIntensity": 1.2, "modelEulerAngles": v3(10, 30, 0),
        "fireTime": fire, "fireIdleTime": idle, "reloadTime": 2.0, "readyTime": 0.5, "pullBlotTime": bolt,
        "type": name, "weaponClassType": cls, "weaponLevel": "Level%d" % level,
        "weaponSkinType": base if base in SKIN_FAMILIES else "None",
        "clipSize": clip, "ammoCount": ammo, "dropOffStart": d0, "dropOffEnd": d1,
        "isEntity": base in ("RPG", "AWP"),
        # Physical bullets fly at this speed; rockets slower, so that they are seen.
        "velocity": 60 if base == "RPG" else 380,
        "applyRecoil": True,
    }
    if cls == "Rifle" and base not in SHOTGUNS and base not in ("RPG", "Gatlin"):
        # A climbing spray that settles into a sideways pattern, with a light wobble from the fourth shot;
        # the camera eases back once the trigger rests.
        item.update({
            "isRecoilSetting": True, "isRotateCamera": True, "isRandomWave": True, "randomWaveStartIndex": 2,
            "randomWaveFactor": 0.1, "recoilPattern": [v3(0, 1), v3(0, 1), v3(0, 2), v3(1, 2)],
            "recoilPatternFactor": 1, "repeatIndex": 2, "recoilTimeSeconds": 0.3, "recoilRecoverTimeSpeed": 0.5})
    else:
        item.update({"isRecoilSetting": False, "isRandomWave": False})
    if name == "M4A1_Skin2":
        item["fPSWeaponSpecialType"] = "Silencer"
        item["specialAction"] = True
    if name == "AK47_Skin2":
        item["fPSWeaponSpecialType"] = "_2XScope"
        item["specialAction"] = True
    if name == "Famas":
        # Three rounds 0.08 s apart per pull, and a slower cycle between bursts.
        item["canThreeAmmoMode"] = True
        item["fPSWeaponSpecialType"] = "ThreeAmmoMode"
        item["specialAction"] = True
        item["threeAmmoModeSingleShotFireTime"] = 0.4
        item["threeAmmoModeSingleAmmoFireTime"] = 0.08
    return item


MELEE = [("Dagger", "Equip2MeleeSlot", "Dagger"), ("ButterflyKnife", "Equip2MeleeSlot", "ButterflyKnife"),
         ("Baton", "Equip2MeleeSlot", "Baton"), ("AXE", "Equip2MeleeSlot", "AXE"),
         ("Katana", "Equip2MeleeSlot", "Katana"), ("Zombie1", "Equip2ZombieSlot", "Zombie1"),
         ("Zombie2", "Equip2ZombieSlot", "Zombie2"), ("Zombie3", "Equip2ZombieSlot", "Zombie3")]


def melee(name, slot, kill):
    zombie = slot == "Equip2ZombieSlot"
    return {
        "weaponName": name, "damageMin": 18, "damageMax": 28, "weaponType": "Melee", "state": slot,
        "specialAction": not zombie, "fPSWeaponSpecialType": "None" if zombie else "MeleeWeaponNormal",
        "weaponKillType": kill, "weaponMoveSpeed": 300 if zombie else 260,
        "weaponIcon": "Sprites/Weapons/%s" % name, "weaponIcon2": "Sprites/Weapons/%s_2" % name,
        "weaponPrefab": "Templates/Weapons/%s" % name, "weaponModel": "Templates/WeaponModels/%s" % name,
        "modelColor": WHITE,
        # A zombie's arm weapon is drawn by the zombie arm's own animator.
        **({} if zombie else {"weaponAnimator": "Animators/Weapons/Melee"}),
        "armAnimator": "Animators/Arms/ZombieArm" if zombie else "Animators/Arms/Melee",
        "attackTime": 0.4, "thumpAttackTime": 0.4, "idleTime": 3, "readyTime": 1, "type": name,
        "thumpAttackMut": 3, "idleDuration": 5, "idleDurationFirst": 1,
        "health": {"Zombie1": 500, "Zombie2": 600, "Zombie3": 400}.get(name, 0), "attackDistance": 1.5,
        "decalTag1": "" if zombie else "Concrete", "decalEAngle1": 30, "decalScale1": v3(1, 1, 1),
        "decalTag2": "" if zombie else "Metal", "decalEAngle2": -30, "decalScale2": v3(1, 1, 1),
    }


def weapon_info():
    return {
        "shooterWeapons": [gun(n) for n in GUNS],
        "meleeWeapons": [melee(*m) for m in MELEE],
        "throwWeapons": [{
            "weaponName": "M67", "damageMin": 100, "damageMax": 100, "weaponType": "Throw",
            "state": "Equip2ThrowSlot", "fireMode": "TouchUp", "weaponKillType": "M67",
            "weaponIcon": "Sprites/Weapons/M67", "weaponIcon2": "Sprites/Weapons/M67_2",
            "weaponPrefab": "Templates/Weapons/M67", "weaponModel": "Templates/WeaponModels/M67",
            "weaponAnimator": "Animators/Weapons/Grenade", "armAnimator": "Animators/Arms/Grenade",
            "throwTime": 2, "readyTime": 0.4, "type": "M67", "throwForce": 15, "triggerTime": 3,
            "attackDistance": 6}],
    }


# --- player info ---------------------------------------------------------------------------------------

COUNTRIES = ["UN", "JP", "KR", "TW", "US", "AU", "CH", "HK", "CA", "NZ", "GB", "DK", "NO", "FI", "SG", "DE", "IE",
             "AT", "FR", "NL", "SE", "BE", "IT", "KW", "CZ", "MY", "AE", "SA", "PL", "ES", "ZA", "IL", "SK", "RU",
             "CY", "QA", "BH", "SI", "PT", "TH", "HU", "GR", "CL", "BR", "RO", "OM", "HR", "BG", "UA", "VN", "PE",
             "PA", "MX", "ID", "UY", "PH", "KZ", "TR", "MM", "AR", "CO", "CN"]
KILL_TYPES = ["Dagger", "Zombie1", "Zombie2", "Zombie3", "ButterflyKnife", "Baton", "AXE", "Bom", "Katana", "M40",
              "MA43", "SLBT", "T134", "IS_2", "TIGER_I", "Oil", "TrapLaser", "TrapFlametwr", "TrapSawblade",
              "TrapSpike", "M67", "RPG", "Glock"] + [g for g in GUNS if g not in ("RPG",)]


def bit(*values):
    m = 0
    for v in values:
        m |= 1 << v
    return m


# ModeFunctionType bits.
GRENADE, HEALTH, RPGF, AMMO, RIFLE, SNIPER, SHOTGUN, MELEEF, PROP, IMMORTAL, AUTOLOCK, SKILL, JUMP, CROUCH, TOTAL = range(1, 16)

MODES = [
    # mode, features, desc, win, lose, ads (start, end, quit)
    ("Mission", bit(GRENADE, HEALTH, RPGF, AMMO, RIFLE, SNIPER, SHOTGUN, MELEEF, PROP, AUTOLOCK, JUMP, CROUCH, TOTAL),
     1400, 1401, 1402, ("LevelStartAd", "KillReviveRewardAd", "OnApplicationPause")),
    ("PVPMelee", bit(MELEEF, IMMORTAL, JUMP), 1403, 1404, 1405, ("LevelStartAd", "BattleEndMultipleReward", "None")),
    ("PVPSniper", bit(SNIPER, MELEEF, IMMORTAL, AUTOLOCK), 1406, 1407, 1408,
     ("LevelStartAd", "BattleEndMultipleReward", "None")),
    ("PVPTeam", bit(RIFLE, SNIPER, SHOTGUN, MELEEF, GRENADE, IMMORTAL, AUTOLOCK, JUMP, CROUCH), 1409, 1410, 1411,
     ("LevelStartAd", "BattleEndMultipleReward", "None")),
    ("PVPElimination", bit(RIFLE, SNIPER, MELEEF, AUTOLOCK), 1412, 1413, 1414,
     ("LevelStartAd", "BattleEndMultipleReward", "None")),
    ("PVPZombie", bit(RIFLE, SNIPER, SHOTGUN, MELEEF, SKILL, JUMP), 1415, 1416, 1417,
     ("LevelStartAd", "TryZombieAd", "None")),
    ("Skyscraper", bit(GRENADE, HEALTH, RPGF, AMMO, RIFLE, SNIPER, SHOTGUN, MELEEF, PROP, AUTOLOCK, TOTAL), 1418,
     1419, 1420, ("LevelStartAd", "BattleBuff", "OnApplicationPause")),
]


def player_info():
    icon_ids = sorted({int(r["IconID"]) for r in table("BattleBuff")})
    ranks = len(table("MilitaryRank"))
    return {
        "icons": [{"type": "Icon%d" % i, "icon": "Sprites/PlayerIcons/Icon%d" % i} for i in range(1, 6)],
        "countrys": [{"type": c, "icon": "Sprites/Flags/%s" % c} for c in COUNTRIES],
        "killIcons": [{"type": k, "sprite": "Sprites/KillIcons/%s" % k} for k in KILL_TYPES],
        "abIcons": [{"type": t, "sprite": "Sprites/Attributes/%s" % t}
                    for t in ("HealthPoint", "MovingSpeed", "BaseDamage", "HeadShotDamage")],
        "modes": [{"mode": m, "selectTypes": sel, "descLanguageID": d, "winLanguageID": w, "loseLanguageID": l,
                   "winTxtColor": [0.2, 0.9, 0.3, 1], "loseTxtColor": [0.9, 0.2, 0.2, 1],
                   "startAdType": ads[0], "endAdType": ads[1], "quitAdType": ads[2]}
                  for m, sel, d, w, l, ads in MODES],
        "militiaryIcons": ["Sprites/Ranks/Rank%02d" % i for i in range(1, ranks + 1)],
        "buffIconDatas": [{"id": i, "icon": "Sprites/Buffs/Buff%02d" % i} for i in icon_ids],
    }


# --- props and scenes -----------------------------------------------------------------------------------

PROPS = [("Grenade", "Grenade", 1153, 1), ("BloodTonic", "Blood Tonic", 1154, 50), ("Boots", "Boots", 1156, 20),
         ("Armor", "Armor", 1157, 50), ("Cartridge", "Cartridge", 1158, 1), ("RPGBullet", "RPG Rocket", 1155, 1)]


def prop_info():
    return {"props": [{
        "type": t, "show2WeaponUI": t in ("Grenade", "RPGBullet"), "propName": name, "descID": desc,
        "uiModel": "Templates/Props/%s" % t, "uiSprite": "Sprites/Props/%s" % t,
        "uiShadow": "Sprites/Props/%s_Shadow" % t, "value": value, "modelColor": WHITE}
        for t, name, desc, value in PROPS]}


SCENES = ["Blood", "Vell2", "IceWrold", "Arena1", "Arena2", "Arena3", "Arena4", "GameMain", "TankScene",
          "YunShuChuan", "Arena5", "JiJingling", "Arena6", "Bake_Challenge01", "Splash", "Skyscraper"]


def scene_info():
    return {"scenes": [{
        "type": s, "sceneDisplayName": s.replace("_", " "), "sceneIcon": "Sprites/Scenes/%s" % s, "sceneName": s,
        "weaponModleEulerAngles": v3(20, 40, 0), "weaponModleColor": WHITE, "weaponModleIntensity": 1.1}
        for s in SCENES]}


# --- levels -------------------------------------------------------------------------------------------

def mould(model="Terrorist", action="Chase", weapon="Random", targets=bit(1, 2), **extra):
    m = {"modelType": model, "action": action, "damageTargets": targets, "weapon": weapon}
    m.update(extra)
    return m


def area_mask(*names):
    """Spawn areas are masks of area bits (Area01 is bit 0): the battle draws one of the areas set."""
    return bit(*(int(n[4:]) - 1 for n in names))


def entry(m, area="Area02", weight=1, sort=-1, round_=-1, waypoint=0, special=0, rotate=180):
    return {"mouldData": m, "weight": weight, "sortIndex": sort, "triggerRound": round_, "area": area_mask(area),
            "rotateY": rotate, "waypoint": waypoint, "specialArea": special}


def area(name, x, z, length=4, width=4, y=0.0):
    return {"area": name, "areaLength": length, "areaWidth": width, "areaHeight": 2, "position": v3(x, y, z)}


def waypoint_group(group, points, flags=None):
    items = []
    for i, (x, z) in enumerate(points):
        item = {"position": v3(x, 0, z), "forwardDirection": v3(0, 0, 1), "timeToStay": 1, "maxVisitors": 2,
                "isValid": True, "areaRadius": 1}
        if flags and i in flags:
            item[flags[i]] = True
        items.append(item)
    return {"waypoint": group, "waypoints": items}


def obstacle(obj, x, z, type_="Normal", **extra):
    o = {"objType": obj, "position": v3(x, 0, z), "rotate": v3(), "scale": v3(1, 1, 1), "type": type_}
    o.update(extra)
    return o


CAMERAS = [{"animType": "Rotate", "forward": v3(0, 0, 1), "priority": 1, "switchNextDelay": 2, "animSpeed": 10,
            "animStart": v3(0, 5, -10), "animEnd": v3(0, 5, 10), "animDelay": 0.5},
           {"animType": "Movement", "forward": v3(1, 0, 0), "priority": 2, "switchNextDelay": 2, "animSpeed": 5,
            "animStart": v3(-10, 3, 0), "animEnd": v3(10, 3, 0), "animDelay": 0}]
TRIGGERS = [{"position": v3(4, 0, 8), "scale": v3(2, 2, 1), "type": "Jump", "jumpSpeed": 0.5, "jumpHeight": 1,
             "targetPosition": v3(4, 0, 11)},
            {"position": v3(-4, 0, 8), "scale": v3(2, 1, 2), "type": "Roll", "targetPosition": v3(-4, 0, 11)}]

MISSION_SCENES = ["Blood", "Vell2", "IceWrold", "TankScene", "YunShuChuan", "JiJingling", "Bake_Challenge01"]


def first_level():
    """Every kind of bot and level object at least once."""
    t = [
        entry(mould(action="Idle"), weight=3, sort=0),
        entry(mould(action="Chase", canThrowGrenade=True), weight=2, sort=1, round_=1),
        entry(mould(action="GoArea"), area="Area03", round_=1, special=bit(2, 3)),
        entry(mould(action="Patrol"), waypoint=bit(1)),
        entry(mould("Kestrum", action="Defend", weapon="AWP")),
        entry(mould("Kestrum", action="Cover", weapon="S1897", strafeMoveType="EnterCombat", alwaysStrafe=True)),
        entry(mould("MeleeTerrorist", weapon="Dagger")),
        entry(mould("CrazyBlaster", weapon="Bom")),
        entry(mould("ShieldBearer", weapon="None")),
    ]
    ct = [entry(mould("Kestrum", action="Chase", weapon="M4A1", targets=bit(0)), area="Area01", round_=1),
          entry(mould("Hostage", action="Idle", weapon="None", targets=0), area="Area01")]
    obstacles = [
        obstacle("Barrier01", 2, 4, mergeGroup=1), obstacle("Barrier02_1", 3, 4, mergeGroup=1),
        obstacle("qiang01", -2, 6, mergeGroup=2), obstacle("qiang02", -3, 6, mergeGroup=2),
        obstacle("LanGan1", 0, 2, mergeGroup=0), obstacle("DynamicBox", 1, 1, "Physics"),
        obstacle("MuMen", 0, 10, "Animator", round=0, animators=[
            {"mode": "Rotate", "loopMode": "PingPong", "duration": 1, "targetAngle": v3(0, 90, 0)}]),
        obstacle("Youqitong01", 5, 5, "Bomb", health=10, explodDamage=80),
        obstacle("Youqitong01", 6, 5, "Bomb", health=0),
        obstacle("TrapSawbladeSingle", -5, 12, "TrapSawtooth", cooldownDamage=0.5,
                 animators=[{"mode": "Translate", "loopMode": "Repeat", "start": v3(-5, 0, 12), "end": v3(5, 0, 12)}],
                 transforms=[{"localPos": v3(0, 1, 0), "localAngle": v3(), "localScale": v3(1, 1, 1)}]),
        obstacle("TrapFlametwr", -6, 14, "TrapFire", delay=0.5),
        obstacle("TrapLaser", 0, 14, "TrapLaser", sync=True),
        obstacle("TrapSpike", 6, 14, "TrapSpikes", progress=0.5, maxDistance=1.5),
    ]
    return {
        "scene": "Blood", "mode": "Mission", "playerTarget": bit(0), "playerArea": area_mask("Area01"), "rotatePlayer": 0,
        "killCount": 8, "tCount": 9, "ctCount": 2, "tCountMax": 4, "ctCountMax": 2, "tSpawnDuration": 2,
        "ctSpawnDuration": 3, "isApplyWeightRandom": True, "isApplySortList": False, "t": t, "ct": ct,
        "obstacles": obstacles,
        "areas": [area("Area01", 0, -10), area("Area02", 0, 15, 6, 3), area("Area03", 8, 12), area("Area04", -8, 12)],
        "waypoints": [waypoint_group("WayPoint01", [(0, 0), (4, 6), (4, 10), (0, 12)], {1: "triggerJump", 2: "rotateTo"}),
                      waypoint_group("WayPoint02", [(-4, 6), (-4, 10)], {0: "triggerRoll", 1: "triggerCrouch"})],
        "cameras": CAMERAS, "triggers": TRIGGERS,
    }


def mission_level(n):
    if n == 1:
        return first_level()
    scene = MISSION_SCENES[(n - 1) % len(MISSION_SCENES)]
    kills = 3 + n // 2
    d = {
        "scene": scene, "mode": "Mission", "playerTarget": bit(0), "playerArea": area_mask("Area01"),
        "rotatePlayer": (n * 30) % 360, "killCount": kills, "tCount": kills + 2, "ctCount": 1 if n % 3 else 0,
        "tCountMax": 3 + n % 4, "ctCountMax": 2, "tSpawnDuration": 1.5, "ctSpawnDuration": 2,
        "isApplyWeightRandom": n % 2 == 0, "isApplySortList": n % 4 == 3,
        "t": [entry(mould(weapon="AK47"), weight=2, sort=0),
              entry(mould("Kestrum", weapon="MP5", action="Patrol"), weight=1, sort=1, round_=1, waypoint=bit(1)),
              entry(mould("MeleeKestrum", weapon="Katana"), area="Area03", sort=2, round_=1)],
        "ct": [entry(mould("Kestrum", weapon="M4A1", targets=bit(0)), area="Area01", round_=1)] if n % 3 else [],
        "obstacles": [obstacle("Barrier03", 1, 3, mergeGroup=1), obstacle("Barrier04", 2, 3, mergeGroup=1),
                      obstacle("Youqitong01", 4, 6, "Bomb")],
        "areas": [area("Area01", 0, -8), area("Area02", 0, 12, 5, 3), area("Area03", 6, 10, 2, 2)],
        "waypoints": [waypoint_group("WayPoint01", [(0, 4), (3, 8), (0, 10)])],
        "cameras": CAMERAS[:1], "triggers": TRIGGERS[:1],
    }
    # Levels whose authored values the battle copy clamps.
    if n == 3:
        d.update(killCount=0, tCount=3, tCountMax=8)
    if n == 4:
        d.update(killCount=10, tCount=4)
    if n == 5:
        d.update(tCountMax=12, ctCountMax=0, tSpawnDuration=-2, ctSpawnDuration=12.5)
    if n == 6:
        d.update(tCount=0)
    if n == 7:
        d.update(tCount=-1)
    if n == 8:  # a bare level: no waypoints, obstacles or triggers
        d.update(waypoints=[], obstacles=[], triggers=[], ct=[])
        d["t"] = [entry(mould(weapon="AK47"))]
    return d


def tower_floor(n):
    return {
        "scene": "Skyscraper", "mode": "Skyscraper", "playerTarget": bit(0), "playerArea": area_mask("Area01"),
        "killCount": 4 + n, "tCount": 4 + n, "ctCount": 0, "tCountMax": 3 + n // 3, "ctCountMax": 1,
        "pvpGameTime": 90 + 10 * n, "tSpawnDuration": 1.5, "ctSpawnDuration": 1, "isApplyWeightRandom": True,
        "t": [entry(mould(weapon="Random")), entry(mould("Kestrum", weapon="G3SG1"), weight=2),
              entry(mould("MeleeTerrorist2", weapon="AXE"))],
        "obstacles": [obstacle("Tower_ShaFa_01", 2, 2), obstacle("Tower_ZhuoZi01", -2, 2, mergeGroup=1),
                      obstacle("Tower_YiZi01", -3, 2, mergeGroup=1)],
        "areas": [area("Area01", 0, -6, 3, 3), area("Area02", 0, 8, 6, 4)],
        "waypoints": [waypoint_group("WayPoint01", [(0, 2), (0, 6)])],
        "cameras": CAMERAS[:1], "triggers": [],
    }


MISSION_LEVELS = 30
TOWER_FLOORS = 10


def level_info():
    return {"levelMax": MISSION_LEVELS, "items": [{"data": mission_level(n)} for n in range(1, MISSION_LEVELS + 1)],
            "SkyscraperLevelMax": TOWER_FLOORS,
            "floorItems": [{"data": tower_floor(n)} for n in range(1, TOWER_FLOORS + 1)]}


# --- arena ---------------------------------------------------------------------------------------------

def arena_level(mode, kill=20, time=180, t_count=-1, ct_count=-1, t_max=5, ct_max=4, areas=None):
    return {"data": {
        "scene": "Arena1", "mode": mode, "playerTarget": bit(0, 3) if mode == "PVPZombie" else bit(0),
        "playerArea": area_mask("Area01"), "killCount": kill, "pvpGameTime": time, "tCount": t_count, "ctCount": ct_count,
        "tCountMax": t_max, "ctCountMax": ct_max, "tSpawnDuration": 3, "ctSpawnDuration": 3,
        "areas": areas or [area("Area01", 0, -12), area("Area02", 0, 12), area("Area03", 10, 0), area("Area04", -10, 0)],
        "waypoints": [waypoint_group("WayPoint01", [(0, 0), (6, 6), (-6, 6)])],
        "cameras": CAMERAS[:1]}}


def arena_map(scene, mode, gold=0, level=1, **spawn):
    m = {"sceneType": scene, "levelData": arena_level(mode), "UnlcokGoldCount": gold, "UnlcokMainTaskLevel": level,
         "ctRotateY": 0, "ctArea": area_mask("Area01"), "ctWaypoint": bit(1), "ctSpecialArea": 0,
         "tRotateY": 180, "tArea": area_mask("Area02"), "tWaypoint": bit(1), "tSpecialArea": 0,
         "zombieRotateY": 180, "zombieArea": area_mask("Area02"), "zombieWaypoint": 0, "zombieSpecialArea": 0}
    m["levelData"]["data"]["scene"] = scene
    m.update(spawn)
    return m


def elimination_map(scene, gold=0, level=1):
    areas = [area("Area01", 0, -12), area("Area02", 0, 12), area("Area03", 8, 12, 2, 2), area("Area04", -8, 12, 2, 2),
             area("Area05", 0, 18, 2, 2), area("Area06", 8, -12, 2, 2), area("Area07", -8, -12, 2, 2),
             area("Area08", 0, -18, 2, 2)]
    m = arena_map(scene, "PVPElimination", gold, level, tSpecialArea=bit(2, 3, 4), ctSpecialArea=bit(5, 6, 7))
    m["levelData"] = arena_level("PVPElimination", kill=3, time=120, t_count=5, ct_count=4, t_max=5, ct_max=5,
                                 areas=areas)
    m["levelData"]["data"]["scene"] = scene
    return m


def moulds(*specs):
    return [{"data": mould(**s)} for s in specs]


def pvp_info():
    gun_t = moulds(dict(weapon="AK47", action="Chase"), dict(model="Kestrum", weapon="M4A1", action="Patrol"),
                   dict(weapon="P90", action="Chase", canThrowGrenade=True))
    gun_ct = moulds(dict(model="Kestrum", weapon="M4A1", action="Chase", targets=bit(0)),
                    dict(model="Kestrum", weapon="UMP", action="Patrol", targets=bit(0)))
    return {
        "pvpTypes": ["PVPMelee", "PVPSniper", "PVPTeam", "PVPElimination", "PVPZombie"],
        "pvpMaps": [arena_map("Arena1", "PVPTeam"), arena_map("Arena2", "PVPTeam", gold=2000, level=5)],
        "zombieMaps": [arena_map("Arena3", "PVPZombie"), arena_map("Arena4", "PVPZombie", gold=3000, level=8)],
        "meleeMaps": [arena_map("Arena5", "PVPMelee"), arena_map("Arena6", "PVPMelee", gold=1500, level=4)],
        "sniperMaps": [arena_map("Arena2", "PVPSniper"), arena_map("Arena4", "PVPSniper", gold=2500, level=6)],
        "eliminationMaps": [elimination_map("Arena6"), elimination_map("Arena1", gold=2500, level=7)],
        "pvpTMoudles": gun_t, "pvpCTMoudles": gun_ct,
        "zombieTMoudles": moulds(dict(weapon="AK47", targets=bit(3)), dict(model="Kestrum", weapon="M249", targets=bit(3))),
        "zombieCTMoudles": moulds(dict(model="Kestrum", weapon="M4A1", targets=bit(3))),
        "zombieMoudles": moulds(dict(model="Zombie1", weapon="None", targets=bit(1, 2)),
                                dict(model="Zombie2", weapon="None", targets=bit(1, 2)),
                                dict(model="Zombie3", weapon="None", targets=bit(1, 2))),
        "meleeTMoudles": moulds(dict(model="MeleeTerrorist", weapon="Dagger"), dict(model="MeleeTerrorist2", weapon="AXE")),
        "meleeCTMoudles": moulds(dict(model="MeleeKestrum", weapon="Katana", targets=bit(0))),
        "sniperTMoudles": moulds(dict(weapon="AWP", action="Defend"), dict(weapon="SSG08", action="Defend")),
        "sniperCTMoudles": moulds(dict(model="Kestrum", weapon="AWP", action="Defend", targets=bit(0))),
        "eliminationTMoudles": moulds(dict(weapon="None", action="Chase")),
        "eliminationCTMoudles": moulds(dict(model="Kestrum", weapon="None", action="Chase", targets=bit(0))),
        "eliminationWeapons": ["AK47", "M4A1", "AWP", "MP5", "S1897"],
    }


# --- pre-created objects -------------------------------------------------------------------------------

UI_PREFABS = ["globalTipsPrefab", "globalHandPrefab", "globalInterAdPrefab", "globalAdRewardPrefab",
              "killBattleResPrefab", "killStateUIPrefab", "killInputUIPrefab", "pvpBattleResPrefab", "matchUI",
              "battleBuffUIPrefab", "skyscraperResPrefab", "cameraFollowUIPrefab", "confirmUIPrefab",
              "globalUnlockAniPrefab", "pvpSelectPrefab", "signInRewardUI", "offLineUI", "appEvaluationUI",
              "battleSettingUI", "playerInfoUI", "battleReadyUI", "weaponRewardUI", "starRewardUI", "getPropUI",
              "ItemGetUI", "taskUI", "towerAewardUI", "militaryRankRewardUI", "militaryRankProgressUI",
              "playerInfoSettingUI", "killItem", "goldItem", "starItem", "damageUI", "costMoneyUI", "iconFlyAni",
              "starFlyAni"]


def pc(path, warm=1):
    return {"warmCount": warm, "prefab": path}


def clips(prefix, n):
    return ["Sound/Battle/%s%02d" % (prefix, i) for i in range(1, n + 1)]


def pre_created_info():
    warm = {"killItem": 5, "damageUI": 8, "goldItem": 10, "starItem": 3}
    return {
        "audioAssets": {
            "pvpRadioData": [
                {"des": "under fire", "audioType": "GetDamage", "minDuraion": 2, "isShowInMap": True,
                 "isShowInBattleMessage": True, "messageLanguageID": 1451, "audioClips": clips("RadioHit", 2)},
                {"des": "enemy spotted", "audioType": "FindEnemy", "minDuraion": 3, "isShowInMap": True,
                 "isShowInBattleMessage": True, "messageLanguageID": 1450, "audioClips": clips("RadioSpot", 1)},
                {"des": "enemy down", "audioType": "KillEnemy", "minDuraion": 0, "isShowInBattleMessage": False,
                 "messageLanguageID": 1452, "audioClips": clips("RadioKill", 2)},
                {"des": "man down", "audioType": "Death", "minDuraion": 2, "isShowInBattleMessage": True,
                 "messageLanguageID": 1453, "audioClips": clips("RadioDeath", 1)}],
            "gameStartClip": clips("GameStart", 1), "gameOverClip": clips("GameOver", 4),
            "playerDeadClip": clips("PlayerDead", 2), "playerGetDamgeClip": clips("PlayerHurt", 2),
            "counterClip": ["Sound/Battle/Counter%02d" % i for i in range(0, 16)],
            "killTargetSpecialClip": clips("KillSpecial", 2),
            "zombieReviveClip": "Sound/Battle/ZombieRevive", "headShotAudio": "Sound/Battle/HeadShot",
            "btn": "Sound/UI/Btn", "btnTap": "Sound/UI/BtnTap", "btnEquip": "Sound/UI/BtnEquip",
            "UIReward": "Sound/UI/UIReward", "Star": "Sound/UI/Star", "Score": "Sound/UI/Score"},
        "uiAssets": dict(
            {n: pc("Templates/UI/%s" % (n[0].upper() + n[1:]), warm.get(n, 1)) for n in UI_PREFABS},
            goldIcon="Sprites/UI/GoldIcon", sinlgeGoldIcon="Sprites/UI/SingleGoldIcon",
            levelFuncDatas=[{"funcType": f, "icon": "Sprites/UI/LevelFunc%s" % f}
                            for f in ("EvaluationApp", "RandomReward", "BoxReward", "WeaponReward")],
            weaponSpecialIconDatas=[{"type": t, "icon": "Sprites/UI/Special%s" % t}
                                    for t in ("_2XScope", "Cancel_2XScope", "ThreeAmmoMode", "CancelThreeAmmoMode",
                                              "Silencer", "CancelSilencer", "MeleeWeaponNormal", "MeleeWeaponSpecial")],
            protertyIconDatas=[{"type": t, "icon": "Sprites/UI/Property%s" % t, "descID": d}
                               for t, d in (("Damage", 1067), ("Ammo", 1068), ("MoveSpeed", 1123),
                                            ("AttackRate", 1070), ("Health", 1169), ("AttackRange", 1069),
                                            ("HeadshotDamage", 1172))]),
        "memoneyAssets": {"PlayerController": pc("Templates/Player/PlayerController")},
        "commonAssets": {
            "FxAddHealth": pc("Templates/Effects/FxAddHealth", 2), "MergeRoot": pc("Templates/Level/MergeRoot", 2),
            "DecalList": [
                {"tag": "Concrete", "warmCount": 6, "hitFxPrefab": "Templates/Effects/HitConcrete",
                 "decalFxPrefab": "Templates/Effects/DecalConcrete"},
                {"tag": "Metal", "warmCount": 6, "hitFxPrefab": "Templates/Effects/HitMetal",
                 "decalFxPrefab": "Templates/Effects/DecalMetal"},
                {"tag": "Wood", "warmCount": 4, "decalFxPrefab": "Templates/Effects/DecalWood"},
                {"tag": "Flesh", "warmCount": 4, "hitFxPrefab": "Templates/Effects/HitFlesh"}],
            "WeaponModeLight": pc("Templates/Menu/WeaponModeLight"), "AreaTrans": pc("Templates/Level/AreaTrans", 4),
            "UIShowPersonModel": {"prefab": "Templates/Menu/UIShowPersonModel", "position": v3(0, -1, 3),
                                  "rotation": v3(0, 180, 0), "scale": v3(1, 1, 1), "modelEulerAngles": v3(20, 30, 0),
                                  "modelColor": WHITE, "modelIntensity": 1},
            "TPSFollowController": pc("Templates/Player/TPSFollowController"),
            "AIBulletShooter": pc("Templates/Bots/AIBulletShooter", 20), "AIBulletBom": pc("Templates/Bots/AIBulletBom", 2),
            "AIBulletGrenadeT": pc("Templates/Bots/AIBulletGrenadeT", 2),
            "AIBulletGrenadeCT": pc("Templates/Bots/AIBulletGrenadeCT", 2),
            "AIModelList": [{"type": t, "warmCount": w, "modelPrefab": "Templates/Bots/%s" % t}
                            for t, w in (("Terrorist", 5), ("Kestrum", 5), ("CrazyBlaster", 1), ("ShieldBearer", 1),
                                         ("MeleeTerrorist2", 2), ("ShieldTerrorist", 1), ("MeleeTerrorist", 2),
                                         ("MeleeKestrum", 2), ("Hostage", 1))],
            "AIWeaponList": [{"type": t, "warmCount": 2, "weaponPrefab": "Templates/BotWeapons/%s" % t}
                             for t in ("AK47", "AWP", "P2000", "S1897", "M249", "Dagger", "ButterflyKnife", "Baton",
                                       "AXE", "Katana", "Bom", "G3SG1", "SSG08", "Famas", "GalilAR", "M4A1", "MP5",
                                       "P90", "UMP", "SG553")]},
        "shooterAssets": {"BulletGrenade": pc("Templates/Player/BulletGrenade", 2),
                          "BulletRPG": pc("Templates/Player/BulletRPG", 2),
                          "RagdollCT": pc("Templates/Player/RagdollCT"),
                          "FxGrenadeBoom": pc("Templates/Effects/FxGrenadeBoom", 2)},
        "teamAssets": {"AIDropWeaponRoot": pc("Templates/Bots/AIDropWeaponRoot", 5),
                       "AIDropWeaponList": [{"type": t, "warmCount": 2, "weaponPrefab": "Templates/DropWeapons/%s" % t}
                                            for t in ("AK47", "AWP", "S1897", "M249", "G3SG1", "SSG08", "Famas",
                                                      "GalilAR", "M4A1", "MP5", "P90", "UMP", "SG553")]},
        "zombieAssets": {
            "ZombieArmList": [{"type": t, "warmCount": 1, "offsetPosition": v3(0, -0.1, 0.2),
                               "meleeArmPrefab": "Templates/Zombies/%sArm" % t,
                               "meleeRagdollPrefab": "Templates/Zombies/%sRagdoll" % t}
                              for t in ("Zombie1", "Zombie2", "Zombie3")],
            "ZombieList": [{"type": t, "warmCount": 4, "prefab": "Templates/Zombies/%s" % t,
                            "model": "Templates/Zombies/%sModel" % t} for t in ("Zombie1", "Zombie2", "Zombie3")],
            "FxZombieDeath": pc("Templates/Effects/FxZombieDeath", 3),
            "FxZombieSprint": pc("Templates/Effects/FxZombieSprint"),
            "FxZombieShield": pc("Templates/Effects/FxZombieShield")},
    }


def main():
    write("PreCreatedInfo", pre_created_info())
    write("WeaponInfo", weapon_info())
    write("PlayerInfo", player_info())
    write("PropInfo", prop_info())
    write("SceneInfo", scene_info())
    levels = level_info()
    write("LevelInfo", levels)
    write("LevelInfoCtrlGroup", copy.deepcopy(levels))
    write("LevelInfoPVPModeData", pvp_info())


if __name__ == "__main__":
    main()
