/*
 * Pairs a table of animator parameter names with one integer constant for each name, so callers
 * pass a ready id instead of hashing a string on every call. The table is fixed at compile time,
 * while the constants are only declared here and get their values when the source file hashes the
 * entries by index. Adding a parameter therefore takes three matching changes: a name in the
 * table, a declaration, and a definition with the right index.
 */
#pragma once
// The animator parameter ids of the bots, by the parameters' names (case-sensitive: "IsDead" and "isDead"
// are two parameters). The character framework, the bots and the menu's soldier model set parameters only
// through these ids. Filled once, before first use, from the names in kNames' order.
#include <array>
#include <string_view>

// Holds only static members, so it is used through its name and no object is needed.
class AIAnimatorHash {
public:
    // The position of a name is its index in the definitions, so inserting or removing one in the
    // middle shifts every later id onto the wrong name without a compile error; append instead.
    // The size is written out: with more than 49 names the code does not compile, while with fewer
    // the last entries would be empty strings. The views point at string literals, which live as
    // long as the program.
    static constexpr std::array<std::string_view, 49> kNames{"IsAiming",
                                                             "IsCrouching",
                                                             "IsDead",
                                                             "IsGrounded",
                                                             "IsStrafing",
                                                             "IsBlocking",
                                                             "isDead",
                                                             "JumpMove",
                                                             "Roll",
                                                             "StrongAttack",
                                                             "WeakAttack",
                                                             "CanAim",
                                                             "GroundDistance",
                                                             "InputHorizontal",
                                                             "InputMagnitude",
                                                             "InputVertical",
                                                             "TurnOnSpotDirection",
                                                             "VerticalVelocity",
                                                             "ResetState",
                                                             "TriggerRecoil",
                                                             "FlipEquip",
                                                             "Jump",
                                                             "Ladder_SlideDown",
                                                             "QuickExitLadder",
                                                             "TriggerReaction",
                                                             "PowerCharger",
                                                             "FlipAnimation",
                                                             "Reload",
                                                             "Spring",
                                                             "UnSpring",
                                                             "RandomAttack",
                                                             "Dead",
                                                             "Fire",
                                                             "Attack",
                                                             "Shoot",
                                                             "Shot",
                                                             "Run",
                                                             "MoveSet_ID",
                                                             "Shot_ID",
                                                             "UpperBody_ID",
                                                             "AttackID",
                                                             "DefenseID",
                                                             "MeleeID",
                                                             "RecoilID",
                                                             "AnimSetID",
                                                             "ReloadID",
                                                             "PulseSpeed",
                                                             "BigHit",
                                                             "ResetBigHit"};

    // Declared without values, so these cannot serve as case labels or in other constant
    // expressions; compare them with if instead. The declarations follow the order of kNames,
    // which makes the two lists easy to check against each other.
    static const int IsAiming;
    static const int IsCrouching;
    static const int IsDead;
    static const int IsGrounded;
    static const int IsStrafing;
    static const int IsBlocking;
    // Differs from IsDead above only in the case of its first letter, and hashes a different
    // string. Check which of the two an animator controller defines before using either.
    static const int isDead;
    static const int JumpMove;
    static const int Roll;
    static const int StrongAttack;
    static const int WeakAttack;
    static const int CanAim;
    static const int GroundDistance;
    static const int InputHorizontal;
    static const int InputMagnitude;
    static const int InputVertical;
    static const int TurnOnSpotDirection;
    static const int VerticalVelocity;
    static const int ResetState;
    static const int TriggerRecoil;
    static const int FlipEquip;
    // Separate from JumpMove: the whole name is hashed, so a shared beginning links nothing.
    static const int Jump;
    static const int Ladder_SlideDown;
    static const int QuickExitLadder;
    static const int TriggerReaction;
    static const int PowerCharger;
    static const int FlipAnimation;
    static const int Reload;
    static const int Spring;
    static const int UnSpring;
    static const int RandomAttack;
    // A third name beside IsDead and isDead, with its own entry at index 31.
    static const int Dead;
    static const int Fire;
    static const int Attack;
    static const int Shoot;
    // Shoot, Shot and Shot_ID are three separate entries, at 34, 35 and 38, and are easily
    // mistaken for one another.
    static const int Shot;
    static const int Run;
    // This and the next two names have an underscore before ID, while AttackID and those after it
    // do not. The spelling is part of the hashed string, so evening it out in kNames would change
    // the id.
    static const int MoveSet_ID;
    static const int Shot_ID;
    static const int UpperBody_ID;
    static const int AttackID;
    static const int DefenseID;
    static const int MeleeID;
    static const int RecoilID;
    static const int AnimSetID;
    static const int ReloadID;
    static const int PulseSpeed;
    static const int BigHit;
    // Last entry, index 48, matching the table's size of 49.
    static const int ResetBigHit;
};
