/*
 * Runs a map picker whose state is one index into the authored cells. InitUI must come first: it
 * fills the cells, gives each a callback carrying its index, and picks the starting cell. A press
 * then travels from the cell's button through onClick to SelectItem, which moves the index and has
 * ShowSelection repaint the whole row. The start and close buttons hand control to the owner's
 * callbacks and then release the object to the pool.
 */
#include "ui/menu/MatchSelectMapUI.h"

#include <utility>

#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "engine/math/Random.h"
#include "engine/reflect/FieldCodec.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

// --- Cell

void MatchSelectMapItem::InitItem(const MatchSelectMapItemData& data) {
    if (engine::Image* icon = mapIcon.Get()) icon->sprite = data.mapSprite;
    // A value without a registered name comes back as null and is shown as empty text.
    const char* name = engine::reflect::EnumName(data.mapType);
    hud::SetText(mapTxt, name != nullptr ? name : "");
    hud::Show(lockGo, false);
}

void MatchSelectMapItem::UpdateItem(const std::shared_ptr<engine::Sprite>& back,
                                    const engine::Color& textColor) {
    if (engine::Image* b = backImg.Get()) b->sprite = back;
    if (engine::Text* t = mapTxt.Get()) t->color = textColor;
}

void MatchSelectMapItem::OnClickItem() {
    if (onClick) onClick(this);
}

// The button is wired only while the cell is enabled; OnDisable must bind the same method for the
// removal to match, or a pooled cell would answer a press more than once after reopening.
void MatchSelectMapItem::OnEnable() {
    menu::Wire(true, itemBtn, &engine::Button::onClick, engine::Bind(this, &MatchSelectMapItem::OnClickItem));
}

void MatchSelectMapItem::OnDisable() {
    menu::Wire(false, itemBtn, &engine::Button::onClick,
               engine::Bind(this, &MatchSelectMapItem::OnClickItem));
}

// --- Pop-up

void MatchSelectMapUI::Wire(bool on) {
    menu::Wire(on, startBtn, &engine::Button::onClick, engine::Bind(this, &MatchSelectMapUI::OnStartPvp));
    menu::Wire(on, closeBtn, &engine::Button::onClick, engine::Bind(this, &MatchSelectMapUI::OnClosePvp));
}

void MatchSelectMapUI::OnEnable() {
    Wire(true);
}

void MatchSelectMapUI::OnDisable() {
    Wire(false);
}

void MatchSelectMapUI::InitUI(bool zombieLevel) {
    isZombieLevel = zombieLevel;
    if (engine::Animation* a = rootAni.Get()) a->Play(kOpenClip);
    mapTypes.clear();
    // Cleared before the scan, so the first GameMain cell wins. With no such cell it stays -1 and
    // the whole row is painted unselected.
    selected_ = -1;
    for (std::size_t i = 0; i < mapItems.size(); ++i) {
        const MatchSelectMapItemData& data = mapItems[i];
        // Collected before the check for a missing cell, so mapTypes keeps the same indices as
        // mapItems.
        mapTypes.push_back(data.mapType);
        if (selected_ < 0 && data.mapType == SceneType::GameMain) selected_ = static_cast<std::int32_t>(i);
        MatchSelectMapItem* item = data.item.Get();
        if (item == nullptr) continue;
        item->InitItem(data);
        // The index is captured instead of searching for the pressed cell, and the weak handle
        // makes a press harmless once the pop-up is gone.
        item->onClick = [self = engine::Weak<MatchSelectMapUI>(this),
                         index = static_cast<std::int32_t>(i)](MatchSelectMapItem*) {
            if (self) self->SelectItem(index);
        };
    }
    ShowSelection();
}

void MatchSelectMapUI::SelectItem(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(mapItems.size()) || index == selected_) return;
    if (selectClip) AudioManager::Instance()->PlayClip(selectClip, AudioManager::AUDIO_FX_MUSK);
    selected_ = index;
    ShowSelection();
}

void MatchSelectMapUI::ShowSelection() {
    for (std::size_t i = 0; i < mapItems.size(); ++i) {
        MatchSelectMapItem* item = mapItems[i].item.Get();
        if (item == nullptr) continue;
        const bool chosen = static_cast<std::int32_t>(i) == selected_;
        item->UpdateItem(chosen ? selectSpr : unSelectSpr, chosen ? selectColor : unSelectColor);
    }
}

SceneType MatchSelectMapUI::SelectedMap() const {
    if (selected_ < 0 || selected_ >= static_cast<std::int32_t>(mapItems.size())) return SceneType::GameMain;
    return mapItems[static_cast<std::size_t>(selected_)].mapType;
}

// Each call on the random cell draws again, so a caller that needs one lasting answer must keep
// the result.
SceneType MatchSelectMapUI::GetCurrMapType() const {
    const SceneType map = SelectedMap();
    if (map != SceneType::GameMain) return map;
    // The random cell draws one of the real maps: GameMain is the menu, never a map to play.
    std::vector<SceneType> maps;
    for (SceneType m : mapTypes)
        if (m != SceneType::GameMain) maps.push_back(m);
    if (maps.empty()) return SceneType::GameMain;
    return maps[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(maps.size())))];
}

void MatchSelectMapUI::OnStartPvp() {
    // The callback is moved out and cleared before it runs, so it fires once per assignment, and a
    // new one that it sets on this pop-up is not wiped afterwards. It receives GameMain for the
    // random cell, not a drawn map.
    if (auto start = std::move(onStartMatch)) {
        onStartMatch = nullptr;
        start(SelectedMap());
    }
    PoolManager::ReleaseObject(gameObject());
}

void MatchSelectMapUI::OnClosePvp() {
    if (selectClip) AudioManager::Instance()->PlayClip(selectClip, AudioManager::AUDIO_FX_MUSK);
    if (auto close = std::move(onCloseUI)) {
        onCloseUI = nullptr;
        close();
    }
    // Released last, so the owner's callback still finds the pop-up as it was.
    PoolManager::ReleaseObject(gameObject());
}
