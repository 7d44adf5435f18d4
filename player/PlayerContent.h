#pragma once
// Every component type the player's templates name (the player, its guns, crosshair and impact effects),
// with the engine's physics and render components they hold. Code that loads those templates includes this
// header, so the types are registered by name wherever the content is read; a program that reads the
// content without running the player (the content check) calls RegisterPlayerTypes once first.
#include "engine/render/RenderComponents.h"
#include "engine/scene/PhysicsComponents.h"
#include "player/body/FPSArmSwaying.h"
#include "player/body/FPSController.h"
#include "player/camera/AutoSetCamera.h"
#include "player/camera/CameraFollow.h"
#include "player/camera/CameraFollowTouchPad.h"
#include "player/camera/CameraFollowWithCollision.h"
#include "player/decals/FPSWeaponEquipOffset.h"
#include "player/decals/FPSWeaponSkin.h"
#include "player/decals/FPSWeaponSwitchHand.h"
#include "player/decals/ImpactManager.h"
#include "player/input/ButtonHandle.h"
#include "player/input/FanSlidePad.h"
#include "player/input/FirePad.h"
#include "player/input/InputUI.h"
#include "player/input/JoystickPad.h"
#include "player/input/TouchPad.h"
#include "player/sight/FPSWeaponSight.h"
#include "player/weapons/FPSAttackControl.h"
#include "player/weapons/FPSBulletExplode.h"
#include "player/weapons/FPSMeleeHitBox.h"
#include "player/weapons/FPSMeleeWeapon.h"
#include "player/weapons/FPSShooterRecoil.h"
#include "player/weapons/FPSShooterWeapon.h"
#include "player/weapons/FPSShotDirectionControl.h"
#include "player/weapons/FPSThrowWeapon.h"
#include "player/weapons/FPSWeaponManager.h"
#include "player/weapons/FPSZombieArm.h"

// Makes sure every type above is registered (its one definition lives in a file the caller then links).
void RegisterPlayerTypes();
