#pragma once
// The one directional light on the player's weapon during a battle: taken from its pool when a battle
// starts, turned and tinted by the battle scene's record, and given back on the return to the menu. A
// device of the lowest performance tier goes without it. Persistent singleton; main thread only.
#include "core/singleton/PersistentSingleton.h"
#include "data/level/LevelEnums.h"
#include "engine/core/Object.h"

class WeaponBakeLight : public PersistentSingleton<WeaponBakeLight> {
public:
    static constexpr const char* kTypeName = "WeaponBakeLight";

    // The spawned light, or none.
    engine::Weak<engine::SceneObject> weaponLightObj;

    // Nothing more than making the singleton exist (on the first entry to the menu).
    void Init() {}
    // On: the pooled light with the scene's weapon-light angles, colour and intensity (not on a Low tier
    // device); off: the light back to its pool.
    void SetLight(SceneType scene, bool able);
};
