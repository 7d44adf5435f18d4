#pragma once
// Lays out the active items of an interface rectangle in one row or one column, and again whenever an
// item is shown, hidden, added, removed or re-ordered. Only `Vertical` makes a column; every other
// alignment makes a row. Items are placed by anchored position along the axis (the other coordinate 0):
// `Left` fills a row from the left and a column from the top, `Right` a row from the right and a column
// from the bottom, `Center` centres the group on the rectangle's middle. Inactive items keep their place.
//
// While the layout is enabled each listed item's notice is bound to Realign, so an item that is enabled
// or disabled re-lays out the group (once the layout has started and marked its items).
#include <cstdint>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

enum class DynamicAlignType : int32_t {
    Horizontal = 0,
    Vertical = 1,
    CenterHorizontal = 2,
    CenterVertical = 3
};
ENGINE_ENUM(DynamicAlignType, Horizontal, Vertical, CenterHorizontal, CenterVertical);

enum class PivotType : int32_t { Left = 0, Center = 1, Right = 2 };
ENGINE_ENUM(PivotType, Left, Center, Right);

// One item of a DynamicAlignmentUI, on each laid-out child.
class DynamicAlignItem : public engine::Behaviour {
public:
    const char* TypeName() const override { return "DynamicAlignItem"; }

    int32_t ReOrderID = 0;
    // Called with `index` when the item is enabled or disabled while `isActive`.
    engine::Delegate<void(int)> changeStateEvt;
    int32_t index = 0;
    bool isActive = false;

    void SetActive(bool able) { isActive = able; }
    void SetEvent(engine::Delegate<void(int)> changeState, int32_t i);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Notify();
};
ENGINE_REFLECT(DynamicAlignItem, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(ReOrderID));

// Gap settings by item count; kept for content that carries it.
struct DynamicAlignGap {
    int32_t count = 0;
    float alignGap = 0.0f;
};
ENGINE_RECORD(DynamicAlignGap, count, alignGap);

class DynamicAlignmentUI : public engine::Behaviour {
public:
    const char* TypeName() const override { return "DynamicAlignmentUI"; }

    float cellSize = 100.0f;
    float padding = 0.0f;
    float space = 5.0f;
    DynamicAlignType alignType = DynamicAlignType::Horizontal;
    PivotType pivotType = PivotType::Left;
    // Spread the items over the whole rectangle instead of using `space`.
    bool isFullAllRect = false;
    std::vector<engine::Weak<DynamicAlignItem>> list;
    engine::Vector2 firstPos;
    engine::RectTransform* rectTransform = nullptr;

    // Lists the object's item (adding one when missing): at insertIndex when 0 < insertIndex < count,
    // else at the end; an item already listed keeps its place.
    void AddChild(engine::SceneObject* obj, int32_t insertIndex, bool align);
    void RemoveChild(engine::SceneObject* obj, bool align);
    // The argument is ignored.
    void Realign(int changeIndex);
    // Sorts by ascending ReOrderID; callers then Realign.
    void ReOrderList();

    int GetActiveCount() const;
    engine::Vector2 GetFirstPos();
    engine::Vector2 GetItemPos(int index, int activeCount);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool IsColumn() const { return alignType == DynamicAlignType::Vertical; }
    float Step(int activeCount);
    engine::RectTransform* Rect();
    void BindItems();
};
ENGINE_REFLECT(DynamicAlignmentUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(cellSize, padding, space, alignType, pivotType, isFullAllRect, list));
