/*
 * Edits a copy of the name, flag and avatar and writes it back on closing. InitAndStart takes the
 * copy before it starts the two loading routines, so closing early, with the lists still empty,
 * saves the old values again. Taps and name edits change only the copy. Since the screen and its
 * items are pooled, CommonClose has to leave no handler, running routine or item behind for the
 * next opening.
 */
#include "ui/menu/PlayerInfoSettingUI.h"

#include "battle/content/BattleContent.h"
#include "core/pool/PoolManager.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "engine/ui/RectTransform.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/menu/MenuWidgets.h"
#include "ui/menu/PlayerProfileView.h"

namespace {
constexpr float kLoadDelay = 0.5f;

LocalData* Profile() {
    return BattleContent::Get().Profile();
}

// Spawns a pooled item under `parent` at `scale`.
template <class T>
T* SpawnItem(const std::shared_ptr<engine::Template>& prefab, engine::Transform* parent,
             const engine::Vector3& scale) {
    if (!prefab || parent == nullptr) return nullptr;
    engine::SceneObject* obj = PoolManager::SpawnObject(prefab);
    if (obj == nullptr) return nullptr;
    obj->transform()->SetParent(parent, false);
    // Set on each spawn, since a reused object may still carry another scale.
    obj->transform()->set_localScale(scale);
    auto* item = obj->GetComponent<T>();
    // An object without the wanted component goes straight back to the pool, and the caller skips
    // the null result.
    if (item == nullptr) PoolManager::ReleaseObject(obj);
    return item;
}
}  // namespace

void PlayerInfoSettingUI::Awake() {
    // The field counts characters as the text widgets do.
    if (engine::InputField* f = changeNameInput.Get()) {
        f->set_characterLimit(PlayerProfileView::kMaxNameLength);
        // With rich text off, markup typed into the name shows as plain characters.
        if (engine::Text* t = f->textComponent.Get()) t->supportRichText = false;
    }
}

void PlayerInfoSettingUI::Wire(bool on) {
    menu::Wire(on, changeNameInput, &engine::InputField::onEndEdit,
               engine::Bind(this, &PlayerInfoSettingUI::OnChangeName));
    menu::Wire(on, closeBtn, &engine::Button::onClick, engine::Bind(this, &PlayerInfoSettingUI::CommonClose));
}

void PlayerInfoSettingUI::InitAndStart() {
    AdManager::SetBannerAdVisibled(false);
    if (const LocalData* profile = Profile()) {
        playerName = PlayerProfileView::Bounded(profile->playerName);
        selectCountry = profile->playerCountry;
        selectPlayerIcon = profile->playerIcon;
    }
    // Means that the routines were started, not that they are still running: it stays set until
    // CommonClose.
    loading_ = true;
    loadCountryCor = StartRoutine(LoadCountries());
    loadHeadIconCor = StartRoutine(LoadHeadIcons());
    Wire(true);
}

engine::Routine PlayerInfoSettingUI::LoadCountries() {
    co_await engine::Seconds{kLoadDelay};
    if (engine::InputField* f = changeNameInput.Get()) f->SetTextWithoutNotify(playerName);
    const PlayerInfo* player = BattleContent::Get().Player();
    engine::ScrollRect* scroller = countryScroller.Get();
    engine::Transform* content = scroller != nullptr ? scroller->content.Get() : nullptr;
    // Checked after the name was put in the field, so the name appears even when there is no
    // content to list.
    if (player == nullptr) co_return;
    // The stored country decides which flag starts selected; the working copy serves only when
    // there is no profile.
    const CountryType saved = Profile() != nullptr ? Profile()->playerCountry : selectCountry;
    for (const CountryInfo& info : player->countrys) {
        auto* item = SpawnItem<PlayerCountryItem>(countryItem, content, engine::Vector3::one);
        if (item != nullptr) {
            item->InitItem(info.type, info.icon.Get(), info.type == saved);
            // The item returns to the pool with this callback possibly still set, so it must not
            // keep the screen alive or rely on its existence.
            item->onClickItem = [self = engine::Weak<PlayerInfoSettingUI>(this)](PlayerCountryItem* chosen) {
                if (self) self->OnClickCountry(chosen);
            };
            countrys.emplace_back(item);
            if (item->isSelect) selectCountryItem = item;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine PlayerInfoSettingUI::LoadHeadIcons() {
    co_await engine::Seconds{kLoadDelay};
    const PlayerInfo* player = BattleContent::Get().Player();
    if (player == nullptr) co_return;
    const PlayerIconType saved = Profile() != nullptr ? Profile()->playerIcon : selectPlayerIcon;
    for (const IconInfo& info : player->icons) {
        auto* item =
            SpawnItem<PlayerIconItem>(headIconItem, headContainer.Get(), engine::Vector3(0.8f, 0.8f, 1.0f));
        if (item != nullptr) {
            item->InitItem(info.type, info.icon.Get(), info.type == saved);
            item->onClickItem = [self = engine::Weak<PlayerInfoSettingUI>(this)](PlayerIconItem* chosen) {
                if (self) self->OnClickHeadIcon(chosen);
            };
            headIcons.emplace_back(item);
            if (item->isSelect) selectHeadIconItem = item;
        }
        // Both routines start together and each waits a frame per entry, so flags and avatars fill
        // side by side.
        co_await engine::NextFrame{};
    }
}

void PlayerInfoSettingUI::OnChangeName(const std::string& text) {
    if (PlayerProfileView::IsBotName(text)) {
        FPSUIControl::Instance()->ShowTipsUI(
            MultiLanguage::Instance().GetWord(MultiLanguage::Config().SameName));
        // A refused name falls back to the stored one, not to the last accepted edit: with A
        // stored and B typed, a bot's name then brings back A.
        if (const LocalData* profile = Profile())
            playerName = PlayerProfileView::Bounded(profile->playerName);
        if (engine::InputField* f = changeNameInput.Get()) f->SetTextWithoutNotify(playerName);
        return;
    }
    playerName = PlayerProfileView::Bounded(text);
}

void PlayerInfoSettingUI::OnClickCountry(PlayerCountryItem* item) {
    // The tapped item has already selected itself, so clearing it when it is also the previous one
    // would remove the frame just shown.
    if (PlayerCountryItem* previous = selectCountryItem.Get(); previous != nullptr && previous != item)
        previous->SetSelect(false);
    selectCountryItem = item;
    selectCountry = item->type;
}

void PlayerInfoSettingUI::OnClickHeadIcon(PlayerIconItem* item) {
    // The same rule as for the flags: only a different earlier avatar loses its frame.
    if (PlayerIconItem* previous = selectHeadIconItem.Get(); previous != nullptr && previous != item)
        previous->SetSelect(false);
    selectHeadIconItem = item;
    selectPlayerIcon = item->type;
}

void PlayerInfoSettingUI::CommonClose() {
    Wire(false);
    if (loading_) {
        // Stopped before the items are released; otherwise a routine still loading would go on
        // adding items to a closed screen.
        StopRoutine(loadCountryCor);
        StopRoutine(loadHeadIconCor);
        loading_ = false;
    }
    // Items that no longer exist read as null and are skipped.
    for (const auto& item : countrys)
        if (PlayerCountryItem* i = item.Get()) PoolManager::ReleaseObject(i->gameObject());
    for (const auto& item : headIcons)
        if (PlayerIconItem* i = item.Get()) PoolManager::ReleaseObject(i->gameObject());
    // Emptied so that the next closing does not release the same items a second time.
    countrys.clear();
    headIcons.clear();
    selectCountryItem = nullptr;
    selectHeadIconItem = nullptr;
    if (LocalData* profile = Profile()) {
        profile->SavePlayerName(PlayerProfileView::Bounded(playerName));
        profile->SavePlayerCountry(selectCountry);
        profile->SavePlayerIcon(selectPlayerIcon);
    }
    PoolManager::ReleaseObject(gameObject());
    // Runs after the save, so the opener can read the new values from the profile. The member is
    // cleared before the call, so a callback that opens the screen again can set a new one without
    // losing it.
    if (auto close = std::move(onCloseEvt)) {
        onCloseEvt = nullptr;
        close();
    }
}
