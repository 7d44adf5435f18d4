/*
 * Runs a battle as a cycle around BattleData's mode state. StartBattle sets the state to Gameing
 * and builds the level, whose callback spawns the player and switches the battle on; GameOver then
 * closes the state, switches everything off and starts the routine for that ending. A routine
 * either resets the data and calls StartBattle again or leads to a result screen, whose answer
 * comes back through OnBattleEnd. Leaving for good hands the end state out first and then runs
 * Dispose, which undoes what Init set up.
 */
#include "flow/battle/FPSBattleControl.h"

#include "battle/data/BattleData.h"
#include "bots/links/AIBattleLinks.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/audio/BattleRadioControl.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/level/FPSLevelControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "player/input/FPSInputData.h"
#include "services/analytics/RUQ.h"

using GameOverEvent = bz_GlobalEvent<GameOverState>;

void FPSBattleControl::Init(EndCallback endCallback) {
    onBattleEnd = std::move(endCallback);
    wait10Sec = 1.0f;
    ConnectBotLinks();
    // The flag keeps a repeated Init from registering the handler twice; Dispose clears it so that
    // the next battle registers again.
    if (!registered_) {
        GameOverEvent::Register(EventData::MODE_CheckGameOver,
                                engine::Bind(this, &FPSBattleControl::GameOver));
        registered_ = true;
    }
    StartBattle(true, true);
}

// The bots find the level's waypoint and special areas, call out on the radio and sound a head shot through
// these links for as long as the battle runs.
void FPSBattleControl::ConnectBotLinks() {
    AIBattleLinks::getWaypointArea = [](std::int32_t mask) {
        return FPSLevelControl::Instance()->GetWaypointArea(static_cast<AIWayPoint>(mask));
    };
    AIBattleLinks::getAreaTrans = [](std::int32_t mask) {
        return FPSLevelControl::Instance()->GetAreaTrans(static_cast<AISpecialAreaType>(mask), true);
    };
    AIBattleLinks::tryPlayRadio = [](RadioType type, const std::string& speaker) {
        BattleRadioControl::Instance()->TryPlayRadio(type, speaker);
    };
    AIBattleLinks::playHeadShotAudio = [] { FPSBattleAudioControl::Instance()->PlayHaedShotAudio(); };
}

// A new level, a replay and a next round pass true for resetData, a revive passes false. The
// position has its own flag because the two revives differ: the counted one resets it, the one
// earned by an advertisement does not.
void FPSBattleControl::StartBattle(bool resetData, bool resetPlayerPos) {
    BattleData::Mode.state = GameOverState::Gameing;
    // The player is spawned and the live parts go on only in the level's callback, because both
    // need the level in place.
    FPSLevelControl::Instance()->SpawnLevel(resetData, [this, resetData, resetPlayerPos] {
        FPSPlayerControl::Instance()->SpawnPlayer(resetData, resetPlayerPos);
        SetBattleActive(true);
    });
}

void FPSBattleControl::SetBattleActive(bool able) {
    FPSUIControl* ui = FPSUIControl::Instance();
    if (IInputUI* input = ui->BattleInputUI()) input->SetActive(able, true);
    if (IBattleUI* hud = ui->BattleStateUI()) hud->SetActive(able);
    FPSPlayerControl::Instance()->SetActive(able);
    FPSLevelControl::Instance()->SetActive(able);
}

void FPSBattleControl::GameOver(GameOverState state) {
    if (BattleData::Mode.state != GameOverState::Gameing) return;
    // Written before anything is switched off, so a request raised by one of the calls below
    // already finds the battle closed.
    BattleData::Mode.state = state;
    FPSUIControl::Instance()->HideBattleInputUI();
    FPSInputData::ResetData();
    SetBattleActive(false);
    switch (state) {
        case GameOverState::AdTryAgain:
            AdTryAgain();
            break;
        case GameOverState::AutoTryAgain:
            StartRoutine(ReviveRoutine(true));
            break;
        case GameOverState::CTWin:
        case GameOverState::TERWin:
            StartRoutine(ResultRoutine(state));
            break;
        case GameOverState::SettingReplay:
            StartRoutine(ReplayRoutine());
            break;
        case GameOverState::SettingHome:
            StartRoutine(QuitRoutine());
            break;
        case GameOverState::NextRound:
            StartRoutine(NextRoundRoutine());
            break;
        default:
            break;
    }
}

void FPSBattleControl::AdTryAgain() {
    if (BattleData::Settlement.IsAdRetryGame) {
        StartRoutine(ResultRoutine(GameOverState::TERWin));
        return;
    }
    // The chance is used up when the offer is made, not when it is accepted. While the flag
    // stands, a further request goes straight to the TERWin result.
    BattleData::Settlement.IsAdRetryGame = true;
    IRewardAdConfirmUI* dialog = FPSUIControl::Instance()->ShowConfirmUI();
    if (dialog == nullptr) {
        // Without the offer the player declines it.
        AdTryAgainRes(false);
        return;
    }
    // The handler is set before the dialog continues, so that an immediate answer is not lost.
    dialog->onClose = [this](bool succ) { AdTryAgainRes(succ); };
    dialog->ContinueGame(true);
}

void FPSBattleControl::AdTryAgainRes(bool succ) {
    if (!succ) {
        StartRoutine(ResultRoutine(GameOverState::TERWin));
        return;
    }
    RUQ::DravonelRevivalLevel(BattleData::Mode.playLevel, "AD", 1, 0);
    StartRoutine(ReviveRoutine(false));
}

void FPSBattleControl::ShowBattleResUI(GameOverState state) {
    // Both ways to a result screen, a win and a declined revive, release the bots here; the replay
    // and quit routines do not pass through and release them on their own.
    FPSAIControl::Instance()->ReleaseAllAIObject();
    FPSUIControl* ui = FPSUIControl::Instance();
    ui->HideBattleStateUI();
    // The screen calls back with the player's choice, which is not the state it was opened with: a
    // CTWin screen may answer NextLevel.
    auto callback = [this](GameOverState s) { OnBattleEnd(s); };
    if (BattleData::Mode.IsPVPMode) {
        ui->ShowPVPBattleResUI(state, callback);
    } else if (BattleData::Mode.playMode == LevelType::Skyscraper) {
        ui->ShowSkyscraperResUI(state, callback);
    } else {
        ui->ShowKillBattleResUI(state, callback);
    }
}

// The next level and the replay start again in the scene already loaded and keep the registration
// and the bot links. Any other answer ends the battle and leaves the scene to the receiver of the
// end state.
void FPSBattleControl::OnBattleEnd(GameOverState state) {
    if (state == GameOverState::NextLevel) {
        BattleData::InitData(BattleData::Mode.playMode, BattleData::Mode.playLevel + 1);
        StartBattle(true, true);
        return;
    }
    if (state == GameOverState::SettingReplay) {
        BattleData::ResetData(true);
        StartBattle(true, true);
        return;
    }
    // The callback must run before Dispose, which clears it.
    if (onBattleEnd) onBattleEnd(state);
    Dispose();
}

void FPSBattleControl::Dispose() {
    wait10Sec = 0;
    onBattleEnd = nullptr;
    FPSLevelControl* level = FPSLevelControl::Instance();
    level->ReleaseWaypoint();
    level->ReleaseObstacle();
    level->ReleaseTriggers();
    level->RemoveAllAreaTrans();
    // The mode goes with the battle: none of its routines (a mode's spawners run on Game) outlives it.
    level->levelMode.reset();
    FPSPlayerControl::Instance()->DisposePlayer();
    BattleRadioControl::Instance()->ClearData();
    AIBattleLinks::Clear();
    if (registered_) {
        GameOverEvent::Unregister(EventData::MODE_CheckGameOver,
                                  engine::Bind(this, &FPSBattleControl::GameOver));
        registered_ = false;
    }
    FPSUIControl* ui = FPSUIControl::Instance();
    ui->HideBattleStateUI();
    ui->HideBattleInputUI();
}

// The sound comes one frame after the request and the result screen one wait later. Whatever the
// field's name says, Init sets that wait to 1 second.
engine::Routine FPSBattleControl::ResultRoutine(GameOverState state) {
    co_await engine::NextFrame{};
    FPSBattleAudioControl::Instance()->PlayGameOver(state);
    co_await engine::Seconds{wait10Sec};
    ShowBattleResUI(state);
}

engine::Routine FPSBattleControl::ReviveRoutine(bool resetPlayerPos) {
    co_await engine::NextFrame{};
    // Sends 3, 2, 1 and 0 with a wait after each, so at 1 second a step the battle restarts about
    // four seconds later.
    for (std::int32_t n = 3; n >= 0; --n) {
        bz_GlobalEvent<std::int32_t>::Send(EventData::BATTLE_UpdateReviveCountDown, n);
        co_await engine::Seconds{wait10Sec};
    }
    // The data is reset before StartBattle, so that the level and the player are spawned from the
    // reset values.
    BattleData::ResetData(false);
    StartBattle(false, resetPlayerPos);
}

engine::Routine FPSBattleControl::NextRoundRoutine() {
    for (std::int32_t n = 3; n >= 0; --n) {
        bz_GlobalEvent<std::int32_t>::Send(EventData::BATTLE_UpdateReviveCountDown, n);
        co_await engine::Seconds{wait10Sec};
    }
    BattleData::ResetData(false);
    // Unlike a revive, which shares the count and the ResetData(false) above, the next round has
    // the level and the player start afresh.
    StartBattle(true, true);
}

engine::Routine FPSBattleControl::ReplayRoutine() {
    co_await engine::NextFrame{};
    RUQ::DravonelRevivalLevel(BattleData::Mode.playLevel, "Setting", 1, 0);
    // The bots are released a frame before the data is reset and the level rebuilt, so none of
    // them is carried into the new run.
    FPSAIControl::Instance()->ReleaseAllAIObject();
    co_await engine::NextFrame{};
    BattleData::ResetData(true);
    StartBattle(true, true);
}

// Quitting shows no result screen and bypasses OnBattleEnd, so this routine settles the battle as
// interrupted, reports the end and disposes by itself. The order matters: the settlement comes
// before the end is reported, and Dispose comes last because it drops the callback.
engine::Routine FPSBattleControl::QuitRoutine() {
    co_await engine::NextFrame{};
    FPSAIControl::Instance()->ReleaseAllAIObject();
    co_await engine::NextFrame{};
    BattleData::SettlementData(LogLevelResult::interruption, 0, false);
    co_await engine::NextFrame{};
    BattleData::BattleEndTask.ResetData();
    // None is also what lets FPSGameControl::TryPlayAd show the leaving advertisement.
    if (onBattleEnd) onBattleEnd(GameOverState::None);
    Dispose();
}
