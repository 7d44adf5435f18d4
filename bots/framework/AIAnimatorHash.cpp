/*
 * Computes the animator parameter ids once, while the program's statics are set up, by hashing
 * entries of kNames. Each constant is tied to its name only by the index passed to Hash, so the
 * indices here and the order of kNames must change together.
 */
#include "bots/framework/AIAnimatorHash.h"

#include "engine/animation/Animator.h"

namespace {
// The index is not checked, so it must be below kNames.size(), that is 0 to 48. kNames is
// constexpr and therefore ready before any of these calls run.
int Hash(std::size_t index) {
    return engine::Animator::StringToHash(AIAnimatorHash::kNames[index]);
}
}  // namespace

// Statics in other source files should not read these ids while being set up themselves: the order
// between files is not fixed, and an id not yet computed reads as 0.
const int AIAnimatorHash::IsAiming = Hash(0);
const int AIAnimatorHash::IsCrouching = Hash(1);
const int AIAnimatorHash::IsDead = Hash(2);
const int AIAnimatorHash::IsGrounded = Hash(3);
const int AIAnimatorHash::IsStrafing = Hash(4);
const int AIAnimatorHash::IsBlocking = Hash(5);
// Index 6 is the lower-case "isDead"; index 2 above is "IsDead". Swapping them would compile and
// set the wrong parameter.
const int AIAnimatorHash::isDead = Hash(6);
const int AIAnimatorHash::JumpMove = Hash(7);
const int AIAnimatorHash::Roll = Hash(8);
const int AIAnimatorHash::StrongAttack = Hash(9);
const int AIAnimatorHash::WeakAttack = Hash(10);
const int AIAnimatorHash::CanAim = Hash(11);
const int AIAnimatorHash::GroundDistance = Hash(12);
const int AIAnimatorHash::InputHorizontal = Hash(13);
const int AIAnimatorHash::InputMagnitude = Hash(14);
const int AIAnimatorHash::InputVertical = Hash(15);
const int AIAnimatorHash::TurnOnSpotDirection = Hash(16);
const int AIAnimatorHash::VerticalVelocity = Hash(17);
const int AIAnimatorHash::ResetState = Hash(18);
const int AIAnimatorHash::TriggerRecoil = Hash(19);
const int AIAnimatorHash::FlipEquip = Hash(20);
const int AIAnimatorHash::Jump = Hash(21);
const int AIAnimatorHash::Ladder_SlideDown = Hash(22);
const int AIAnimatorHash::QuickExitLadder = Hash(23);
const int AIAnimatorHash::TriggerReaction = Hash(24);
const int AIAnimatorHash::PowerCharger = Hash(25);
const int AIAnimatorHash::FlipAnimation = Hash(26);
const int AIAnimatorHash::Reload = Hash(27);
const int AIAnimatorHash::Spring = Hash(28);
const int AIAnimatorHash::UnSpring = Hash(29);
const int AIAnimatorHash::RandomAttack = Hash(30);
const int AIAnimatorHash::Dead = Hash(31);
const int AIAnimatorHash::Fire = Hash(32);
const int AIAnimatorHash::Attack = Hash(33);
const int AIAnimatorHash::Shoot = Hash(34);
const int AIAnimatorHash::Shot = Hash(35);
const int AIAnimatorHash::Run = Hash(36);
const int AIAnimatorHash::MoveSet_ID = Hash(37);
const int AIAnimatorHash::Shot_ID = Hash(38);
const int AIAnimatorHash::UpperBody_ID = Hash(39);
const int AIAnimatorHash::AttackID = Hash(40);
const int AIAnimatorHash::DefenseID = Hash(41);
const int AIAnimatorHash::MeleeID = Hash(42);
const int AIAnimatorHash::RecoilID = Hash(43);
const int AIAnimatorHash::AnimSetID = Hash(44);
const int AIAnimatorHash::ReloadID = Hash(45);
const int AIAnimatorHash::PulseSpeed = Hash(46);
const int AIAnimatorHash::BigHit = Hash(47);
// Uses the last entry; a new name added at the end of kNames would take index 49.
const int AIAnimatorHash::ResetBigHit = Hash(48);
