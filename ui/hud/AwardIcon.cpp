/*
 * Fills reward icons and, for a whole row of them, can also hand out the goods shown. The row
 * function walks a fixed number of slots, passes each listed good to its icon, and grants it in
 * the same pass. Granting does not depend on the widgets, so a missing icon never costs the player
 * a reward.
 */
#include "ui/hud/AwardIcon.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "data/task/FPSTaskControl.h"
#include "data/wallet/IAPHandle.h"
#include "engine/ui/Sprite.h"
#include "ui/hud/HudWidgets.h"

void AwardIcon::SetIcon(GoodsType type, std::int32_t count, float scale,
                        const std::optional<std::string>& name, bool isTrue) {
    if (engine::Image* image = icon.Get()) {
        hud::SetSprite(*image, FPSTaskControl::Instance()->GetSpriteByGoodsType(type).Get());
        const GoodsConfigDefine* row =
            BattleContent::Get().Tables().GetGoodsConfigByID(static_cast<std::int32_t>(type));
        const bool gold = row != nullptr && row->Type == GoodsClassType::Gold;
        // Gold keeps the full scale and other goods, including those without a table row, are
        // drawn at 0.4 of it: scale 1 gives 0.4 by 0.4, with z left at 1.
        const float flat = gold ? scale : 0.4f * scale;
        image->transform()->set_localScale(engine::Vector3(flat, flat, scale));
    }
    hud::SetText(countText, hud::Digits(count));
    if (name.has_value()) {
        hud::SetText(nameText, *name);
        hud::ShowObject(nameText, true);
        hud::Show(trueGo, isTrue);
        hud::Show(falseGo, !isTrue);
        hud::ShowObject(mask, !isTrue);
    } else {
        hud::ShowObject(nameText, false);
        hud::Show(trueGo, false);
        hud::Show(falseGo, false);
        hud::ShowObject(mask, false);
    }
}

void AwardIcon::SetAwarded(bool state) {
    hud::Show(awarded, state);
}

void AwardIcon::FillRow(const std::vector<engine::Weak<AwardIcon>>& icons,
                        const std::vector<GoodsType>& goods, const std::vector<std::int32_t>& values,
                        bool named, bool isTrue, bool grant) {
    // The shorter list decides, so a good without a value is neither shown nor granted.
    const std::size_t listed = std::min(goods.size(), values.size());
    bool grantedGold = false;
    // Goods past the sixth are not granted either.
    for (std::size_t i = 0; i < kRowLength; ++i) {
        AwardIcon* icon = i < icons.size() ? icons[i].Get() : nullptr;
        if (i >= listed) {
            if (icon != nullptr) icon->gameObject()->SetActive(false);
            continue;
        }
        if (icon != nullptr) {
            icon->gameObject()->SetActive(true);
            const auto name = named ? FPSTaskControl::Instance()->GetGoodsNameByGoodsType(goods[i])
                                    : std::optional<std::string>();
            icon->SetIcon(goods[i], values[i], 1.0f, name, isTrue);
        }
        if (!grant) continue;
        IAPHandle::GetGoods(goods[i], values[i], true, false);
        if (goods[i] == GoodsType::Gold) grantedGold = true;
    }
    // Sent after the loop, when every grant of the row has been made.
    if (grantedGold) bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, true, true);
}
