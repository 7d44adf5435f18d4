/*
 * Runs the kill feed on pooled lines. SpawnItem makes room, takes a line from the pool, hangs it
 * under the feed and gives it an onRelease callback; the show methods then fill it. A kill line
 * releases itself after releaseTime, and ReleaseNow does the same early for a full or switched
 * feed. Each release reports through onRelease before the object goes back to the pool, which
 * keeps activeItems and activeCount in step.
 */
#include "ui/hud/KillInfoUI.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "core/pool/PoolManager.h"
#include "core/utils/Utils.h"
#include "data/assets/PlayerInfo.h"
#include "data/global/AssetsData.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color32.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/HudWidgets.h"

namespace {
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
}  // namespace

// --- One line.

void KillInfoItem::Awake() {
    // Kept before any kill moves the icon; read later, it could be the (0, 0) that ShowKillItem
    // sets.
    if (engine::RectTransform* r = RectOf(weaponIcon.Get())) weaponOriginPos = r->anchoredPosition();
}

void KillInfoItem::ShowKillItem(bool isTDead, const std::string& killer, const std::string& killed,
                                bool headShot, KillWeaponType killType) {
    hud::Show(killItemRoot, true);
    hud::Show(messageItemRoot, false);
    if (engine::Image* icon = weaponIcon.Get()) {
        const PlayerInfo* player = BattleContent::Get().Player();
        const SpriteLink* link = player != nullptr ? player->GetKillIcon(killType) : nullptr;
        icon->sprite = link != nullptr ? link->Get() : nullptr;
        const bool zombieArm = killType == KillWeaponType::Zombie1 || killType == KillWeaponType::Zombie2 ||
                               killType == KillWeaponType::Zombie3;
        // Set for both cases, since a reused line may still have the scale of its last kill.
        icon->transform()->set_localScale(zombieArm ? zombieScale : otherScale);
        icon->SetNativeSize();
    }
    // The dead one's side decides: a dead T is red, its killer blue.
    if (engine::Text* t = killerTxt.Get()) {
        t->color = isTDead ? blueColor : redColor;
        t->set_text(killer);
    }
    if (engine::Text* t = killedTxt.Get()) {
        t->color = isTDead ? redColor : blueColor;
        t->set_text(killed);
    }
    hud::Enable(headshotIcon, headShot);
    // A head shot uses the position kept by Awake and any other kill uses (0, 0); both are written
    // because lines are reused.
    if (engine::RectTransform* r = RectOf(weaponIcon.Get()))
        r->set_anchoredPosition(headShot ? weaponOriginPos : engine::Vector2(0.0f, 0.0f));
    // A wait from the line's earlier use would otherwise cut this showing short.
    StopRoutine(releaseCor);
    releaseCor = StartRoutine(ReleaseAfterWait());
}

void KillInfoItem::ShowPlayerMessage(const std::string& senderName, const std::string& info) {
    hud::Show(killItemRoot, false);
    hud::Show(messageItemRoot, true);
    // Built directly: a radio line may be longer than the shared short-text formatter holds.
    hud::SetText(message, "<color=#" + Utils::ColorToHex(engine::Color32(blueColor)) + ">" + senderName +
                              "</color>: <color=#" + Utils::ColorToHex(engine::Color32(redColor)) + ">" +
                              info + "</color>");
}

engine::Routine KillInfoItem::ReleaseAfterWait() {
    co_await engine::Seconds{releaseTime};
    ReleaseNow();
}

void KillInfoItem::ReleaseNow() {
    // An early release has to cancel the wait, or it would release the line again later, perhaps
    // while it shows another kill.
    StopRoutine(releaseCor);
    releaseCor = {};
    // Told first, so the feed has dropped the line before the pool can hand it out again.
    if (onRelease) onRelease(gameObject());
    PoolManager::ReleaseObject(gameObject());
}

// --- The feed.

void KillInfoUI::Awake() {
    killItemContainer = transform();
}

KillInfoItem* KillInfoUI::SpawnItem() {
    // With a limit of 5 and five lines showing, the front one, the oldest, is released to make
    // four, and the new line makes five again.
    if (activeCount >= maxKillInfoCount && !activeItems.empty()) {
        engine::SceneObject* oldest = activeItems.front().Get();
        KillInfoItem* line = oldest ? oldest->GetComponent<KillInfoItem>() : nullptr;
        if (line != nullptr) {
            line->ReleaseNow();
        } else {
            // The object is gone or has no line component, so only its entry is dropped; a null
            // pointer matches the first entry whose object no longer exists.
            OnItemRelease(oldest);
        }
    }
    const auto* prefabs = AssetsData::Prefabs.get();
    auto prefab = prefabs ? prefabs->uiAssets.killItem.prefab.Get() : nullptr;
    if (!prefab) return nullptr;
    engine::SceneObject* obj = PoolManager::SpawnObject(prefab);
    KillInfoItem* line = obj ? obj->GetComponent<KillInfoItem>() : nullptr;
    if (line == nullptr) {
        // An object without the line component goes straight back, so it is neither listed nor
        // counted.
        if (obj) PoolManager::ReleaseObject(obj);
        return nullptr;
    }
    // Parent, order and scale are set on every spawn, because a reused object can carry those of
    // its last use. The newest line goes last.
    obj->transform()->SetParent(killItemContainer.Get(), false);
    obj->transform()->SetAsLastSibling();
    obj->transform()->set_localScale(engine::Vector3::one);
    line->onRelease = [this](engine::SceneObject* o) { OnItemRelease(o); };
    // An object already listed is not counted twice, so activeCount stays equal to the list's
    // size.
    if (std::find(activeItems.begin(), activeItems.end(), obj) == activeItems.end()) {
        activeItems.emplace_back(obj);
        ++activeCount;
    }
    return line;
}

void KillInfoUI::ShowKillInfo(bool isTDead, const std::string& killer, const std::string& killed,
                              bool headShot, KillWeaponType killType) {
    if (!isActive) return;
    if (KillInfoItem* line = SpawnItem()) line->ShowKillItem(isTDead, killer, killed, headShot, killType);
}

void KillInfoUI::ShowMessage(const std::string& senderName, const std::string& info) {
    if (!isActive) return;
    if (KillInfoItem* line = SpawnItem()) line->ShowPlayerMessage(senderName, info);
}

void KillInfoUI::OnItemRelease(engine::SceneObject* obj) {
    auto it = std::find_if(activeItems.begin(), activeItems.end(),
                           [obj](const engine::Weak<engine::SceneObject>& w) { return w.Get() == obj; });
    // An object not in the list leaves the count alone.
    if (it == activeItems.end()) return;
    activeItems.erase(it);
    --activeCount;
}

void KillInfoUI::SetActive(bool able) {
    // Switching either way empties the feed; the flag only decides whether new lines are accepted.
    isActive = able;
    // A copy, because each ReleaseNow erases its entry from activeItems through onRelease while
    // this loop runs.
    const auto lines = activeItems;
    for (const auto& w : lines) {
        engine::SceneObject* obj = w.Get();
        if (KillInfoItem* line = obj ? obj->GetComponent<KillInfoItem>() : nullptr) line->ReleaseNow();
    }
    // Drops what the loop passed over: entries whose object is gone or has no line component.
    activeItems.clear();
    activeCount = 0;
}
