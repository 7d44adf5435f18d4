/*
 * Holds the tap and selection logic once for both kinds of item; the two concrete classes add only
 * their picture field. The owner calls InitItem to set the value, picture and starting state, and
 * sets onClickItem to learn of later taps. An item knows only its own state, so keeping a single
 * choice is up to the owner.
 */
#pragma once
// The profile editor's choices: an avatar (PlayerIconItem) or a country flag (PlayerCountryItem), each an
// icon with a selection frame. A selected item ignores taps; an unselected one selects itself and reports
// itself through onClickItem, whose receiver clears the previous choice.
#include <functional>
#include <memory>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

// TSelf must be the deriving class itself, because OnClick casts this to it without a check.
template <class TType, class TSelf>
class PlayerChoiceItem : public engine::Behaviour {
public:
    TType type{};
    engine::Weak<engine::Button> iconBtn;
    engine::Weak<engine::Image> selectIcon;
    bool isSelect = false;
    std::function<void(TSelf*)> onClickItem;

    void InitItem(TType t, std::shared_ptr<engine::Sprite> sprite, bool selected) {
        type = t;
        if (engine::Image* i = Icon().Get()) i->sprite = std::move(sprite);
        SetSelect(selected);
        if (engine::Button* b = iconBtn.Get()) {
            // Removed before it is added, so an item that is set up again after reuse has the
            // handler once.
            b->onClick.Remove(engine::Bind(this, &PlayerChoiceItem::OnClick));
            b->onClick.Add(engine::Bind(this, &PlayerChoiceItem::OnClick));
        }
    }
    // Does not report the change, so the owner can set or clear a choice without triggering its
    // own callback.
    void SetSelect(bool selected) {
        isSelect = selected;
        if (engine::Image* i = selectIcon.Get()) i->gameObject()->SetActive(selected);
    }
    void OnClick() {
        if (isSelect) return;
        // Done before the report, so the receiver already sees this item as selected.
        SetSelect(true);
        if (onClickItem) onClickItem(static_cast<TSelf*>(this));
    }
    void OnDestroy() override {
        if (engine::Button* b = iconBtn.Get())
            b->onClick.Remove(engine::Bind(this, &PlayerChoiceItem::OnClick));
    }

protected:
    // Lets each class keep its picture under its own reflected field name while InitItem fills it
    // from here.
    virtual const engine::Weak<engine::Image>& Icon() const = 0;
};

class PlayerIconItem : public PlayerChoiceItem<PlayerIconType, PlayerIconItem> {
public:
    engine::Weak<engine::Image> headIcon;

protected:
    const engine::Weak<engine::Image>& Icon() const override { return headIcon; }
};

ENGINE_REFLECT(PlayerIconItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(type, iconBtn, selectIcon, headIcon));

class PlayerCountryItem : public PlayerChoiceItem<CountryType, PlayerCountryItem> {
public:
    engine::Weak<engine::Image> countryIcon;

protected:
    const engine::Weak<engine::Image>& Icon() const override { return countryIcon; }
};

ENGINE_REFLECT(PlayerCountryItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(type, iconBtn, selectIcon, countryIcon));
