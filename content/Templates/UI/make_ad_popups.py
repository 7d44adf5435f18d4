#!/usr/bin/env python3
"""Writes the two advertisement pop-ups the interface facade takes from its pool: the interstitial
(Templates/UI/GlobalInterAdPrefab) and the rewarded one (Templates/UI/GlobalAdRewardPrefab). Each covers the
screen with a dim layer and a loading circle that plays "LoadingCircleAni" (written by
make_result_templates.py). The layout is for a 1280 x 720 screen.

Run it from anywhere; it rewrites the files it owns under the content folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from contentkit import comp, rect, write_template  # noqa: E402

FOLDER = os.path.join("Templates", "UI")
DIM = [0, 0, 0, 0.6]
WHITE = [1, 1, 1, 1]
FULL = rect(stretch=((0, 0), (1, 1)), size=(0, 0))


def loading(name):
    return {"name": name, "rect": rect(size=(96, 96)),
            "components": [comp("Image", color=WHITE, raycastTarget=False),
                           comp("Animation", playAutomatically=False, clips=["Animations/UI/LoadingCircleAni"])]}


def interstitial():
    return {"name": "GlobalInterAdPrefab", "rect": FULL,
            "components": [comp("Canvas", sortingOrder=90),
                           comp("AdInterstitialPopupUI", uiRoot="Root", loadAni="Root/Loading")],
            "children": [{"name": "Root", "rect": FULL, "active": False,
                          "components": [comp("Image", color=DIM, raycastTarget=True)],
                          "children": [loading("Loading")]}]}


def rewarded():
    return {"name": "GlobalAdRewardPrefab", "rect": FULL,
            "components": [comp("Canvas", sortingOrder=90), comp("Image", color=DIM, raycastTarget=True),
                           comp("Button"),
                           comp("AdRewardPopupUI", rootBtn=".", loadingAni="Loading", loadingImg="Loading")],
            "children": [loading("Loading")]}


def main():
    write_template(FOLDER, "GlobalInterAdPrefab", interstitial())
    write_template(FOLDER, "GlobalAdRewardPrefab", rewarded())


if __name__ == "__main__":
    main()
