#pragma once
// The bot kinds on the small baked test level: the shipped tables and bot content installed, the battle
// running as a mission, a player figure (a "Player" capsule on layer 8 with health) and a camera the bots
// see as the player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "bots/BotTypes.h"
#include "bots/framework/vHealthController.h"
#include "bots/links/AIBattleLinks.h"
#include "core/pool/PoolManager.h"
#include "data/assets/PreCreatedInfo.h"
#include "data/global/AssetsData.h"
#include "engine/content/Resources.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneManager.h"
#include "flow/player/FPSPlayerControl.h"
#include "tests/bots/framework/BotTestWorld.h"
#include "tools/lib/tables/ConfigTableSource.h"

namespace bottest {

class KindsWorld : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        RegisterBotTypes();
        auto content = std::make_shared<BattleContent>();
        content->tables =
            ConfigTableSource::ReadDirectory((std::filesystem::path(kContent) / "tables").string());
        BattleContent::Set(content);
        AssetsData::Prefabs = engine::Resources::Load<PreCreatedInfo>("LocalData/Data/PreCreatedInfo");
        ASSERT_NE(AssetsData::Prefabs, nullptr);
        BattleData::Mode.IsMissionMode = true;
    }
    void TearDown() override {
        AssetsData::Prefabs.reset();
        BattleContent::Set(nullptr);
        AIBattleLinks::Clear();
    }

    void LoadArena() {
        auto op = engine::SceneManager::LoadSceneAsync("Test/BotArena");
        for (int i = 0; i < 20 && !op->isDone(); ++i) rt.StepFrame();
        ASSERT_TRUE(op->isDone());
        ASSERT_TRUE(op->error().empty()) << op->error();
        ASSERT_TRUE(engine::NavMesh::HasMesh());
    }

    // The player: a figure with health and a camera 1.6 m up, which the player controller reports.
    engine::SceneObject* Player(engine::Vector3 feet) {
        player = Figure("Player", feet);
        playerHealth = player->AddComponent<vHealthController>();
        playerHealth->maxHealth = 100000;
        playerHealth->ResetHealth();
        camera = engine::SceneObject::Create("PlayerCamera");
        camera->transform()->SetParent(player->transform(), false);
        camera->transform()->set_localPosition({0, 1.6f, 0});
        engine::Transform* body = player->transform();
        engine::Transform* eye = camera->transform();
        FPSPlayerControl* control = FPSPlayerControl::Instance();
        control->playerTrans = body;
        control->playerCameraTrans = eye;
        return player;
    }

    engine::SceneObject* player = nullptr;
    vHealthController* playerHealth = nullptr;
    engine::SceneObject* camera = nullptr;
};

}  // namespace bottest
