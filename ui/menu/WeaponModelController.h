#pragma once
// The menu's 3D preview: the selected weapon or prop as a lit model that turns slowly and can be spun by
// dragging (TouchHelper on each model template), and on the battle-ready screen a soldier holding the
// equipped main gun (BattleReadyModelController). It is the top-level game controller's WeaponModel and
// lives across scene loads.
//
// One copy is made per model template, on first use, and kept (re-skinned for each item that shares the
// template) until Clear, which the menu runs when it is hidden. The soldier exists only between
// ShowPersonModel and HidePersonModel.
#include <map>
#include <memory>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "flow/game/FPSGameControl.h"
#include "ui/menu/BattleReadyModelController.h"
#include "ui/menu/WeaponScrollItemData.h"

class WeaponModelController : public engine::Behaviour, public IWeaponModelController {
public:
    const char* TypeName() const override { return "WeaponModelController"; }

    engine::Weak<engine::Transform> modelContainer;
    engine::Weak<engine::Light> modelLight;
    std::map<const engine::Template*, engine::Weak<engine::SceneObject>> modelDic;
    engine::Weak<engine::SceneObject> currentModel;
    engine::Weak<engine::SceneObject> personModel;
    FPSShooterWeaponType currentWeaponType = FPSShooterWeaponType::None;
    bool isActive = true;
    engine::Weak<BattleReadyModelController> battleReadyModelController;

    void Show(const WeaponScrollItemData& item);
    void Hide();
    void SetActive(bool able) override;
    engine::SceneObject* GetModelObj(const std::shared_ptr<engine::Template>& prefab);
    void SetModelSkin(engine::SceneObject* obj, const WeaponBaseItem* item);
    void ShowPersonModel();
    void HidePersonModel();
    void ShowLevelUpEffect(bool success);
    void Clear();

    void OnDestroy() override;

private:
    void SetLight(bool on);
    void SetLight(float intensity, const engine::Vector3& eulerAngles, const engine::Color& color);
    engine::Transform* Container();
    // The templates behind the cached copies, so the map's keys stay alive.
    std::map<const engine::Template*, std::shared_ptr<engine::Template>> templates_;
    // Each template's own local pose (a fresh copy's), where a gun goes back after the soldier held it.
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };
    std::map<const engine::Template*, Pose> templatePoses_;
    bool listening_ = false;
};
ENGINE_REFLECT(WeaponModelController, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(modelContainer, modelLight));
