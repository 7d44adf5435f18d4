#pragma once
// The animator parameter hashes of the first-person weapons, each the hash of the name equal to the field's
// name. Guns use the first fourteen, melee weapons the seven that begin with Melee, the grenade the four
// that begin with Throw.
struct ConstData {
    ConstData() = delete;

    static const int ReadySpeed;
    static const int Fire;
    static const int Reload;
    static const int FireSpeed;
    static const int PullBoltSpeed;
    static const int ReloadSpeed;
    static const int InstallSilencerSpeed;
    static const int UninstallSilencerSpeed;
    static const int InstallSilencer;
    static const int UninstallSilencer;
    static const int IsLeftFire;
    static const int ResetToAim;
    static const int EndReload;
    static const int ReloadSingleSpeed;
    static const int MeleeIdle;
    static const int MeleeIdleSpeed;
    static const int MeleeAttack;
    static const int MeleeAttackSpeed;
    static const int MeleeThumpAttackSpeed;
    static const int MeleeAttackId;
    static const int MeleeReadySpeed;
    static const int ThrowReady;
    static const int ThrowAttack;
    static const int ThrowCancel;
    static const int ThrowAttackSpeed;
};
