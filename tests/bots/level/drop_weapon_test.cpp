// The pick-up volume of a dropped gun: the player's offer shown and withdrawn, the assigned gun bot taking
// the gun, the release back to the pool, and a gun without a model.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/records/AIDropWeaponData.h"
#include "bots/framework/vDamageReceiver.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vFSMStockNodes.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIShooter.h"
#include "bots/level/TriggerDropWeapon.h"
#include "bots/ragdoll/Ragdoll.h"
#include "bots/weapons/AIShooterWeapon.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/bots/kinds/BotKindsWorld.h"
#include "tests/support/Log.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The player's weapon set as the volume sees it: every offer shown or withdrawn.
class OfferProbe : public engine::Behaviour, public IWeaponPickUpOffer {
public:
    std::vector<std::pair<bool, int>> calls;
    void TriggerPickUpWeapon(bool isShow, AIDropWeaponData* data) override {
        // A missing record is noted as 0, which differs from the ids 4 and 9 used below, so the
        // checks can tell whether the volume still held its record when it called.
        calls.emplace_back(isShow, data != nullptr ? data->dropID : 0);
    }
};

class DropVolume : public bottest::KindsWorld {
protected:
    void SetUp() override {
        KindsWorld::SetUp();
        LoadArena();
        picked.clear();
        bz_GlobalEvent<int32_t>::Register(EventData::MODE_PickupWeapon,
                                          [this](int32_t id) { picked.push_back(id); });
        drop.dropID = 4;
        // The gun type travels inside the record; a bot that takes the drop has to end up with
        // this AK47.
        drop.shotWeapon = BattleData::AI.MappingPlayerWeapon(AIWeaponType::AK47);
        drop.currentAmmo = 30;
        drop.totalAmmo = 90;
    }

    // The shipped pick-up template, parked far from everything until moved.
    TriggerDropWeapon* Volume() {
        auto tpl = engine::Resources::Load<engine::Template>(
            AssetsData::Prefabs->teamAssets.AIDropWeaponRoot.prefab.path);
        EXPECT_NE(tpl, nullptr);
        SceneObject* o = PoolManager::SpawnObject(tpl, {40, 0, 40}, engine::Quaternion::identity);
        return o->GetComponent<TriggerDropWeapon>();
    }
    OfferProbe* PlayerWithWeapons(Vector3 feet) {
        SceneObject* p = Player(feet);
        p->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        // The probe sits on a child while the body is on the player's root, so the volume has to
        // search below the object that entered it.
        SceneObject* arms = SceneObject::Create("Weapons", p);
        return arms->AddComponent<OfferProbe>();
    }
    AIShooter* Bot(Vector3 at, AIWeaponType weapon) {
        auto tpl = engine::Resources::Load<engine::Template>("Templates/Bots/Terrorist");
        EXPECT_NE(tpl, nullptr);
        SceneObject* o = PoolManager::SpawnObject(tpl, at, engine::Quaternion::identity);
        auto* bot = o->GetComponent<AIShooter>();
        AISingleTData d;
        d.mouldData.modelType = AIModelType::Terrorist;
        d.mouldData.action = AIActionType::Idle;
        d.mouldData.weapon = weapon;
        d.mouldData.damageTargets = static_cast<AIDamageTarget>(0);
        // Settings and the drop record are passed by pointer from the fixture, whose members live
        // until the test ends.
        bot->InitAI(d, &row, FactionType::T, [](vDamage&, SceneObject*) {});
        // Stops the state machine so that the bot doesn't act or walk off by itself; what happens
        // to it comes from the volume and the test.
        bot->fsmController()->isStopped = true;
        return bot;
    }
    static void MoveTo(TriggerDropWeapon* v, Vector3 at) { v->transform()->set_position(at); }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) rt.StepFrame();
    }

    BotsDefine row;
    AIDropWeaponData drop;
    std::vector<int32_t> picked;
};

TEST_F(DropVolume, ShowsTheGunAndTellsItsIdOnlyWhileItHoldsARecord) {
    TriggerDropWeapon* v = Volume();
    ASSERT_NE(v, nullptr);
    // Without a record the id is -1, and the volume doesn't react to entries.
    EXPECT_EQ(v->DropID(), -1);
    EXPECT_FALSE(v->enterActive);
    v->InitDropWeapon(drop);
    EXPECT_EQ(v->DropID(), 4);
    EXPECT_TRUE(v->enterActive);
    SceneObject* model = v->weaponObj.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform()->parent(), v->transform());
    EXPECT_EQ(model->transform()->localPosition(), Vector3::zero);
    SceneObject* root = v->gameObject();
    v->ReleaseDropWeapon();
    EXPECT_EQ(v->DropID(), -1);
    EXPECT_FALSE(v->enterActive);
    // Model and volume are pooled separately. The model has to leave the volume and go under the
    // pool's root, or it would still hang on the volume at its next use.
    EXPECT_EQ(model->transform()->parent(), ObjectPoolRoot::Root());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(DropVolume, AGunWithoutAModelIsStillOfferedWithAMessage) {
    // Must come before InitDropWeapon, which looks for the model; with an empty list it finds none
    // and has to go on without one.
    AssetsData::Prefabs->teamAssets.AIDropWeaponList.clear();
    TriggerDropWeapon* v = Volume();
    test_support::LogCapture log;
    v->InitDropWeapon(drop);
    EXPECT_EQ(v->weaponObj.Get(), nullptr);
    EXPECT_TRUE(log.Mentions("no model for a dropped gun", engine::LogType::Warning));
    OfferProbe* offer = PlayerWithWeapons({0, 0, -6});
    MoveTo(v, {0, 0, -6});
    Advance(3);
    // Three frames inside give a single call: the offer is made on entry, not repeated while the
    // player stays.
    EXPECT_EQ(offer->calls, (std::vector<std::pair<bool, int>>{{true, 4}}));
    v->ReleaseDropWeapon();  // nothing to return to the pool
    // The id is still 4 here, so the offer is withdrawn before the volume lets go of its record.
    EXPECT_EQ(offer->calls.back(), (std::pair<bool, int>{false, 4}));
}

TEST_F(DropVolume, ThePlayerInsideBlocksTheBotsAndAnyExitWithdrawsTheOffer) {
    TriggerDropWeapon* v = Volume();
    v->InitDropWeapon(drop);
    OfferProbe* offer = PlayerWithWeapons({0, 0, -6});
    AIShooter* bot = Bot({0.6f, 0, -6.4f}, AIWeaponType::None);
    // The bot is unarmed and assigned to this very gun, so it would take it if the player weren't
    // there. It stands about 0.7 m from the volume's centre, at the same time as the player.
    bot->SetDropWeaponData(&drop);
    MoveTo(v, {0, 0, -6});
    Advance(3);
    ASSERT_FALSE(offer->calls.empty());
    EXPECT_EQ(offer->calls.front(), (std::pair<bool, int>{true, 4}));
    EXPECT_FALSE(bot->HasWeapon()) << "the player took the arming";
    EXPECT_TRUE(picked.empty());

    // The bot walks out: the volume re-arms and the player, still inside, loses the offer.
    bot->transform()->set_position({6, 0, -6});
    // Gives the physics step time to notice that the bot is now 6 m away and to report the exit.
    Advance(3);
    EXPECT_EQ(offer->calls.back(), (std::pair<bool, int>{false, 4}));
    EXPECT_TRUE(v->enterActive);
    // The player is forgotten although still inside, because an exit by anyone clears the entry.
    EXPECT_EQ(v->enterPlayer.Get(), nullptr);
    // Comparing the count before and after shows that a re-armed volume doesn't offer the gun
    // again to someone who is already in it.
    const std::size_t seen = offer->calls.size();
    Advance(3);
    EXPECT_EQ(offer->calls.size(), seen) << "no new offer without a new entry";
}

TEST_F(DropVolume, OnlyTheAssignedBotWithoutAWeaponTakesTheGun) {
    TriggerDropWeapon* v = Volume();
    v->InitDropWeapon(drop);
    // A copy that differs only in its id, so the stranger is unarmed but assigned to another drop
    // and fails just that one condition.
    AIDropWeaponData other = drop;
    other.dropID = 9;
    AIShooter* stranger = Bot({8, 0, -6}, AIWeaponType::None);
    stranger->SetDropWeaponData(&other);
    AIShooter* armed = Bot({-8, 0, -6}, AIWeaponType::MP5);
    armed->SetDropWeaponData(&drop);
    // The volume is carried from bot to bot, and they stand far enough apart that it meets one at
    // a time.
    MoveTo(v, {8, 0, -6});
    Advance(3);
    EXPECT_FALSE(stranger->HasWeapon());
    // The entry is noted even though the ids 9 and 4 don't match, so the refusal comes after the
    // bot was seen.
    EXPECT_EQ(v->enterAI.Get(), stranger);
    MoveTo(v, {-8, 0, -6});
    Advance(3);
    EXPECT_TRUE(picked.empty()) << "a bot with a gun takes nothing";
    // A refused bot doesn't use up the volume; it stays ready for the next one.
    EXPECT_TRUE(v->enterActive);

    AIShooter* owner = Bot({0, 0, -9}, AIWeaponType::None);
    // The third bot meets both conditions, the matching id and empty hands, so the gun changes
    // hands.
    owner->SetDropWeaponData(&drop);
    MoveTo(v, {0, 0, -9});
    Advance(3);
    EXPECT_TRUE(owner->HasWeapon());
    EXPECT_EQ(owner->weaponType, AIWeaponType::AK47);
    // The list was empty until now, so the event was sent once, for the successful pick-up, and
    // carries the id of the drop.
    EXPECT_EQ(picked, (std::vector<int32_t>{4}));
}

}  // namespace
