/*
 * Fires shots and melee swings in a running player world and judges the marks they leave, then
 * checks how weapon models get their material and pose. The fixture spawns a player with an AK47
 * and waits until the gun can fire, so a test may shoot at once. Decals are found through the
 * pools: a test compares which template copies are in use, since the calls that place decals are
 * not asked for a result. The skin, equip and hand tests fire nothing and read components and
 * transforms directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "player/decals/DecalManager.h"
#include "player/decals/FPSWeaponEquipOffset.h"
#include "player/decals/FPSWeaponSkin.h"
#include "player/decals/FPSWeaponSwitchHand.h"
#include "tests/player/PlayerWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using playertest::PlayerWorld;

// The copies of a template that are out of its pool now.
std::vector<SceneObject*> HandedOut(const TemplateLink& link) {
    std::vector<SceneObject*> out;
    // A missing pool counts as no copies out, so a test that expects no decal passes whether or
    // not the template was ever pooled.
    const auto* pool = PoolManager::PoolOf(link.Get());
    if (pool == nullptr) return out;
    // An entry must be in use and still have its object; the pool also lists copies that wait for
    // reuse.
    for (const auto& c : pool->list())
        if (c.Used && c.Item.Get() != nullptr) out.push_back(c.Item.Get());
    return out;
}

// Brings an angle into the range -180 to 180 by whole turns, so that two ways of writing one
// rotation compare equal: 350 becomes -10 and -270 becomes 90.
float Angle(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

class Decals : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        SpawnPlayer({FPSShooterWeaponType::AK47});
        // ShootAt relies on a gun that is ready, so a gun that never gets there fails here and not
        // in the middle of a test.
        ASSERT_TRUE(RunUntil([&] { return Gun()->CanAttack(); }, 120));
        concrete = AssetsData::GetDecalEff("Concrete");
        ASSERT_NE(concrete, nullptr);
    }
    // Faces the point and holds fire until the ammo count drops, which shows that a round has left
    // the gun. A failed ASSERT ends this helper but not the test that called it.
    void ShootAt(const Vector3& point) {
        Face(point);
        const int before = Gun()->ammo;
        FPSInputData::ButtonFireDown = true;
        ASSERT_TRUE(RunUntil([&] { return Gun()->ammo < before; }, 30));
        // Fire is let go as soon as the count drops, because the rifle would go on firing and the
        // tests that expect exactly one hole would find more.
        FPSInputData::ButtonFireDown = false;
    }
    const PreCreatedDecalObjects* concrete = nullptr;
};

TEST_F(Decals, AShotIntoATaggedWallLeavesOneImpactWithItsSoundAndOneHoleFacingOut) {
    // The aim point at z = 16 lies half a unit behind the wall's face, so a decal found at 15.5
    // was placed by the hit and not by the aim point.
    ShootAt({0, 2, 16});
    const auto hits = HandedOut(concrete->hitFxPrefab);
    const auto holes = HandedOut(concrete->decalFxPrefab);
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_EQ(holes.size(), 1u);
    // The wall's face toward the player is at z = 15.5.
    for (SceneObject* o : {hits[0], holes[0]}) {
        EXPECT_NEAR(o->transform()->position().z, 15.5f, 1e-3f);
        // For unit vectors a dot product of 1 means the same direction: forward points along -z,
        // out of the wall and back toward the shooter.
        EXPECT_NEAR(Vector3::Dot(o->transform()->forward(), Vector3(0, 0, -1)), 1.0f, 1e-4f);
    }
    auto* source = hits[0]->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    // With a start of 0, rfind can match only at the first character, so this tests a prefix and
    // accepts whichever "Concrete" clip was picked.
    EXPECT_EQ(source->clip->name().rfind("Concrete", 0), 0u) << source->clip->name();
}

TEST_F(Decals, BotsUntaggedSurfacesAndOffLayerObjectsTakeNoDecal) {
    ShootAt({0, 1.2f, 10});  // the enemy's body part (layer 15)
    ShootAt({15.5f, 2, 2});  // the untagged wall
    EXPECT_TRUE(HandedOut(concrete->hitFxPrefab).empty());
    EXPECT_TRUE(HandedOut(concrete->decalFxPrefab).empty());
    // The other surface's record is checked as well, so that a shot cannot pass by leaving a hole
    // of the wrong kind.
    const auto* metal = AssetsData::GetDecalEff("Metal");
    ASSERT_NE(metal, nullptr);
    EXPECT_TRUE(HandedOut(metal->decalFxPrefab).empty());

    // A point whose confirming cast misses the target (a point in the air beside it) is dropped.
    SceneObject* wall = SceneObject::Find("BackWall");
    ASSERT_NE(wall, nullptr);
    // Naming the right object is not enough: the point at z = 10 is 5.5 units short of the face at
    // 15.5.
    DecalManager::Instance()->CreateDecal(wall, {0, 2, 10}, {0, 0, -1});
    EXPECT_TRUE(HandedOut(concrete->decalFxPrefab).empty());
}

TEST_F(Decals, ASlashTurnsWithTheHeadingOnTheFloorButNotOnAWall) {
    const MeleeWeaponItem* dagger = Global::GetWeaponCfg(FPSMeleeWeaponType::Dagger);
    ASSERT_NE(dagger, nullptr);
    const auto* thump = AssetsData::GetDecalEff(dagger->decalTag2);
    const auto* normal = AssetsData::GetDecalEff(dagger->decalTag1);
    ASSERT_NE(thump, nullptr);
    ASSERT_NE(normal, nullptr);
    // If both tags led to one record, the test could not tell which settings had placed a copy.
    ASSERT_NE(thump, normal);
    DecalManager* decals = DecalManager::Instance();
    // The newest copy of a template handed out by a swing made with the player facing `heading`.
    auto swing = [&](const PreCreatedDecalObjects* record, float heading, const Vector3& from,
                     const Vector3& dir, bool isThump) -> SceneObject* {
        // The heading is written straight into the battle data, so the swing's direction stays the
        // one passed in.
        BattleData::Player.GlobalRotate = heading;
        // The copies already out are noted first, and the one that is not among them afterwards is
        // the new one. Null therefore means that the swing placed nothing.
        const auto before = HandedOut(record->decalFxPrefab);
        decals->CreateMeleeDecal(from, dir, FPSMeleeWeaponType::Dagger, isThump);
        for (SceneObject* o : HandedOut(record->decalFxPrefab))
            if (std::find(before.begin(), before.end(), o) == before.end()) return o;
        return nullptr;
    };

    // Thump swings straight down at the floor: the thump settings, turned by the heading about the normal.
    SceneObject* north = swing(thump, 0.0f, {2, 1, 2}, {0, -1, 0}, true);
    SceneObject* east = swing(thump, 90.0f, {3, 1, 2}, {0, -1, 0}, true);
    ASSERT_NE(north, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_NEAR(north->transform()->position().y, 0.0f, 1e-3f);
    // Fields ending in 2 belong to the thump and those ending in 1 to the normal swing, the same
    // split as for the tags.
    EXPECT_NEAR(north->transform()->localScale().x, dagger->decalScale2.x, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(north->transform()->forward(), Vector3::up), 1.0f, 1e-4f);
    // Both slashes lie flat, so a quarter turn of the heading makes their up vectors
    // perpendicular, with a dot product of 0. If the heading were ignored it would be 1.
    EXPECT_NEAR(std::fabs(Vector3::Dot(north->transform()->up(), east->transform()->up())), 0.0f, 1e-3f);

    // Normal swings at the back wall: the item's roll alone, whatever the heading.
    SceneObject* a = swing(normal, 0.0f, {0, 1.5f, 15.0f}, {0, 0, 1}, false);
    // The two wall swings start at z = 15, half a unit from the face. The last swing of the test
    // starts at z = 5, which is 10.5 units away.
    SceneObject* b = swing(normal, 90.0f, {1, 1.5f, 15.0f}, {0, 0, 1}, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(Vector3::Dot(a->transform()->up(), b->transform()->up()), 1.0f, 1e-4f);
    // Both sides go through Angle because a rotation can be read back in another form than it was
    // set: a roll of -30 may return as 330.
    EXPECT_NEAR(Angle(a->transform()->localEulerAngles().z), Angle(dagger->decalEAngle1), 0.05f);

    // Out of reach: nothing.
    EXPECT_EQ(swing(normal, 0.0f, {0, 1.5f, 5.0f}, {0, 0, 1}, false), nullptr);
}

// A second InitMaterial on the same skin has to keep the material object and rewrite only its
// values. The pointer comparisons show the first and the property comparisons the second.
TEST_F(Decals, ASkinKeepsTheMaterialCopyOfTheFirstItemAndShowsTheLastItemsLook) {
    SceneObject* model = SceneObject::Create("SkinModel");
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    auto* other = SceneObject::Create("Other")->AddComponent<engine::MeshRenderer>();
    auto* skin = model->AddComponent<FPSWeaponSkin>();
    skin->meshList = {renderer, other};
    // Both items are local copies, so the colours and numbers set below do not alter the weapon
    // table.
    ShooterWeaponItem first = *Global::GetWeaponCfg(FPSShooterWeaponType::AK47);
    ShooterWeaponItem second = *Global::GetWeaponCfg(FPSShooterWeaponType::M4A1);
    first.mainColor = engine::Color(1, 0, 0, 1);
    second.mainColor = engine::Color(0, 0, 1, 1);
    second.smoothness = 0.7f;
    second.scale = 1.5f;
    second.emissionColor = engine::Color(0, 1, 0, 1);

    skin->InitMaterial(first);
    auto copy = skin->shaderMat;
    ASSERT_TRUE(copy);
    skin->InitMaterial(second);
    EXPECT_EQ(skin->shaderMat, copy);
    EXPECT_EQ(renderer->sharedMaterial(), copy);
    EXPECT_EQ(other->sharedMaterial(), copy);
    EXPECT_EQ(copy->GetColor("_BaseColor"), second.mainColor);
    EXPECT_EQ(copy->GetColor("_EmissionColor"), second.emissionColor);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Smoothness"), 0.7f);
    EXPECT_FLOAT_EQ(copy->GetFloat("_BumpScale"), 1.5f);
    // An item may come without a material, and then there is no shared asset to compare with.
    if (first.material.Get()) {
        EXPECT_NE(copy, first.material.Get());  // a copy, not the shared asset
    }

    // No renderers: nothing.
    auto* bare = SceneObject::Create("Bare")->AddComponent<FPSWeaponSkin>();
    bare->InitMaterial(first);
    EXPECT_FALSE(bare->shaderMat);
}

TEST_F(Decals, EquippingPlacesTheHandsAndTheModelByTheWeaponsPose) {
    // The spawn in SetUp has already equipped the rifle, so its result is read here without
    // another equip.
    SceneObject* copy = manager->Current()->weaponObj.Get();
    const auto* pose = copy->GetComponent<FPSWeaponEquipOffset>();
    ASSERT_NE(pose, nullptr);
    const engine::Transform* offset = manager->offsetRoot.Get();
    // The pose is split over two transforms: the offset values go to the manager's offset root and
    // the local values to the weapon copy.
    EXPECT_LT((offset->localPosition() - pose->offsetPosition).magnitude(), 1e-5f);
    EXPECT_LT((offset->localScale() - pose->offsetScale).magnitude(), 1e-5f);
    EXPECT_LT((copy->transform()->localPosition() - pose->localPos).magnitude(), 1e-5f);
    EXPECT_LT((copy->transform()->localScale() - pose->localScale).magnitude(), 1e-5f);
}

TEST_F(Decals, AModelMovesBetweenTheHandsWithTheLeftHandPose) {
    SceneObject* left = SceneObject::Create("LeftHand");
    SceneObject* right = SceneObject::Create("RightHand");
    left->transform()->set_position({-1, 1, 0});
    right->transform()->set_position({1, 1, 0});
    SceneObject* weapon = SceneObject::Create("Knife");
    // The knife starts under the right hand, so the switch to the left has a parent to change.
    weapon->transform()->SetParent(right->transform(), false);
    auto* pose = weapon->AddComponent<FPSWeaponEquipOffset>();
    pose->localPos = {0.1f, 0.2f, 0.3f};
    pose->localRotate = {0, 90, 0};
    auto* hand = weapon->AddComponent<FPSWeaponSwitchHand>();
    hand->offset = pose;
    hand->InitHandTrans(left->transform(), right->transform());

    hand->SwitchToLeft();
    EXPECT_EQ(weapon->transform()->parent(), left->transform());
    EXPECT_LT((weapon->transform()->localPosition() - pose->localPos).magnitude(), 1e-5f);
    EXPECT_NEAR(weapon->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    // The left hand is at (-1, 1, 0), so the knife stands at (-0.9, 1.2, 0.3). It must still be
    // there under the right hand at (1, 1, 0), which means that the pose's localPos is not applied
    // on the way back.
    const Vector3 world = weapon->transform()->position();
    hand->SwitchToRight();
    EXPECT_EQ(weapon->transform()->parent(), right->transform());
    EXPECT_LT((weapon->transform()->position() - world).magnitude(), 1e-5f);  // the world pose kept
}

}  // namespace
