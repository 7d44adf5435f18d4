#pragma once
// The weapon screen's grid: a virtualised grid of WeaponScrollCell over the items of the open tab, on the
// widgets' scroll-rect grid (a screenful of cells, recycled as it scrolls). Alignment places the target
// row at the top (0), middle (0.5) or bottom (1) of the viewport.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectList.h"
#include "ui/menu/WeaponScrollItemData.h"

struct WeaponScrollContext {
    std::int32_t SelectedIndex = -1;
    std::function<void(std::int32_t)> OnCellClicked;
};

enum class Alignment : std::int32_t { Upper = 0, Middle = 1, Lower = 2 };

class WeaponScrollView : public engine::ScrollRectGrid<WeaponScrollItemData, WeaponScrollContext> {
public:
    const char* TypeName() const override { return "WeaponScrollView"; }

    static float AlignmentFraction(Alignment alignment) {
        return static_cast<float>(static_cast<std::int32_t>(alignment)) * 0.5f;
    }

    void UpdateData(std::vector<WeaponScrollItemData> items) { UpdateContents(std::move(items)); }
    void ScrollTo(std::int32_t index, float duration, engine::Ease ease, Alignment alignment) {
        ScrollRectListBase::ScrollTo(index, duration, AlignmentFraction(alignment), ease);
    }
    void JumpTo(std::int32_t index, Alignment alignment) {
        ScrollRectListBase::JumpTo(index, AlignmentFraction(alignment));
    }
    void RefreshAll() { Refresh(); }
};
ENGINE_REFLECT(WeaponScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scrollRect, cellPrefab, cellSize, spacing, padding, columns));
