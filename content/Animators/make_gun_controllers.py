#!/usr/bin/env python3
"""Writes the first-person gun controllers under content/Animators/Weapons/ and content/Animators/Arms/.

Each gun kind's controller exists twice: the gun model's (Weapons/) and the arms' (Arms/). Both receive every
trigger and parameter the gun sets; only the gun model's clips carry the animation events that call the gun
(the shotgun's shell reload, the sniper's scope reopening), since the gun's animator sits beside the gun.
Edit this script and run it again rather than editing the JSON by hand:

    python3 content/Animators/make_gun_controllers.py

The states the guns test by name: "Ready" (the ready clip), "Aim", "Fire", "FireEnd", "Reload", "PullBlot",
"InstallSilencer" and "UninstallSilencer".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from contentkit import write_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def param(name, kind, default=None):
    p = {"name": name, "type": kind}
    if default is not None:
        p["default"] = default
    return p


def on(trigger, to):
    return {"to": to, "conditions": [{"parameter": trigger, "mode": "If"}]}


def after(to, exit_time=1):
    return {"to": to, "exitTime": exit_time}


def state(name, transitions, length=1, speed=None, loop=False, clip=None):
    s = {"name": name, "length": length, "loop": loop, "transitions": transitions}
    if speed:
        s["speedParameter"] = speed
    if clip:
        s["clip"] = clip
    return s


def clip(name, length, events, loop=False):
    return {"name": name, "length": length, "wrapMode": "Loop" if loop else "Once",
            "events": [{"time": t, "function": f} for t, f in events]}


BASE_PARAMS = [param("ReadySpeed", "Float", 1), param("FireSpeed", "Float", 1), param("PullBoltSpeed", "Float", 1),
               param("ReloadSpeed", "Float", 1), param("Fire", "Trigger"), param("Reload", "Trigger")]


def gun(events):
    """The plain gun, with the dual pistols' fire side and the silencer's two switch clips."""
    params = BASE_PARAMS + [param("IsLeftFire", "Bool", False), param("InstallSilencer", "Trigger"),
                            param("UninstallSilencer", "Trigger"), param("InstallSilencerSpeed", "Float", 1),
                            param("UninstallSilencerSpeed", "Float", 1)]
    silencer = [on("InstallSilencer", "InstallSilencer"), on("UninstallSilencer", "UninstallSilencer")]
    states = [
        state("Ready", [after("Aim")], speed="ReadySpeed"),
        state("Aim", [on("Fire", "Fire"), on("Reload", "Reload")] + silencer, loop=True),
        state("Fire", [on("Reload", "Reload"), on("Fire", "Fire"), after("FireEnd")], speed="FireSpeed"),
        state("FireEnd", [on("Fire", "Fire"), on("Reload", "Reload")] + silencer + [after("Aim")], length=0.1),
        state("Reload", [after("Aim")], speed="ReloadSpeed"),
        state("InstallSilencer", [after("Aim")], speed="InstallSilencerSpeed"),
        state("UninstallSilencer", [after("Aim")], speed="UninstallSilencerSpeed"),
    ]
    return "Gun", params, states


def bolt_gun(events):
    """Bolt guns pull the bolt after each shot; the shot clip's end reopens a sniper's scope."""
    fire_clip = clip("BoltFire", 1, [(0.95, "ShotEndAndOpenScope")]) if events else None
    states = [
        state("Ready", [after("Aim")], speed="ReadySpeed"),
        state("Aim", [on("Fire", "Fire"), on("Reload", "Reload")], loop=True),
        state("Fire", [on("Reload", "Reload"), after("PullBlot")], speed="FireSpeed", clip=fire_clip),
        state("PullBlot", [after("Aim")], speed="PullBoltSpeed"),
        state("Reload", [after("Aim")], speed="ReloadSpeed"),
    ]
    return "BoltGun", list(BASE_PARAMS), states


def shotgun(events):
    """The pump shotgun reloads shell by shell: "Reload" opens the loading, "ReloadShell" loops once per shell
    (ReloadSingleSpeed stretches it to the gun's seconds per shell) until EndReload, and "ReloadEnd" closes
    it; a shot may break into the shell loop."""
    params = BASE_PARAMS + [param("ReloadSingleSpeed", "Float", 1), param("EndReload", "Trigger")]
    shell = clip("ShellIn", 0.4, [(0.02, "OnSingleReloadStart"), (0.38, "OnSingleReloadEnd")], loop=True) if events else None
    end = clip("ReloadEnd", 0.3, [(0.28, "OnShotgunReloadEnd")]) if events else None
    states = [
        state("Ready", [after("Aim")], speed="ReadySpeed"),
        state("Aim", [on("Fire", "Fire"), on("Reload", "Reload")], loop=True),
        state("Fire", [on("Reload", "Reload"), on("Fire", "Fire"), after("FireEnd")], speed="FireSpeed"),
        state("FireEnd", [on("Fire", "Fire"), on("Reload", "Reload"), after("Aim")], length=0.1),
        state("Reload", [after("ReloadShell")], length=0.3),
        state("ReloadShell", [on("EndReload", "ReloadEnd"), on("Fire", "Fire")], speed="ReloadSingleSpeed",
              loop=True, clip=shell),
        state("ReloadEnd", [on("Fire", "Fire"), after("Aim")], length=0.3, clip=end),
    ]
    return "Shotgun", params, states


for make in (gun, bolt_gun, shotgun):
    for folder, events in (("Weapons", True), ("Arms", False)):
        name, params, states = make(events)
        controller = {"name": name, "parameters": params,
                      "layers": [{"name": "Base Layer", "defaultState": "Ready", "states": states}]}
        write_json(os.path.join(HERE, folder, name + ".controller.json"), controller, indent=1)
