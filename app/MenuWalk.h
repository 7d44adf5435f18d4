#pragma once
// The scripted player's way through the menu to its next mission: it waits until the menu rests on the
// level view (nothing opening, the carousel still), presses the level view's start, walks every tab of the
// weapon screen, presses start again (or, on a guide level, taps through the guide hand pointing at it, as
// a player would) and then the battle-ready screen's play button (or its guide hand), one press per frame.
// The battle it starts is the one the menu's start walk asks for: the mission level the carousel rests on,
// the profile's current level. A menu that does not get there within a time limit (a screen in the way
// that the walk does not know) is skipped with the menu's own start request for that level.
#include <cstdint>
#include <vector>

class FPSGameControl;
class SceneUI;

class MenuWalk {
public:
    // The frames the walk may take before it makes the start request itself.
    static constexpr int kMaxFrames = 300;

    // One step of the walk; true once the start request has been made.
    bool Step(FPSGameControl& game);
    // The weapon-screen tabs pressed so far, in order (the tab's equip slot).
    const std::vector<std::int32_t>& tabsWalked() const { return tabs_; }

private:
    enum class Phase { Rest, Weapons, BattleReady };
    bool StepMenu(SceneUI& menu);
    bool WalkTabs(SceneUI& menu);

    Phase phase_ = Phase::Rest;
    int frames_ = 0;
    int tab_ = 0;
    std::vector<std::int32_t> tabs_;
};
