#pragma once
// The loading screen of the first scene. It waits for its logo time, for the end of start-up and, when the
// boot component asks for it, for a remote-configuration signal (nothing raises it, so its time-out ends
// the wait), then loads the menu scene with a progress text and hands over to the top-level controller.
// A start-up that stops shows its reason here instead of a progress text; a menu scene that does not load
// stops start-up. What start-up repaired on the way is shown above the text. The menu scene's top-level
// controller (FPSGameControl) takes over once the menu scene has loaded.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class MainUI : public engine::Behaviour {
public:
    engine::Weak<engine::Text> waitTxt;
    float logoAniTime = 1.5f;
    float remoteCfgTimeout = 4.0f;

    bool isEnterGame = false;
    float logoAniDt = 0.0f;
    bool logoAniComplete = false;
    float waitDt = 0.0f;
    bool waitRemoteComplete = false;

    // Whether the menu scene has loaded and been handed over (for the runner and tests).
    static inline bool MenuEntered = false;

    void Awake() override;
    void Update() override;

    void CheckStartGame();
    void UpdateLoading(float progress);
    void OnRemoteConfig();
    static void OnSceneLoadEnd();

private:
    void ShowText(const std::string& text);
};
