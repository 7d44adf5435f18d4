#!/usr/bin/env python3
"""Writes the arena maps' scenes (Arena1 to Arena6) and the tower floors' scene (Skyscraper): a walled floor
with a few low covers that keep clear of every spawn area and waypoint the arena and tower levels name. The
navigation mesh is baked from the geometry when the scene loads.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from contentkit import write_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def box(name, position, size):
    return {"name": name, "position": list(position), "size": list(size)}


def scene(covers):
    half = 24
    geometry = [box("Floor", (0, -0.5, 0), (2 * half, 1, 2 * half)),
                box("WallNorth", (0, 1.5, half + 0.5), (2 * half, 3, 1)),
                box("WallSouth", (0, 1.5, -half - 0.5), (2 * half, 3, 1)),
                box("WallEast", (half + 0.5, 1.5, 0), (1, 3, 2 * half)),
                box("WallWest", (-half - 0.5, 1.5, 0), (1, 3, 2 * half))]
    geometry += [box("Cover%d" % (i + 1), (x, 0.6, z), (w, 1.2, d)) for i, (x, z, w, d) in enumerate(covers)]
    return {"navigation": {"agentRadius": 0.35, "agentHeight": 1.8, "layerMask": 1}, "objects": [],
            "geometry": geometry}


# Covers as (x, z, width, depth): between the two sides, away from the areas at (0, +-12), (+-10, 0),
# (+-8, +-12), (0, +-18) and the waypoints at (0, 0) and (+-6, 6).
LAYOUTS = {
    "Arena1": [(-4, -5, 3, 0.6), (4, -5, 3, 0.6), (-15, 6, 0.6, 3), (15, 6, 0.6, 3)],
    "Arena2": [(0, -6, 4, 0.6), (-14, -8, 0.6, 3), (14, -8, 0.6, 3)],
    "Arena3": [(-4, 4, 3, 0.6), (4, -4, 3, 0.6), (-16, -4, 3, 0.6), (16, 4, 3, 0.6)],
    "Arena4": [(-3, -6, 2, 0.6), (3, -6, 2, 0.6), (-16, 16, 3, 3), (16, -16, 3, 3)],
    "Arena5": [(-16, -16, 3, 3), (16, 16, 3, 3)],
    "Arena6": [(-4, -4, 3, 0.6), (4, 4, 3, 0.6), (-16, 0, 0.6, 4), (16, 0, 0.6, 4)],
    "Skyscraper": [(-4, 2, 3, 0.6), (4, 2, 3, 0.6)],
}


def main():
    for name, covers in LAYOUTS.items():
        write_json(os.path.join(HERE, name + ".scene.json"), scene(covers))


if __name__ == "__main__":
    main()
