/*
 * Builds the player's weapon set from the battle loadout, keeps one entry of it equipped, and
 * turns input into attacks on that entry. ResetWeapon fills the weapons vector with pooled copies
 * and hands over to EquipWeapon, which wires callbacks, arms and crosshair and tells the HUD
 * through global events. Each Update then reads the buttons and drives the equipped entry's attack
 * control according to its fire mode. Most other methods look up the current entry by index,
 * branch on its weapon type and forward to the matching component. ResetWeapon empties the vector,
 * so an entry pointer taken before a rebuild must not be used after it.
 */
#include "player/weapons/FPSWeaponManager.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "battle/layers/FPSLayerController.h"
#include "battle/match/MatchData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/ObjectPool.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "player/PlayerContent.h"
#include "player/body/FPSController.h"
#include "player/decals/FPSWeaponEquipOffset.h"
#include "player/input/FPSInputData.h"
#include "player/sight/FPSWeaponSight.h"
#include "player/weapons/FPSShooterRecoil.h"
#include "player/weapons/FPSShooterWeapon.h"
#include "player/weapons/FPSZombieArm.h"

using engine::SceneObject;
using engine::Vector3;
using S = FPSWeaponEquipState;

namespace {

constexpr auto kRPG = FPSShooterWeaponType::RPG;

// Gives an empty string when no profile is loaded, so weapons can still be set up without an
// attacker name.
std::string PlayerName() {
    const LocalData* profile = LocalData::Current();
    return profile ? profile->playerName : std::string();
}

// Accepts null and passes it on as null, so callers can feed it a weapon object that is gone or
// was never spawned and need just one check, on the result.
template <class T>
T* Find(SceneObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
}

// The rocket launcher of the set, or null.
FPSShooterWeapon* RocketLauncher(const std::vector<FPSWeaponManager::FPSWeapon>& weapons) {
    for (const FPSWeaponManager::FPSWeapon& entry : weapons) {
        // The entry's type is tested before the component lookup, so melee and throw copies are
        // skipped without being searched.
        if (entry.weaponType != FPSWeaponType::Shooter) continue;
        FPSShooterWeapon* gun = Find<FPSShooterWeapon>(entry.weaponObj.Get());
        if (gun != nullptr && gun->weaponType == kRPG) return gun;
    }
    return nullptr;
}

void Send(const char* name) {
    bz_GlobalEvent<>::Send(name);
}

}  // namespace

// The camera transform is cached just once here. The aim counter starts full, so the first timed
// aim ray comes after a whole interval and not on the first frame.
void FPSWeaponManager::Awake() {
    if (engine::Camera* cam = worldCamera.Get()) cameraTrans = cam->transform();
    checkAutoFireDt = checkFrameDuration;
}

// The range check also covers the -1 that ResetWeapon stores and an empty set, so null is the one
// signal for "nothing equipped". The pointer goes into the vector and dies with the next rebuild.
const FPSWeaponManager::FPSWeapon* FPSWeaponManager::Current() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
    return &weapons[static_cast<std::size_t>(currentWeapon)];
}

// Dropping const is legitimate because this overload runs on a non-const manager, whose vector is
// itself mutable; it saves a second copy of the range check.
FPSWeaponManager::FPSWeapon* FPSWeaponManager::CurrentEntry() {
    return const_cast<FPSWeapon*>(Current());
}

// --- Building the set -----------------------------------------------------------------------------------

void FPSWeaponManager::ResetData() {
    // The layers and tags must be worked out before ResetWeapon runs below, because every new copy
    // is given these values while it is being built.
    const auto mask = BattleData::Mode.GetDamageTarget();
    obstacleLayer = FPSLayerController::GetObstacleLayer();
    damageLayer = FPSLayerController::GetPlayerDamageLayer(true);
    hitTags = FPSLayerController::GetDamageTags(mask);
    ignoreTags = FPSLayerController::GetDamageIgnoreTags(mask);

    // EquipWeapon hides the normal arm when it brings in a zombie arm, so it is shown again before
    // the new set decides which arm it needs.
    if (SceneObject* arm = playerArm.Get()) arm->SetActive(true);
    ReturnZombieArm();
    // Forgets the slot to go back to after a throw, since it was recorded for the previous set.
    throwLastSlot = S::UnEquip;
    ResetWeapon();
}

// Acts only on an arm that is still active. The arm was hung under the offset root, so it is moved
// to the pool's root before release, and the handle is cleared so that a second call does nothing.
void FPSWeaponManager::ReturnZombieArm() {
    SceneObject* arm = zombieArm.Get();
    if (arm != nullptr && arm->activeSelf()) {
        arm->transform()->SetParent(ObjectPoolRoot::Root(), true);
        PoolManager::ReleaseObject(arm);
        zombieArm = nullptr;
    }
}

// Rebuilds the whole set: old copies go back to the pool, new ones are spawned in the order guns,
// melee, throw, and the start weapon is equipped. That order matters later, because searches by
// slot or by ammunition take the first match.
void FPSWeaponManager::ResetWeapon() {
    for (FPSWeapon& entry : weapons)
        if (SceneObject* copy = entry.weaponObj.Get()) ReleaseObject(copy, true);
    // The index and the three typed pointers are cleared together with the vector, since they
    // refer to copies that have just been released. With the index at -1, EquipWeapon finds no
    // previous weapon to deactivate.
    weapons.clear();
    currentWeapon = -1;
    currentShotWeapon = nullptr;
    currentMeleeWeapon = nullptr;
    currentThrowWeapon = nullptr;

    PlayerData& player = BattleData::Player;
    const std::string attacker = PlayerName();
    // Empty loadout places are skipped, so an entry's position in the vector can differ from its
    // loadout index. With a loadout of None followed by a gun, that gun sits at position 0 but is
    // stored with index 1.
    for (std::size_t i = 0; i < player.ShooterWeapon.size(); ++i) {
        const FPSShooterWeaponType type = player.ShooterWeapon[i];
        if (type == FPSShooterWeaponType::None) continue;
        SceneObject* copy = SwpanObject(type);
        FPSShooterWeapon* gun = Find<FPSShooterWeapon>(copy);
        // A null copy means the type has no item or no prefab. A copy without the gun component
        // cannot be used and goes straight back to the pool, so it never enters the set.
        if (gun == nullptr) {
            if (copy != nullptr) ReleaseObject(copy, true);
            continue;
        }
        gun->UpdateData(type, attacker);
        gun->SetWeapnRoot(lShooterRoot.Get(), rShooterRoot.Get(), shooterIndepRoot.Get());
        gun->SetLayerAndTags(damageLayer, hitTags.tags, ignoreTags);
        // The name stored first is the key EquipWeapon compares with, so the start weapon's name
        // has to be spelled the same way as the name produced here.
        weapons.push_back(FPSWeapon{std::string(ConfigEnumName(type)), static_cast<int>(i),
                                    FPSWeaponType::Shooter, FPSWeaponState::GetSlot(type),
                                    Find<FPSAttackControl>(copy), copy});
    }
    if (player.MeleeWeapon != FPSMeleeWeaponType::None) {
        SceneObject* copy = SwpanObject(player.MeleeWeapon);
        IFPSMeleeWeapon* melee = Find<IFPSMeleeWeapon>(copy);
        if (melee != nullptr) {
            // The weapon itself says which of two holders it belongs to. A missing holder is
            // tolerated: the copy then keeps the parent it was spawned with.
            engine::Transform* holder = melee->IsIndepWeapon() ? meleeIndepRoot.Get() : rMeleeRoot.Get();
            if (holder != nullptr) copy->transform()->SetParent(holder, false);
            melee->UpdateData(player.MeleeWeapon, attacker);
            melee->SetLayerAndTags(damageLayer, hitTags, ignoreTags);
            // The melee entry gets the melee slot whatever the weapon is, even for one whose own
            // slot is the zombie slot. Code that must tell the two apart asks
            // FPSWeaponState::GetSlot instead of reading the entry.
            weapons.push_back(FPSWeapon{std::string(ConfigEnumName(player.MeleeWeapon)), 0,
                                        FPSWeaponType::Melee, S::Equip2MeleeSlot,
                                        Find<FPSAttackControl>(copy), copy});
        } else if (copy != nullptr) {
            ReleaseObject(copy, true);
        }
    }
    // Every throw weapon is given the same slot, so a switch to that slot reaches the first one in
    // loadout order.
    for (std::size_t i = 0; i < player.ThrowWeapon.size(); ++i) {
        const FPSThrowWeaponType type = player.ThrowWeapon[i];
        if (type == FPSThrowWeaponType::None) continue;
        SceneObject* copy = SwpanObject(type);
        IFPSThrowWeapon* grenade = Find<IFPSThrowWeapon>(copy);
        if (grenade == nullptr) {
            if (copy != nullptr) ReleaseObject(copy, true);
            continue;
        }
        engine::Transform* holder = grenade->IsIndepWeapon() ? throwIndepRoot.Get() : rThrowRoot.Get();
        if (holder != nullptr) copy->transform()->SetParent(holder, false);
        grenade->UpdateData(type, attacker);
        grenade->SetLayerAndTags(damageLayer, hitTags, ignoreTags);
        weapons.push_back(FPSWeapon{engine::reflect::EnumName(type), static_cast<int>(i),
                                    FPSWeaponType::Throw, S::Equip2ThrowSlot, Find<FPSAttackControl>(copy),
                                    copy});
    }

    // All attack controls start inactive; EquipWeapon then activates the one it chooses, which
    // leaves a single live control in the set.
    for (FPSWeapon& entry : weapons)
        if (FPSAttackControl* control = entry.attackControl.Get()) control->SetActiveWeapon(false);
    // The root ends up active whatever state it was in before, having gone through one off-and-on
    // cycle ahead of the equip.
    if (engine::Transform* offset = offsetRoot.Get()) {
        offset->gameObject()->SetActive(false);
        offset->gameObject()->SetActive(true);
    }

    // Comes after the whole set is built, because the name is searched for in the finished vector.
    EquipWeapon(player.StartWeaponName);

    // The ammunition of every gun the set was built with: only the types that have an item, since only
    // those have a copy (a loadout may hold None or a gun without an item).
    for (const FPSShooterWeaponType type : player.ShooterWeapon) {
        if (type == FPSShooterWeaponType::None) continue;
        const ShooterWeaponItem* item = Global::GetWeaponCfg(type);
        if (item == nullptr) continue;
        // A normal gun reports a full clip and a reserve of clip times ammoCount: a clip of 30
        // with a count of 3 gives 30 and 90.
        const std::int32_t clip = item->clipSize;
        if (type == kRPG) {
            // Rockets come from the player's stored props, not from the item. With 5 stored and a
            // clip of 1 the event carries 1 and 4; with none stored it carries 0 and 0, because
            // the reserve is held at zero or above.
            const std::int32_t stored = FPSPropState::GetPropState(FPSPropType::RPGBullet).count;
            bz_GlobalEvent<FPSShooterWeaponType, std::int32_t, std::int32_t>::Send(
                EventData::INPUT_UpdateAmmo, type, std::min(stored, clip), std::max(stored - clip, 0));
        } else {
            bz_GlobalEvent<FPSShooterWeaponType, std::int32_t, std::int32_t>::Send(
                EventData::INPUT_UpdateAmmo, type, clip, clip * item->ammoCount);
        }
    }
    Send(EventData::INPUT_UpdateSlotAble);
}

// Returns null when the type has no item or the item has no prefab. The three overloads differ
// just in the configuration they read, and ResetWeapon handles null for each of them.
engine::SceneObject* FPSWeaponManager::SwpanObject(FPSShooterWeaponType type) {
    const ShooterWeaponItem* item = Global::GetWeaponCfg(type);
    auto prefab = item ? item->weaponPrefab.Get() : nullptr;
    return prefab ? PoolManager::SpawnObject(prefab) : nullptr;
}

engine::SceneObject* FPSWeaponManager::SwpanObject(FPSMeleeWeaponType type) {
    const MeleeWeaponItem* item = Global::GetWeaponCfg(type);
    auto prefab = item ? item->weaponPrefab.Get() : nullptr;
    return prefab ? PoolManager::SpawnObject(prefab) : nullptr;
}

engine::SceneObject* FPSWeaponManager::SwpanObject(FPSThrowWeaponType type) {
    const ThrowWeaponItem* item = Global::GetWeaponCfg(type);
    auto prefab = item ? item->weaponPrefab.Get() : nullptr;
    return prefab ? PoolManager::SpawnObject(prefab) : nullptr;
}

void FPSWeaponManager::ReleaseObject(engine::SceneObject* obj, bool resetParent) {
    PoolManager::ReleaseObject(obj, resetParent);
}

// --- Equip and switch -------------------------------------------------------------------------------------

void FPSWeaponManager::EquipWeapon(const std::string& name) {
    // Makes the named entry current and brings callbacks, pose, speed, crosshair and HUD in line
    // with it. An unknown name falls back to entry 0, so a set that is not empty always ends with
    // something equipped; an empty set is left alone.
    if (weapons.empty()) return;
    int chosen = 0;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i].weaponName == name) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    // Must run before the index changes, because CurrentEntry reads that index to find the weapon
    // being put away.
    if (FPSWeapon* previous = CurrentEntry())
        if (FPSAttackControl* control = previous->attackControl.Get()) control->SetActiveWeapon(false);
    currentWeapon = chosen;
    FPSWeapon& entry = weapons[static_cast<std::size_t>(chosen)];
    currentWeaponType = entry.weaponType;
    SceneObject* copy = entry.weaponObj.Get();

    // The pose is applied before the control is activated and before the zombie branch below gives
    // the copy a new parent.
    ResetAlgin(copy);
    if (FPSAttackControl* control = entry.attackControl.Get()) control->SetActiveWeapon(true);

    FPSController* body = GetComponent<FPSController>();
    FPSWeaponSight* crosshair = sight.Get();
    PlayerData& player = BattleData::Player;

    if (entry.weaponType == FPSWeaponType::Melee) {
        IFPSMeleeWeapon* melee = Find<IFPSMeleeWeapon>(copy);
        // Each branch sets just its own typed pointer and leaves the other two. currentShotWeapon
        // therefore still names the last gun while a blade or grenade is in hand, which
        // WeaponSwitch relies on and which is why gun-only methods test currentWeaponType first.
        currentMeleeWeapon = melee;
        if (melee != nullptr) {
            // Handlers are assigned, not added, so equipping the same copy again replaces them and
            // an event is not reported twice. They capture this manager by raw pointer.
            melee->onAttackBegin = [this] { OnWeaponAttackBegin(); };
            melee->onAttackEnd = [this] { OnWeaponAttackEnd(); };
            melee->onActionEnd = [this](FPSWeaponSpecialType t) { OnWeaponActionEnd(t); };
            // The loadout type is asked for its slot here because the entry's own equipType is the
            // ordinary melee slot in every case.
            if (FPSWeaponState::GetSlot(player.MeleeWeapon) == S::Equip2ZombieSlot) {
                if (SceneObject* arm = playerArm.Get()) arm->SetActive(false);
                const PreCreatedZombie* data = AssetsData::GetZombieData(player.MeleeWeapon);
                auto prefab = data ? data->meleeArmPrefab.Get() : nullptr;
                SceneObject* zombie = prefab ? PoolManager::SpawnObject(prefab, data->offsetPosition,
                                                                        engine::Quaternion::identity)
                                             : nullptr;
                if (zombie != nullptr) {
                    // The configured offset is written again as a local position once the arm has
                    // its parent, so it counts from the offset root.
                    if (engine::Transform* offset = offsetRoot.Get()) {
                        zombie->transform()->SetParent(offset, false);
                        zombie->transform()->set_localPosition(data->offsetPosition);
                    }
                    zombieArm = zombie;
                    // The arm's two hooks are forwarded to the melee weapon, so the arm can switch
                    // the weapon's damage on and off. They hold the weapon pointer as it is now.
                    if (auto* hooks = zombie->GetComponent<FPSZombieArm>()) {
                        hooks->enableDamage = [melee] { melee->EnabledDamage(); };
                        hooks->disableDamage = [melee] { melee->DisabledDamage(); };
                    }
                    // A zombie weapon is driven by the animator found under its own arm, inactive
                    // children included, in place of the shared arm animator that the other
                    // weapons use.
                    melee->UpdateAnimator(zombie->GetComponentInChildren<engine::Animator>(true));
                    if (copy != nullptr) copy->transform()->SetParent(zombie->transform(), false);
                }
            } else {
                melee->UpdateAnimator(armAnimator.Get());
            }
            if (body != nullptr) body->UpdateSpeed(melee->WeaponMoveSpeed());
        }
        // Melee and throw weapons share fixed crosshair values. Going by the gun branch, the order
        // is minimum distance 0.15, maximum distance 0.6, shake speed 30 and restore speed 2.
        if (crosshair != nullptr) crosshair->ResetData(0.15f, 0.6f, 30.0f, 2.0f);
        ShowSight(true);
    } else if (entry.weaponType == FPSWeaponType::Throw) {
        IFPSThrowWeapon* grenade = Find<IFPSThrowWeapon>(copy);
        currentThrowWeapon = grenade;
        if (grenade != nullptr) {
            grenade->onAttackBegin = [this] { OnWeaponAttackBegin(); };
            grenade->onAttackEnd = [this] { OnWeaponAttackEnd(); };
            grenade->onActionEnd = [this](FPSWeaponSpecialType t) { OnWeaponActionEnd(t); };
            grenade->onThrowEnd = [this] { OnThrowEnd(); };
            grenade->UpdateAnimator(armAnimator.Get());
            if (body != nullptr) body->UpdateSpeed(grenade->WeaponMoveSpeed());
        }
        if (crosshair != nullptr) crosshair->ResetData(0.15f, 0.6f, 30.0f, 2.0f);
        ShowSight(true);
    } else if (entry.weaponType == FPSWeaponType::Shooter) {
        FPSShooterWeapon* gun = Find<FPSShooterWeapon>(copy);
        currentShotWeapon = gun;
        if (gun != nullptr) {
            // A shot and a finished reload both change the ammunition, so they share one handler
            // that refreshes the HUD and runs the empty check.
            gun->onShot = [this] { OnGunAmmoChanged(); };
            gun->onReloadEnd = [this] { OnGunAmmoChanged(); };
            gun->onAttackBegin = [this] { OnWeaponAttackBegin(); };
            gun->onAttackEnd = [this] { OnWeaponAttackEnd(); };
            gun->onActionEnd = [this](FPSWeaponSpecialType t) { OnWeaponActionEnd(t); };
            // Equipping passes false to both speed updates, while the manager's own
            // UpdateShotSpeed and UpdateReloadSpeed pass true.
            gun->UpdateReloadSpeed(false);
            gun->UpdateShotSpeed(false);
            // Recoil is optional on a gun, hence the null test; where it exists it is reset on
            // each equip so nothing carries over from earlier firing.
            if (gun->fPSShooterRecoil != nullptr) gun->fPSShooterRecoil->ResetData();
            gun->UpdateAnimator(armAnimator.Get());
            if (body != nullptr) body->UpdateSpeed(gun->weaponMoveSpeed);
            if (crosshair != nullptr)
                crosshair->ResetData(gun->aimPointDistanceMin, gun->aimPointDistanceMax,
                                     gun->aimPointShakeSpeed, gun->aimPointRestoreSpeed);
            ShowSight(!gun->hideAimPoint);
        }
    }

    Send(EventData::INPUT_UpdateSpecialBtnAble);
    using IconEvent = bz_GlobalEvent<FPSWeaponSpecialType, bool>;
    using SlotEvent = bz_GlobalEvent<FPSWeaponEquipState>;
    using FlagEvent = bz_GlobalEvent<bool>;
    // Taken from the entry's type and not from currentShotWeapon alone, since that pointer may
    // still name a gun that has been put away.
    FPSShooterWeapon* gun = entry.weaponType == FPSWeaponType::Shooter ? currentShotWeapon.Get() : nullptr;
    // A throw weapon ends in the last branch and shows no special icon, as does a melee or gun
    // entry whose component was not found.
    if (entry.weaponType == FPSWeaponType::Melee && currentMeleeWeapon != nullptr)
        IconEvent::Send(EventData::INPUT_UpdateSpecialBtnIcon, currentMeleeWeapon->SpecialType(), false);
    else if (gun != nullptr)
        IconEvent::Send(EventData::INPUT_UpdateSpecialBtnIcon, gun->fPSWeaponSpecialType, gun->OnSpecial());
    else
        IconEvent::Send(EventData::INPUT_UpdateSpecialBtnIcon, FPSWeaponSpecialType::None, false);

    switch (entry.weaponType) {
        case FPSWeaponType::Melee:
            // Uses the loadout's slot and not entry.equipType, so a zombie weapon selects its own
            // slot on the HUD.
            SlotEvent::Send(EventData::INPUT_UpdateSlotSelect, FPSWeaponState::GetSlot(player.MeleeWeapon));
            FlagEvent::Send(EventData::INPUT_UpdateAttackBtnIcon, true);
            FlagEvent::Send(EventData::INPUT_UpdateCancelBtnAble, false);
            break;
        case FPSWeaponType::Throw:
            // UnEquip means that no weapon slot is highlighted while a throw weapon is in hand.
            SlotEvent::Send(EventData::INPUT_UpdateSlotSelect, S::UnEquip);
            FlagEvent::Send(EventData::INPUT_UpdateAttackBtnIcon, false);
            FlagEvent::Send(EventData::INPUT_UpdateCancelBtnAble, false);
            break;
        case FPSWeaponType::Shooter:
            if (gun != nullptr) {
                // The event carries the gun's live counts, so coming back to a half-used gun shows
                // what is really left in it.
                bz_GlobalEvent<FPSShooterWeaponType, std::int32_t, std::int32_t>::Send(
                    EventData::INPUT_UpdateAmmo, gun->weaponType, gun->ammo, gun->totalAmmo);
                SlotEvent::Send(EventData::INPUT_UpdateSlotSelect, entry.equipType);
            }
            FlagEvent::Send(EventData::INPUT_UpdateAttackBtnIcon, true);
            FlagEvent::Send(EventData::INPUT_UpdateCancelBtnAble, false);
            FPSPlayerControl::Instance()->CheckAmmoNone();
            break;
        case FPSWeaponType::None:
            break;
    }
    Send(EventData::INPUT_UpdateAttackBtnAble);
}

// Copies the pose stored on the weapon to both the shared offset root and the weapon itself. A
// null copy or one without a pose returns early and leaves the root, the copy and the arm sway as
// they were.
void FPSWeaponManager::ResetAlgin(SceneObject* copy) {
    const FPSWeaponEquipOffset* pose = Find<FPSWeaponEquipOffset>(copy);
    if (pose == nullptr) return;
    if (engine::Transform* offset = offsetRoot.Get()) {
        offset->set_localPosition(pose->offsetPosition);
        offset->set_localRotation(engine::Quaternion::Euler(pose->offsetRotation));
        offset->set_localScale(pose->offsetScale);
    }
    // The copy cannot be null here, because the pose was found on it.
    engine::Transform* t = copy->transform();
    t->set_localPosition(pose->localPos);
    t->set_localRotation(engine::Quaternion::Euler(pose->localRotate));
    t->set_localScale(pose->localScale);
    // Turns the sway back on after SetActive(false) has switched it off.
    SetArmSway(true);
}

void FPSWeaponManager::SetArmSway(bool able) {
    if (SceneObject* root = armSwaying.Get())
        if (auto* sway = root->GetComponent<IFPSArmSway>()) sway->SetActive(able);
}

// Keeps the crosshair's own flag and its root object in step; changing one without the other would
// let them disagree.
void FPSWeaponManager::ShowSight(bool shown) {
    if (FPSWeaponSight* crosshair = sight.Get()) {
        crosshair->isActive = shown;
        if (SceneObject* root = crosshair->root.Get()) root->SetActive(shown);
    }
}

// Switches by slot: the weapon in hand is told it is being put away, then the first entry with
// that slot is equipped. Asking for the slot already in use does nothing, so a second throw weapon
// cannot be reached from the first one this way.
void FPSWeaponManager::WeaponSwitch(FPSWeaponEquipState slot) {
    FPSWeapon* current = CurrentEntry();
    if (current == nullptr || slot == current->equipType) return;
    // Remembers the slot of the last gun, not of the weapon in hand. Going from a main gun to
    // melee and then to a grenade still records the main slot both times, so the throw ends with
    // that gun. Without a gun since the last rebuild it records UnEquip.
    FPSShooterWeapon* lastGun = currentShotWeapon.Get();
    throwLastSlot = lastGun != nullptr ? FPSWeaponState::GetSlot(lastGun->weaponType) : S::UnEquip;
    SceneObject* copy = current->weaponObj.Get();
    switch (current->weaponType) {
        case FPSWeaponType::Shooter:
            if (auto* gun = Find<FPSShooterWeapon>(copy)) gun->SwitchWeapon();
            break;
        case FPSWeaponType::Melee:
            if (auto* melee = Find<IFPSMeleeWeapon>(copy)) melee->SwitchWeapon();
            break;
        case FPSWeaponType::Throw:
            if (auto* grenade = Find<IFPSThrowWeapon>(copy)) grenade->SwitchWeapon();
            break;
        case FPSWeaponType::None:
            break;
    }
    for (const FPSWeapon& entry : weapons) {
        if (entry.equipType == slot) {
            const std::string name = entry.weaponName;
            EquipWeapon(name);
            return;
        }
    }
}

// Runs when a grenade reports that its throw is over: one grenade is taken from the player's
// props, then the last gun comes back. If no gun was recorded, the throw weapon stays equipped.
void FPSWeaponManager::OnThrowEnd() {
    IAPHandle::CostProp(FPSPropType::Grenade, 1, false);
    Send(EventData::MAIN_UpdatePropUI);
    if (throwLastSlot != S::UnEquip) {
        // Copied first because WeaponSwitch writes throwLastSlot again, while the event below must
        // name the slot that was asked for.
        const FPSWeaponEquipState slot = throwLastSlot;
        WeaponSwitch(slot);
        bz_GlobalEvent<FPSWeaponEquipState>::Send(EventData::INPUT_UpdateSlotSelect, slot);
    }
}

// --- Fire input ---------------------------------------------------------------------------------------

void FPSWeaponManager::Update() {
    // The switch set by SetActive stops all fire handling, including the countdown for the aim
    // ray.
    if (!isActive) return;
    FireInput();
}

// Falls back to Touch when nothing is equipped or the component is missing. That is harmless to
// FireInput, because CanAttack is false in those same cases and no attack follows.
FPSFireInputMode FPSWeaponManager::FireMode() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return FPSFireInputMode::Touch;
    SceneObject* copy = entry->weaponObj.Get();
    switch (entry->weaponType) {
        case FPSWeaponType::Shooter:
            if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->fireMode;
            break;
        case FPSWeaponType::Melee:
            if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->FireMode();
            break;
        case FPSWeaponType::Throw:
            if (const auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->FireMode();
            break;
        case FPSWeaponType::None:
            break;
    }
    return FPSFireInputMode::Touch;
}

// The answer comes from the weapon, with false as the fallback, so the timed auto-fire path in
// FireInput needs a weapon that permits it.
bool FPSWeaponManager::CanAutoAttack() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return false;
    SceneObject* copy = entry->weaponObj.Get();
    switch (entry->weaponType) {
        case FPSWeaponType::Shooter:
            if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->canAutoFire;
            break;
        case FPSWeaponType::Melee:
            if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->CanAutoFire();
            break;
        case FPSWeaponType::Throw:
            if (const auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->CanAutoFire();
            break;
        case FPSWeaponType::None:
            break;
    }
    return false;
}

bool FPSWeaponManager::SpecialAction() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return false;
    SceneObject* copy = entry->weaponObj.Get();
    switch (entry->weaponType) {
        case FPSWeaponType::Shooter:
            if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->specialAction;
            break;
        case FPSWeaponType::Melee:
            if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->SpecialAction();
            break;
        case FPSWeaponType::Throw:
            if (const auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->SpecialAction();
            break;
        case FPSWeaponType::None:
            break;
    }
    return false;
}

// Only guns have a class; for melee, throw or an empty hand the answer is UnEquip.
FPSWeaponEquipState FPSWeaponManager::LevelWeaponType() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr || entry->weaponType != FPSWeaponType::Shooter) return S::UnEquip;
    const auto* gun = Find<FPSShooterWeapon>(entry->weaponObj.Get());
    return gun ? gun->weaponClassType : S::UnEquip;
}

// Throw weapons are left out on purpose of the lookup and report None, which agrees with the icon
// EquipWeapon sends for them.
FPSWeaponSpecialType FPSWeaponManager::SpecialType() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return FPSWeaponSpecialType::None;
    SceneObject* copy = entry->weaponObj.Get();
    if (entry->weaponType == FPSWeaponType::Melee)
        if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->SpecialType();
    if (entry->weaponType == FPSWeaponType::Shooter)
        if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->fPSWeaponSpecialType;
    return FPSWeaponSpecialType::None;
}

bool FPSWeaponManager::IsOnSpecial() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr || entry->weaponType != FPSWeaponType::Shooter) return false;
    const auto* gun = Find<FPSShooterWeapon>(entry->weaponObj.Get());
    return gun != nullptr && gun->OnSpecial();
}

bool FPSWeaponManager::IsShotWeapon() const {
    return currentWeaponType == FPSWeaponType::Shooter;
}

void FPSWeaponManager::FireInput() {
    // Read once, before the Touch branch may change the button. The hold and release modes use
    // this value, while Touch has to read the button again.
    const bool fire = FPSInputData::GetButtonDown(ButtonInputType::Fire);
    switch (FireMode()) {
        case FPSFireInputMode::Touch:
            // With auto-fire on, the ray is cast at intervals and its result is written into the
            // Fire button. Otherwise the ray is cast every frame and the button is left to the
            // player.
            if (CanAutoAttack() && FPSInputData::GetButtonDown(ButtonInputType::AutoFire)) {
                --checkAutoFireDt;
                // The counter must fall below zero, so an interval of N takes N + 1 frames: from 3
                // it goes 2, 1, 0, -1 and the ray is cast on the fourth.
                if (checkAutoFireDt < 0) {
                    checkAutoFireDt = checkFrameDuration;
                    CastAimRay();
                    FPSInputData::SetButtonState(ButtonInputType::Fire, BattleData::Player.IsAimTarget);
                }
            } else {
                CastAimRay();
            }
            // Reads Fire afresh so that a target found by the ray just above can start the attack
            // in the same frame.
            if (FPSInputData::GetButtonDown(ButtonInputType::Fire) && CanAttack())
                Attack();
            else
                StopAttack();
            break;
        case FPSFireInputMode::TouchUp:
            // In this mode holding prepares the attack and letting go performs it. AttackBegin
            // ignores repeated calls, so it can be called on every held frame.
            if (fire) {
                if (CanAttack())
                    AttackBegin();
                else
                    StopAttack();
            } else {
                // An attack on release needs one that was begun and not cancelled. The test comes
                // before AttackEnd, which closes the state it looks at, and on idle frames both
                // the stop and the end are cheap repeats.
                if (WeaponIsAttackBegin() && !WeaponIsCancelAttack() && CanAttack())
                    Attack();
                else
                    StopAttack();
                AttackEnd();
            }
            break;
        case FPSFireInputMode::TouchAndAim:
        case FPSFireInputMode::TouchAndAimCloseScope:
            if (fire) {
                // Counts down even while the weapon cannot attack. After ten such frames a counter
                // of 3 stands at -7, so the ray is cast on the first frame the weapon is ready.
                --checkAutoFireDt;
                if (CanAttack()) {
                    AttackBegin();
                    if (checkAutoFireDt < 0) {
                        checkAutoFireDt = checkFrameDuration;
                        CastAimRay();
                        // Holding the button only aims; the shot goes off by itself when a ray
                        // finds a target. In the close-scope mode the aim also ends right after
                        // the shot, while the other mode keeps aiming.
                        if (BattleData::Player.IsAimTarget) {
                            Attack();
                            if (FireMode() == FPSFireInputMode::TouchAndAimCloseScope) AttackEnd();
                        }
                    }
                } else {
                    StopAttack();
                }
            } else {
                AttackEnd();
                StopAttack();
            }
            break;
    }
}

// Looks straight ahead from the camera up to its far plane and leaves the result in
// BattleData::Player.IsAimTarget, which FireInput reads right after the call. Without a camera
// there is no target.
void FPSWeaponManager::CastAimRay() {
    PlayerData& player = BattleData::Player;
    engine::Camera* cam = worldCamera.Get();
    if (cam == nullptr) {
        player.IsAimTarget = false;
        return;
    }
    engine::Transform* t = cam->transform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(t->position(), t->forward(), hit, cam->farClipPlane, damageLayer)) {
        hitObject = hit.gameObject;
        // A hit alone is not enough: the object must also pass the obstacle-layer and tag test
        // before it counts as something to fire at.
        player.IsAimTarget = FPSLayerController::CanAutoFireTarget(hit.gameObject, obstacleLayer, hitTags);
    } else {
        hitObject = nullptr;
        player.IsAimTarget = false;
    }
}

// A missing entry or component means no, which sends FireInput to its stop branches.
bool FPSWeaponManager::CanAttack() {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return false;
    SceneObject* copy = entry->weaponObj.Get();
    switch (entry->weaponType) {
        case FPSWeaponType::Shooter:
            if (auto* gun = Find<FPSShooterWeapon>(copy)) return gun->CanAttack();
            break;
        case FPSWeaponType::Melee:
            if (auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->CanAttack();
            break;
        case FPSWeaponType::Throw:
            if (auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->CanAttack();
            break;
        case FPSWeaponType::None:
            break;
    }
    return false;
}

// With no weapon or component the answer is "not begun", and WeaponIsAttackEnd answers "ended" in
// the same case. Together they describe an idle weapon, so AttackEnd has nothing to do.
bool FPSWeaponManager::WeaponIsAttackBegin() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return false;
    SceneObject* copy = entry->weaponObj.Get();
    if (entry->weaponType == FPSWeaponType::Shooter)
        if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->IsAttackBegin();
    if (entry->weaponType == FPSWeaponType::Melee)
        if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->IsAttackBegin();
    if (entry->weaponType == FPSWeaponType::Throw)
        if (const auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->IsAttackBegin();
    return false;
}

bool FPSWeaponManager::WeaponIsAttackEnd() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return true;
    SceneObject* copy = entry->weaponObj.Get();
    if (entry->weaponType == FPSWeaponType::Shooter)
        if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->IsAttackEnd();
    if (entry->weaponType == FPSWeaponType::Melee)
        if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->IsAttackEnd();
    if (entry->weaponType == FPSWeaponType::Throw)
        if (const auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->IsAttackEnd();
    return true;
}

// Becomes relevant on release in the TouchUp mode, where a cancelled attack must not be carried
// out.
bool FPSWeaponManager::WeaponIsCancelAttack() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return false;
    SceneObject* copy = entry->weaponObj.Get();
    if (entry->weaponType == FPSWeaponType::Shooter)
        if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->IsCancelAttack();
    if (entry->weaponType == FPSWeaponType::Melee)
        if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->IsCancelAttack();
    if (entry->weaponType == FPSWeaponType::Throw)
        if (const auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->IsCancelAttack();
    return false;
}

void FPSWeaponManager::Attack() {
    FPSWeapon* entry = CurrentEntry();
    if (entry == nullptr) return;
    // The shooting flag is taken from the gun before this call's attack is passed on, so it shows
    // the state the gun was in on arrival.
    if (entry->weaponType == FPSWeaponType::Shooter)
        if (auto* gun = Find<FPSShooterWeapon>(entry->weaponObj.Get()))
            BattleData::Player.IsShooting = gun->IsShoting();
    if (FPSAttackControl* control = entry->attackControl.Get()) control->Attack();
}

void FPSWeaponManager::StopAttack() {
    FPSWeapon* entry = CurrentEntry();
    if (entry == nullptr) return;
    // The flag is cleared for every weapon type, but only a gun's control is told to stop; melee
    // and throw controls get no stop call from here.
    BattleData::Player.IsShooting = false;
    if (entry->weaponType == FPSWeaponType::Shooter)
        if (FPSAttackControl* control = entry->attackControl.Get()) control->StopAttack();
}

// The guard makes this a no-op once an attack has begun, so a held button starts it a single time.
void FPSWeaponManager::AttackBegin() {
    FPSWeapon* entry = CurrentEntry();
    if (entry == nullptr || WeaponIsAttackBegin()) return;
    if (FPSAttackControl* control = entry->attackControl.Get()) control->AttackBegin();
}

// The mirror of AttackBegin: an attack that has already ended is not ended again, which lets
// FireInput call this on every frame without the button.
void FPSWeaponManager::AttackEnd() {
    FPSWeapon* entry = CurrentEntry();
    if (entry == nullptr || WeaponIsAttackEnd()) return;
    if (FPSAttackControl* control = entry->attackControl.Get()) control->AttackEnd();
}

void FPSWeaponManager::OnWeaponAttackBegin() {
    // The cancel button is offered just for weapons that attack on release, since only there is a
    // moment between beginning and attacking in which to change one's mind.
    bz_GlobalEvent<bool>::Send(EventData::INPUT_UpdateCancelBtnAble, FireMode() == FPSFireInputMode::TouchUp);
}

void FPSWeaponManager::OnWeaponAttackEnd() {
    bz_GlobalEvent<bool>::Send(EventData::INPUT_UpdateCancelBtnAble, false);
}

void FPSWeaponManager::OnWeaponActionEnd(FPSWeaponSpecialType type) {
    bz_GlobalEvent<FPSWeaponSpecialType, bool>::Send(EventData::INPUT_UpdateSpecialBtnIcon, type, false);
}

// --- Buttons ---------------------------------------------------------------------------------------------

void FPSWeaponManager::WeaponAction() {
    // A press is ignored while the weapon is still busy with its previous action, so actions do
    // not overlap.
    FPSWeapon* entry = CurrentEntry();
    if (entry == nullptr) return;
    SceneObject* copy = entry->weaponObj.Get();
    switch (entry->weaponType) {
        case FPSWeaponType::Shooter:
            if (auto* gun = Find<FPSShooterWeapon>(copy); gun && !gun->IsAction()) gun->DoAction();
            break;
        case FPSWeaponType::Melee:
            if (auto* melee = Find<IFPSMeleeWeapon>(copy); melee && !melee->IsAction()) melee->DoAction();
            break;
        case FPSWeaponType::Throw:
            if (auto* grenade = Find<IFPSThrowWeapon>(copy); grenade && !grenade->IsAction())
                grenade->DoAction();
            break;
        case FPSWeaponType::None:
            break;
    }
}

// Only passes the request to the weapon. The attack is then dropped when the button is released,
// where FireInput asks WeaponIsCancelAttack.
void FPSWeaponManager::CancelAtttack() {
    FPSWeapon* entry = CurrentEntry();
    if (entry == nullptr) return;
    SceneObject* copy = entry->weaponObj.Get();
    switch (entry->weaponType) {
        case FPSWeaponType::Shooter:
            if (auto* gun = Find<FPSShooterWeapon>(copy)) gun->CancelAttack();
            break;
        case FPSWeaponType::Melee:
            if (auto* melee = Find<IFPSMeleeWeapon>(copy)) melee->CancelAttack();
            break;
        case FPSWeaponType::Throw:
            if (auto* grenade = Find<IFPSThrowWeapon>(copy)) grenade->CancelAttack();
            break;
        case FPSWeaponType::None:
            break;
    }
}

// A gun with a reserve reloads from it, and one without falls through to AddWeaponAmmo, which may
// spend a cartridge. The rocket launcher goes to ReloadAmmo whatever its reserve is, so it never
// takes the cartridge path.
void FPSWeaponManager::WeaponReload() {
    if (currentWeaponType != FPSWeaponType::Shooter) return;
    FPSShooterWeapon* gun = currentShotWeapon.Get();
    if (gun == nullptr || !gun->CanReload()) return;
    if (gun->weaponType == kRPG || gun->totalAmmo > 0)
        gun->ReloadAmmo();
    else
        AddWeaponAmmo(false);
}

// --- Ammunition --------------------------------------------------------------------------------------------

void FPSWeaponManager::AddWeaponAmmo(bool addProp) {
    // Adds rounds to the current gun's reserve and starts a reload. It does nothing during a
    // reload, so no prop is granted or spent then.
    if (currentWeaponType != FPSWeaponType::Shooter) return;
    FPSShooterWeapon* gun = currentShotWeapon.Get();
    if (gun == nullptr || gun->IsReloading()) return;
    const FPSPropType prop = gun->weaponType == kRPG ? FPSPropType::RPGBullet : FPSPropType::Cartridge;
    const std::int32_t reward = Global::GetPropAdRewardCount(prop);
    // The reward is credited before the cartridge count is read, so a cartridge just received can
    // be used at once. From a count of 0 with a reward of 2, one is spent, one remains and the
    // reserve grows by a clip.
    if (addProp) IAPHandle::GetProp(prop, reward, false);
    std::int32_t rounds = 0;
    if (gun->weaponType == kRPG) {
        rounds = reward;
    } else if (FPSPropState::GetPropState(FPSPropType::Cartridge).count > 0) {
        rounds = gun->clipSize;
        IAPHandle::CostProp(FPSPropType::Cartridge, 1, false);
        bz_GlobalEvent<std::int32_t, bool>::Send(EventData::BATTLE_CostClip2DEffect, 1, false);
    }
    Send(EventData::MAIN_UpdatePropUI);
    // The reserve must grow before the reload begins, so that the reload can draw on the new
    // rounds.
    gun->totalAmmo += rounds;
    gun->ReloadAmmo();
}

// Works on the launcher in the set even when another weapon is in hand, which is why it searches
// instead of using currentShotWeapon. A launcher that is reloading is left alone.
void FPSWeaponManager::UpdateRocketAmmo() {
    FPSShooterWeapon* gun = RocketLauncher(weapons);
    if (gun == nullptr || gun->IsReloading()) return;
    gun->UpdateAmmo(gun->ammo);
    bz_GlobalEvent<FPSShooterWeaponType, std::int32_t, std::int32_t>::Send(
        EventData::INPUT_UpdateAmmo, gun->weaponType, gun->ammo, gun->totalAmmo);
}

// The empty check runs after the HUD has been sent the new counts.
void FPSWeaponManager::OnGunAmmoChanged() {
    if (FPSShooterWeapon* gun = currentShotWeapon.Get())
        bz_GlobalEvent<FPSShooterWeaponType, std::int32_t, std::int32_t>::Send(
            EventData::INPUT_UpdateAmmo, gun->weaponType, gun->ammo, gun->totalAmmo);
    FPSPlayerControl::Instance()->CheckAmmoNone();
}

// Takes the first gun, in loadout order, that has rounds in the clip or in reserve. If that is the
// gun in hand, WeaponSwitch returns at once and nothing changes; if every gun is empty, the melee
// slot is chosen.
void FPSWeaponManager::CheckAmmoAndSwitchWeapon() {
    if (CurrentEntry() == nullptr) return;
    for (const FPSWeapon& entry : weapons) {
        if (entry.weaponType != FPSWeaponType::Shooter) continue;
        const auto* gun = Find<FPSShooterWeapon>(entry.weaponObj.Get());
        if (gun != nullptr && (gun->ammo > 0 || gun->totalAmmo > 0)) {
            WeaponSwitch(entry.equipType);
            return;
        }
    }
    WeaponSwitch(S::Equip2MeleeSlot);
}

// --- Pick-up -----------------------------------------------------------------------------------------------

void FPSWeaponManager::TriggerPickUpWeapon(bool isShow, AIDropWeaponData* data) {
    // Forwards the drop to the HUD, both for showing and hiding it; a call without a record is
    // ignored in either case.
    if (data == nullptr) return;
    bz_GlobalEvent<bool, AIDropWeaponData*>::Send(EventData::INPUT_UpdateDropWeaponAble, isShow, data);
}

// Finds the gun now built in a slot so its remaining rounds can go into the drop. Null means that
// the slot has no entry or that its entry is not a gun.
FPSShooterWeapon* FPSWeaponManager::GetDropWeapon(FPSWeaponEquipState slot) {
    for (const FPSWeapon& entry : weapons)
        if (entry.equipType == slot) return Find<FPSShooterWeapon>(entry.weaponObj.Get());
    return nullptr;
}

// Swaps the match's choice for one slot with the gun on the ground, drops the old gun in its
// place, then rebuilds the set and takes the new gun in hand.
void FPSWeaponManager::WeaponPickUp(AIDropWeaponData* data) {
    if (data == nullptr) return;
    const FPSWeaponEquipState slot = FPSWeaponState::GetSlot(data->shotWeapon);
    // Points at the match-wide choice for the slot, so writing through it below is what makes the
    // new gun part of the loadout for later rebuilds.
    FPSShooterWeaponType* choice = nullptr;
    switch (slot) {
        case S::Equip2MainSlot:
            choice = &MatchData::CurrentMainWeapon;
            break;
        case S::Equip2SniperSlot:
            choice = &MatchData::CurrentSniperWeapon;
            break;
        case S::Equip2ShotgunSlot:
            choice = &MatchData::CurrentShotGunWeapon;
            break;
        // Guns of other slots cannot be picked up: the method leaves before any choice, drop or
        // event has been touched.
        default:
            return;
    }
    const FPSShooterWeaponType old = *choice;
    *choice = data->shotWeapon;
    // The drop's record may go with the pick-up (the bot controller releases it on "MODE_PickupWeapon").
    const std::int32_t dropID = data->dropID;
    const Vector3 dropPos = data->pos;
    if (old != FPSShooterWeaponType::None) {
        // The counts must be read before ResetWeapon returns the old copy to the pool. A gun left
        // with 12 in the clip and 40 in reserve is dropped with those numbers; 30 and 30 apply
        // when no gun was built for the slot.
        const FPSShooterWeapon* built = GetDropWeapon(slot);
        const std::int32_t clip = built ? built->ammo : 30;
        const std::int32_t reserve = built ? built->totalAmmo : 30;
        FPSAIControl::Instance()->SpawnAIDropWeapon(dropPos, BattleData::AI.MappingAIWeapon(old), clip,
                                                    reserve, -1);
    }
    bz_GlobalEvent<std::int32_t>::Send(EventData::MODE_PickupWeapon, dropID);
    // The order matters: the player's loadout is refreshed from the new choice, ResetWeapon builds
    // from that loadout and equips the start weapon, and only then can the switch find the new
    // gun.
    BattleData::Player.ResetWeaponData();
    ResetWeapon();
    WeaponSwitch(slot);
}

// --- Other operations
// ---------------------------------------------------------------------------------------

void FPSWeaponManager::SetActive(bool able) {
    // The aim counter restarts on both changes, so a countdown left over from before a pause does
    // not cut the first interval short.
    isActive = able;
    checkAutoFireDt = checkFrameDuration;
    FPSWeaponSight* crosshair = sight.Get();
    if (able) {
        // Melee and throw weapons always show the crosshair, while a gun decides through
        // hideAimPoint, the same rule EquipWeapon applies.
        bool shown = currentWeaponType == FPSWeaponType::Melee || currentWeaponType == FPSWeaponType::Throw;
        if (currentWeaponType == FPSWeaponType::Shooter)
            if (const FPSShooterWeapon* gun = currentShotWeapon.Get()) shown = !gun->hideAimPoint;
        if (crosshair != nullptr) ShowSight(shown);
    } else {
        if (crosshair != nullptr) ShowSight(false);
        SetArmSway(false);
        // A gun is reset when control is taken away, so it does not stay in a half-finished state;
        // melee and throw weapons are not touched.
        if (currentWeaponType == FPSWeaponType::Shooter)
            if (FPSShooterWeapon* gun = currentShotWeapon.Get()) gun->ResetState();
    }
}

// The effect is applied to the weapon in hand only; other entries of the set are not informed.
void FPSWeaponManager::SetImmortal(bool able) {
    FPSWeapon* entry = CurrentEntry();
    if (entry == nullptr) return;
    SceneObject* copy = entry->weaponObj.Get();
    switch (entry->weaponType) {
        case FPSWeaponType::Shooter:
            if (auto* gun = Find<FPSShooterWeapon>(copy)) gun->SetImmoterEff(able);
            break;
        case FPSWeaponType::Melee:
            if (auto* melee = Find<IFPSMeleeWeapon>(copy)) melee->SetImmoterEff(able);
            break;
        case FPSWeaponType::Throw:
            if (auto* grenade = Find<IFPSThrowWeapon>(copy)) grenade->SetImmoterEff(able);
            break;
        case FPSWeaponType::None:
            break;
    }
}

// The type is tested first because currentShotWeapon may still name a gun that is no longer in
// hand.
void FPSWeaponManager::UpdateShotSpeed() {
    if (currentWeaponType != FPSWeaponType::Shooter) return;
    if (FPSShooterWeapon* gun = currentShotWeapon.Get()) gun->UpdateShotSpeed(true);
}

void FPSWeaponManager::UpdateReloadSpeed() {
    if (currentWeaponType != FPSWeaponType::Shooter) return;
    if (FPSShooterWeapon* gun = currentShotWeapon.Get()) gun->UpdateReloadSpeed(true);
}

// First leaves a gun whose class is banned for the slot the player data names instead. If trial
// guns are present, the set is then rebuilt, and that rebuild equips the start weapon whatever the
// switch had chosen.
void FPSWeaponManager::UpdateWeaponBuff() {
    if (currentWeaponType != FPSWeaponType::Shooter) return;
    PlayerData& player = BattleData::Player;
    if (FPSShooterWeapon* gun = currentShotWeapon.Get()) {
        const FPSWeaponEquipState slot = gun->weaponClassType;
        if (player.IsBanWeapon(slot)) WeaponSwitch(player.GetEquipTypeByBanSlot(slot));
    }
    if (!player.TempBuffTryShooterWeaponState.empty()) {
        player.ResetWeaponData();
        ResetWeapon();
    }
}

// Uses 250 when nothing is equipped or the component is missing, so callers get a usable speed in
// every case.
float FPSWeaponManager::CurrentMoveSpeed() const {
    const FPSWeapon* entry = Current();
    if (entry == nullptr) return 250.0f;
    SceneObject* copy = entry->weaponObj.Get();
    if (entry->weaponType == FPSWeaponType::Shooter)
        if (const auto* gun = Find<FPSShooterWeapon>(copy)) return gun->weaponMoveSpeed;
    if (entry->weaponType == FPSWeaponType::Melee)
        if (const auto* melee = Find<IFPSMeleeWeapon>(copy)) return melee->WeaponMoveSpeed();
    if (entry->weaponType == FPSWeaponType::Throw)
        if (const auto* grenade = Find<IFPSThrowWeapon>(copy)) return grenade->WeaponMoveSpeed();
    return 250.0f;
}

// The loadout has to be refreshed first, since ResetWeapon reads the gun, melee and throw choices
// from it.
void FPSWeaponManager::PvpSelectWeapon() {
    BattleData::Player.ResetWeaponData();
    ResetWeapon();
}

// Resets just the gun in hand, as SetActive(false) does, but leaves the crosshair, the arm sway
// and the fire handling running.
void FPSWeaponManager::WeaponResetState() {
    if (currentWeaponType != FPSWeaponType::Shooter) return;
    if (FPSShooterWeapon* gun = currentShotWeapon.Get()) gun->ResetState();
}
