#pragma once
// What the menu controller needs of the menu's own panels that live on the menu's objects: the weapon
// screen, the arena map grid, the tower panel and the task tip. The menu finds each on the object its field
// names and skips a panel that is not there, so the walk to a battle goes on without it.
#include <functional>

#include "data/level/LevelEnums.h"

// The weapon screen.
class IWeaponUI {
public:
    virtual ~IWeaponUI() = default;
    // Called when the screen is closed (the menu goes back to the level view).
    std::function<void()> onClose;
    virtual void ResetData() = 0;
    virtual void ResetState(LevelType mode, int level) = 0;
    virtual void UpdateWeaponData() = 0;
};

// The arena map grid.
class IPvPUI {
public:
    virtual ~IPvPUI() = default;
    virtual void InitUI(LevelType mode) = 0;
    virtual SceneType selectSceneType() const = 0;
};

// The tower panel.
class ITowerRootUI {
public:
    virtual ~ITowerRootUI() = default;
    virtual void InitUI() = 0;
    virtual void UnInit() = 0;
};

// The menu's task tip.
class ITaskUITips {
public:
    virtual ~ITaskUITips() = default;
    virtual void InitUI() = 0;
    virtual void UpdateRedPoint() = 0;
};
