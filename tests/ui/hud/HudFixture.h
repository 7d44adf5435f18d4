#pragma once
// The battle records' small content set (tests/battle/BattleFixture.h) with the HUD's own templates from
// the shipped content: a catalogue naming the HUD, the kill-feed line, the damage number, the cost pop-up
// and the buff pick; a player object with health, body and camera for the HUD to read; and helpers to
// open the HUD through the interface facade, send bus events and step time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/data/BattleData.h"
#include "battle/records/vDamage.h"
#include "bots/framework/vHealthController.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "tests/battle/BattleFixture.h"
#include "ui/hud/BattleUI.h"
#include "ui/hud/HudTypes.h"

namespace hud_test {

inline const char* kHudPath = "Templates/UI/KillStateUIPrefab";

// The player's health, settable to any value for the health display.
class TestHealth : public vHealthController {
public:
    using vHealthController::set_currentHealth;
};

class HudTest : public battle_test::BattleTest {
public:
    static void Kill(bool isTDead, const std::string& killer, const char* killed, int reaction = 1,
                     KillWeaponType weapon = KillWeaponType::AK47) {
        vDamage d;
        d.damageType = killer;
        d.reaction_id = reaction;
        d.killWeapon = weapon;
        bz_GlobalEvent<bool, const char*, vDamage*>::Send(EventData::BATTLE_AddKillInfo, isTDead, killed, &d);
    }

protected:
    void SetUp() override {
        BattleTest::SetUp();
        RegisterHudTypes();
        engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
        auto prefabs = std::make_shared<PreCreatedInfo>();
        prefabs->uiAssets.killStateUIPrefab.prefab.path = kHudPath;
        prefabs->uiAssets.killItem.prefab.path = "Templates/UI/KillItem";
        prefabs->uiAssets.damageUI.prefab.path = "Templates/UI/DamageUI";
        prefabs->uiAssets.costMoneyUI.prefab.path = "Templates/UI/CostMoneyUI";
        prefabs->uiAssets.battleBuffUIPrefab.prefab.path = "Templates/UI/BattleBuffUIPrefab";
        AssetsData::Prefabs = prefabs;
        profile_->playerName = "Hero";

        // The player: health and body at the origin facing +z, a camera at eye height looking the same way.
        player = engine::SceneObject::Create("Player");
        health = player->AddComponent<TestHealth>();
        health->maxHealth = 100;
        health->set_currentHealth(100.0f);
        engine::SceneObject* eye = engine::SceneObject::Create("Eye", player);
        eye->transform()->set_localPosition(engine::Vector3(0.0f, 0.9f, 0.0f));
        camera = eye->AddComponent<engine::Camera>();
        FPSPlayerControl* control = FPSPlayerControl::Instance();
        control->playerHealthMgr = health;
        control->playerTrans = player->transform();
        control->playerCameraTrans = eye->transform();
        BattleData::Mode.playMode = LevelType::Mission;
    }

    void TearDown() override {
        AssetsData::Prefabs = nullptr;
        BattleTest::TearDown();
    }

    // Opens the HUD as the level controller does, and switches it live unless asked not to.
    BattleUI& Open(bool live = true) {
        FPSUIControl::Instance()->ShowBattleStateUI();
        engine::SceneObject* obj = FPSUIControl::Instance()->battleStateUI.Get();
        EXPECT_NE(obj, nullptr) << "the HUD template is there";
        BattleUI* hud = obj ? obj->GetComponent<BattleUI>() : nullptr;
        EXPECT_NE(hud, nullptr);
        if (live) FPSUIControl::Instance()->SetBattleStateUIActive(true);
        return *hud;
    }

    // A bot object standing at `position`, listed as a live enemy soldier.
    engine::SceneObject* Enemy(const engine::Vector3& position) {
        engine::SceneObject* bot = engine::SceneObject::Create("Enemy");
        bot->transform()->set_position(position);
        FPSAIControl::Instance()->activePersonTObjs.emplace_back(bot);
        return bot;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Current()->StepFrame();
    }
    static void Seconds(float s) { engine::Runtime::Current()->RunFor(s); }

    engine::SceneObject* player = nullptr;
    TestHealth* health = nullptr;
    engine::Camera* camera = nullptr;
};

// The active children of a transform that carry component T.
template <class T>
int ActiveWith(engine::Transform* under) {
    int n = 0;
    if (under == nullptr) return 0;
    for (engine::Transform* c : under->Children())
        if (c->gameObject()->activeSelf() && c->gameObject()->GetComponent<T>() != nullptr) ++n;
    return n;
}

}  // namespace hud_test
