#pragma once
// The gold counter of the result screens and the menu: the wallet's balance, counted up (with a coin
// flight when asked) on "MAIN_UpdateGold", and an add button that offers advertisement gold through the
// shared confirmation dialog. Listens and wires its button only while enabled.
#include <cstdint>

#include "core/tween/TextChangeAni.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class GoldRootUI : public engine::Behaviour {
public:
    engine::Weak<engine::Text> goldCountTxt;
    engine::Weak<engine::Button> goldAddBtn;
    engine::Weak<engine::Transform> goldTransform;
    engine::Weak<TextChangeAni> textAnimation;

    void SetAddedButtonState(bool state);
    // "MAIN_UpdateGold": the coin flight with flyAni, the count up to the balance with textAni (after the
    // coins' first half second), else the balance at once.
    void UpdateGoldWhitAni(bool flyAni, bool textAni);
    // The add button.
    void OnGetGold();
    void OnGetGoldEnd(bool success);

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::int32_t Balance();
    void ShowBalanceNow();
};

ENGINE_REFLECT(GoldRootUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(goldCountTxt, goldAddBtn, goldTransform, textAnimation));
