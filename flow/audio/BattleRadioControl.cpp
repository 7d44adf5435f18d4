/*
 * Decides in two stages whether a call-out is heard: the type and battle tests come first, then
 * the record lookup and the interval test. A request can therefore pass CanPlayRadio and still
 * stay silent, and a direct call of PlayRadio skips the first stage. Both stages work from the
 * last type and time.
 */
#include "flow/audio/BattleRadioControl.h"

#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/global/AssetsData.h"
#include "data/language/MultiLanguage.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "flow/audio/FPSBattleAudioControl.h"

void BattleRadioControl::ClearData() {
    lastRadioType = RadioType::None;
    lastPlayTime = kLongAgo;
}

void BattleRadioControl::TryPlayRadio(RadioType type, const std::string& sender) {
    if (CanPlayRadio(type)) PlayRadio(type, sender);
}

bool BattleRadioControl::CanPlayRadio(RadioType type) const {
    if (type == lastRadioType) return false;
    if (!BattleData::Mode.IsPVPMode) return false;
    return !BattleData::Settlement.PlayerIsZombie;
}

void BattleRadioControl::PlayRadio(RadioType type, const std::string& name) {
    const RadioData* record = AssetsData::GetRadioData(type);
    if (record == nullptr) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // With a minimum of 5 seconds and a last call-out at 20, a request at 25 is dropped and one at
    // 25.1 plays.
    if (!(now - lastPlayTime > static_cast<double>(record->minDuraion))) return;
    if (record->isShowInBattleMessage) {
        const std::string message = MultiLanguage::Instance().GetWord(record->messageLanguageID);
        bz_GlobalEvent<const char*, const char*>::Send(EventData::BATTLE_AddRadioInfo, name.c_str(),
                                                       message.c_str());
    }
    // The guard is set even when the record has no clips, so a text-only call-out also holds back
    // the next one.
    lastPlayTime = now;
    lastRadioType = type;
    if (!record->audioClips.empty()) {
        const auto index = engine::Random::Range(0, static_cast<std::int32_t>(record->audioClips.size()));
        FPSBattleAudioControl::Play(record->audioClips[static_cast<std::size_t>(index)]);
    }
}
