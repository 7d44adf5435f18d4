/*
 * Shows the rows TowerAwardUI builds and leaves closing to it too, passing this screen's object
 * and onClose; the close button is wired only between OnEnable and OnDisable, and InitUI hides the
 * banner first.
 */
#include "ui/menu/MilitaryRank.h"

#include "services/ads/AdManager.h"
#include "ui/menu/MenuWidgets.h"

void MilitaryRank::OnEnable() {
    menu::Wire(true, closeBtn, &engine::Button::onClick, engine::Bind(this, &MilitaryRank::OnCloseUI));
}

void MilitaryRank::OnDisable() {
    menu::Wire(false, closeBtn, &engine::Button::onClick, engine::Bind(this, &MilitaryRank::OnCloseUI));
}

void MilitaryRank::InitUI() {
    AdManager::SetBannerAdVisibled(false);
    datas = TowerAwardUI::RoundFloors();
    if (TowerAwardUIScrollView* list = towerAwardUIScrollView.Get()) list->ShowCurrentFloor(datas);
}

void MilitaryRank::OnCloseUI() {
    TowerAwardUI::CloseScreen(gameObject(), onClose);
}
