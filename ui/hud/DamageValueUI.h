#pragma once
// A floating number over the HUD for a hit the player landed: tinted for a head shot, jittered around its
// anchor, playing the next of three clips in turn (across every copy), gone after one second. Pooled: it
// returns itself to its pool when its time is up or when it is switched off while shown, so a number
// never outlives the HUD it sits in.
#include <array>
#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "flow/ui/ScreenInterfaces.h"

class DamageValueUI : public engine::Behaviour, public IDamageValueUI {
public:
    engine::Weak<engine::Text> txt;
    engine::Weak<engine::Animation> ani;
    engine::Color normalColor = engine::Color::white;
    engine::Color headshotColor = engine::Color::red;

    engine::Weak<engine::RectTransform> cacheTrans;
    engine::RoutineHandle cor;
    bool isInited = false;
    bool isRelease = false;

    static constexpr std::array<const char*, 3> anis{"DamageValueAni1", "DamageValueAni2", "DamageValueAni3"};
    // The clip the next number plays, shared by every copy.
    static std::int32_t AniIndex;

    void ResetUI(std::int32_t damage, bool headshot) override;
    void ReleaseUI();

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine ReleaseAfterWait();
};

ENGINE_REFLECT(DamageValueUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(txt, ani, normalColor, headshotColor));
