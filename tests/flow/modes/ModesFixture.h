#pragma once
// The flow's fixture with an arena match laid out by hand: named rosters with their kill and death
// records and queues, bot stand-ins of the three kinds the modes read (gun, melee and zombie bots: the
// kind's component with the battle flow's part only, no body, senses or weapons), dropped-gun pick-ups,
// the weapon picker and the buff screen as recording stand-ins, and helpers to kill bots as they report
// their deaths and to listen to the end requests and the kill feed.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "battle/match/MatchData.h"
#include "core/pool/PoolManager.h"
#include "flow/modes/ArenaBots.h"
#include "flow/modes/LevelModeBase.h"
#include "tests/flow/battle/FlowFixture.h"

namespace modes_test {

using flow_test::FlowTest;

// What the framework's set-up keeps of a bot: its side, roster row and death report (the kinds' own
// set-up, which needs a body, is skipped).
inline void Identify(vControlAI& ai, const BotsDefine* row, FactionType faction,
                     vControlAI::DeadDamageCallback callback) {
    ai.faction = faction;
    ai.botsDefine = row;
    ai.onDeadDamage = std::move(callback);
}

// The flow's part of each bot kind: the roster row's name, the side, the weapon, the death report.
template <class Kind>
class StubBot : public Kind {
public:
    void InitAI(const AISingleTData& data, const BotsDefine* row, FactionType faction,
                vControlAI::DeadDamageCallback callback) override {
        Identify(*this, row, faction, std::move(callback));
        (void)data;  // only gun bots read it
        this->botName = row ? row->RobotName : "Bot";
        this->isTerrorist = faction == FactionType::T;
        if constexpr (std::is_same_v<Kind, AIShooter>) {
            this->weaponType = data.mouldData.weapon;
            this->weaponClipSize = 30;
        }
    }
    void DelayReleaseAI(vControlAI::DelayReleaseCallback callback) override {
        this->onDelayRelease = std::move(callback);
    }
    void ResetAI() override {}
    void Update() override {}
};

class StubShooter : public StubBot<AIShooter> {
public:
    bool HasWeapon() const override { return weaponType != AIWeaponType::None; }
};
using StubMelee = StubBot<AIMelee>;

class StubZombie : public AIZombie {
public:
    void InitAI(const AISingleTData& /*data*/, const BotsDefine* row, FactionType faction,
                vControlAI::DeadDamageCallback callback) override {
        Identify(*this, row, faction, std::move(callback));
        botName = row ? row->RobotName : "Zombie";
    }
    void DelayReleaseAI(vControlAI::DelayReleaseCallback callback) override {
        this->onDelayRelease = std::move(callback);
    }
    void ResetAI() override {}
    void Update() override {}
};

// A dropped gun's pick-up.
class StubDrop : public engine::Behaviour, public ITriggerDropWeapon {
public:
    static inline int released = 0;
    AIDropWeaponData data;
    void InitDropWeapon(const AIDropWeaponData& d) override { data = d; }
    std::int32_t DropID() const override { return data.dropID; }
    void ReleaseDropWeapon() override {
        ++released;
        PoolManager::ReleaseObject(gameObject());
    }
};

class StubPicker : public engine::Behaviour, public IMatchSelectWeaponUI {
public:
    static inline int opened = 0;
    static inline int closed = 0;
    bool open = false;
    void InitSelectUI() override {
        ++opened;
        open = true;
    }
    void ReleaseSelectUI() override {
        ++closed;
        open = false;
        PoolManager::ReleaseObject(gameObject());
    }
    bool isActive() const override { return open; }
};

class StubBuffScreen : public engine::Behaviour, public IBattleBuffUI {
public:
    static inline StubBuffScreen* last = nullptr;
    static inline int opened = 0;
    CloseCallback close;
    void SetCloseCallback(CloseCallback callback) override {
        ++opened;
        close = std::move(callback);
        last = this;
    }
    // The player starts the floor.
    void PressStart() {
        auto c = std::move(close);
        close = nullptr;
        last = nullptr;
        PoolManager::ReleaseObject(gameObject());
        if (c) c();
    }
};

inline const char* kShooter = "Test/Modes/Shooter";
inline const char* kMelee = "Test/Modes/Melee";
inline const char* kZombie = "Test/Modes/Zombie";
inline const char* kDrop = "Test/Modes/Drop";
inline const char* kPicker = "Test/Modes/Picker";
inline const char* kBuffs = "Test/Modes/Buffs";

struct KillFeedLine {
    bool isTDead;
    std::string name;
    std::string killer;
};

class ModesTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StubDrop::released = 0;
        StubPicker::opened = 0;
        StubPicker::closed = 0;
        StubBuffScreen::last = nullptr;
        StubBuffScreen::opened = 0;
        Register(kShooter, [](engine::SceneObject& o) { o.AddComponent<StubShooter>(); });
        Register(kMelee, [](engine::SceneObject& o) { o.AddComponent<StubMelee>(); });
        Register(kZombie, [](engine::SceneObject& o) { o.AddComponent<StubZombie>(); });
        Register(kDrop, [](engine::SceneObject& o) { o.AddComponent<StubDrop>(); });
        Register(kPicker, [](engine::SceneObject& o) { o.AddComponent<StubPicker>(); });
        Register(kBuffs, [](engine::SceneObject& o) { o.AddComponent<StubBuffScreen>(); });
        auto& prefabs = *AssetsData::Prefabs;
        prefabs.commonAssets.AIModelList.clear();
        PreCreatedAIModel shooter;
        shooter.type = AIModelType::Terrorist;
        shooter.modelPrefab.path = kShooter;
        PreCreatedAIModel melee;
        melee.type = AIModelType::Kestrum;
        melee.modelPrefab.path = kMelee;
        prefabs.commonAssets.AIModelList = {shooter, melee};
        PreCreatedWeapon zombie;
        zombie.type = AIModelType::Terrorist;
        zombie.prefab.path = kZombie;
        prefabs.zombieAssets.ZombieList = {zombie};
        prefabs.teamAssets.AIDropWeaponRoot.prefab.path = kDrop;
        prefabs.uiAssets.pvpSelectPrefab.prefab.path = kPicker;
        prefabs.uiAssets.battleBuffUIPrefab.prefab.path = kBuffs;
        Profile().playerName = "Hero";

        bz_GlobalEvent<GameOverState>::Register(EventData::MODE_CheckGameOver, requestsListener);
        bz_GlobalEvent<bool, const char*, vDamage*>::Register(EventData::BATTLE_AddKillInfo, feedListener);
    }
    void TearDown() override {
        bz_GlobalEvent<GameOverState>::Unregister(EventData::MODE_CheckGameOver, requestsListener);
        bz_GlobalEvent<bool, const char*, vDamage*>::Unregister(EventData::BATTLE_AddKillInfo, feedListener);
        mode.reset();
        FPSAIControl::Instance()->ReleaseAllAIObject();
        FPSPlayerControl::Instance()->playerHealthMgr = nullptr;
        MatchData::Reset();
        FlowTest::TearDown();
    }

    // An arena match of `mode` on a map whose level has one spawn area, with rosters of five T and four
    // CT names whose bots come from the model `model` with the gun `weapon`.
    void Match(LevelType type, AIModelType model = AIModelType::Terrorist,
               AIWeaponType weapon = AIWeaponType::AK47) {
        auto map = std::make_shared<LevelPVPData>(battle_test::Map(SceneType::Arena1, type));
        MatchData::PvpModeData = map;
        MatchData::matchTDatas.clear();
        MatchData::matchCTDatas.clear();
        MatchData::tKDDatas.clear();
        MatchData::ctKDDatas.clear();
        MatchData::deathT.clear();
        MatchData::deathCT.clear();
        MatchData::deathZombie.clear();
        MatchData::matchZombieDatas.clear();
        for (int i = 0; i < 9; ++i) {
            const bool isT = i < 5;
            const std::string name = (isT ? "T" : "C") + std::to_string(isT ? i + 1 : i - 4);
            BotsDefine row;
            row.RobotName = name;
            row.RobotCountry = isT ? CountryType::DE : CountryType::FR;
            AISingleTData data;
            data.mouldData.modelType = model;
            data.mouldData.weapon = weapon;
            (isT ? MatchData::matchTDatas : MatchData::matchCTDatas).Set(name, AIInfoData(row, data));
            MatchKDData kd;
            kd.name = name;
            kd.isT = isT;
            (isT ? MatchData::tKDDatas : MatchData::ctKDDatas).Set(name, kd);
            (isT ? MatchData::deathT : MatchData::deathCT).push_back(name);
        }
        BattleData::InitData(type, 1);
        Level().tSpawnDuration = 1;
        Level().ctSpawnDuration = 1;
    }
    static LevelSingleData& Level() { return *BattleData::Mode.LevelData; }
    static SettlementData& S() { return BattleData::Settlement; }

    // The mode the level controller would make for the battle, initialised and enabled.
    template <class M = LevelModeBase>
    M* Start() {
        mode = LevelModeBase::GetLevelMode(BattleData::Mode.playMode);
        mode->InitLevel(BattleData::Mode.LevelData);
        mode->EnabledLevel();
        return dynamic_cast<M*>(mode.get());
    }

    // The living bots of a roster, in the controller's order.
    static std::vector<engine::SceneObject*> Alive(
        const std::vector<engine::Weak<engine::SceneObject>>& list) {
        std::vector<engine::SceneObject*> out;
        for (const auto& w : list)
            if (w.Get() != nullptr) out.push_back(w.Get());
        return out;
    }
    static std::vector<engine::SceneObject*> AliveT() {
        return Alive(FPSAIControl::Instance()->activePersonTObjs);
    }
    static std::vector<engine::SceneObject*> AliveCT() {
        return Alive(FPSAIControl::Instance()->activePersonCTObjs);
    }
    static std::vector<engine::SceneObject*> Zombies() {
        return Alive(FPSAIControl::Instance()->activeZombieObjs);
    }
    // The bot of that name among the living, or null.
    static engine::SceneObject* Bot(const std::string& name) {
        auto* ai = FPSAIControl::Instance();
        for (const auto* list : {&ai->activePersonTObjs, &ai->activePersonCTObjs, &ai->activeZombieObjs})
            for (const auto& w : *list)
                if (w.Get() && w.Get()->GetComponent<vControlAI>()->botName == name) return w.Get();
        return nullptr;
    }

    // The death a bot reports: attacker `killer` (the player's hits carry the player's flag).
    static void Kill(engine::SceneObject* bot, const std::string& killer, bool byPlayer = false,
                     int reaction = 0) {
        ASSERT_NE(bot, nullptr);
        auto* ai = bot->GetComponent<vControlAI>();
        vDamage damage;
        damage.damageType = killer;
        damage.dealtByPlayer = byPlayer;
        damage.reaction_id = reaction;
        auto callback = ai->onDeadDamage;
        FPSAIControl::Instance()->OnAIDeath(bot);
        if (callback) callback(damage, bot);
    }
    void KillByPlayer(engine::SceneObject* bot) { Kill(bot, "Hero", true); }

    // A player figure with health the modes listen to (bind before InitLevel).
    vHealthController* PlayerHealth() {
        auto* health = engine::SceneObject::Create("PlayerHealth")->AddComponent<vHealthController>();
        health->maxHealth = 10;
        health->ResetHealth();
        FPSPlayerControl::Instance()->playerHealthMgr = health;
        return health;
    }
    static void KillPlayer(vHealthController* health, const std::string& killer) {
        vDamage hit;
        hit.damageValue = 1000;
        hit.damageType = killer;
        health->TakeDamage(&hit);
    }

    std::shared_ptr<LevelModeBase> mode;
    std::vector<GameOverState> requests;
    std::vector<KillFeedLine> feed;
    bz_GlobalCallback<GameOverState> requestsListener = [this](GameOverState s) { requests.push_back(s); };
    bz_GlobalCallback<bool, const char*, vDamage*> feedListener = [this](bool t, const char* n, vDamage* d) {
        feed.push_back({t, n, d->damageType});
    };
};

}  // namespace modes_test
