/*
 * Shows the guide hand over a target button and keeps what is needed to undo that. InitUI sizes
 * the hand, starts the clips, wires both buttons and raises the target's canvas, while a routine
 * moves the hand a frame later. OnEnter and OnBack both end in Close, which restores the target,
 * releases the hand and reports the choice through onGuideEnd.
 */
#include "ui/menu/GlobalHandUI.h"

#include "core/pool/PoolManager.h"
#include "data/global/Global.h"

void GlobalHandUI::Awake() {
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>())
        if (Global* boot = Global::instance()) canvas->worldCamera = boot->RenderCamera;
}

void GlobalHandUI::InitUI(FunGuideOpenState type, engine::SceneObject* target) {
    cacheTarget = target;
    // The first row of this type sets the size; without one the hand keeps the size it had, which
    // may come from an earlier guide.
    for (const GuideHandData& row : datas) {
        if (row.type != type) continue;
        if (engine::RectTransform* hand = handTrans.Get()) hand->set_sizeDelta(row.size);
        break;
    }
    if (engine::Animation* a = rootAni.Get()) a->Play(kRootClip);
    if (engine::Animation* a = handAni.Get()) a->Play(kHandClip);
    if (engine::Button* b = enterBtn.Get()) b->onClick.Add(engine::Bind(this, &GlobalHandUI::OnEnter));
    if (engine::Button* b = backBtn.Get()) b->onClick.Add(engine::Bind(this, &GlobalHandUI::OnBack));
    StopRoutine(delaySet);
    delaySet = StartRoutine(PlaceNextFrame());

    // Above the overlay.
    if (target == nullptr) return;
    engine::Canvas* canvas = target->GetComponent<engine::Canvas>();
    targetHasCanvas = canvas != nullptr;
    // The old sorting is saved before it is overwritten. A canvas at order 5 is raised to
    // sortOrder, 19 by default, and Close sets it back to 5.
    if (targetHasCanvas) {
        originIsOverride = canvas->overrideSorting();
        originSortOrder = canvas->sortingOrder();
    } else {
        canvas = target->AddComponent<engine::Canvas>();
    }
    cacheCanvas = canvas;
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(sortOrder);
}

engine::Routine GlobalHandUI::PlaceNextFrame() {
    co_await engine::NextFrame{};
    engine::SceneObject* target = cacheTarget.Get();
    engine::RectTransform* hand = handTrans.Get();
    if (target != nullptr && hand != nullptr) hand->set_position(target->transform()->position());
}

void GlobalHandUI::OnEnter() {
    Close(true);
}

void GlobalHandUI::OnBack() {
    Close(false);
}

void GlobalHandUI::Close(bool entered) {
    StopRoutine(delaySet);
    delaySet = {};
    // The handlers must come off here, since InitUI adds them at each opening and a reused hand
    // would otherwise answer one tap twice.
    if (engine::Button* b = enterBtn.Get()) b->onClick.Remove(engine::Bind(this, &GlobalHandUI::OnEnter));
    if (engine::Button* b = backBtn.Get()) b->onClick.Remove(engine::Bind(this, &GlobalHandUI::OnBack));
    // Empty when InitUI had no target. A canvas that InitUI added is destroyed rather than reset,
    // so the button ends up without one, as before.
    if (engine::Canvas* canvas = cacheCanvas.Get()) {
        if (targetHasCanvas) {
            canvas->set_overrideSorting(originIsOverride);
            canvas->set_sortingOrder(originSortOrder);
        } else {
            engine::Destroy(canvas);
        }
    }
    cacheCanvas = nullptr;
    cacheTarget = nullptr;
    if (engine::Animation* a = rootAni.Get()) a->Stop();
    if (engine::Animation* a = handAni.Get()) a->Stop();
    auto callback = std::move(onGuideEnd);
    onGuideEnd = nullptr;
    PoolManager::ReleaseObject(gameObject());
    if (callback) callback(entered);
}
