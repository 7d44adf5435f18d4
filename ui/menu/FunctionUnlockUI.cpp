/*
 * Plays one unlock announcement from Play to Close. Play starts the SetUp routine, which waits a
 * frame, fills in the texts and icon and places the marker targetAni over the target button. SetUp
 * ends by turning aniActive on, and from then on Update first lets the idle time pass and then
 * moves the icon group toward the marker. Close undoes this state, because the same object goes
 * back to its pool and is played again.
 */
#include "ui/menu/FunctionUnlockUI.h"

#include <cmath>
#include <utility>

#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/system/Screen.h"
#include "services/ads/AdManager.h"

void FunctionUnlockUI::Awake() {
    if (engine::Canvas* canvas = rootCanvas.Get())
        if (Global* boot = Global::instance()) canvas->worldCamera = boot->RenderCamera;
}

// A setup still waiting from an earlier Play is stopped, so only the newest request goes on to
// fill the pop-up.
void FunctionUnlockUI::Play(FunctionType type, engine::Transform* target, CloseCallback callback) {
    StopRoutine(delaySetPos_);
    delaySetPos_ = StartRoutine(SetUp(type, engine::Weak<engine::Transform>(target), std::move(callback)));
}

// The target is held weakly because it may be destroyed during the frame of waiting; the marker
// then stays where it was.
engine::Routine FunctionUnlockUI::SetUp(FunctionType type, engine::Weak<engine::Transform> target,
                                        CloseCallback callback) {
    co_await engine::NextFrame{};
    AdManager::SetBannerAdVisibled(false);
    // Stored before the row is looked up, so that the early Close below can still call it.
    onClose = std::move(callback);
    const FunctionData* data = nullptr;
    for (const FunctionData& d : datas)
        if (d.type == type) {
            data = &d;
            break;
        }
    if (data == nullptr) {
        Close();
        co_return;
    }
    // The target's place on this canvas: its screen point as a share of the screen, from the middle.
    if (engine::RectTransform* marker = targetAni.Get(); marker != nullptr && target) {
        // The position is read as screen pixels. On a screen 1080 wide with a canvas 1000 wide, a
        // target at x 810 gives 0.75, so the marker goes 250 units right of the middle.
        const engine::Vector3 world = target.Get()->position();
        const float vx = world.x / static_cast<float>(engine::Screen::width());
        const float vy = world.y / static_cast<float>(engine::Screen::height());
        engine::Vector2 size(static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height()));
        if (engine::RectTransform* canvas = canvasRtm.Get()) size = canvas->rect().size();
        marker->set_anchoredPosition({(vx - 0.5f) * size.x, (vy - 0.5f) * size.y});
    }
    targetScale = engine::Vector3(0.5f, 0.5f, 0.5f);
    if (engine::RectTransform* group = rootAni.Get(); group != nullptr && data->obj)
        targetItem =
            engine::Instantiate(std::shared_ptr<const engine::Template>(data->obj), group->gameObject());
    if (engine::Text* t = titleTxt.Get())
        t->set_text(MultiLanguage::Instance().GetWord(MultiLanguage::Config().UnlockNewFun));
    if (engine::Text* t = descTxt.Get()) t->set_text(MultiLanguage::Instance().GetWord(data->languageID));
    aniDt = 0.0f;
    aniActive = true;
}

void FunctionUnlockUI::Update() {
    if (!aniActive) return;
    const float dt = engine::Time::deltaTime();
    // The frame that carries aniDt past idleTime still returns, so the flight begins one frame
    // later.
    if (aniDt <= idleTime) {
        aniDt += dt;
        return;
    }
    engine::RectTransform* group = rootAni.Get();
    engine::RectTransform* marker = targetAni.Get();
    if (group == nullptr || marker == nullptr) {
        Close();
        return;
    }
    aniSpeed = dt * speed;
    const engine::Vector3 goal = marker->localPosition();
    const engine::Vector2 to(goal.x, goal.y);
    group->set_anchoredPosition(engine::Vector2::MoveTowards(group->anchoredPosition(), to, aniSpeed));
    const engine::Vector3 s = group->localScale();
    const engine::Vector2 scaled =
        engine::Vector2::MoveTowards({s.x, s.y}, {targetScale.x, targetScale.y}, aniSpeed);
    group->set_localScale({scaled.x, scaled.y, 0.0f});
    const engine::Vector3 at = group->localPosition();
    // Each axis is tested on its own, so a group 50 units off on both axes already counts as
    // landed.
    if (std::fabs(at.x - goal.x) <= kLandDistance && std::fabs(at.y - goal.y) <= kLandDistance) Close();
}

void FunctionUnlockUI::Close() {
    StopRoutine(delaySetPos_);
    aniActive = false;
    aniDt = 0.0f;
    if (engine::SceneObject* icon = targetItem.Get()) engine::Destroy(icon);
    targetItem = nullptr;
    if (engine::RectTransform* group = rootAni.Get()) {
        group->set_anchoredPosition(engine::Vector2::zero);
        group->set_localScale(engine::Vector3::one);
    }
    // The callback is taken out and the object released before the call, so a callback that opens
    // this pop-up again does not have its new onClose cleared here.
    auto done = std::move(onClose);
    onClose = nullptr;
    PoolManager::ReleaseObject(gameObject());
    if (done) done();
}
