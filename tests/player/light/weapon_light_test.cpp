// The battle's weapon light: taken from its pool with the battle scene's angles, colour and intensity, one
// at a time, given back on the way to the menu, and never made on a device of the Low tier.
#include <gtest/gtest.h>

#include "core/debug/DevicePerformanceUtil.h"
#include "data/assets/SceneInfo.h"
#include "engine/render/Light.h"
#include "player/light/WeaponBakeLight.h"
#include "tests/player/PlayerWorld.h"

namespace {

class WeaponLight : public playertest::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        saved_ = DevicePerformanceUtil::Level;
    }
    void TearDown() override {
        DevicePerformanceUtil::Level = saved_;
        PlayerWorld::TearDown();
    }
    DevicePerformanceLevel saved_ = DevicePerformanceLevel::Low;
};

TEST_F(WeaponLight, TheBattleSceneTurnsAndTintsTheOneLightAndTheMenuTakesItBack) {
    DevicePerformanceUtil::Level = DevicePerformanceLevel::High;
    const SceneItemData* scene = Global::GetSceneConfig(SceneType::Blood);
    ASSERT_NE(scene, nullptr);
    WeaponBakeLight* bake = WeaponBakeLight::Instance();
    bake->SetLight(SceneType::Blood, true);
    engine::SceneObject* obj = bake->weaponLightObj.Get();
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->activeInHierarchy());
    auto* light = obj->GetComponentInChildren<engine::Light>(true);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, engine::LightType::Directional);
    EXPECT_FLOAT_EQ(light->intensity, scene->weaponModleIntensity);
    EXPECT_EQ(light->color, scene->weaponModleColor);
    const engine::Vector3 angles = obj->transform()->eulerAngles();
    EXPECT_NEAR(angles.x, scene->weaponModleEulerAngles.x, 1e-3f);
    EXPECT_NEAR(angles.y, scene->weaponModleEulerAngles.y, 1e-3f);
    EXPECT_EQ(engine::Light::MainDirectional(), light);

    // A second battle start does not leave two lights out.
    bake->SetLight(SceneType::Blood, true);
    int lit = 0;
    for (engine::Light* l : engine::Light::All())
        if (l->gameObject()->name().find("WeaponModeLight") != std::string::npos) ++lit;
    EXPECT_EQ(lit, 1);

    bake->SetLight(SceneType::Blood, false);
    EXPECT_EQ(bake->weaponLightObj.Get(), nullptr);
    EXPECT_EQ(engine::Light::MainDirectional(), nullptr);
}

TEST_F(WeaponLight, ALowTierDeviceGetsNone) {
    DevicePerformanceUtil::Level = DevicePerformanceLevel::Low;
    WeaponBakeLight::Instance()->SetLight(SceneType::Blood, true);
    EXPECT_EQ(WeaponBakeLight::Instance()->weaponLightObj.Get(), nullptr);
    EXPECT_EQ(engine::Light::MainDirectional(), nullptr);
}

}  // namespace
