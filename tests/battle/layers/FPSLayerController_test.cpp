/*
 * Checks how a damage target mask is turned into what a shot can hit: a layer mask for raycasts
 * and a list of tags for the object that was struck. The mask tests run each combination of bits
 * through both translations and through the complementary list of ignored tags. The later tests
 * use the results together, first for automatic fire at a target and then for real raycasts
 * against a player who changes sides. Both halves have to agree, since a ray finds an object by
 * its layer and the damage check then goes by its tag.
 */
#include "battle/layers/FPSLayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using Tags = std::vector<std::string>;

// The cast lets a test pass combinations and bits that have no enumerator, such as 1 << 7 or -1.
AIDamageTarget Mask(int32_t bits) {
    return static_cast<AIDamageTarget>(bits);
}
// Builds the expected mask from layer numbers, so {8, 9} gives 256 + 512 = 768. The shift is done
// unsigned, which keeps layer 31 within range.
int32_t Layers(std::initializer_list<int> layers) {
    int32_t m = 0;
    for (int l : layers) m |= static_cast<int32_t>(1u << l);
    return m;
}

struct MaskCase {
    const char* label;
    int32_t mask;
    int32_t layers;  // addDefault false
    Tags damageTags;
    Tags ignoreTags;
};

class DamageMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DamageMasks, TranslateIntoLayersAndTags) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(FPSLayerController::GetAIDamgeLayer(Mask(c.mask), false), c.layers);
    // Asking for the default layer adds bit 0 and changes nothing else, even for an empty mask,
    // where the result is 1.
    EXPECT_EQ(FPSLayerController::GetAIDamgeLayer(Mask(c.mask), true), c.layers | 1)
        << "layer 0 added in every case";
    EXPECT_EQ(FPSLayerController::GetDamageTags(Mask(c.mask)).tags, c.damageTags);
    EXPECT_EQ(FPSLayerController::GetDamageIgnoreTags(Mask(c.mask)), c.ignoreTags);
}

// The lists are compared in order, and this is the order of the mask's bits 0 to 3. The cases
// below have to list their tags in the same order.
const Tags kAll{"Enemy", "CompanionAI", "Player", "Zombie"};

// Layers do not follow the order of the bits: bit 0 is layer 9, bit 1 is 10, bit 2 is 8 and bit 3
// is 19. Damage tags and ignored tags split the four between them, so a mask with unknown bits
// alone ignores all four.
INSTANTIATE_TEST_SUITE_P(
    Masks, DamageMasks,
    ::testing::Values(
        MaskCase{"all", -1, Layers({8, 9, 10, 19}), kAll, {}}, MaskCase{"none", 0, 0, {}, kAll},
        MaskCase{"zombie_only", 1 << 3, Layers({19}), {"Zombie"}, {"Enemy", "CompanionAI", "Player"}},
        MaskCase{"t_only", 1 << 0, Layers({9}), {"Enemy"}, {"CompanionAI", "Player", "Zombie"}},
        MaskCase{"player_and_t",
                 (1 << 2) | (1 << 0),
                 Layers({8, 9}),
                 {"Enemy", "Player"},
                 {"CompanionAI", "Zombie"}},
        MaskCase{"ct_and_zombie",
                 (1 << 1) | (1 << 3),
                 Layers({10, 19}),
                 {"CompanionAI", "Zombie"},
                 {"Enemy", "Player"}},
        MaskCase{"all_four_bits", 15, Layers({8, 9, 10, 19}), kAll, {}},
        MaskCase{"unknown_bits_ignored", 1 << 7, 0, {}, kAll}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FPSLayerControllerTest, FixedLayerMasks) {
    EXPECT_EQ(FPSLayerController::GetObstacleLayer(), 1);
    EXPECT_EQ(FPSLayerController::GetPlayerDamageLayer(false), 1 << 15);
    EXPECT_EQ(FPSLayerController::GetPlayerDamageLayer(true), (1 << 15) | 1);
}

struct BitCase {
    int32_t layer, mask;
    bool expected;
};

class LayerBits : public ::testing::TestWithParam<BitCase> {};

// The layer number is taken modulo 32 before the bit is tested, so 33 looks at bit 1 and -1 at bit
// 31.
TEST_P(LayerBits, TestsBitLayerModThirtyTwo) {
    EXPECT_EQ(FPSLayerController::InLayerMask(GetParam().layer, GetParam().mask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bits, LayerBits,
                         ::testing::Values(BitCase{33, 2, true}, BitCase{1, 2, true}, BitCase{0, 2, false},
                                           BitCase{31, static_cast<int32_t>(0x80000000u), true},
                                           BitCase{19, Layers({19}), true}, BitCase{8, Layers({19}), false},
                                           BitCase{-1, static_cast<int32_t>(0x80000000u), true},
                                           BitCase{5, -1, true}));

TEST(FPSLayerControllerTest, AutoFireNeedsAClearLineAndAMatchingTag) {
    engine::Runtime rt;
    auto* wall = engine::SceneObject::Create("Wall");
    // The wall stays on layer 0, the obstacle layer, and gets a tag that would pass, so a refusal
    // can come from the layer alone.
    wall->set_tag("Enemy");
    auto* enemy = engine::SceneObject::Create("Enemy");
    enemy->set_layer(FPSLayerController::EnemyMask);
    enemy->set_tag(FPSLayerController::Enemy);
    const vTagMask tags = FPSLayerController::GetDamageTags(Mask(-1));
    const int32_t obstacles = FPSLayerController::GetObstacleLayer();
    EXPECT_FALSE(FPSLayerController::CanAutoFireTarget(wall, obstacles, tags))
        << "an obstacle, whatever its tag";
    EXPECT_TRUE(FPSLayerController::CanAutoFireTarget(enemy, obstacles, tags));
    // The same enemy on the same layer is refused once the tags come from a mask for zombies only.
    EXPECT_FALSE(FPSLayerController::CanAutoFireTarget(enemy, obstacles,
                                                       FPSLayerController::GetDamageTags(Mask(1 << 3))));
    enemy->set_tag("enemy");
    EXPECT_FALSE(FPSLayerController::CanAutoFireTarget(enemy, obstacles, tags))
        << "tags match case-sensitively";
    EXPECT_FALSE(FPSLayerController::CanAutoFireTarget(nullptr, obstacles, tags));
}

TEST(FPSLayerControllerTest, TurnedPlayerIsHitOnlyByZombieShots) {
    // The player moves to the zombie layer and tag when turned; shots aimed at zombies then find it.
    engine::Runtime rt;
    auto* player = engine::SceneObject::Create("Player");
    player->set_layer(FPSLayerController::PlayerMask);
    player->set_tag(FPSLayerController::Player);
    // The player stands 5 along the z axis, inside the reach of 10 used by the rays, so a miss can
    // come from the layer mask alone.
    player->transform()->set_position({0, 0, 5});
    player->AddComponent<engine::CapsuleCollider>();
    // Both masks include layer 0 as well, which does not matter here because the player is on
    // neither layer 0 before nor after the turn.
    const int32_t atZombies = FPSLayerController::GetAIDamgeLayer(Mask(1 << 3), true);
    const int32_t atPlayer = FPSLayerController::GetAIDamgeLayer(Mask(1 << 2), true);
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, atZombies));
    EXPECT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, atPlayer));
    // Layer and tag have to change together. With the layer alone, the ray would find the player
    // and the tag check would then refuse the hit.
    player->set_layer(FPSLayerController::ZombierMask);
    player->set_tag(FPSLayerController::Zombie);
    // The next line reads the object from the hit, so the test must stop here if the ray missed.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, atZombies));
    EXPECT_TRUE(FPSLayerController::GetDamageTags(Mask(1 << 3)).Contains(hit.gameObject->tag()));
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, atPlayer));
}

}  // namespace
