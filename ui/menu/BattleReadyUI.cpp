/*
 * Runs the screen from InitUI to a single close. InitUI stores the callback, wires the buttons,
 * fills the talent rows and shows the soldier; play, close and the guide hand all lead to
 * OnCloseCommon, which undoes that wiring and reports the result. The callbacks given to rows and
 * dialogs hold the screen weakly, because they can outlive it. Changes made in a talent row or the
 * get-prop dialog come back through UpdateGold.
 */
#include "ui/menu/BattleReadyUI.h"

#include <utility>

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "data/global/GameData.h"
#include "data/global/Global.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/game/FPSGameControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/menu/WeaponModelController.h"

namespace {
// Null when there is no game control or its weapon model is of another type; callers then carry on
// without the soldier.
WeaponModelController* Preview() {
    FPSGameControl* game = FPSGameControl::Instance();
    return game != nullptr ? dynamic_cast<WeaponModelController*>(game->WeaponModel) : nullptr;
}
}  // namespace

void BattleReadyUI::InitUI(LevelType mode, BoolCallback callback) {
    AdManager::SetBannerAdVisibled(false);
    if (engine::Canvas* canvas = mainCanvas.Get())
        if (const Global* boot = Global::instance()) canvas->worldCamera = boot->RenderCamera;
    onCloseUI = std::move(callback);
    open_ = true;
    InitAttribute();
    if (engine::Button* b = playBtn.Get()) b->onClick.Add(engine::Bind(this, &BattleReadyUI::OnStartBattle));
    if (engine::Button* b = closeBtn.Get()) b->onClick.Add(engine::Bind(this, &BattleReadyUI::OnClose));
    if (WeaponModelController* preview = Preview()) preview->ShowPersonModel();
    if (GameData::IsGuideLevel(mode)) {
        engine::Button* target = playBtn.Get();
        // The guide hand may end without a tap through, in which case entered is false and the
        // screen stays open. If the play button has already closed the screen, the open_ test
        // drops the second start.
        FPSUIControl::Instance()->ShowGuideHand(FunGuideOpenState::Level,
                                                target ? target->gameObject() : nullptr,
                                                [self = engine::Weak<BattleReadyUI>(this)](bool entered) {
                                                    if (self && entered) self->OnStartBattle();
                                                });
    }
}

void BattleReadyUI::InitAttribute() {
    std::size_t row = 0;
    for (auto type : {PlayerAttributeType::HealthPoint, PlayerAttributeType::MovingSpeed,
                      PlayerAttributeType::BaseDamage, PlayerAttributeType::HeadShotDamage}) {
        // Rows take the attributes in the listed order, and a layout with fewer rows shows just
        // the first ones: with two, health and moving speed. An empty entry still uses up its
        // attribute, so the later rows keep theirs.
        if (row >= attributes.size()) break;
        if (PlayerAttributeItemUI* item = attributes[row++].Get())
            item->InitUI(type, [self = engine::Weak<BattleReadyUI>(this)] {
                if (self) self->UpdateGold();
            });
    }
}

void BattleReadyUI::InitProp() {
    for (const auto& w : props)
        if (BattleReadyItemUI* item = w.Get())
            item->InitUI([self = engine::Weak<BattleReadyUI>(this)](FPSPropType type) {
                if (self) self->ShowGetPropUI(type);
            });
}

void BattleReadyUI::ShowGetPropUI(FPSPropType type) {
    FPSUIControl::Instance()->ShowGetPropUI(type, [self = engine::Weak<BattleReadyUI>(this)] {
        if (self) self->UpdateUI();
    });
}

void BattleReadyUI::UpdateGold() {
    // The rows are refreshed together, not just the one that called back, and the event then
    // passes the change on to listeners outside this screen.
    for (const auto& w : attributes)
        if (PlayerAttributeItemUI* item = w.Get()) item->UpdateUI();
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, false, false);
}

void BattleReadyUI::DisposeProp() {
    for (const auto& w : props)
        if (BattleReadyItemUI* item = w.Get()) item->DisposeUI();
}

void BattleReadyUI::DisposeAttribute() {
    for (const auto& w : attributes)
        if (PlayerAttributeItemUI* item = w.Get()) item->DisposeUI();
}

void BattleReadyUI::OnStartBattle() {
    OnCloseCommon(true);
}

void BattleReadyUI::OnClose() {
    OnCloseCommon(false);
}

void BattleReadyUI::OnCloseCommon(bool start) {
    // Lets just the first close through. Without it, a second one would release the object to the
    // pool again.
    if (!open_) return;
    open_ = false;
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::BtnTap);
    if (WeaponModelController* preview = Preview()) preview->HidePersonModel();
    if (engine::Button* b = playBtn.Get())
        b->onClick.Remove(engine::Bind(this, &BattleReadyUI::OnStartBattle));
    if (engine::Button* b = closeBtn.Get()) b->onClick.Remove(engine::Bind(this, &BattleReadyUI::OnClose));
    DisposeProp();
    DisposeAttribute();
    // The callback is taken into a local so that it no longer depends on the screen, which is back
    // in its pool by the time it runs. Code that opens the next screen from it therefore finds
    // this one closed.
    BoolCallback callback = std::move(onCloseUI);
    onCloseUI = nullptr;
    PoolManager::ReleaseObject(gameObject());
    if (callback) callback(start);
}
