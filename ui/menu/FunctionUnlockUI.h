#pragma once
// The announcement of a newly unlocked function: the function's icon and name are shown in the middle of
// the screen for idleTime seconds, then the icon group flies at `speed` canvas units a second toward the
// button the function lives on, shrinking to half size, and the announcement closes once it is within 50
// units of it. A pooled pop-up opened by the interface facade, which marks the function announced first.
// A function without a row in `datas` closes at once; either way the close callback is called once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "flow/ui/ScreenInterfaces.h"

struct FunctionData {
    FunctionType type = FunctionType::None;
    std::shared_ptr<engine::Template> obj;
    std::int32_t languageID = 0;
};
ENGINE_RECORD(FunctionData, type, obj, languageID);

class FunctionUnlockUI : public engine::Behaviour, public IFunctionUnlockUI {
public:
    const char* TypeName() const override { return "FunctionUnlockUI"; }

    static constexpr float kLandDistance = 50.0f;

    engine::Weak<engine::Canvas> rootCanvas;
    engine::Weak<engine::RectTransform> canvasRtm;
    engine::Weak<engine::Text> titleTxt;
    engine::Weak<engine::Text> descTxt;
    engine::Weak<engine::RectTransform> rootAni;
    engine::Weak<engine::RectTransform> targetAni;
    float idleTime = 2.0f;
    float speed = 200.0f;
    std::vector<FunctionData> datas;

    std::function<void()> onClose;
    engine::Weak<engine::SceneObject> targetItem;
    bool aniActive = false;
    float aniDt = 0.0f;
    float aniSpeed = 0.0f;
    engine::Vector3 targetScale;

    void Awake() override;
    void Update() override;
    void Play(FunctionType type, engine::Transform* target, CloseCallback callback) override;
    void Close();

private:
    engine::Routine SetUp(FunctionType type, engine::Weak<engine::Transform> target, CloseCallback callback);
    engine::RoutineHandle delaySetPos_;
};
ENGINE_REFLECT(FunctionUnlockUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rootCanvas, canvasRtm, titleTxt, descTxt, rootAni, targetAni, idleTime, speed,
                             datas));
