/*
 * Sorts received goods into at most one weapon entry and a list of gold and props, and shows them
 * on one or two pages. ShowItems resets the paging state, fills it and reaches ShowUI at once or
 * through the delay routine. ShowUI picks the first page, and the button then goes through
 * ShowPropsOrClose, which reads showedWeapon and showDatas to choose between the goods page and
 * the close. Both pages can use the large cell under the weapon root, so making a new one destroys
 * the one before.
 */
#include "ui/hud/ItemGetUI.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "core/pool/PoolManager.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/GoodItem.h"
#include "ui/hud/HudWidgets.h"

namespace {
std::string Word(std::int32_t id) {
    return MultiLanguage::Instance().GetWord(id);
}
const MultiLanguageID& Ids() {
    return MultiLanguage::Config();
}
void ClickSound() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
}
// A copy of the cell template under `root`, at local position (1, 1, 1) and scale 1.
engine::SceneObject* NewCell(const std::shared_ptr<engine::Template>& prefab, engine::SceneObject* root,
                             bool placed) {
    if (!prefab) return nullptr;
    engine::SceneObject* obj = engine::Instantiate(prefab, root);
    if (obj == nullptr) return nullptr;
    // Only the large cell is placed; the cells of the row keep the position they were instantiated
    // with.
    if (placed) obj->transform()->set_localPosition(engine::Vector3(1.0f, 1.0f, 1.0f));
    obj->transform()->set_localScale(engine::Vector3::one);
    return obj;
}
}  // namespace

void ItemGetUI::Awake() {
    hud::SetText(title, Word(Ids().Congratulations));
}

void ItemGetUI::OnEnable() {
    if (engine::Button* b = closeButton.Get())
        b->onClick.Add(engine::Bind(this, &ItemGetUI::ShowPropsOrClose));
}

void ItemGetUI::OnDisable() {
    if (engine::Button* b = closeButton.Get())
        b->onClick.Remove(engine::Bind(this, &ItemGetUI::ShowPropsOrClose));
}

void ItemGetUI::ShowItems(const GoodsTable& items, float delay) {
    AdManager::SetBannerAdVisibled(false);
    // The screen returns to a pool on close, so whatever the last showing left in these fields is
    // reset before the loop fills them.
    weaponCount = -1;
    showWeapon = false;
    showedWeapon = false;
    weaponConfig = nullptr;
    showDatas.clear();
    const Config& tables = BattleContent::Get().Tables();
    for (const auto& [type, amount] : items.entries) {
        const GoodsConfigDefine* row = tables.GetGoodsConfigByID(static_cast<std::int32_t>(type));
        // An entry whose id has no config row is left off the screen.
        if (row == nullptr) continue;
        switch (row->Type) {
            case GoodsClassType::Weapon:
            case GoodsClassType::Zombie:
                // One weapon page: a later weapon entry replaces an earlier one.
                weaponConfig = row;
                showWeapon = true;
                weaponCount = amount;
                break;
            case GoodsClassType::Gold:
            case GoodsClassType::Prop:
                // The row is kept as a pointer into the config tables, which must stay loaded
                // until the goods page has been shown.
                showDatas.emplace_back(row, amount);
                break;
            default:
                break;
        }
    }
    // A wait left from an earlier call would otherwise run ShowUI a second time, on the new
    // entries.
    StopRoutine(waitCor);
    waitCor = {};
    if (delay > 0.0f) {
        waitCor = StartRoutine(ShowAfter(delay));
    } else {
        ShowUI();
    }
}

engine::Routine ItemGetUI::ShowAfter(float delay) {
    co_await engine::Seconds{delay};
    ShowUI();
}

void ItemGetUI::ShowUI() {
    if (showWeapon) {
        hud::SetText(desTexT, "1/2");
        hud::ShowObject(desTexT, !showDatas.empty());
        ShowWeaponPage(!showDatas.empty());
    } else {
        hud::ShowObject(desTexT, false);
        // There is no weapon page to pass. ShowGoodsPage also empties showDatas, so the next press
        // closes.
        showedWeapon = true;
        ShowGoodsPage();
    }
}

void ItemGetUI::DestroyLargeCell() {
    if (WeaponItem* cell = weaponShowItem.Get()) engine::Destroy(cell->gameObject());
    weaponShowItem = nullptr;
}

WeaponItem* ItemGetUI::NewLargeCell() {
    DestroyLargeCell();
    engine::SceneObject* obj = NewCell(weaponPrefab, weaponRoot.Get(), true);
    WeaponItem* cell = obj != nullptr ? obj->GetComponent<WeaponItem>() : nullptr;
    weaponShowItem = cell;
    return cell;
}

void ItemGetUI::ShowWeaponPage(bool goodsFollow) {
    hud::Show(weaponRoot, true);
    hud::Show(propRoot, false);
    showedWeapon = true;
    WeaponItem* cell = NewLargeCell();
    const BattleContent& content = BattleContent::Get();
    const WeaponInfo* weapons = content.Weapons();
    // A row with a gun type is looked up by that gun; with None it is taken as zombie arms and
    // looked up by ZombieType.
    if (weaponConfig != nullptr && weaponConfig->WeaponType != FPSShooterWeaponType::None) {
        const FPSShooterWeaponType gun = weaponConfig->WeaponType;
        const ShooterWeaponItem* item = weapons != nullptr ? weapons->GetWeaponData(gun) : nullptr;
        if (cell != nullptr && item != nullptr)
            cell->ShowWeaponItemGet(item->weaponIcon2.Get(), item->weaponName);
        if (weaponCount == -1) {
            hud::ShowObject(pieceSlider, false);
            hud::ShowObject(pieceText, false);
        } else {
            // The energy now, the grant included.
            const WeaponsDefine* row = FPSWeaponState::GetWeaponDefine(gun);
            // A missing row or a zero cost leaves 0 here, which the slider below shows as a full
            // bar instead of dividing by it.
            const float cost = row != nullptr ? static_cast<float>(row->UnlockEnergyCost) : 0.0f;
            // Read from the saved weapon state when the page is shown, so the caller must have
            // added the grant by then or the bar lags behind the "+count".
            const float energy = static_cast<float>(FPSWeaponState::GetWeaponState(gun).energy);
            if (engine::Slider* slider = pieceSlider.Get()) {
                slider->gameObject()->SetActive(true);
                // With a cost of 200, an energy of 50 gives 0.25, and 260 is held at 1.
                slider->set_value(cost > 0.0f ? std::clamp(energy / cost, 0.0f, 1.0f) : 1.0f);
            }
            hud::SetText(pieceText, "+" + hud::Grouped(weaponCount));
            hud::ShowObject(pieceText, true);
            hud::ShowObject(desTexT, false);
        }
    } else if (weaponConfig != nullptr) {
        hud::ShowObject(pieceSlider, false);
        const MeleeWeaponItem* item =
            weapons != nullptr ? weapons->GetWeaponData(weaponConfig->ZombieType) : nullptr;
        if (cell != nullptr && item != nullptr)
            cell->ShowWeaponItemGet(item->weaponIcon2.Get(), item->weaponName);
    }
    hud::SetText(buttonText, Word(goodsFollow ? Ids().Next : Ids().Get));
}

void ItemGetUI::ShowGoodsPage() {
    hud::ShowObject(pieceSlider, false);
    if (showWeapon) hud::SetText(desTexT, "2/2");
    const PropInfo* props = BattleContent::Get().Props();
    auto prop = [props](const GoodsConfigDefine& row) -> const PropItemData* {
        return props != nullptr ? props->GetPropData(row.PropType) : nullptr;
    };
    // A single good reuses the large cell under the weapon root, so that root is shown even when
    // there was no weapon.
    if (showDatas.size() == 1) {
        hud::Show(weaponRoot, true);
        hud::Show(propRoot, false);
        WeaponItem* cell = NewLargeCell();
        const auto& [row, amount] = showDatas.front();
        if (cell != nullptr) {
            if (row->Type == GoodsClassType::Gold) {
                cell->SetIcon(nullptr, Word(Ids().Gold), amount);
            } else if (const PropItemData* item = prop(*row)) {
                cell->ShowPropItemGet(item->uiSprite.Get(), item->propName, amount);
            }
        }
    } else {
        // An empty list also lands here and shows the row without cells.
        hud::Show(propRoot, true);
        hud::Show(weaponRoot, false);
        for (const auto& [row, amount] : showDatas) {
            engine::SceneObject* obj = NewCell(propPrefab, propRoot.Get(), false);
            if (obj == nullptr) continue;
            // Remembered so that OnCloseUI can destroy the cell; the list holds weak references,
            // so one already gone is skipped there.
            propGameobjects.emplace_back(obj);
            GoodItem* cell = obj->GetComponent<GoodItem>();
            if (cell == nullptr) continue;
            if (row->Type == GoodsClassType::Gold) {
                cell->SetIcon(Word(Ids().Gold), goldSprite, amount, 1);
            } else if (const PropItemData* item = prop(*row)) {
                // The last argument only selects the icon's scale, through the class of
                // GoodsConfig row 2 rather than this entry's own row.
                cell->SetIcon(item->propName, item->uiSprite.Get(), amount, 2);
                // Must follow SetIcon, which writes "+count" into the same text.
                if (row->PropType == FPSPropType::Cartridge) cell->UpdateUnlimitedCount();
            }
        }
    }
    hud::SetText(buttonText, Word(Ids().Get));
    // Emptying the list is what makes the next press close the screen instead of showing this page
    // again.
    showDatas.clear();
}

void ItemGetUI::ShowPropsOrClose() {
    ClickSound();
    // A press while the delay still runs finds showedWeapon false and closes, even with goods
    // waiting.
    if (showedWeapon && !showDatas.empty()) {
        ShowGoodsPage();
        return;
    }
    OnCloseUI();
}

void ItemGetUI::OnCloseUI() {
    ClickSound();
    // Without this, a close during the delay would let ShowUI run later on a screen already back
    // in the pool.
    StopRoutine(waitCor);
    waitCor = {};
    for (const auto& w : propGameobjects)
        if (engine::SceneObject* obj = w.Get()) engine::Destroy(obj);
    propGameobjects.clear();
    DestroyLargeCell();
    hud::ShowObject(pieceSlider, false);
    hud::ShowObject(pieceText, false);
    showDatas.clear();
    // Taken out and cleared before the call, so it runs once and a callback that sets onClose
    // again keeps its new value.
    auto close = std::move(onClose);
    onClose = nullptr;
    if (close) close();
    PoolManager::ReleaseObject(gameObject());
}
