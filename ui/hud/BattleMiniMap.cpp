/*
 * Keeps two sets of pooled copies matched to a list of scene objects: dots placed by their offset
 * from the player, and markers placed by projecting each object through the player's camera.
 * UpdateMiniMap drives both, turning the map on each active call and refreshing places less often.
 * The refresh grows or shrinks the shown lists to the number of targets, trading copies with the
 * pools, and a shown marker has a blink routine that must stop when the marker goes back. Nothing
 * updates until SetActive(true) and SetTargetData have both run.
 */
#include "ui/hud/BattleMiniMap.h"

#include <algorithm>

#include "battle/data/BattleData.h"
#include "engine/core/SceneObject.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/player/FPSPlayerControl.h"

namespace {
// Added to an object's position both for the in-view test and for placing its marker, so the two
// judge the same point.
constexpr float kMarkerHeight = 0.9f;

// Guards the pools against holding one copy twice, which would let two targets share a dot.
// Callers pass a non-null pointer, as null would match a reference whose object is gone.
bool Contains(const std::vector<BattleMiniMap::Rect>& list, const engine::RectTransform* r) {
    return std::any_of(list.begin(), list.end(), [r](const BattleMiniMap::Rect& w) { return w.Get() == r; });
}
}  // namespace

BattleMiniMap::Rect BattleMiniMap::MakeCopy(const std::shared_ptr<engine::Template>& tpl,
                                            engine::Transform* under) {
    // An empty result means there was no template or the copy had no RectTransform; callers test
    // for it. A copy starts hidden, and whoever takes it into use switches it on.
    if (!tpl) return {};
    engine::SceneObject* obj = engine::Instantiate(tpl, under ? under->gameObject() : gameObject());
    auto* rect = dynamic_cast<engine::RectTransform*>(obj->transform());
    if (rect == nullptr) {
        engine::Destroy(obj);
        return {};
    }
    obj->SetActive(false);
    return rect;
}

void BattleMiniMap::Awake() {
    for (std::int32_t i = 0; i < warmTCount; ++i)
        if (Rect r = MakeCopy(tPoint, container.Get())) tListPool.push_back(r);
    for (std::int32_t i = 0; i < warmCTCount; ++i)
        if (Rect r = MakeCopy(ctPoint, container.Get())) ctListPool.push_back(r);
    for (std::int32_t i = 0; i < warmRectObjCount; ++i)
        if (Rect r = MakeCopy(tVisibleObj, VisibleContainer.Get())) tListvisiblePool.push_back(r);
    // Map units per scene unit. With the default radii this is 100 / 30, about 3.33, so an enemy
    // 15 units away sits 50 from the centre.
    mapScale = mapRadius / sceneRadius;
}

// The player control must exist by now, as it is used at once. A missing camera is tolerated: the
// dots still work and no markers show.
void BattleMiniMap::SetTargetData() {
    isLevelActive = true;
    levelCtrl = FPSAIControl::Instance();
    FPSPlayerControl* player = FPSPlayerControl::Instance();
    playerTrans = player->playerTrans;
    playerCameraTrans = player->playerCameraTrans;
    engine::Transform* cam = playerCameraTrans.Get();
    playerCamera = cam ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

// Walks backwards so that the first copy ends up at the back of the pool. From [a, b, c] an empty
// pool becomes [c, b, a], and the next pop_back hands out a again. References whose object is gone
// are dropped.
void BattleMiniMap::Return(std::vector<Rect>& from, std::vector<Rect>& pool) {
    for (auto it = from.rbegin(); it != from.rend(); ++it) {
        engine::RectTransform* r = it->Get();
        if (r == nullptr) continue;
        r->gameObject()->SetActive(false);
        if (!Contains(pool, r)) pool.push_back(r);
    }
    from.clear();
}

void BattleMiniMap::ReleaseAll() {
    Return(tList, tListPool);
    // The zombie arena's dots are enemy dots too: they go back where they came from, so the next battle
    // reuses them instead of making more.
    Return(ctList, tListPool);
    // Blinks stop before the markers are pooled; a routine left running would switch a pooled
    // marker back on.
    for (const Rect& marker : tListvisible) StopBlink(marker);
    Return(tListvisible, tListvisiblePool);
}

void BattleMiniMap::ResetData() {
    ReleaseAll();
    SetTargetData();
}

void BattleMiniMap::SetActive(bool able) {
    isActive = able;
    if (able) {
        delayReleaseCors.clear();
    } else {
        // Switching off also ends the level, so SetActive(true) alone does not resume updates;
        // SetTargetData has to run again.
        isLevelActive = false;
        for (auto& [marker, cor] : delayReleaseCors) StopRoutine(cor);
    }
}

void BattleMiniMap::UpdateMiniMap(float rotateY) {
    if (!isActive || !isLevelActive) return;
    if (engine::Transform* c = container.Get()) c->set_eulerAngles(engine::Vector3(0.0f, 0.0f, rotateY));
    if (engine::Transform* m = mapTrans.Get()) m->set_eulerAngles(engine::Vector3(0.0f, 0.0f, rotateY));
    if (engine::Transform* v = VisibleContainer.Get())
        v->set_localEulerAngles(engine::Vector3(0.0f, 0.0f, -rotateY));
    // With updateFrameRate 1 a refresh leaves the counter at 1; the next call brings it to 0 and
    // returns, and the one after brings it to -1 and refreshes. The first call refreshes, since
    // the counter starts at 0.
    updateRate -= 1;
    if (updateRate >= 0) return;
    updateRate = updateFrameRate;
    if (levelCtrl == nullptr) return;
    if (!BattleData::Mode.IsPVPZombieMode) {
        UpdateObjs(levelCtrl->activePersonTObjs, tList);
        UpdateRedRectObjs(levelCtrl->activePersonTObjs);
    } else if (BattleData::Settlement.PlayerIsZombie) {
        UpdateObjs(levelCtrl->totalActivePersonObjs, ctList);
        UpdateRedRectObjs(levelCtrl->totalActivePersonObjs);
    } else {
        UpdateObjs(levelCtrl->activeZombieObjs, ctList);
        UpdateRedRectObjs(levelCtrl->activeZombieObjs);
    }
}

void BattleMiniMap::UpdateObjs(const std::vector<engine::Weak<engine::SceneObject>>& objs,
                               std::vector<Rect>& dots) {
    // Objects already gone are filtered out first, so the dot count follows the live ones. A dot
    // belongs to an enemy only by index and may stand for another one at the next refresh.
    std::vector<engine::SceneObject*> live;
    live.reserve(objs.size());
    for (const auto& w : objs)
        if (engine::SceneObject* o = w.Get()) live.push_back(o);
    while (dots.size() < live.size()) {
        Rect dot;
        if (!tListPool.empty()) {
            dot = tListPool.back();
            tListPool.pop_back();
            // A pooled dot whose object is gone is thrown away and the loop tries again; the pool
            // shrinks each time, so this ends.
            if (!dot) continue;
            dot->gameObject()->SetActive(true);
        } else {
            dot = MakeCopy(tPoint, container.Get());
            // When no copy can be made, further turns could not succeed either, so the loop has to
            // be left here.
            if (!dot) break;
            dot->gameObject()->SetActive(true);
        }
        dots.push_back(dot);
    }
    while (dots.size() > live.size()) {
        Rect dot = dots.back();
        dots.pop_back();
        if (engine::RectTransform* r = dot.Get()) {
            r->gameObject()->SetActive(false);
            if (!Contains(tListPool, r)) tListPool.push_back(dot);
        }
    }
    engine::Transform* player = playerTrans.Get();
    if (player == nullptr) return;
    const engine::Vector3 p = player->position();
    for (std::size_t i = 0; i < dots.size() && i < live.size(); ++i) {
        engine::RectTransform* dot = dots[i].Get();
        if (dot == nullptr) continue;
        const engine::Vector3 o = live[i]->transform()->position();
        // Scene x and z become map x and y, and anything beyond the rim is pulled back onto it.
        // With the default radii an enemy 60 units away along x gives (200, 0), which is drawn at
        // (100, 0).
        engine::Vector2 d((o.x - p.x) * mapScale, (o.z - p.z) * mapScale);
        if (d.magnitude() > mapRadius) d = d.normalized() * mapRadius;
        dot->set_anchoredPosition(d);
    }
}

void BattleMiniMap::UpdateRedRectObjs(const std::vector<engine::Weak<engine::SceneObject>>& objs) {
    // Holds raw pointers, so it is rebuilt on each call and used only within it. Without a camera
    // it stays empty, and the shrinking loop below then hides all markers.
    Tobjs.clear();
    engine::Camera* cam = playerCamera.Get();
    if (cam != nullptr) {
        for (const auto& w : objs) {
            engine::SceneObject* o = w.Get();
            if (o == nullptr) continue;
            const engine::Vector3 v = cam->WorldToViewportPoint(o->transform()->position() +
                                                                engine::Vector3(0.0f, kMarkerHeight, 0.0f));
            // In view means in front of the camera and strictly inside the viewport's 0 to 1
            // range. Walls in between are not considered.
            if (v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) Tobjs.push_back(o);
        }
    }
    while (tListvisible.size() < Tobjs.size()) {
        Rect marker;
        if (!tListvisiblePool.empty()) {
            marker = tListvisiblePool.back();
            tListvisiblePool.pop_back();
            if (!marker) continue;
        } else {
            marker = MakeCopy(tVisibleObj, VisibleContainer.Get());
            if (!marker) break;
        }
        marker->gameObject()->SetActive(true);
        tListvisible.push_back(marker);
        // Only a marker that has just come into use starts a blink; the others keep their rhythm
        // even when their index now stands for another enemy.
        StartBlink(marker);
    }
    while (tListvisible.size() > Tobjs.size()) {
        Rect marker = tListvisible.back();
        tListvisible.pop_back();
        StopBlink(marker);
        if (engine::RectTransform* r = marker.Get()) {
            r->gameObject()->SetActive(false);
            if (!Contains(tListvisiblePool, r)) tListvisiblePool.push_back(marker);
        }
    }
    if (cam == nullptr) return;
    for (std::size_t i = 0; i < tListvisible.size() && i < Tobjs.size(); ++i) {
        if (engine::RectTransform* marker = tListvisible[i].Get())
            marker->set_position(cam->WorldToScreenPoint(Tobjs[i]->transform()->position() +
                                                         engine::Vector3(0.0f, kMarkerHeight, 0.0f)));
    }
}

// One entry per marker: a marker that was used before gets its old routine stopped and its handle
// replaced, so two routines do not drive the same object.
void BattleMiniMap::StartBlink(const Rect& marker) {
    engine::RoutineHandle cor = StartRoutine(Blink(marker));
    for (auto& [m, old] : delayReleaseCors) {
        if (m == marker) {
            StopRoutine(old);
            old = cor;
            return;
        }
    }
    delayReleaseCors.emplace_back(marker, cor);
}

// The entry stays in the list with its stopped handle, and StartBlink finds and reuses it.
void BattleMiniMap::StopBlink(const Rect& marker) {
    for (auto& [m, cor] : delayReleaseCors)
        if (m == marker) StopRoutine(cor);
}

// The marker is taken by value because the routine outlives the call that started it. Counting
// seconds, i = 3 hides, 6 shows, 9 hides, 12 shows, and other values do nothing. The test for 6
// comes first because its multiples are multiples of 3 as well.
engine::Routine BattleMiniMap::Blink(Rect marker) {
    for (std::int64_t i = 1;; ++i) {
        co_await engine::Seconds{1.0f};
        engine::RectTransform* r = marker.Get();
        if (r == nullptr) co_return;
        if (i % 6 == 0) {
            r->gameObject()->SetActive(true);
        } else if (i % 3 == 0) {
            r->gameObject()->SetActive(false);
        }
    }
}
