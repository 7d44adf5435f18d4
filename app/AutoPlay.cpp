#include "app/AutoPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/data/BattleData.h"
#include "bots/framework/vControlAI.h"
#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/system/Application.h"
#include "engine/ui/Button.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/game/FPSGameControl.h"
#include "flow/level/FPSLevelControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "player/input/FPSInputData.h"
#include "player/input/InputUI.h"
#include "player/weapons/FPSShooterWeapon.h"
#include "ui/hud/BattleBuffUI.h"
#include "ui/hud/BattleResUI.h"
#include "ui/hud/ItemGetUI.h"
#include "ui/hud/MatchResUI.h"
#include "ui/hud/MilitaryRankProgressUI.h"
#include "ui/hud/SkyscraperResUI.h"
#include "ui/menu/AppEvaluationUI.h"
#include "ui/menu/GlobalHandUI.h"
#include "ui/menu/MatchSelectWeaponUI.h"
#include "ui/menu/OfflineRewardUI.h"
#include "ui/menu/RewardAdConfirmUI.h"
#include "ui/menu/SceneUI.h"
#include "ui/menu/SignInUI.h"
#include "ui/menu/StarRewardUI.h"
#include "ui/menu/TaskUI.h"

using engine::Vector3;

namespace {

const char* StateName(GameOverState state) {
    switch (state) {
        case GameOverState::None:
            return "None";
        case GameOverState::Gameing:
            return "Gameing";
        case GameOverState::AdTryAgain:
            return "AdTryAgain";
        case GameOverState::AutoTryAgain:
            return "AutoTryAgain";
        case GameOverState::CTWin:
            return "CTWin";
        case GameOverState::TERWin:
            return "TERWin";
        case GameOverState::SettingReplay:
            return "SettingReplay";
        case GameOverState::SettingHome:
            return "SettingHome";
        case GameOverState::NextRound:
            return "NextRound";
        case GameOverState::NextLevel:
            return "NextLevel";
    }
    return "Unknown";
}

constexpr std::uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a, 64 bits

void Mix(std::uint64_t& hash, std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

// Millimetres: the hash sees what a player would, not the last bits of a float.
std::int64_t Milli(float v) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1000.0));
}

void MixPosition(std::uint64_t& hash, const Vector3& p) {
    Mix(hash, Milli(p.x));
    Mix(hash, Milli(p.y));
    Mix(hash, Milli(p.z));
}

// A bot that is still fighting, or null.
vControlAI* LivingBot(const engine::Weak<engine::SceneObject>& w) {
    engine::SceneObject* obj = w.Get();
    if (obj == nullptr || !obj->activeInHierarchy()) return nullptr;
    vControlAI* ai = obj->GetComponent<vControlAI>();
    if (ai == nullptr || ai->isDead()) return nullptr;
    return ai;
}

// Where on a bot the aim goes: its chest.
Vector3 AimPoint(const vControlAI& bot) {
    return bot.transform()->position() + Vector3(0.0f, 1.2f, 0.0f);
}

float YawOf(const Vector3& d) {
    return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

// Pitch in the look's sense: positive looks down.
float PitchOf(const Vector3& d) {
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return -std::atan2(d.y, flat) * engine::Mathf::Rad2Deg;
}

// The player's current camera pitch (positive down).
float CameraPitch(const engine::Transform& camera) {
    return engine::Mathf::DeltaAngle(0.0f, camera.eulerAngles().x);
}

// Touches a button as a finger would: only one on screen that takes touches.
bool Press(engine::Button* button) {
    if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable())
        return false;
    button->onClick();
    return true;
}

// An offer of an advertisement or a purchase (a revive, ammunition) is declined: the scripted player
// watches no advertisements and spends no gold. True when one was on screen.
bool DeclineOffers() {
    auto* offer = ObjectPoolRoot::ActiveCopy<RewardAdConfirmUI>();
    return offer != nullptr && Press(offer->closeBtn.Get());
}

// After a battle the result screen presents what the battle earned; once it has, the player takes the
// item-received pop-up on top of it (when a gun was unlocked) and then presses next. Screens are pooled
// copies under the pool root.
void PressResultButtons() {
    if (auto* received = ObjectPoolRoot::ActiveCopy<ItemGetUI>()) {
        if (Press(received->closeButton.Get())) return;
    }
    if (auto* result = ObjectPoolRoot::ActiveCopy<BattleResUI>(); result != nullptr && result->isPresented) {
        if (Press(result->nextBtn.Get())) return;
    }
    if (auto* arena = ObjectPoolRoot::ActiveCopy<MatchResUI>(); arena != nullptr && arena->isPresented) {
        if (Press(arena->nextBtn.Get())) return;
    }
    if (auto* tower = ObjectPoolRoot::ActiveCopy<SkyscraperResUI>()) Press(tower->backBtn.Get());
}

// Back at the menu, its return chain opens pop-ups one after the other (the offline reward, the sign-in, the
// star rewards, the rate request, the tasks, the rank progress); the player closes each as it comes, taking
// nothing and declining the rating. True when one was on screen.
bool CloseMenuPopUps() {
    using Root = ObjectPoolRoot;
    if (auto* offline = Root::ActiveCopy<OfflineRewardUI>(); offline && Press(offline->closeBtn.Get()))
        return true;
    if (auto* signIn = Root::ActiveCopy<SignInUI>(); signIn && Press(signIn->closeBtn.Get())) return true;
    if (auto* stars = Root::ActiveCopy<StarRewardUI>(); stars && Press(stars->closeBtn.Get())) return true;
    if (auto* rating = Root::ActiveCopy<AppEvaluationUI>(); rating && Press(rating->cancelBtn.Get()))
        return true;
    if (auto* tasks = Root::ActiveCopy<TaskUI>(); tasks && Press(tasks->closeBtn.Get())) return true;
    auto* rank = Root::ActiveCopy<MilitaryRankProgressUI>();
    return rank != nullptr && Press(rank->close.Get());
}

// A guide hand in the menu points at the mission's start; a player headed elsewhere turns it away. True
// when one was on screen.
bool DismissGuideHands() {
    auto* hand = ObjectPoolRoot::ActiveCopy<GlobalHandUI>();
    return hand != nullptr && Press(hand->backBtn.Get());
}

// The screens a battle opens before the fight: the arena weapon pick is confirmed as it stands and a tower
// floor starts without a buff. True when one was on screen.
bool StartPastBattleScreens() {
    if (auto* pick = ObjectPoolRoot::ActiveCopy<MatchSelectWeaponUI>(); pick != nullptr && pick->isActive()) {
        if (Press(pick->confirmBtn.Get())) return true;
    }
    auto* buffs = ObjectPoolRoot::ActiveCopy<BattleBuffUI>();
    return buffs != nullptr && Press(buffs->startBtn.Get());
}

// Whom the player fights: the enemy soldiers and the zombies, or every human once the player is a zombie.
std::vector<const std::vector<engine::Weak<engine::SceneObject>>*> Enemies() {
    FPSAIControl* ai = FPSAIControl::Instance();
    if (BattleData::Settlement.PlayerIsZombie) return {&ai->totalActivePersonObjs};
    return {&ai->activePersonTObjs, &ai->activeZombieObjs};
}

// The mode tab's button of the menu.
engine::Button* ModeButton(const SceneUI& menu, LevelType mode) {
    switch (mode) {
        case LevelType::PVPTeam:
            return menu.pvpModeBtn.Get();
        case LevelType::PVPZombie:
            return menu.zombieModeBtn.Get();
        case LevelType::PVPMelee:
            return menu.meleeModeBtn.Get();
        case LevelType::PVPSniper:
            return menu.sniperModeBtn.Get();
        case LevelType::PVPElimination:
            return menu.eliminaModeBtn.Get();
        case LevelType::Skyscraper:
            return menu.towerModeBtn.Get();
        default:
            return nullptr;
    }
}

// The menu with no battle asked for: a launch that did not head straight into a battle, or the menu back
// after an earlier battle of the run (the menu is hidden from a start request to the return).
bool NoStartUnderWay(const FPSGameControl& game) {
    if (game.currentScene != SceneType::GameMain || BattleData::Mode.state == GameOverState::Gameing)
        return false;
    if (game.currentMode == LevelType::None) return true;
    const auto* menu = dynamic_cast<const SceneUI*>(game.sceneUI);
    return menu != nullptr && menu->gameObject()->activeInHierarchy();
}

bool BattleRunning() {
    FPSGameControl* game = FPSGameControl::Instance();
    if (game == nullptr || game->currentScene == SceneType::GameMain) return false;
    if (BattleData::Mode.state != GameOverState::Gameing) return false;
    FPSPlayerControl* pc = FPSPlayerControl::Instance();
    const FPSController* body = pc->playerMgr.Get();
    const engine::SceneObject* obj = pc->playerObj.Get();
    return body != nullptr && body->gameActive && obj != nullptr && obj->activeInHierarchy();
}

}  // namespace

std::string FormatBattleLine(const BattleLine& line) {
    char buffer[192];
    std::snprintf(buffer, sizeof buffer, "battle %s level %d: %s after %.1f game seconds, hash %016llx",
                  std::string(ConfigEnumName(line.mode)).c_str(), static_cast<int>(line.level),
                  StateName(line.result), line.seconds, static_cast<unsigned long long>(line.hash));
    return buffer;
}

AutoPlayer::AutoPlayer(engine::Runtime& runtime, std::uint32_t seed, LevelType mode)
    : runtime_(runtime), mode_(mode), rng_(0x9e3779b97f4a7c15ull ^ seed) {
    hooks_.push_back(runtime_.AddPhaseHook(engine::FramePhase::FrameStart, [this] { Drive(); }));
    hooks_.push_back(runtime_.AddPhaseHook(engine::FramePhase::FrameEnd, [this] { Sample(); }));
}

AutoPlayer::~AutoPlayer() {
    for (int token : hooks_) runtime_.RemovePhaseHook(token);
    if (FPSGameControl* game = FPSGameControl::Instance(); game != nullptr && hooked_)
        game->onBackToMenu = nullptr;
}

std::uint32_t AutoPlayer::Next() {
    // splitmix64
    rng_ += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = rng_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float AutoPlayer::Uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

std::size_t AutoPlayer::BattlesOfMode() const {
    if (mode_ == LevelType::Mission) return lines_.size();
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [this](const BattleLine& l) { return l.mode == mode_; }));
}

AutoPlayer::Outcome AutoPlayer::Run(std::int64_t maxFrames, int battles) {
    Outcome out;
    const std::size_t wanted = BattlesOfMode() + static_cast<std::size_t>(std::max(1, battles));
    FPSGameControl* game = FPSGameControl::Instance();
    const std::int32_t refusedBefore = game != nullptr ? game->battlesRefused : 0;
    while (out.frames < maxFrames && BattlesOfMode() < wanted) {
        if (engine::Application::quitRequested()) {
            out.quit = true;
            break;
        }
        if (game != nullptr && game->battlesRefused > refusedBefore) {
            out.refused = game->lastRefusal;
            break;
        }
        runtime_.StepFrame();
        ++out.frames;
    }
    out.returned = BattlesOfMode() >= wanted;
    return out;
}

namespace {

// The battle's control panel while it is open.
InputUI* Panel() {
    engine::SceneObject* obj = FPSUIControl::Instance()->battleInputUI.Get();
    return obj != nullptr && obj->activeInHierarchy() ? obj->GetComponent<InputUI>() : nullptr;
}

// Holds the panel's controls as fingers would leave them: the stick pushed by the axes, and fire held on
// the left fire button (the right fire zone for a weapon without it). The look pad, untouched, keeps the
// look delta it is given. Without a panel the input record takes them directly.
void PressControls(float moveX, float moveY, const engine::Vector2& look, bool fire) {
    FPSInputData::RotationXY = look;
    InputUI* panel = Panel();
    JoystickPad* stick = panel != nullptr ? panel->movementCtrl.Get() : nullptr;
    if (stick == nullptr) {
        FPSInputData::MovementX = moveX;
        FPSInputData::MovementY = moveY;
        FPSInputData::SetButtonState(ButtonInputType::Fire, fire);
        return;
    }
    stick->horizontalVirtualAxis = moveX;
    stick->verticalVirtualAxis = moveY;
    PlayerData& player = BattleData::Player;
    ButtonHandle* left = panel->btnLeftFire.Get();
    const bool leftShown = left != nullptr && left->gameObject()->activeInHierarchy();
    if (left != nullptr) left->isDown = fire && leftShown;
    player.IsLeftFireDown = fire && leftShown;
    player.IsRightFireDown = fire && !leftShown;
}

}  // namespace

void AutoPlayer::Release() {
    PressControls(0.0f, 0.0f, engine::Vector2(0.0f, 0.0f), false);
}

void AutoPlayer::OnBackToMenu(GameOverState state) {
    FPSGameControl* game = FPSGameControl::Instance();
    BattleLine line;
    line.mode = game->currentMode;
    line.level = game->currentLevel;
    line.result = state;
    line.seconds = battleSeconds_;
    line.hash = hash_;
    inBattle_ = false;
    lines_.push_back(line);
    if (onBattle) onBattle(line);
}

void AutoPlayer::Sample() {
    FPSGameControl* game = FPSGameControl::Instance();
    if (game == nullptr) return;
    if (!inBattle_ && game->currentScene != SceneType::GameMain) {
        // A new battle: its clock and hash start over.
        inBattle_ = true;
        hasHome_ = false;
        battleSeconds_ = 0.0;
        samples_ = 0;
        hash_ = kHashStart;
    }
    if (!inBattle_ || !BattleRunning()) return;
    battleSeconds_ += static_cast<double>(engine::Time::deltaTime());
    while (battleSeconds_ + 1e-9 >= static_cast<double>(samples_ + 1)) {
        ++samples_;
        Mix(hash_, samples_);
        FPSPlayerControl* pc = FPSPlayerControl::Instance();
        if (engine::Transform* t = pc->playerTrans.Get()) MixPosition(hash_, t->position());
        if (vHealthController* health = pc->playerHealthMgr.Get())
            Mix(hash_, std::llround(static_cast<double>(health->currentHealth())));
        Mix(hash_, BattleData::Settlement.KillCount);
        FPSAIControl* ai = FPSAIControl::Instance();
        for (const auto* roster : {&ai->activePersonTObjs, &ai->activePersonCTObjs, &ai->activeZombieObjs}) {
            for (const auto& w : *roster) {
                vControlAI* bot = LivingBot(w);
                if (bot == nullptr) continue;
                MixPosition(hash_, bot->transform()->position());
                Mix(hash_, std::llround(static_cast<double>(bot->currentHealth())));
            }
        }
    }
}

bool AutoPlayer::EnterMode() {
    FPSGameControl* game = FPSGameControl::Instance();
    auto* menu = dynamic_cast<SceneUI*>(game->sceneUI);
    const bool atRest = game->currentScene == SceneType::GameMain && menu != nullptr &&
                        menu->gameObject()->activeInHierarchy() &&
                        BattleData::Mode.state != GameOverState::Gameing;
    menuAtRest_ = atRest ? menuAtRest_ + 1 : 0;
    // Half a second of the menu at rest: the return chain's pop-ups have had their frames.
    if (requested_ || menuAtRest_ < 30) return false;
    requested_ = true;
    Press(ModeButton(*menu, mode_));
    if (menu->currentMode != mode_) menu->SelectMode(mode_);
    if (mode_ == LevelType::Skyscraper) {
        const LocalData* profile = Global::localData();
        menu->currSelectLevel = std::max(1, profile != nullptr ? profile->currFloor : 1);
    }
    menu->StartGame(true);
    return true;
}

void AutoPlayer::Drive() {
    FPSGameControl* game = FPSGameControl::Instance();
    if (game == nullptr) return;
    if (!hooked_) {
        hooked_ = true;
        game->onBackToMenu = [this, previous = game->onBackToMenu](GameOverState state) {
            if (previous) previous(state);
            OnBackToMenu(state);
        };
    }
    // The mission walk taps through the guide hands; any other time in the menu they are turned away.
    const bool walking = mode_ == LevelType::Mission && !requested_ && lines_.empty();
    if (game->currentScene == SceneType::GameMain &&
        (CloseMenuPopUps() || (!walking && DismissGuideHands()))) {
        Release();
        return;
    }
    // The menu with no battle asked for (a profile that has played before): the walk through the menu's
    // screens to the profile's next mission.
    if (mode_ != LevelType::Mission) {
        if (EnterMode()) return;
    } else if (!requested_ && lines_.empty() && NoStartUnderWay(*game)) {
        // Back from another mode's battle the menu may show that mode, or the level the tower's start left
        // chosen: the player picks the missions and their current level first.
        if (auto* menu = dynamic_cast<SceneUI*>(game->sceneUI); menu != nullptr && !missionPicked_) {
            missionPicked_ = true;
            if (menu->currentMode != LevelType::Mission) menu->SelectMode(LevelType::Mission);
            menu->SelectCurrentLevel(true);
            if (const LocalData* profile = Global::localData())
                menu->currSelectLevel = std::max(1, profile->currLevel);
            return;
        }
        requested_ = walk_.Step(*game);
        return;
    }
    if (DeclineOffers() || StartPastBattleScreens()) {
        Release();
        return;
    }
    if (!BattleRunning()) {
        Release();
        if (inBattle_) PressResultButtons();
        return;
    }

    FPSPlayerControl* pc = FPSPlayerControl::Instance();
    engine::Transform* body = pc->playerTrans.Get();
    engine::Transform* camera = pc->playerCameraTrans.Get();
    FPSController* controller = pc->playerMgr.Get();
    FPSWeaponManager* weapons = pc->playerWeaponMgr.Get();
    if (body == nullptr || camera == nullptr || controller == nullptr) {
        Release();
        return;
    }
    const float dt = engine::Time::deltaTime();
    const Vector3 eye = camera->position();
    const Vector3 feet = body->position();

    // The nearest enemy in sight, and the nearest enemy at all.
    const int sightMask = weapons != nullptr && (weapons->obstacleLayer | weapons->damageLayer) != 0
                              ? (weapons->obstacleLayer | weapons->damageLayer)
                              : engine::Physics::DefaultRaycastLayers;
    vControlAI* seen = nullptr;
    vControlAI* nearest = nullptr;
    float seenDistance = 1e9f;
    float nearestDistance = 1e9f;
    for (const auto* roster : Enemies()) {
        for (const auto& w : *roster) {
            vControlAI* bot = LivingBot(w);
            if (bot == nullptr) continue;
            const Vector3 aim = AimPoint(*bot);
            const float distance = (aim - eye).magnitude();
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = bot;
            }
            if (distance >= seenDistance) continue;
            engine::RaycastHit hit;
            const bool blocked = engine::Physics::Linecast(eye, aim, hit, sightMask,
                                                           engine::QueryTriggerInteraction::Ignore) &&
                                 hit.transform != nullptr && !hit.transform->IsChildOf(bot->transform());
            if (!blocked) {
                seen = bot;
                seenDistance = distance;
            }
        }
    }

    // Reload: an empty magazine at once, a half-empty one when nothing is in sight.
    FPSShooterWeapon* gun =
        weapons != nullptr && weapons->IsShotWeapon() ? weapons->currentShotWeapon.Get() : nullptr;
    const bool reloading = gun != nullptr && gun->IsReloading();
    if (gun != nullptr && !reloading && gun->totalAmmo > 0 &&
        (gun->ammo == 0 || (seen == nullptr && gun->ammo * 2 < gun->clipSize))) {
        if (InputUI* panel = Panel())
            panel->OnReload();
        else
            weapons->WeaponReload();
    }

    // The enemies' side of the level: the area of the first enemy spawn record (lowest area bit of its mask).
    if (!hasHome_) {
        hasHome_ = true;
        home_ = feet;
        front_ = feet + body->forward() * 10.0f;
        const LevelSingleData* level = BattleData::Mode.LevelData.get();
        if (level != nullptr && !level->t.empty()) {
            const auto mask = static_cast<std::uint32_t>(level->t.front().area);
            for (const LevelAreaData& area : level->areas) {
                if (mask != 0 && (mask & (1u << static_cast<std::uint32_t>(area.area))) != 0) {
                    front_ = area.position;
                    break;
                }
            }
        }
    }

    // Look: at the enemy in sight, else at the nearest enemy (so the aim is there when it comes into
    // sight), else toward the enemies' side.
    Vector3 lookAt = Vector3(front_.x, eye.y, front_.z);
    if (seen != nullptr) {
        lookAt = AimPoint(*seen);
    } else if (nearest != nullptr) {
        lookAt = AimPoint(*nearest);
    }

    // Walk (a direction in the world): in sight, keep a fighting distance and step sideways now and then;
    // out of sight, over the navigation mesh toward the nearest enemy until close, or back to where the
    // player started when no enemy is about. Never into the enemies' spawn area.
    Vector3 walk;
    strafeFor_ -= dt;
    if (strafeFor_ <= 0.0f) {
        strafeFor_ = Uniform(0.6f, 1.8f);
        const float pick = Uniform(0.0f, 1.0f);
        strafe_ = pick < 0.35f ? -1.0f : (pick < 0.7f ? 1.0f : 0.0f);
    }
    const Vector3 toLook = Vector3(lookAt.x - feet.x, 0.0f, lookAt.z - feet.z).normalized();
    const Vector3 side = Vector3(toLook.z, 0.0f, -toLook.x);
    if (seen != nullptr) {
        if (seenDistance > 18.0f) walk = toLook;
        if (seenDistance < 9.0f) walk = toLook * -1.0f;
        walk = walk + side * strafe_;
    } else {
        Vector3 goal = home_;
        if (nearest != nullptr && nearestDistance > 10.0f) goal = nearest->transform()->position();
        replanIn_ -= dt;
        if (replanIn_ <= 0.0f || (goal - goal_).sqrMagnitude() > 4.0f) {
            replanIn_ = 0.5f;
            goal_ = goal;
            hasWaypoint_ = false;
            engine::NavMeshHit from, to;
            engine::NavMeshPath path;
            if (engine::NavMesh::SamplePosition(feet, from, 2.0f, engine::NavMesh::AllAreas) &&
                engine::NavMesh::SamplePosition(goal, to, 4.0f, engine::NavMesh::AllAreas) &&
                engine::NavMesh::CalculatePath(from.position, to.position, engine::NavMesh::AllAreas, path)) {
                for (const Vector3& corner : path.corners()) {
                    if (Vector3(corner.x - feet.x, 0.0f, corner.z - feet.z).magnitude() > 0.6f) {
                        waypoint_ = corner;
                        hasWaypoint_ = true;
                        break;
                    }
                }
            }
        }
        const Vector3 toWaypoint(waypoint_.x - feet.x, 0.0f, waypoint_.z - feet.z);
        if (hasWaypoint_ && toWaypoint.magnitude() > 0.6f && (goal - feet).magnitude() > 1.5f)
            walk = toWaypoint.normalized();
    }

    // Stuck against something while walking: a short step to a random side.
    stuckCheckIn_ -= dt;
    if (stuckCheckIn_ <= 0.0f) {
        stuckCheckIn_ = 1.0f;
        if (walk.magnitude() > 0.1f && (feet - stuckFrom_).magnitude() < 0.3f) {
            unstickFor_ = 0.5f;
            unstick_ = side * (Uniform(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f) - toLook * 0.5f;
        }
        stuckFrom_ = feet;
    }
    if (unstickFor_ > 0.0f) {
        unstickFor_ -= dt;
        walk = unstick_;
    }
    // The stick in the body's frame.
    const float moveX = std::clamp(Vector3::Dot(walk, body->right()), -1.0f, 1.0f);
    const float moveY = std::clamp(Vector3::Dot(walk, body->forward()), -1.0f, 1.0f);

    // The look delta: a share of the remaining angle each frame, as a finger dragging on the look pad.
    const Vector3 d = lookAt - eye;
    const float yawErr = engine::Mathf::DeltaAngle(body->eulerAngles().y, YawOf(d));
    const float pitchErr = PitchOf(d) - CameraPitch(*camera);
    const float xs = std::max(0.01f, controller->mouseLook.XSensitivity);
    const float ys = std::max(0.01f, controller->mouseLook.YSensitivity);
    const float yawStep = std::clamp(yawErr * 0.25f, -8.0f, 8.0f);
    const float pitchStep = std::clamp(pitchErr * 0.25f, -6.0f, 6.0f);
    const engine::Vector2 look(yawStep / xs, -pitchStep / ys);

    // Fire while the aim is on the enemy in sight: held for guns that fire while held, tapped otherwise.
    bool fire = false;
    if (seen != nullptr && !reloading) {
        const float tolerance =
            std::max(1.0f, std::atan2(0.3f, std::max(seenDistance, 0.1f)) * engine::Mathf::Rad2Deg);
        if (std::fabs(yawErr) < tolerance && std::fabs(pitchErr) < tolerance * 1.5f) {
            const bool held = weapons == nullptr || weapons->FireMode() == FPSFireInputMode::Touch;
            fire = held || (++firePulse_ % 8) < 4;
        }
    }

    PressControls(moveX, moveY, look, fire);
}
