/*
 * Fills a fixed set of slots from a reward list and closes on either button. InitUI looks up the
 * slots and their children by name on each call, and a part the layout lacks is skipped. The
 * buttons are bound only while the component is enabled, and both lead to OnCloseUI, which gives
 * the object back to the pool as its last step.
 */
#include "ui/menu/StarRewardsGetUI.h"

#include <string>

#include "core/pool/PoolManager.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

namespace {
// Gives null when the slot has no child of that name, so callers test the result before using it.
template <class W>
W* ChildWidget(engine::Transform* slot, const char* name) {
    engine::Transform* child = slot->Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<W>() : nullptr;
}
}  // namespace

void StarRewardsGetUI::Wire(bool on) {
    const auto close = engine::Bind(this, &StarRewardsGetUI::OnCloseUI);
    menu::Wire(on, closeBtn, &engine::Button::onClick, close);
    menu::Wire(on, confirmBtn, &engine::Button::onClick, close);
}

void StarRewardsGetUI::OnEnable() {
    Wire(true);
}

void StarRewardsGetUI::OnDisable() {
    Wire(false);
}

engine::Color StarRewardsGetUI::NameColor(GoodsClassType quality) const {
    switch (quality) {
        case GoodsClassType::Gold:
            return blue;
        case GoodsClassType::Prop:
            return yellow;
        case GoodsClassType::Weapon:
            return purple;
        default:
            return engine::Color::white;
    }
}

void StarRewardsGetUI::InitUI(std::vector<GetUIItemData> rewards) {
    items = std::move(rewards);
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        // The layout counts from 1 and the list from 0: slot 0 is "icon1". With two rewards, slots
        // 0 and 1 are filled and slots 2 to 5 are hidden.
        engine::Transform* at = transform()->Find(std::string(kSlotPath) + std::to_string(slot + 1));
        if (at == nullptr) continue;
        const bool shown = slot < items.size();
        at->gameObject()->SetActive(shown);
        if (!shown) continue;
        const GetUIItemData& entry = items[slot];
        if (auto* bg = ChildWidget<engine::Image>(at, "bg")) bg->sprite = entry.frame;
        if (auto* icon = ChildWidget<engine::Image>(at, "icon")) hud::SetSprite(*icon, entry.icon);
        if (auto* count = ChildWidget<engine::Text>(at, "count")) count->set_text(hud::Digits(entry.count));
        if (auto* name = ChildWidget<engine::Text>(at, "name")) {
            name->set_text(entry.name);
            name->color = NameColor(entry.quality);
        }
    }
}

void StarRewardsGetUI::OnCloseUI() {
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
    // onClose is cleared before the call, so a callback that stores a new one there does not lose
    // it.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
    PoolManager::ReleaseObject(gameObject());
}
