/*
 * Shows the player's current buffs as a row of pooled icons. Setting up spawns one item per buff,
 * places it in the aligned row and lets it draw itself from its table row; disposal takes the
 * items out and returns them to the pool. The item list links the two steps, so each setup needs a
 * disposal before the next, or the earlier items are lost track of.
 */
#include "ui/hud/BattleBuffStateUI.h"

#include "battle/buffs/BattleBuffState.h"
#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "core/pool/PoolManager.h"
#include "data/assets/PlayerInfo.h"
#include "engine/core/SceneObject.h"
#include "ui/hud/HudWidgets.h"

void hud::ShowBuffLook(const BattleBuffDefine& row,
                       const std::vector<engine::Weak<engine::SceneObject>>& stars,
                       const engine::Weak<engine::Image>& icon, const engine::Weak<engine::Image>& ban,
                       float banWeaponScale, float otherScale) {
    const auto level = static_cast<std::int32_t>(row.LvType);
    // Star i lights from level i + 1: level 2 lights the first two, level 0 none.
    for (std::size_t i = 0; i < stars.size(); ++i) Show(stars[i], level >= static_cast<std::int32_t>(i) + 1);
    if (engine::Image* img = icon.Get()) {
        const PlayerInfo* player = BattleContent::Get().Player();
        const SpriteLink* link = player != nullptr ? player->GetBuffIcon(row.IconID) : nullptr;
        // With no icon found the sprite is cleared, so a reused item does not keep its former
        // picture.
        img->sprite = link != nullptr ? link->Get() : nullptr;
        // Must follow the sprite, whose size it takes.
        img->SetNativeSize();
        const float s = row.PropertyType == BattleBuffPropertyType::BanWeapon ? banWeaponScale : otherScale;
        img->transform()->set_localScale(engine::Vector3(s, s, s));
    }
    Enable(ban, row.PropertyType == BattleBuffPropertyType::BanProp ||
                    row.PropertyType == BattleBuffPropertyType::BanWeapon);
}

void BattleBuffStateItem::InitState(std::int32_t buffID) {
    if (const BattleBuffDefine* row = BattleBuffState::GetBuff(buffID))
        hud::ShowBuffLook(*row, starList, imgIcon, imgBan, kBanWeaponScale, kOtherScale);
}

void BattleBuffStateUI::OnInitBuff() {
    buffItemList = std::make_unique<std::vector<engine::Weak<BattleBuffStateItem>>>();
    DynamicAlignmentUI* row = container.Get();
    if (!itemPrefab || row == nullptr) return;
    for (const BattleBuffDefine& buff : BattleData::Player.BuffState->playerBuffList) {
        engine::SceneObject* obj = PoolManager::SpawnObject(itemPrefab);
        if (obj == nullptr) continue;
        auto* item = obj->GetComponent<BattleBuffStateItem>();
        if (item == nullptr) {
            // An instance without the item component goes straight back to the pool, as the list
            // could not track it.
            PoolManager::ReleaseObject(obj);
            continue;
        }
        obj->transform()->SetParent(row->transform(), false);
        row->AddChild(obj, -1, false);
        obj->transform()->set_localScale(engine::Vector3::one);
        item->InitState(buff.ID);
        buffItemList->emplace_back(item);
    }
    row->Realign(0);
}

void BattleBuffStateUI::OnDisposeBuff() {
    // Makes disposal harmless before any setup and when repeated.
    if (!buffItemList) return;
    DynamicAlignmentUI* row = container.Get();
    for (const auto& w : *buffItemList) {
        BattleBuffStateItem* item = w.Get();
        // The handles are weak, so items destroyed in the meantime are passed over.
        if (item == nullptr) continue;
        // Taken out of the row first, so that the row does not go on holding an object the pool
        // may hand out again.
        if (row) row->RemoveChild(item->gameObject(), false);
        PoolManager::ReleaseObject(item->gameObject(), true);
    }
    buffItemList.reset();
}
