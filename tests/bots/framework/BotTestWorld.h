#pragma once
// A fresh runtime with the shipped content, the battle running, and helpers to put walls and targets in it.
#include <gtest/gtest.h>

#include <string>

#include "battle/data/BattleData.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"

namespace bottest {

inline const std::string kContent = std::string(SKIRMISH_SOURCE_DIR) + "/content";

class BotWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Content::SetRoot(kContent);
        BattleData::Mode.state = GameOverState::Gameing;
    }

    // A static box on layer 0 (an obstacle).
    static engine::SceneObject* Box(const char* name, engine::Vector3 centre, engine::Vector3 size,
                                    int layer = 0) {
        auto* o = engine::SceneObject::Create(name);
        o->set_layer(layer);
        o->transform()->set_position(centre);
        o->AddComponent<engine::BoxCollider>()->set_size(size);
        return o;
    }
    // A standing character shape with a tag and layer (the player is "Player" on layer 8).
    static engine::SceneObject* Figure(const char* name, engine::Vector3 feet, const char* tag = "Player",
                                       int layer = 8) {
        auto* o = engine::SceneObject::Create(name);
        o->set_tag(tag);
        o->set_layer(layer);
        o->transform()->set_position(feet);
        auto* c = o->AddComponent<engine::CapsuleCollider>();
        c->set_center({0, 0.9f, 0});
        c->set_height(1.8f);
        c->set_radius(0.35f);
        return o;
    }

    engine::Runtime rt;
};

}  // namespace bottest
