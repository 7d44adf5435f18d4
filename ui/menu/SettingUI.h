#pragma once
// The one settings dialog: three look speeds, one volume for music and effects together, the auto-fire
// and auto-lock switches, and the desktop key of each battle control. Every change applies at once to the
// input record and the audio mixers; the profile is written only when the dialog closes, so a game killed
// while it is open keeps the values saved before it. In a battle it pauses the game (its clip then plays on
// real time) and offers continue, replay (not in the arena modes) and home; replay and home end the battle
// through its game-over request. Opened and closed only through FPSUIControl (ShowSettingUI,
// HideSettingUI), which keeps at most one open.
#include <cstdint>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "flow/ui/ScreenInterfaces.h"

class SettingUI : public engine::Behaviour, public ISettingUI {
public:
    static constexpr const char* kAppearClip = "SettingUIAppearAni";

    engine::Weak<engine::Animation> uiAni;
    engine::Weak<engine::Slider> rotateSlider;
    engine::Weak<engine::Slider> sniperSlider;
    engine::Weak<engine::Slider> fireSlider;
    engine::Weak<engine::Slider> musicSlider;
    engine::Weak<engine::Text> rotateSliderTxt;
    engine::Weak<engine::Text> sniperSliderTxt;
    engine::Weak<engine::Text> fireSliderTxt;
    engine::Weak<engine::Text> musicSliderTxt;
    engine::Weak<engine::Toggle> autoToggle;
    engine::Weak<engine::Toggle> autoLockToggle;
    engine::Weak<engine::Image> autoBox;
    engine::Weak<engine::Image> autoLockBox;
    engine::Weak<engine::Button> replayBtn;
    engine::Weak<engine::Button> continueBtn;
    engine::Weak<engine::Button> homeBtn;
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Text> Sensitivity;
    engine::Weak<engine::Text> SensitivityDesc;
    engine::Weak<engine::Text> SniperSensitivity;
    engine::Weak<engine::Text> SniperDesc;
    engine::Weak<engine::Text> FireSensitivity;
    engine::Weak<engine::Text> FireDesc;
    engine::Weak<engine::Text> MusicVolume;
    engine::Weak<engine::Text> MusicDesc;
    engine::Weak<engine::Text> AutoShoot;
    engine::Weak<engine::Text> AutoShootDesc;
    engine::Weak<engine::Text> AutoLock;
    engine::Weak<engine::Text> AutoLockDesc;
    // One line per desktop control: the action and its keys.
    engine::Weak<engine::Text> controlsTxt;

    float rotateSpeed = 0.0f;
    float sniperSpeed = 0.0f;
    float fireRotateSpeed = 0.0f;
    float musicVolume = 0.0f;
    bool isAutoFire = false;
    bool isAutoLock = false;
    bool isPauseGame = false;
    engine::RoutineHandle uiAniCor;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitData(bool inMainScene, bool isPause) override;
    void CloseUI(SettingCloseType type) override;

    void OnRotateChange(float v);
    void OnSniperChange(float v);
    void OnFireRotateChange(float v);
    void OnMusicChange(float v);
    void OnAutoChange(bool on);
    void OnAutoLockChange(bool on);

private:
    void Wire(bool on);
    void SaveSetting();
    static void OnClose();
    static void OnContinue();
    static void OnReplay();
    static void OnHome();
};

ENGINE_REFLECT(SettingUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(uiAni, rotateSlider, sniperSlider, fireSlider, musicSlider, rotateSliderTxt,
                             sniperSliderTxt, fireSliderTxt, musicSliderTxt, autoToggle, autoLockToggle,
                             autoBox, autoLockBox, replayBtn, continueBtn, homeBtn, closeBtn, Sensitivity,
                             SensitivityDesc, SniperSensitivity, SniperDesc, FireSensitivity, FireDesc,
                             MusicVolume, MusicDesc, AutoShoot, AutoShootDesc, AutoLock, AutoLockDesc,
                             controlsTxt));
