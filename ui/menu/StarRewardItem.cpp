/*
 * Shows one level of the star rewards with its free and its advertisement bundle, and pays them
 * out. UpdateContent copies the list's data into currData, which UpdateItem, the clip-end methods
 * and both claims then read. The cell does not move the sequence on by itself: it starts a clip or
 * pays a bundle, then reports through the callbacks in StarRewardContext. A claim writes its
 * record and the goods in one batch before reporting. The scroll view at the end tracks which cell
 * stands nearest the middle.
 */
#include "ui/menu/StarRewardItem.h"

#include <algorithm>
#include <cmath>

#include "battle/content/BattleContent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/text/StrExt.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/task/FPSTaskControl.h"
#include "data/wallet/IAPHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/save/SaveStore.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

namespace {
const StarRewardItemDefine* Bundle(std::int32_t id) {
    return BattleContent::Get().Tables().GetStarRewardItemByID(id);
}

// The number behind a GoodsType is the key of its config row, so the enum values and the table IDs
// must stay in step.
const GoodsConfigDefine* Goods(GoodsType type) {
    return BattleContent::Get().Tables().GetGoodsConfigByID(static_cast<std::int32_t>(type));
}

// A type without a config row counts as None, which gives it full icon scale and no frame in a
// preview.
GoodsClassType ClassOf(GoodsType type) {
    const GoodsConfigDefine* row = Goods(type);
    return row != nullptr ? row->Type : GoodsClassType::None;
}

void Place(engine::Transform* t, const engine::Vector2& at) {
    // A cast of a null pointer gives null, so a missing transform is skipped. UpdateContent relies
    // on this when there is no adRewardCount and passes null.
    if (auto* r = dynamic_cast<engine::RectTransform*>(t)) r->set_anchoredPosition(at);
}

void Size(engine::Transform* t, const engine::Vector2& size) {
    if (auto* r = dynamic_cast<engine::RectTransform*>(t)) r->set_sizeDelta(size);
}

void ShowIcon(const engine::Weak<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite, float scale) {
    engine::Image* i = image.Get();
    if (i == nullptr) return;
    hud::SetSprite(*i, std::move(sprite));
    // The sprite is set first and the scale after it. The reward-box callers overwrite this scale
    // with their own box size right afterwards.
    i->transform()->set_localScale(engine::Vector3(scale, scale, 1.0f));
}

// Puts a lock back to its starting position, rotation and colour, whatever an earlier use of the
// cell did to it.
void ResetLock(const engine::Weak<engine::Image>& image, const engine::Vector2& at) {
    engine::Image* i = image.Get();
    if (i == nullptr) return;
    Place(i->transform(), at);
    i->transform()->set_localRotation(engine::Quaternion::identity);
    i->color = engine::Color::white;
}

LocalData* Profile() {
    return BattleContent::Get().Profile();
}
}  // namespace

// The cell's main icons and the preview slots both take their scale from here, so a kind of goods
// has the same factor in both.
float StarRewardItem::GoodsScale(GoodsType type) {
    switch (ClassOf(type)) {
        case GoodsClassType::Prop:
            return 0.3f;
        case GoodsClassType::Weapon:
            return 0.7f;
        default:
            return 1.0f;
    }
}

void StarRewardItem::Wire(bool on) {
    using engine::Button;
    menu::Wire(on, receiveButton, &Button::onClick, engine::Bind(this, &StarRewardItem::OnFreeClaim));
    menu::Wire(on, adButton, &Button::onClick, engine::Bind(this, &StarRewardItem::OnAdClaim));
}

// The buttons are wired once for the life of the cell, not per fill. That works because the
// handlers read currData at the moment of the press, so a refilled cell claims its new level.
void StarRewardItem::Initialize() {
    Wire(true);
    hud::SetText(reveiveText, MultiLanguage::Instance().GetWord(MultiLanguage::Config().Free));
}

void StarRewardItem::OnDestroy() {
    Wire(false);
}

std::vector<GetUIItemData> StarRewardItem::Preview(std::int32_t bundleID, std::int32_t multiplier) const {
    std::vector<GetUIItemData> out;
    const StarRewardItemDefine* bundle = Bundle(bundleID);
    if (bundle == nullptr) return out;
    // Goods and counts are two parallel lists, and only pairs are used: 3 rewards with 2 counts
    // give 2 entries. GrantBundle cuts them the same way, so the preview matches what is paid.
    const std::size_t listed = std::min(bundle->Rewards.size(), bundle->ItemCount.size());
    for (std::size_t k = 0; k < listed; ++k) {
        GetUIItemData entry;
        entry.id = bundle->Rewards[k];
        // An ItemCount of 50 with a multiplier of 2 shows 100, the same product that GrantBundle
        // uses.
        entry.count = bundle->ItemCount[k] * multiplier;
        entry.quality = ClassOf(entry.id);
        entry.icon = entry.quality == GoodsClassType::Gold
                         ? gold
                         : FPSTaskControl::Instance()->GetSpriteByGoodsType(entry.id).Get();
        entry.name = std::string(ConfigEnumName(entry.id));
        if (entry.quality == GoodsClassType::Gold || entry.quality == GoodsClassType::Weapon) {
            entry.frame = squareBlueFrame;
        } else if (entry.quality == GoodsClassType::Prop) {
            entry.frame = squareOrangeFrame;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

void StarRewardItem::ShowButtons(bool free, bool ad) {
    hud::ShowObject(receiveButton, free);
    hud::ShowObject(adButton, ad);
}

// Refills the cell for whichever level it now stands for, so flags and visibility left by the
// previous level are overwritten along the way. The previews, isWeapon and the buttons have to be
// settled in this order before UpdateItem.
void StarRewardItem::UpdateContent(const StarRewardItemData& item) {
    currData = item;
    isSelect = item.isSelect;
    // The index counts from 0 and the shown level from 1.
    hud::SetText(currentLevel, hud::Digits(item.index + 1));
    if (item.isShowStar) {
        hud::SetText(starCount, StrExt::Format("{0}/{1}", item.currentStarCount, item.unlockStarCount));
        // 3 of 12 stars fill the bar to 0.25. A level that needs 0 stars gets a full bar instead
        // of a division by zero.
        if (engine::Slider* s = progress.Get())
            s->SetValueWithoutNotify(item.unlockStarCount > 0 ? static_cast<float>(item.currentStarCount) /
                                                                    static_cast<float>(item.unlockStarCount)
                                                              : 1.0f);
    }
    // These counts are also the multipliers that Preview and GrantBundle apply to the ItemCount
    // values of the bundle.
    hud::SetText(freeRewradCount, hud::Digits(item.freeItemCount));
    hud::SetText(adRewardCount, hud::Digits(item.ADItemCount));

    // The free bundle.
    const StarRewardItemDefine* free = Bundle(item.freeItemID);
    // More than one kind of goods makes the bundle a box: it shows a box picture instead of an
    // icon, and only then does a press open the preview.
    isFreeItemMultipleReward = free != nullptr && free->Rewards.size() > 1;
    if (isFreeItemMultipleReward) {
        ShowIcon(topIcon, freeBoxReward, 1.0f);
        if (engine::Image* i = topIcon.Get()) i->transform()->set_localScale(SmallBoxSize);
    } else if (free != nullptr && !free->Rewards.empty()) {
        const GoodsType type = free->Rewards.front();
        ShowIcon(topIcon,
                 ClassOf(type) == GoodsClassType::Gold
                     ? gold
                     : FPSTaskControl::Instance()->GetSpriteByGoodsType(type).Get(),
                 GoodsScale(type));
    }

    // The advertisement bundle.
    const StarRewardItemDefine* ad = Bundle(item.ADItemID);
    isMultipleReward = ad != nullptr && ad->Rewards.size() > 1;
    // Cleared first because only the single-reward branch sets it; otherwise a box would keep the
    // weapon frame of the level shown before.
    isWeapon = false;
    // The sprites set through this are provisional. UpdateItem, called further down, chooses
    // between the plain and the select version by claim state.
    auto setDownFrames = [this](const std::shared_ptr<engine::Sprite>& sprite) {
        if (engine::Image* f = downFrame.Get()) f->sprite = sprite;
        if (engine::Image* f = downFrame2.Get()) f->sprite = sprite;
    };
    engine::Transform* countAt = adRewardCount.Get() != nullptr ? adRewardCount.Get()->transform() : nullptr;
    if (isMultipleReward) {
        ShowIcon(downIcon, adBoxReward, 1.0f);
        if (engine::Image* i = downIcon.Get()) i->transform()->set_localScale(BigBoxSize);
        Place(countAt, SmallFramePos);
    } else if (ad != nullptr && !ad->Rewards.empty()) {
        const GoodsType type = ad->Rewards.front();
        isWeapon = ClassOf(type) == GoodsClassType::Weapon;
        // A weapon gets the larger frame, so its count text has to move to the matching position.
        if (isWeapon) {
            setDownFrames(purpleFrame);
            if (engine::Image* f = downFrame.Get()) Size(f->transform(), BigFrame);
            if (engine::Image* f = downFrame2.Get()) Size(f->transform(), BigFrame);
            Place(countAt, BigFramePos);
        } else {
            setDownFrames(yellowFrame);
            Place(countAt, SmallFramePos);
        }
        ShowIcon(downIcon,
                 ClassOf(type) == GoodsClassType::Gold
                     ? gold
                     : FPSTaskControl::Instance()->GetSpriteByGoodsType(type).Get(),
                 GoodsScale(type));
    }
    // The preview lists are built now, so a press only has to display them. A bundle that is not a
    // box leaves its list empty.
    freeRewards = isFreeItemMultipleReward ? Preview(item.freeItemID, item.freeItemCount)
                                           : std::vector<GetUIItemData>{};
    rewards = isMultipleReward ? Preview(item.ADItemID, item.ADItemCount) : std::vector<GetUIItemData>{};

    if (item.unlocked) {
        // While a clip is due the claim buttons stay hidden. With no clip, a free reward taken and
        // the advertisement one open, only the advertisement button shows.
        const bool animating = item.isPlayUnlockAni || item.isPlayNewSelect || item.isPlayButtonShow;
        ShowButtons(!animating && !item.freeItemReceived, !animating && !item.ADItemReceived);
        hud::Show(topReceived, item.freeItemReceived);
        hud::Show(downReceived, item.ADItemReceived);
        hud::Show(freeLock, !item.freeItemReceived);
        hud::Show(adLock, !item.ADItemReceived);
    } else {
        ShowButtons(false, false);
        hud::Show(topReceived, false);
        hud::Show(downReceived, false);
        hud::Show(freeLock, true);
        hud::Show(adLock, true);
        // A locked level may reuse a cell whose locks were moved or faded, so all four go back to
        // their starting pose.
        ResetLock(topLock1, lock1Pos);
        ResetLock(topLock2, lock2Pos);
        ResetLock(downLock1, lock1Pos);
        ResetLock(downLock2, lock2Pos);
    }
    // Must follow the ShowButtons calls above: for isPlayButtonShow, UpdateItem turns the buttons
    // on again, and in the reverse order they would end up hidden. It also reads isWeapon, set
    // above.
    UpdateItem(isSelect);

    // The box presses, rewired for this item; both previews start hidden.
    if (BoxEvent* e = adBoxEvent.Get()) {
        e->OnPress = nullptr;
        // The handler holds the cell weakly, so a press that arrives after the cell is gone does
        // nothing.
        e->OnPress = [self = engine::Weak<StarRewardItem>(this)](bool pressed) {
            if (self) self->ShowBoxRewards(pressed);
        };
    }
    if (BoxEvent* e = freeBoxEvent.Get()) {
        e->OnPress = nullptr;
        e->OnPress = [self = engine::Weak<StarRewardItem>(this)](bool pressed) {
            if (self) self->ShowFreeBoxReward(pressed);
        };
    }
    hud::Show(tipsGo, false);
    hud::Show(freeTipsGo, false);
}

// Works from currData, so UpdateContent must have filled the cell before. The argument affects
// only the star group and the selection line; frames, icons and clips follow the item's own flags.
void StarRewardItem::UpdateItem(bool select) {
    const StarRewardItemData& item = currData;
    hud::Show(starTrans, select);
    // The appear clip starts from the group shrunk; clips play no poses here, so every other fill shows
    // the group at full size (the clip's end refills the cell).
    if (engine::SceneObject* stars = starTrans.Get(); stars != nullptr && !item.isPlayNewSelect)
        stars->transform()->set_localScale(engine::Vector3::one);
    // The select sprites mark a reward that can be claimed now, not the selected cell: the level
    // is unlocked and this reward is not yet taken.
    const std::shared_ptr<engine::Sprite>& top =
        item.unlocked && !item.freeItemReceived ? blueSelect : blueFrame;
    if (engine::Image* f = topFrame.Get()) f->sprite = top;
    if (engine::Image* f = topFrame2.Get()) f->sprite = top;
    if (engine::Image* c = centerLevelIcon.Get())
        c->sprite = item.unlocked ? greenUnlockedSprite : blueUnlockSprite;
    const bool adOpen = item.unlocked && !item.ADItemReceived;
    // Taking the addresses of the two members avoids copying the weak references; both frames get
    // the same look. Sprite and scale are set in either branch, as the cell may have held the
    // other kind before.
    for (const auto* frame : {&downFrame, &downFrame2}) {
        engine::Image* f = frame->Get();
        if (f == nullptr) continue;
        if (isWeapon) {
            f->sprite = adOpen ? purpleSelect : purpleFrame;
            f->transform()->set_localScale(engine::Vector3::one);
        } else {
            hud::SetSprite(*f, adOpen ? yellowSelect : yellowFrame);
            f->transform()->set_localScale(engine::Vector3(0.9f, 0.9f, 1.0f));
        }
    }
    hud::ShowObject(topFrame2, item.freeItemReceived);
    hud::ShowObject(downFrame2, item.ADItemReceived);
    hud::Show(lineSelect, select);
    // Hidden on every fill through its parent, and turned on again below only for the unlock clip.
    if (engine::Text* t = starCountTemp.Get()) t->transform()->parent()->gameObject()->SetActive(false);

    engine::Animation* clip = itemAnimation.Get();
    // At most one clip starts per fill, in this order of priority. If both the unlock and the
    // button flag are set, only the unlock clip plays.
    if (item.isPlayUnlockAni) {
        if (engine::Text* t = starCountTemp.Get()) {
            t->transform()->parent()->gameObject()->SetActive(true);
            // The required number stands on both sides, so a level that needs 10 reads "10/10"
            // whatever currentStarCount says.
            t->set_text(StrExt::Format("{0}/{1}", item.unlockStarCount, item.unlockStarCount));
        }
        if (clip != nullptr) clip->Play(kUnlockClip);
    } else if (item.isPlayNewSelect) {
        if (engine::Image* l = lineLeft.Get()) l->set_fillAmount(0.0f);
        if (engine::SceneObject* stars = starTrans.Get())
            stars->transform()->set_localScale(engine::Vector3::zero);
        if (clip != nullptr) clip->Play(kAppearClip);
    } else if (item.isPlayButtonShow) {
        ShowButtons(true, true);
        for (const auto* b : {&receiveButton, &adButton})
            if (engine::Button* button = b->Get())
                button->transform()->set_localScale(engine::Vector3(0.0f, 1.0f, 1.0f));
        if (clip != nullptr) clip->Play(kButtonClip);
    }
}

void StarRewardItem::UpdatePosition(float position) {
    // Kept for the scroll view's LateUpdate, which measures how far the cell is from the middle at
    // 0.5.
    viewPosition = position;
    menu::Lean(transform(), position);
}

// Reports the level's index and leaves currData alone, so the flag that started the clip stays set
// until the cell is filled with new data.
void StarRewardItem::UnlockAniEnd() {
    ShowButtons(false, false);
    if (StarRewardContext* c = context(); c != nullptr && c->OnRewardAniEnd)
        c->OnRewardAniEnd(currData.index);
}

void StarRewardItem::AppearAniEnd() {
    ShowButtons(false, false);
    if (StarRewardContext* c = context(); c != nullptr && c->OnNewLocked) c->OnNewLocked(currData.index);
}

// Unlike the two methods above, this leaves the buttons visible, since showing them is what its
// clip was for.
void StarRewardItem::ButtonAniEnd() {
    if (StarRewardContext* c = context(); c != nullptr && c->OnShowButton) c->OnShowButton(currData.index);
}

// Shared by both boxes; slotPath selects the free or the advertisement slots under this cell.
void StarRewardItem::ShowPreview(const engine::Weak<engine::SceneObject>& root,
                                 const engine::Weak<engine::Image>& back,
                                 const std::vector<GetUIItemData>& items, const char* slotPath) {
    engine::SceneObject* preview = root.Get();
    if (preview == nullptr) return;
    preview->SetActive(true);
    if (engine::Image* b = back.Get()) {
        // Both previews take their width from the advertisement background. Only the height
        // follows the content: 116 for up to 3 entries, 200 from 4 on.
        const float width =
            adBoxBG.Get() != nullptr
                ? dynamic_cast<engine::RectTransform*>(adBoxBG.Get()->transform())->sizeDelta().x
                : 0.0f;
        Size(b->transform(), {width, items.size() <= 3 ? 116.0f : 200.0f});
    }
    for (std::size_t slot = 0; slot < kPreviewSlots; ++slot) {
        // Slot names count from 1, so slot 0 of the path "tipsAD/icon" is "tipsAD/icon1".
        engine::Transform* at = transform()->Find(std::string(slotPath) + std::to_string(slot + 1));
        if (at == nullptr) continue;
        const bool shown = slot < items.size();
        // Slots beyond the list are switched off, since a larger bundle may have filled them
        // before. Entries beyond kPreviewSlots are not shown.
        at->gameObject()->SetActive(shown);
        if (!shown) continue;
        const GetUIItemData& entry = items[slot];
        if (engine::Transform* bg = at->Find("bg"))
            if (auto* image = bg->gameObject()->GetComponent<engine::Image>()) image->sprite = entry.frame;
        if (engine::Transform* icon = at->Find("icon")) {
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
                hud::SetSprite(*image, entry.icon);
                const float s = GoodsScale(entry.id);
                image->transform()->set_localScale(engine::Vector3(s, s, 1.0f));
            }
        }
        if (engine::Transform* count = at->Find("count"))
            if (auto* t = count->gameObject()->GetComponent<engine::Text>())
                t->set_text(hud::Digits(entry.count));
    }
}

void StarRewardItem::ShowFreeBoxReward(bool pressed) {
    if (!pressed) {
        hud::Show(freeTipsGo, false);
        return;
    }
    // One preview at a time: a press is ignored while the other box's preview is open. The release
    // above skips this test, so it hides its own preview in any case.
    if (!isFreeItemMultipleReward || (tipsGo.Get() != nullptr && tipsGo.Get()->activeSelf())) return;
    ShowPreview(freeTipsGo, freeBoxBG, freeRewards, "tipsFree/icon");
}

void StarRewardItem::ShowBoxRewards(bool pressed) {
    if (!pressed) {
        hud::Show(tipsGo, false);
        return;
    }
    if (!isMultipleReward || (freeTipsGo.Get() != nullptr && freeTipsGo.Get()->activeSelf())) return;
    ShowPreview(tipsGo, adBoxBG, rewards, "tipsAD/icon");
}

// Opens no batch of its own, so the callers wrap it in theirs together with the claim record. It
// also runs from the advertisement callback, where there is no cell, and so must not use members.
void StarRewardItem::GrantBundle(std::int32_t bundleID, std::int32_t multiplier) {
    const StarRewardItemDefine* bundle = Bundle(bundleID);
    if (bundle == nullptr) return;
    std::vector<GoodsType> goods;
    std::vector<std::int32_t> amounts;
    const std::size_t listed = std::min(bundle->Rewards.size(), bundle->ItemCount.size());
    // A box and a single reward are announced differently, so the number of usable pairs is
    // settled before the loop.
    const bool box = listed > 1;
    bool paidGold = false;
    for (std::size_t k = 0; k < listed; ++k) {
        const GoodsType type = bundle->Rewards[k];
        const std::int32_t amount = bundle->ItemCount[k] * multiplier;
        const GoodsConfigDefine* row = Goods(type);
        const GoodsClassType kind = row != nullptr ? row->Type : GoodsClassType::None;
        if (kind == GoodsClassType::Prop) {
            IAPHandle::GetProp(row->PropType, amount, true);
            goods.push_back(type);
            amounts.push_back(amount);
        } else if (kind == GoodsClassType::Weapon) {
            // The multiplier does not apply to weapons: the weapon is granted with -1 as its count
            // and equipped straight away.
            IAPHandle::GetWeapon(row->WeaponType, -1, true);
            FPSWeaponState::SwitchWeaponEquipState(row->WeaponType, true);
            goods.push_back(type);
            // Every branch adds to both lists, because the unlock screen gets them as parallel
            // lists. A weapon is announced with -1 inside a box and with 1 on its own.
            amounts.push_back(box ? -1 : 1);
        } else {
            // Whatever is neither prop nor weapon is paid as gold; an ItemCount of 100 with a
            // multiplier of 3 pays 300.
            IAPHandle::GetGold(amount, true, true);
            paidGold = true;
            goods.push_back(box ? type : GoodsType::Gold);
            amounts.push_back(amount);
        }
    }
    // Done once after the loop, so a box with several gold entries still gives one animation and
    // one update event.
    if (paidGold) {
        FPSUIControl::Instance()->PlayGoldAni(true);
        bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, false, false);
    }
    FPSUIControl::Instance()->ShowUnlockUI(goods, nullptr, amounts, 0.0f);
}

void StarRewardItem::OnFreeClaim() {
    LocalData* profile = Profile();
    // The cell's own copy is tested first; the profile's record is tested next, because the copy
    // may be older than the record.
    if (profile == nullptr || !currData.unlocked || currData.freeItemReceived) return;
    // Once claimed in the record, the bundle is never paid again.
    const auto& claimed = profile->starRewardState.freeAwardState;
    const auto i = static_cast<std::size_t>(currData.index);
    // An index past the end of the record counts as not claimed.
    if (i < claimed.size() && claimed[i]) return;
    // Marked before paying, so another press on the same cell already stops at the first test.
    currData.freeItemReceived = true;
    {
        engine::SaveStore::Batch claim;
        // The record is changed and saved inside the batch that also pays, so claim and goods are
        // committed together.
        profile->starRewardState.SetFreeAwardState(currData.index, true);
        profile->SaveStarAwardState();
        GrantBundle(currData.freeItemID, currData.freeItemCount);
        claim.Commit();
    }
    // The report comes after the commit, so a listener that refills the list finds the claim
    // already recorded.
    if (StarRewardContext* c = context(); c != nullptr && c->OnGoldRewardGet) c->OnGoldRewardGet(true);
}

void StarRewardItem::OnAdClaim() {
    if (!currData.unlocked || currData.ADItemReceived) return;
    // The result arrives after the advertisement, when this cell may show another level or be
    // gone. The callback therefore works on a copy of the item and the context pointer instead of
    // this; the context must outlive the advertisement.
    const StarRewardItemData item = currData;
    StarRewardContext* shared = context();
    FPSUIControl::Instance()->TryShowRewardAd(
        LogAdType::StarRrward,
        [item, shared](bool success) {
            FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
            LocalData* profile = Profile();
            // One side of the choice is a temporary, so this is a copy of the record rather than a
            // view of it. It holds the state at the moment the advertisement ended.
            const auto& claimed =
                profile != nullptr ? profile->starRewardState.adAwardState : std::vector<bool>{};
            const auto i = static_cast<std::size_t>(item.index);
            // The record is tested again here because it may have changed since the press. A
            // second callback for the same level then finds it claimed and pays nothing.
            if (success && profile != nullptr && !(i < claimed.size() && claimed[i])) {
                engine::SaveStore::Batch claim;
                profile->starRewardState.SetADAwardState(item.index, true);
                profile->SaveStarAwardState();
                GrantBundle(item.ADItemID, item.ADItemCount);
                claim.Commit();
            }
            if (shared != nullptr && shared->OnADRewardGet) shared->OnADRewardGet(true);
        },
        true, false);
}

// --- List

void StarRewardScrollView::SelectCell(int index) {
    // An index outside the list is ignored. Selecting the current cell again skips the refresh but
    // still calls onSelectionChanged.
    if (index < 0 || index >= static_cast<int>(items().size())) return;
    if (UpdateSelection(index)) Refresh();
    if (onSelectionChanged) onSelectionChanged(index);
}

void StarRewardScrollView::LateUpdate() {
    // The base class goes first, so the cells are measured after its own update for this frame.
    ScrollRectList::LateUpdate();
    int nearest = -1;
    float best = 0.0f;
    for (int i = 0; i < static_cast<int>(items().size()); ++i) {
        auto* cell = dynamic_cast<StarRewardItem*>(CellOf(i));
        // Inactive cells are left out, as their viewPosition may date from an earlier use.
        if (cell == nullptr || !cell->gameObject()->activeSelf()) continue;
        // Positions 0.2, 0.45 and 0.7 lie 0.3, 0.05 and 0.2 from the middle, so the second wins.
        // On a tie the cell found first stays.
        const float off = std::fabs(cell->viewPosition - 0.5f);
        if (nearest < 0 || off < best) {
            nearest = cell->Index();
            best = off;
        }
    }
    // The callback fires only when the centred level changes, not on each frame. With no active
    // cell, nearest stays -1 and the last centred index is kept.
    if (nearest >= 0 && nearest != centred_) {
        centred_ = nearest;
        if (OnPositionIndexChanged) OnPositionIndexChanged(nearest);
    }
}
