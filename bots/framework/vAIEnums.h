#pragma once
// Kinds shared by the character framework and the graphs that drive it.
#include <cstdint>

#include "engine/reflect/Reflect.h"

// How fast a character moves; each character sets the speed of each kind.
enum class vAIMovementSpeed : int32_t { Idle = 0, Walking = 1, Running = 2, Sprinting = 3 };
ENGINE_ENUM(vAIMovementSpeed, Idle, Walking, Running, Sprinting);

// The moment a state-machine action runs at (bit flags, so that a set of moments fits in one mask).
enum class vFSMComponentExecutionType : int32_t { OnStateUpdate = 1, OnStateEnter = 2, OnStateExit = 4 };
ENGINE_ENUM(vFSMComponentExecutionType, OnStateUpdate, OnStateEnter, OnStateExit);
