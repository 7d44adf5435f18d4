#pragma once
// Which screen of the menu's walk to a battle is open.
#include <cstdint>

#include "engine/reflect/Reflect.h"

enum class ClickState : std::int32_t { None = 0, Map = 1, Weapon = 2, BattleReady = 3 };
ENGINE_ENUM(ClickState, None, Map, Weapon, BattleReady);
