#!/usr/bin/env python3
"""Writes the sample sound clips under content/Sound/ as generated tones.

Each clip is a short sine, made by the engine when the clip loads ("tone" in hertz), so the content holds
no sample data. The names are the ones the sample data asks for (content/LocalData/make_sample_data.py).
Edit the table and run the script again rather than editing the JSON by hand:

    python3 content/Sound/make_tones.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 22050

# name: (tone in hertz, length in seconds)
CLIPS = {
    "UI/Btn": (880, 0.06),
    "UI/BtnTap": (1320, 0.04),
    "UI/BtnEquip": (660, 0.10),
    "UI/UIReward": (1047, 0.30),
    "UI/Star": (1568, 0.20),
    "UI/Score": (784, 0.15),
    "Battle/GameStart01": (523, 0.60),
    "Battle/HeadShot": (1760, 0.12),
    "Battle/ZombieRevive": (110, 0.80),
}
for i, hz in enumerate([330, 349], start=1):
    CLIPS["Battle/RadioHit%02d" % i] = (hz, 0.40)
CLIPS["Battle/RadioSpot01"] = (392, 0.40)
for i, hz in enumerate([440, 466], start=1):
    CLIPS["Battle/RadioKill%02d" % i] = (hz, 0.40)
CLIPS["Battle/RadioDeath01"] = (262, 0.50)
for i, hz in enumerate([392, 349, 330, 294], start=1):
    CLIPS["Battle/GameOver%02d" % i] = (hz, 0.80)
for i, hz in enumerate([147, 131], start=1):
    CLIPS["Battle/PlayerDead%02d" % i] = (hz, 0.60)
for i, hz in enumerate([196, 220], start=1):
    CLIPS["Battle/PlayerHurt%02d" % i] = (hz, 0.20)
for i, hz in enumerate([988, 1175], start=1):
    CLIPS["Battle/KillSpecial%02d" % i] = (hz, 0.35)
# The kill counter climbs a semitone a kill.
for i in range(16):
    CLIPS["Battle/Counter%02d" % i] = (round(440 * 2 ** (i / 12)), 0.25)


def main():
    for name, (hz, length) in sorted(CLIPS.items()):
        path = os.path.join(HERE, name + ".clip.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        clip = {"name": os.path.basename(name), "length": length, "frequency": RATE, "channels": 1, "tone": hz}
        with open(path, "w") as f:
            json.dump(clip, f)
            f.write("\n")


if __name__ == "__main__":
    main()
