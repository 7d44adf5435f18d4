/*
 * Swaps the weapon light in one call: whatever is out returns to the pool first, then, if wanted,
 * a new one is spawned and set from the scene's record.
 */
#include "player/light/WeaponBakeLight.h"

#include "core/debug/DevicePerformanceUtil.h"
#include "core/pool/PoolManager.h"
#include "data/assets/SceneInfo.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponents.h"

void WeaponBakeLight::SetLight(SceneType scene, bool able) {
    // One light at a time: a light still out goes back before another is taken.
    if (engine::SceneObject* old = weaponLightObj.Get()) PoolManager::ReleaseObject(old);
    // Cleared ahead of the early exits, so a later call cannot release the same object a second
    // time.
    weaponLightObj = nullptr;
    if (!able || DevicePerformanceUtil::Level == DevicePerformanceLevel::Low || !AssetsData::Prefabs) return;
    engine::SceneObject* obj =
        PoolManager::SpawnObject(AssetsData::Prefabs->commonAssets.WeaponModeLight.prefab.Get());
    if (obj == nullptr) {
        engine::Debug::LogWarning("the battle's weapon light has no template");
        return;
    }
    weaponLightObj = obj;
    const SceneItemData* data = Global::GetSceneConfig(scene);
    // Without a record the light stays out with the settings it came with; it is already stored,
    // so the next call still returns it.
    if (data == nullptr) return;
    obj->transform()->set_eulerAngles(data->weaponModleEulerAngles);
    if (engine::Light* light = obj->GetComponentInChildren<engine::Light>(true)) {
        light->color = data->weaponModleColor;
        light->intensity = data->weaponModleIntensity;
    }
}
