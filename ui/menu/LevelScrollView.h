#pragma once
// The menu's mission carousel: one cell per mission level, the selected level in the middle slot. It is a
// virtualised scroll view (engine::ScrollView) moved by its scroller; the menu fills it, listens to its
// selection and asks whether it still moves.
//
// A selection changes the context's SelectedIndex and redraws the shown cells. SelectCell is the menu's
// and the cells' way to choose a level: forced, it always selects and reports (with force true); not
// forced, it ignores an index outside the list or already selected; either way the scroller then eases
// to the index in 0.35 s. When a drag or a snap lands on a cell the scroller reports it through
// UpdateSelection, which reports (force false) only a change.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/assets/DataAssetEnums.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scroller.h"

struct LevelScrollItemData {
    std::int32_t Level = 1;
    bool isTankLevel = false;
    LevelFuncType funcT = LevelFuncType::None;
};

struct LevelScrollContext {
    std::int32_t SelectedIndex = -1;
    std::function<void(std::int32_t index, bool force)> OnCellClicked;
};

class LevelScrollView : public engine::ScrollView<LevelScrollItemData, LevelScrollContext> {
public:
    const char* TypeName() const override { return "LevelScrollView"; }

    static constexpr float kSelectSeconds = 0.35f;

    engine::Weak<engine::Scroller> scroller;
    std::function<void(const LevelScrollItemData&, bool force)> onSelectionChanged;
    std::int32_t maxItemCount = 0;

    // Sets up the cells' click and follows `scroller`; again after `scroller` changes.
    void Initialize();
    void UpdateData(std::vector<LevelScrollItemData> items);
    void SetTotalCount(std::int32_t count);
    void SelectCell(std::int32_t index, bool forceUpdate);
    void SelectNextCell();
    void SelectPrevCell();
    void UpdateSelection(std::int32_t index);
    void ForceUpdateSelection(std::int32_t index);
    bool IsScrolling() const;
    void OnSelectionChanged(std::function<void(const LevelScrollItemData&, bool force)> callback);
    void RefreshItem() { Refresh(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Select(std::int32_t index, bool force);
    void Listen(engine::Scroller* s, bool on);
    // The scroller whose motion it follows (set up again when `scroller` is changed).
    engine::Weak<engine::Scroller> wired_;
};
ENGINE_REFLECT(LevelScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(cellInterval, scrollOffset, cellContainer, cellPrefab, scroller));
