// The player's cost per frame: the input record driven as the pads drive it (stick pushed, look delta
// every frame), the weapon manager's fire input with its aim ray, the body (mover, look, eye height) and
// the crosshair, with the held rifle firing one hit-scan shot every frame at a target dummy in the test
// range. Goal (release build): <= 50 us per player frame.
//
// BM_PlayerUpdate times only the player's components (manager, body, crosshair; driven here, the rest of
// the frame runs untimed); BM_PlayerFrame times whole frames of the small range (physics and everything)
// for comparison. Counter of BM_PlayerUpdate: us_per_frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/data/BattleData.h"
#include "boot/BootChain.h"
#include "bots/BotTypes.h"
#include "data/assets/WeaponInfo.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "flow/player/FPSPlayerControl.h"
#include "player/PlayerContent.h"
#include "player/input/FPSInputData.h"

namespace {

std::string ContentRoot() {
    namespace fs = std::filesystem;
    const std::string release = std::string(SKIRMISH_SOURCE_DIR) + "/build/release/content";
    if (fs::exists(release + "/Configs/config.bin")) return release;
    return fs::current_path().parent_path().string() + "/content";
}

struct Range {
    engine::Runtime rt;
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "skirmish-bench-player";
    FPSController* body = nullptr;
    FPSWeaponManager* manager = nullptr;
    FPSWeaponSight* sight = nullptr;
    FPSShooterWeapon* gun = nullptr;
    float sway = 1.0f;
    bool ok = false;
    std::string why;  // what stopped the range from starting

    explicit Range(bool driveByHand) {
        engine::Debug::SetEchoToStderr(false);
        std::filesystem::remove_all(saves);
        engine::Application::SetContentPath(ContentRoot());
        engine::SaveStore::SetDirectory(saves.string());
        engine::Screen::SetDpi(160.0f);
        RegisterBotTypes();
        BootChain::Install();
        engine::SceneObject::Create("Boot")->AddComponent<Global>();
        if (!rt.RunUntil([] { return Global::InitComplete; }, 600)) {
            why = "start-up: " + Global::BootFailure();
            return;
        }

        // A rifle that may fire every frame and never runs dry, so each frame makes one hit-scan shot.
        auto weapons = std::make_shared<WeaponInfo>(*Global::instance()->weaponData);
        for (auto& item : weapons->shooterWeapons) {
            if (item.type != FPSShooterWeaponType::AK47) continue;
            item.weaponPrefab.path = "Templates/Weapons/Rifle";
            item.fireTime = 0.0f;
            item.fireIdleTime = 0.0f;
            item.pullBlotTime = 0.0f;
            item.isEntity = false;
            item.autoFire = true;
            item.fireMode = FPSFireInputMode::Touch;
            item.damageMax = 1;
            item.clipSize = 1000000;
            item.isRecoilSetting = true;
            item.isRotateCamera = false;
        }
        Global::instance()->weaponData = weapons;

        auto load = engine::SceneManager::LoadSceneAsync("Test/PlayerRange");
        if (!rt.RunUntil([&] { return load->isDone(); }, 120) || !load->error().empty()) {
            why = "the range scene did not load: " + load->error();
            return;
        }
        BattleData::InitData(LevelType::Mission, 1);
        BattleData::Mode.ResetData();
        FPSInputData::ResetData();

        PlayerData& p = BattleData::Player;
        p.ShooterWeapon = {FPSShooterWeaponType::AK47};
        p.ThrowWeapon.clear();
        p.MeleeWeapon = FPSMeleeWeaponType::None;
        p.StartWeaponName = "AK47";
        // The battle flow's player object, as a battle spawns it.
        FPSPlayerControl* control = FPSPlayerControl::Instance();
        engine::SceneObject* obj = control->playerObj.Get();
        if (obj == nullptr) {
            why = "no player object";
            return;
        }
        obj->transform()->set_position({0, 0.05f, 0});
        obj->SetActive(true);
        body = control->playerMgr.Get();
        manager = control->playerWeaponMgr.Get();
        if (body == nullptr || manager == nullptr) {
            why = "no body or weapon manager";
            return;
        }
        body->ResetData(true);
        manager->ResetData();
        body->SetActive(true);
        manager->SetActive(true);
        sight = manager->sight.Get();
        gun = manager->currentShotWeapon.Get();
        if (gun == nullptr || sight == nullptr) {
            why = "no gun or crosshair";
            return;
        }
        // Facing the enemy dummy (10 units ahead) with the stick held sideways, so the body keeps moving and
        // the aim sweeps across the dummy.
        for (int i = 0; i < 120; ++i) rt.StepFrame();
        if (driveByHand) {
            manager->set_enabled(false);
            body->set_enabled(false);
            sight->set_enabled(false);
        }
        FPSInputData::ButtonFireDown = true;
        ok = true;
    }
    ~Range() { std::filesystem::remove_all(saves); }

    // The pads' share of a frame: a swaying stick and a small look delta back and forth.
    void Input() {
        sway = -sway;
        FPSInputData::MovementX = 0.3f * sway;
        FPSInputData::MovementY = 0.2f;
        FPSInputData::RotationXY = engine::Vector2(0.05f * sway, 0.0f);
        FPSInputData::ButtonFireDown = true;
        gun->ammo = gun->clipSize;  // keep the magazine full: one shot per frame, no reloads
    }
};

void BM_PlayerUpdate(benchmark::State& state) {
    Range range(true);
    if (!range.ok) {
        state.SkipWithError(("the player range did not start: " + range.why).c_str());
        return;
    }
    double micros = 0.0;
    for (auto _ : state) {
        range.Input();
        const auto start = std::chrono::steady_clock::now();
        range.manager->Update();
        range.body->LateUpdate();
        range.sight->LateUpdate();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        micros += spent.count() * 1e6;
        range.rt.StepFrame();  // the rest of the frame, untimed
    }
    state.counters["us_per_frame"] = micros / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayerUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlayerFrame(benchmark::State& state) {
    Range range(false);
    if (!range.ok) {
        state.SkipWithError(("the player range did not start: " + range.why).c_str());
        return;
    }
    for (auto _ : state) {
        range.Input();
        range.rt.StepFrame();
    }
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
