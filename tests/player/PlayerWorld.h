#pragma once
// A fresh runtime booted on the build's content (tables, data assets, a new profile in a temporary save
// folder, audio on), the player's test range loaded and a mission battle running, with helpers to spawn the
// player from its template, script touches and read what the weapons send on the bus.
//
// Weapon items the tests depend on are tuned here, over the shipped ones, so the tests say the numbers
// they check: AK47 (the plain rifle), P2000 (a main-slot pistol), AWP (a bolt gun in the sniper slot) and
// Remington_870 (an eight-pellet shotgun).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "boot/BootChain.h"
#include "bots/framework/vDamageReceiver.h"
#include "bots/framework/vHealthController.h"
#include "core/audio/AudioManager.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/global/Global.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/base/Debug.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/PhysicsComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "flow/player/FPSPlayerControl.h"
#include "player/PlayerContent.h"
#include "player/body/FPSController.h"
#include "player/input/FPSInputData.h"
#include "player/weapons/FPSShooterWeapon.h"
#include "player/weapons/FPSWeaponManager.h"
#include "tests/support/Log.h"
#include "tests/support/TempDir.h"

namespace playertest {

inline const std::string kBuiltContent = std::string(SKIRMISH_BINARY_DIR) + "/content";

// Tunes a shipped gun item for a test.
inline ShooterWeaponItem& GunItem(WeaponInfo& info, FPSShooterWeaponType type) {
    for (auto& item : info.shooterWeapons)
        if (item.type == type) return item;
    ADD_FAILURE() << "no shipped item for gun " << static_cast<int>(type);
    static ShooterWeaponItem none;
    return none;
}

class PlayerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetContentPath(kBuiltContent);
        engine::Screen::SetDpi(160.0f);
        BootChain::Install();
        boot_ = engine::SceneObject::Create("Boot")->AddComponent<Global>();
        ASSERT_TRUE(rt.RunUntil([] { return Global::InitComplete; }, 600)) << Global::BootFailure();
        ASSERT_NE(LocalData::Current(), nullptr);

        auto weapons = std::make_shared<WeaponInfo>(*Global::instance()->weaponData);
        TuneWeapons(*weapons);
        Global::instance()->weaponData = weapons;

        auto load = engine::SceneManager::LoadSceneAsync("Test/PlayerRange");
        ASSERT_TRUE(rt.RunUntil([&] { return load->isDone(); }, 120));
        ASSERT_TRUE(load->error().empty()) << load->error();

        BattleData::InitData(LevelType::Mission, 1);
        BattleData::Mode.ResetData();  // the battle runs: hits count
        FPSInputData::ResetData();
    }

    static void TuneWeapons(WeaponInfo& info) {
        ShooterWeaponItem& rifle = GunItem(info, FPSShooterWeaponType::AK47);
        rifle.weaponPrefab.path = "Templates/Weapons/Rifle";
        rifle.state = FPSWeaponEquipState::Equip2MainSlot;
        rifle.fireMode = FPSFireInputMode::Touch;
        rifle.autoFire = true;
        rifle.isEntity = false;
        rifle.clipSize = 30;
        rifle.ammoCount = 4;
        rifle.fireTime = 0.1f;
        rifle.pullBlotTime = 0.0f;
        rifle.fireIdleTime = 0.0f;
        rifle.reloadTime = 2.0f;
        rifle.readyTime = 0.5f;
        rifle.damageMin = 25;
        rifle.damageMax = 25;
        rifle.applyRecoil = false;
        rifle.isRecoilSetting = false;
        rifle.isRandomWave = false;
        rifle.recoilPattern.clear();
        rifle.dispersion = 0;
        rifle.hitForce = 40.0f;
        rifle.applyFouceLayer = 1;
        rifle.weaponMoveSpeed = 250.0f;

        ShooterWeaponItem& pistol = GunItem(info, FPSShooterWeaponType::P2000);
        pistol.weaponPrefab.path = "Templates/Weapons/Pistol";
        pistol.state = FPSWeaponEquipState::Equip2MainSlot;
        pistol.fireTime = 0.25f;
        pistol.pullBlotTime = 0.0f;
        pistol.fireIdleTime = 0.0f;
        pistol.weaponMoveSpeed = 300.0f;

        ShooterWeaponItem& bolt = GunItem(info, FPSShooterWeaponType::AWP);
        bolt.weaponPrefab.path = "Templates/Weapons/Sniper";
        bolt.state = FPSWeaponEquipState::Equip2SniperSlot;
        bolt.isEntity = false;
        bolt.fireTime = 0.1f;
        bolt.pullBlotTime = 0.5f;
        bolt.fireIdleTime = 0.2f;
        bolt.clipSize = 5;
        bolt.ammoCount = 2;

        ShooterWeaponItem& shotgun = GunItem(info, FPSShooterWeaponType::Remington_870);
        shotgun.weaponPrefab.path = "Templates/Weapons/Shotgun";
        shotgun.state = FPSWeaponEquipState::Equip2ShotgunSlot;
        shotgun.clipSize = 6;
        shotgun.ammoCount = 2;
        shotgun.dispersion = 10;
        shotgun.isRecoilSetting = true;
        shotgun.isRandomWave = false;
        shotgun.recoilPattern.clear();
    }

    // The battle flow's player object (the player controller takes it from its template once), active at
    // `position`; `body` and `manager` are its body and weapon set.
    engine::SceneObject* PlacePlayer(engine::Vector3 position = {0, 0.05f, 0}) {
        FPSPlayerControl* control = FPSPlayerControl::Instance();
        engine::SceneObject* obj = control->playerObj.Get();
        EXPECT_NE(obj, nullptr) << "the player template did not load";
        if (obj == nullptr) return nullptr;
        obj->transform()->set_position(position);
        obj->transform()->set_rotation(engine::Quaternion::identity);
        obj->SetActive(true);
        body = control->playerMgr.Get();
        manager = control->playerWeaponMgr.Get();
        EXPECT_NE(body, nullptr);
        EXPECT_NE(manager, nullptr);
        return obj;
    }

    // The player at `position`, spawned as the battle flow does it: body and weapons reset, input on.
    FPSController* SpawnPlayer(std::vector<FPSShooterWeaponType> guns,
                               FPSShooterWeaponType start = FPSShooterWeaponType::None,
                               engine::Vector3 position = {0, 0.05f, 0}) {
        PlayerData& p = BattleData::Player;
        p.ShooterWeapon = std::move(guns);
        p.ThrowWeapon.clear();
        p.MeleeWeapon = FPSMeleeWeaponType::None;
        p.StartWeaponName =
            start == FPSShooterWeaponType::None ? std::string() : std::string(ConfigEnumName(start));
        if (PlacePlayer(position) == nullptr || body == nullptr || manager == nullptr) return nullptr;
        body->ResetData(true);
        manager->ResetData();
        body->SetActive(true);
        manager->SetActive(true);
        return body;
    }

    // Empties the profile's stock of a prop.
    // Writes the stock down to 0 (the wallet never spends a Cartridge, so spending cannot empty it).
    static void EmptyStock(FPSPropType prop) {
        FPSPropState record = FPSPropState::GetPropState(prop);
        record.SetCount(0);
        LocalData::Current()->SavePropState(prop, record);
    }

    FPSShooterWeapon* Gun() const { return manager ? manager->currentShotWeapon.Get() : nullptr; }

    // Frames until `seconds` of game time have passed.
    void Run(float seconds) { rt.RunFor(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.StepFrame();
    }
    // Frames until the predicate holds; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
        return rt.RunUntil(predicate, maxFrames);
    }

    // Turns the view straight at a world point (body yaw and camera pitch), settled.
    void Face(const engine::Vector3& point) {
        engine::Transform* cam = body->cameraTrans;
        const engine::Vector3 d = point - cam->position();
        const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
        body->transform()->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
        cam->set_localRotation(engine::Quaternion::Euler(pitch, 0, 0));
        body->mouseLook.Init(*body->transform(), *cam);
    }

    engine::Runtime rt;
    test_support::TempSaveDir saves;
    test_support::QuietLog quiet;
    Global* boot_ = nullptr;
    FPSController* body = nullptr;
    FPSWeaponManager* manager = nullptr;
};

// Records what a bus event carried, for as long as it lives.
template <class... Ts>
class BusRecorder {
public:
    explicit BusRecorder(const char* name) : name_(name) {
        bz_GlobalEvent<Ts...>::Register(name_, engine::Bind(this, &BusRecorder::On));
    }
    ~BusRecorder() { bz_GlobalEvent<Ts...>::Unregister(name_, engine::Bind(this, &BusRecorder::On)); }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    std::vector<std::tuple<Ts...>> calls;

private:
    void On(Ts... args) { calls.emplace_back(args...); }
    const char* name_;
};

}  // namespace playertest

namespace playertest {

// Every sound the audio manager starts, by clip name and channel, polled once per frame (after the frame's
// updates, since audio plays in real time and short clips end between frames otherwise unnoticed).
class SoundLog : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 1000;
    struct Entry {
        std::string clip;
        int channel;
    };
    std::vector<Entry> started;

    // The names of the started clips, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : started) out.push_back(e.clip);
        return out;
    }

    void LateUpdate() override {
        AudioManager* audio = AudioManager::Instance();
        for (int i = 0; i < AudioManager::AUDIO_SOURCE_MAX_COUNT; ++i) {
            engine::AudioSource* s = audio->Channel(i);
            if (s == nullptr) continue;
            const bool playing = s->isPlaying();
            const std::string clip = s->clip ? s->clip->name() : std::string();
            State& was = state_[static_cast<std::size_t>(i)];
            if (playing && (!was.playing || clip != was.clip || s->time() < was.time))
                started.push_back({clip, i});
            was = {playing, clip, s->time()};
        }
    }

private:
    struct State {
        bool playing = false;
        std::string clip;
        float time = 0.0f;
    };
    std::array<State, AudioManager::AUDIO_SOURCE_MAX_COUNT> state_{};
};

}  // namespace playertest
