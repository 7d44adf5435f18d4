#pragma once
// The radio call-outs of the player's bot teammates in arena battles. The same call-out never plays twice
// in a row, and a call-out waits its own minimum interval after the last one of any type (strictly
// longer). A call-out marked for the battle messages is put into the HUD's message list too.
// Persistent singleton; the guard lives for one battle (ClearData when the battle is disposed).
#include <cstdint>
#include <string>

#include "core/singleton/PersistentSingleton.h"
#include "data/assets/DataAssetEnums.h"

class BattleRadioControl : public PersistentSingleton<BattleRadioControl> {
public:
    static constexpr const char* kTypeName = "BattleRadioControl";

    // Before the first call-out of a battle, the last one is long past.
    static constexpr double kLongAgo = -1.0e9;

    RadioType lastRadioType = RadioType::None;
    // When the last call-out played, on the game's real-time clock (seconds since start-up), which a
    // headless run steps: the wall clock would make a run's call-outs, and the random draws behind them,
    // differ from one run of the same seed to the next.
    double lastPlayTime = kLongAgo;

    void Awake() override { ClearData(); }
    void ClearData();
    void TryPlayRadio(RadioType type, const std::string& sender);
    bool CanPlayRadio(RadioType type) const;
    void PlayRadio(RadioType type, const std::string& name);
};
