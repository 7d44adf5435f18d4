#include "ui/menu/StartupContent.h"

#include "boot/BootChain.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "flow/game/FPSGameControl.h"
#include "ui/menu/LoadingUI.h"
#include "ui/menu/MainUI.h"

namespace {
// The progress line both loading screens show near the bottom of the screen.
engine::Text* ProgressLabel(const char* name, engine::SceneObject* parent) {
    engine::SceneObject* label = engine::SceneObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(label->transform());
    rect->set_anchorMin({0.5f, 0.0f});
    rect->set_anchorMax({0.5f, 0.0f});
    rect->set_sizeDelta({600.0f, 60.0f});
    rect->set_anchoredPosition({0.0f, 80.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 28;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}
}  // namespace

void RegisterStartupContent() {
    // The boot component of the first scene runs the start-up chain.
    BootChain::Install();
    engine::Template::RegisterBuilder("UI/MainUI", [](engine::SceneObject& root) {
        // A template's root has a plain transform, and only a canvas on a rect transform is sized to the
        // screen: the canvas is a child of its own, so that the text anchors to the screen's edges.
        engine::SceneObject* canvasObject =
            engine::SceneObject::CreateWith<engine::RectTransform>("Canvas", &root);
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->set_sortingOrder(100);
        engine::Text* text = ProgressLabel("WaitTxt", canvasObject);
        auto* screen = root.AddComponent<MainUI>();
        screen->waitTxt = text;
    });
    // The menu scene's top-level controller with the menu (hidden until the controller shows it), the 3D
    // preview of the weapon screen and the battle-ready screen, and the loading panel it shows while a
    // battle is prepared.
    engine::Template::RegisterBuilder("UI/GameControl", [](engine::SceneObject& root) {
        if (auto menu = engine::Resources::Load<engine::Template>("Templates/UI/SceneUI"))
            menu->Instantiate(&root);
        if (auto preview = engine::Resources::Load<engine::Template>("Templates/Menu/WeaponModelController"))
            preview->Instantiate(&root);
        engine::SceneObject* panel =
            engine::SceneObject::CreateWith<engine::RectTransform>("LoadingUI", &root);
        panel->AddComponent<engine::Canvas>()->set_sortingOrder(90);
        panel->AddComponent<LoadingUI>()->progressUI = ProgressLabel("ProgressTxt", panel);
        root.AddComponent<FPSGameControl>();
    });
}
