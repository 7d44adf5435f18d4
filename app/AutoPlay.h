#pragma once
// The --autoplay driver: a scripted player that fights battles through the player's own controls. Each
// frame, before the game's updates, it works the battle control panel as fingers would: the look delta
// turns toward the nearest enemy in sight, the fire button is held while the aim is on it, the reload
// button is pressed when the magazine runs dry, and the move stick walks the navigation mesh toward the
// enemies' area when none is in sight (without a panel it writes the battle input record directly). Its
// choices come from a generator seeded with the run's seed and it reads no clock, so a run with the same seed
// and save folder plays the same battle.
//
// Between fights it works the screens as a player would: it declines every advertisement-or-gold offer (a
// revive, ammunition), and after the battle it takes the item-received pop-up and presses the result
// screen's next button once the result has been presented. Back in the menu it closes the return chain's
// pop-ups and, unless it is walking to a mission, turns the guide hand away; a mission after another mode's
// battle first picks the missions and their current level in the menu.
//
// With a mode other than missions (--mode) it enters that mode from the menu once the menu is at rest: the
// mode's tab (the mode itself while the profile has not unlocked it), then the start of the battle: an arena
// mode through the map grid's random map and the matchmaking, the tower with the profile's next floor. In
// the battle it confirms the arena weapon pick and starts a tower floor without choosing a buff, and after it
// presses through the arena and tower results (the tower's back button, which ends the climb's run). A first
// launch still plays its mission level 1 first; Run counts only the battles of the chosen mode.
//
// It also keeps one line per battle: the mode, the level, the state that ended it, the game seconds fought
// and a hash of the battle sampled once per second of battle time (the player's position and health, every
// living bot's position and health, the kills). When start-up leaves the menu without a battle under way
// (a profile that has played before), it walks the menu to the profile's next mission (MenuWalk): the level
// view's start, every tab of the weapon screen, then the battle-ready screen's play button.
//
// Main thread only; one driver per runtime.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/MenuWalk.h"
#include "battle/data/BattleEnums.h"
#include "data/config/ConfigEnums.h"
#include "engine/math/Vector3.h"

namespace engine {
class Runtime;
}

struct BattleLine {
    LevelType mode = LevelType::None;
    std::int32_t level = 0;
    GameOverState result = GameOverState::None;
    double seconds = 0.0;
    std::uint64_t hash = 0;
};

// "battle Mission level 1: CTWin after 84.3 game seconds, hash 0123456789abcdef".
std::string FormatBattleLine(const BattleLine& line);

class AutoPlayer {
public:
    // Installs the driver on the runtime's frame (the input before the updates, the sampling at the end).
    AutoPlayer(engine::Runtime& runtime, std::uint32_t seed, LevelType mode = LevelType::Mission);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Called with each battle's line when the menu is back after it.
    std::function<void(const BattleLine&)> onBattle;

    struct Outcome {
        bool returned = false;  // a battle ended and the menu came back
        bool quit = false;      // a quit request ended the run first
        std::string refused;    // why the battle was refused, when it could not start
        std::int64_t frames = 0;
    };
    // Steps frames until `battles` battles (of the chosen mode) have ended and the menu is back, a start
    // request is refused, a quit is requested or `maxFrames` have run.
    Outcome Run(std::int64_t maxFrames, int battles = 1);

    const std::vector<BattleLine>& battles() const { return lines_; }

private:
    void Drive();
    // Enters the chosen mode from a menu at rest; true when it did this frame.
    bool EnterMode();
    std::size_t BattlesOfMode() const;
    void Sample();
    void OnBackToMenu(GameOverState state);
    void Release();
    std::uint32_t Next();
    float Uniform(float lo, float hi);

    engine::Runtime& runtime_;
    LevelType mode_;
    int menuAtRest_ = 0;
    std::vector<int> hooks_;
    std::vector<BattleLine> lines_;
    std::uint64_t rng_;
    MenuWalk walk_;
    bool requested_ = false;
    bool missionPicked_ = false;
    bool hooked_ = false;

    // The battle under way.
    bool inBattle_ = false;
    double battleSeconds_ = 0.0;
    std::int64_t samples_ = 0;
    std::uint64_t hash_ = 0;

    // Driving state.
    bool hasHome_ = false;
    engine::Vector3 home_;
    engine::Vector3 front_;
    engine::Vector3 unstick_;
    engine::Vector3 goal_;
    engine::Vector3 waypoint_;
    bool hasWaypoint_ = false;
    float replanIn_ = 0.0f;
    float strafe_ = 0.0f;
    float strafeFor_ = 0.0f;
    float stuckCheckIn_ = 0.0f;
    engine::Vector3 stuckFrom_;
    float unstickFor_ = 0.0f;
    int firePulse_ = 0;
};
