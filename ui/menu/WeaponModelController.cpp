/*
 * Keeps one copy of each model template and decides which one is visible, how it is lit and where
 * it hangs. Show and ShowPersonModel both hide the current model, fetch the next through
 * GetModelObj, skin it and record it in currentModel, which Hide later switches off. modelDic,
 * templates_ and templatePoses_ share the template's address as key and are filled together.
 * HidePersonModel must run to give a gun held by the soldier back to the container in its
 * template's pose, ready for the next Show.
 */
#include "ui/menu/WeaponModelController.h"

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/assets/PreCreatedInfo.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "player/decals/FPSWeaponSkin.h"
#include "ui/menu/TouchHelper.h"

engine::Transform* WeaponModelController::Container() {
    engine::Transform* c = modelContainer.Get();
    return c != nullptr ? c : transform();
}

void WeaponModelController::SetLight(bool on) {
    if (engine::Light* light = modelLight.Get()) light->set_enabled(on);
}

void WeaponModelController::SetLight(float intensity, const engine::Vector3& eulerAngles,
                                     const engine::Color& color) {
    engine::Light* light = modelLight.Get();
    if (light == nullptr) return;
    light->intensity = intensity;
    light->color = color;
    light->transform()->set_eulerAngles(eulerAngles);
}

// Returns the cached copy or makes one, and null if there is no template or the copy can't be
// made. A new copy's active state is left to the caller.
engine::SceneObject* WeaponModelController::GetModelObj(const std::shared_ptr<engine::Template>& prefab) {
    if (!prefab) return nullptr;
    auto it = modelDic.find(prefab.get());
    if (it != modelDic.end()) {
        if (engine::SceneObject* cached = it->second.Get()) return cached;
        // The cached copy was destroyed elsewhere, so its entry is dropped and a new one is made
        // below.
        modelDic.erase(it);
    }
    engine::SceneObject* copy = prefab->Instantiate(Container()->gameObject());
    if (copy == nullptr) return nullptr;
    modelDic[prefab.get()] = copy;
    // Holding the template stops its address from being reused by another template, which would
    // then find the wrong copy.
    templates_[prefab.get()] = prefab;
    const engine::Transform* t = copy->transform();
    // Taken before anything here can move the copy, so it is the pose HidePersonModel needs to
    // restore.
    templatePoses_[prefab.get()] = Pose{t->localPosition(), t->localRotation(), t->localScale()};
    return copy;
}

void WeaponModelController::SetModelSkin(engine::SceneObject* obj, const WeaponBaseItem* item) {
    if (obj == nullptr || item == nullptr) return;
    if (auto* skin = obj->GetComponent<FPSWeaponSkin>()) skin->InitMaterial(*item);
}

void WeaponModelController::Show(const WeaponScrollItemData& item) {
    if (!isActive) {
        isActive = true;
        gameObject()->SetActive(true);
    }
    SetLight(true);
    std::shared_ptr<engine::Template> prefab;
    if (const WeaponBaseItem* weapon = item.WeaponItem()) {
        SetLight(weapon->modelIntensity, weapon->modelEulerAngles, weapon->modelColor);
        prefab = weapon->weaponModel.Get();
    } else if (item.IsProp() && item.propData != nullptr) {
        SetLight(item.propData->modelIntensity, item.propData->modelEulerAngles, item.propData->modelColor);
        prefab = item.propData->uiModel.Get();
    }
    // Hidden before the next copy is fetched: two guns sharing a template use the same copy, and
    // hiding it afterwards would leave nothing on view.
    if (engine::SceneObject* old = currentModel.Get()) old->SetActive(false);
    if (!prefab) return;
    engine::SceneObject* model = GetModelObj(prefab);
    currentModel = model;
    if (model == nullptr) return;
    // A cached copy may still wear the skin of the last item that used it. For a prop there is no
    // weapon item, and the call does nothing.
    SetModelSkin(model, item.WeaponItem());
    model->SetActive(true);
}

void WeaponModelController::Hide() {
    SetLight(false);
    if (engine::SceneObject* model = currentModel.Get()) model->SetActive(false);
}

// Switching on brings back only the object itself; the light and the model stay off until Show or
// ShowPersonModel.
void WeaponModelController::SetActive(bool able) {
    if (isActive == able) return;
    isActive = able;
    if (!able) Hide();
    gameObject()->SetActive(able);
}

void WeaponModelController::Clear() {
    if (isActive) {
        isActive = false;
        Hide();
        gameObject()->SetActive(false);
    }
    for (auto& [key, copy] : modelDic)
        if (engine::SceneObject* obj = copy.Get()) engine::Destroy(obj);
    modelDic.clear();
    templates_.clear();
    templatePoses_.clear();
    currentModel = nullptr;
}

void WeaponModelController::ShowPersonModel() {
    if (!listening_) {
        bz_GlobalEvent<bool>::Register(EventData::MAIN_PlayerLevelUPSuccess,
                                       engine::Bind(this, &WeaponModelController::ShowLevelUpEffect));
        listening_ = true;
    }
    if (engine::SceneObject* old = currentModel.Get()) old->SetActive(false);
    const PreCreatedUIModel* record =
        AssetsData::Prefabs ? &AssetsData::Prefabs->commonAssets.UIShowPersonModel : nullptr;
    if (record == nullptr) return;
    // A soldier still alive from an earlier call is reused; the light and the gun are set again
    // below.
    if (personModel.Get() == nullptr) {
        std::shared_ptr<engine::Template> prefab = record->prefab.Get();
        if (!prefab) return;
        engine::SceneObject* soldier = prefab->Instantiate(Container()->gameObject());
        if (soldier == nullptr) return;
        engine::Transform* t = soldier->transform();
        t->set_localPosition(record->position);
        t->set_localRotation(engine::Quaternion::Euler(record->rotation));
        t->set_localScale(record->scale);
        personModel = soldier;
    }
    SetLight(true);
    SetLight(record->modelIntensity, record->modelEulerAngles, record->modelColor);
    engine::SceneObject* soldier = personModel.Get();
    soldier->SetActive(true);
    battleReadyModelController = soldier->GetComponent<BattleReadyModelController>();
    const FPSShooterWeaponType type = FPSWeaponState::GetCurrentEquipedMainWeaponType();
    const ShooterWeaponItem* item = Global::GetWeaponCfg(type);
    if (item == nullptr) return;
    engine::SceneObject* gun = GetModelObj(item->weaponModel.Get());
    currentModel = gun;
    if (gun == nullptr) return;
    SetModelSkin(gun, item);
    // Remembered so that HidePersonModel can find the gun's template even after another weapon has
    // been equipped.
    currentWeaponType = type;
    if (BattleReadyModelController* hands = battleReadyModelController.Get()) {
        hands->SetWeapon(gun, *item);
    } else {
        gun->SetActive(true);
    }
}

void WeaponModelController::HidePersonModel() {
    if (listening_) {
        bz_GlobalEvent<bool>::Unregister(EventData::MAIN_PlayerLevelUPSuccess,
                                         engine::Bind(this, &WeaponModelController::ShowLevelUpEffect));
        listening_ = false;
    }
    // The gun is a cached copy, so it is moved out before the soldier is destroyed; as his child
    // it would go with him.
    if (engine::SceneObject* gun = currentModel.Get()) {
        if (auto* turner = gun->GetComponent<TouchHelper>()) turner->canRotate = true;
        engine::Transform* t = gun->transform();
        t->SetParent(Container(), false);
        // Back where its template places it.
        const ShooterWeaponItem* item = Global::GetWeaponCfg(currentWeaponType);
        const std::shared_ptr<engine::Template> prefab = item != nullptr ? item->weaponModel.Get() : nullptr;
        // Without a weapon config or template there is no key to look up, and the gun keeps its
        // present local pose.
        const auto pose = prefab ? templatePoses_.find(prefab.get()) : templatePoses_.end();
        if (pose != templatePoses_.end()) {
            t->set_localPosition(pose->second.position);
            t->set_localRotation(pose->second.rotation);
            t->set_localScale(pose->second.scale);
        }
        if (BattleReadyModelController* hands = battleReadyModelController.Get())
            hands->RemoveWeaponShooter();
        gun->SetActive(false);
    }
    if (engine::SceneObject* soldier = personModel.Get()) engine::Destroy(soldier);
    personModel = nullptr;
    battleReadyModelController = nullptr;
}

void WeaponModelController::ShowLevelUpEffect(bool success) {
    if (!success) return;
    if (BattleReadyModelController* hands = battleReadyModelController.Get()) hands->SetEffectShow();
}

void WeaponModelController::OnDestroy() {
    // The registered handler is bound to this object and must not outlive it when HidePersonModel
    // was not called first.
    if (listening_)
        bz_GlobalEvent<bool>::Unregister(EventData::MAIN_PlayerLevelUPSuccess,
                                         engine::Bind(this, &WeaponModelController::ShowLevelUpEffect));
    listening_ = false;
    modelDic.clear();
    templates_.clear();
}
