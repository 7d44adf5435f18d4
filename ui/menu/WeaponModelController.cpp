#include "ui/menu/WeaponModelController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "player/decals/FPSWeaponSkin.h"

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

engine::SceneObject* WeaponModelController::GetModelObj(const std::shared_ptr<engine::Template>& prefab) {
    if (!prefab) return nullptr;
    auto it = modelDic.find(prefab.get());
    if (it != modelDic.end()) {
        if (engine::SceneObject* cached = it->second.Get()) return cached;
        modelDic.erase(it);
    }
    engine::SceneObject* copy = prefab->Instantiate(Container()->gameObject());
    if (copy == nullptr) return nullptr;
    modelDic[prefab.get()] = copy;
    templates_[prefab.get()] = prefab;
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
    if (engine::SceneObject* old = currentModel.Get()) old->SetActive(false);
    if (!prefab) return;
    engine::SceneObject* model = GetModelObj(prefab);
    currentModel = model;
    if (model == nullptr) return;
    SetModelSkin(model, item.WeaponItem());
    model->SetActive(true);
}

void WeaponModelController::Hide() {
    SetLight(false);
    if (engine::SceneObject* model = currentModel.Get()) model->SetActive(false);
}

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
    currentModel = nullptr;
}

void WeaponModelController::OnDestroy() {
    modelDic.clear();
    templates_.clear();
}
