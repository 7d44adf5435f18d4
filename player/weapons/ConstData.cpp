/*
 * Hashes each animator parameter name once, during static initialisation, so that callers can pass
 * a ready integer instead of a string. The string literal alone decides the value: renaming a
 * field leaves its hash as it was, while editing a literal makes the field address a different
 * parameter. A new entry needs both a declaration in the header and a definition here.
 */
#include "player/weapons/ConstData.h"

#include "engine/animation/Animator.h"

// Unless StringToHash can be evaluated at compile time, these fields read as 0 until this file's
// initialisers have run. C++ sets no order between ordinary source files, so a static initialiser
// elsewhere must not depend on them.
const int ConstData::ReadySpeed = engine::Animator::StringToHash("ReadySpeed");
const int ConstData::Fire = engine::Animator::StringToHash("Fire");
const int ConstData::Reload = engine::Animator::StringToHash("Reload");
const int ConstData::FireSpeed = engine::Animator::StringToHash("FireSpeed");
const int ConstData::PullBoltSpeed = engine::Animator::StringToHash("PullBoltSpeed");
const int ConstData::ReloadSpeed = engine::Animator::StringToHash("ReloadSpeed");
const int ConstData::InstallSilencerSpeed = engine::Animator::StringToHash("InstallSilencerSpeed");
const int ConstData::UninstallSilencerSpeed = engine::Animator::StringToHash("UninstallSilencerSpeed");
const int ConstData::InstallSilencer = engine::Animator::StringToHash("InstallSilencer");
const int ConstData::UninstallSilencer = engine::Animator::StringToHash("UninstallSilencer");
const int ConstData::IsLeftFire = engine::Animator::StringToHash("IsLeftFire");
const int ConstData::ResetToAim = engine::Animator::StringToHash("ResetToAim");
const int ConstData::EndReload = engine::Animator::StringToHash("EndReload");
const int ConstData::ReloadSingleSpeed = engine::Animator::StringToHash("ReloadSingleSpeed");
const int ConstData::MeleeIdle = engine::Animator::StringToHash("MeleeIdle");
const int ConstData::MeleeIdleSpeed = engine::Animator::StringToHash("MeleeIdleSpeed");
const int ConstData::MeleeAttack = engine::Animator::StringToHash("MeleeAttack");
const int ConstData::MeleeAttackSpeed = engine::Animator::StringToHash("MeleeAttackSpeed");
const int ConstData::MeleeThumpAttackSpeed = engine::Animator::StringToHash("MeleeThumpAttackSpeed");
const int ConstData::MeleeAttackId = engine::Animator::StringToHash("MeleeAttackId");
const int ConstData::MeleeReadySpeed = engine::Animator::StringToHash("MeleeReadySpeed");
const int ConstData::ThrowReady = engine::Animator::StringToHash("ThrowReady");
const int ConstData::ThrowAttack = engine::Animator::StringToHash("ThrowAttack");
const int ConstData::ThrowCancel = engine::Animator::StringToHash("ThrowCancel");
const int ConstData::ThrowAttackSpeed = engine::Animator::StringToHash("ThrowAttackSpeed");
