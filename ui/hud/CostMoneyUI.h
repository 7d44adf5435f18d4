#pragma once
// A floating amount with a plus or minus sign and the icon of its kind (0: an ammunition clip, 1: gold)
// when the player spends or gains a battle resource. Pooled: it returns itself to its pool 1.1 s after it
// starts (real seconds when the game was paused as it started, game seconds otherwise) or when it is
// switched off.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"

class CostMoneyUI : public engine::Behaviour, public ICostMoneyUI {
public:
    static constexpr const char* kClip = "CostMoneyAni";
    static constexpr float kShowSeconds = 1.1f;

    engine::Weak<engine::CanvasGroup> canvGroup;
    engine::Weak<engine::RectTransform> rootRans;
    engine::Weak<engine::Animation> itemAni;
    engine::Weak<engine::Text> itemTxt;
    engine::Weak<engine::Image> itemImg;
    std::vector<std::shared_ptr<engine::Sprite>> typeList;
    std::vector<float> sizeList;

    engine::RoutineHandle costCor;
    bool isRelease = true;

    void ResetAndPlay(std::int32_t value, bool isAdd, std::int32_t typeID) override;
    void Release();

    void OnDisable() override;

private:
    engine::Routine ReleaseAfter(bool realTime);
};

ENGINE_REFLECT(CostMoneyUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(canvGroup, rootRans, itemAni, itemTxt, itemImg, typeList, sizeList));
