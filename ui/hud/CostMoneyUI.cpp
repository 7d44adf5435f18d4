/*
 * Shows a signed amount that floats up and then goes back to its pool. ResetAndPlay restores the
 * state a reused copy may carry over and starts the timed wait; the wait and OnDisable both end in
 * Release, which acts once per showing.
 */
#include "ui/hud/CostMoneyUI.h"

#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void CostMoneyUI::ResetAndPlay(std::int32_t value, bool isAdd, std::int32_t typeID) {
    if (engine::CanvasGroup* g = canvGroup.Get()) g->alpha = 1.0f;
    if (engine::RectTransform* r = rootRans.Get()) r->set_anchoredPosition(engine::Vector2(0.0f, 0.0f));
    // The sign comes from isAdd alone, so value should not be negative: -5 would read "--5".
    if (engine::Text* t = itemTxt.Get()) t->set_text(std::string(isAdd ? "+" : "-") + std::to_string(value));
    // A kind outside typeList keeps the previous icon; one without an entry in sizeList gets scale
    // 1.
    if (typeID >= 0 && static_cast<std::size_t>(typeID) < typeList.size()) {
        if (engine::Image* img = itemImg.Get()) {
            const auto index = static_cast<std::size_t>(typeID);
            const float scale = index < sizeList.size() ? sizeList[index] : 1.0f;
            img->transform()->set_localScale(engine::Vector3(scale, scale, scale));
            img->sprite = typeList[index];
            img->SetNativeSize();
        }
    }
    if (engine::Animation* a = itemAni.Get()) a->Play(kClip);
    isRelease = false;
    // An earlier wait left running would release this new showing too soon.
    StopRoutine(costCor);
    costCor = StartRoutine(ReleaseAfter(engine::Time::timeScale() <= 0.0f));
}

engine::Routine CostMoneyUI::ReleaseAfter(bool realTime) {
    if (realTime) {
        co_await engine::RealSeconds{kShowSeconds};
    } else {
        co_await engine::Seconds{kShowSeconds};
    }
    Release();
}

void CostMoneyUI::Release() {
    if (isRelease) return;
    isRelease = true;
    StopRoutine(costCor);
    PoolManager::ReleaseObject(gameObject());
}

void CostMoneyUI::OnDisable() {
    Release();
}
