#pragma once
// The tutorial hand: it points at one button over a darkened overlay and lifts that button above the
// overlay (giving it a canvas of its own, or raising the one it has). The enter button reports true (the
// guided action happens), the back button false; either way the button is put back as it was and the
// hand returns to its pool.
#include <cstdint>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/ui/ScreenInterfaces.h"

// The highlighted area of one kind of guide.
struct GuideHandData {
    FunGuideOpenState type = FunGuideOpenState::GradeApp;
    engine::Vector2 size;
};
ENGINE_RECORD(GuideHandData, type, size);

class GlobalHandUI : public engine::Behaviour, public IGlobalHandUI {
public:
    static constexpr const char* kRootClip = "GuideHandRootAni";
    static constexpr const char* kHandClip = "GuideHandAni";

    engine::Weak<engine::RectTransform> handTrans;
    engine::Weak<engine::Button> backBtn;
    engine::Weak<engine::Button> enterBtn;
    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Animation> handAni;
    std::int32_t sortOrder = 19;
    std::vector<GuideHandData> datas;

    engine::Weak<engine::SceneObject> cacheTarget;
    engine::Weak<engine::Canvas> cacheCanvas;
    bool targetHasCanvas = false;
    std::int32_t originSortOrder = 0;
    bool originIsOverride = false;
    engine::RoutineHandle delaySet;

    void InitUI(FunGuideOpenState type, engine::SceneObject* target) override;
    void OnEnter();
    void OnBack();

    void Awake() override;

private:
    engine::Routine PlaceNextFrame();
    void Close(bool entered);
};

ENGINE_REFLECT(GlobalHandUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(handTrans, backBtn, enterBtn, rootAni, handAni, sortOrder, datas));
