/*
 * Keeps a working copy of the settings between opening and closing. InitData loads it from the
 * profile and pushes it to the widgets, FPSInputData and AudioManager, the change handlers
 * overwrite it while the player edits, and CloseUI has SaveSetting store it. The buttons only pass
 * a SettingCloseType to FPSUIControl; CloseUI is where such a type becomes an event. InitData has
 * to run for each showing, because isPauseGame, set there, decides whether CloseUI puts the time
 * scale back.
 */
#include "ui/menu/SettingUI.h"

#include <cmath>
#include <string>

#include "battle/data/BattleData.h"
#include "core/audio/AudioManager.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "core/tween/AnimationUtils.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "engine/core/Time.h"
#include "flow/ui/FPSUIControl.h"
#include "player/input/FPSInputData.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/DesktopControls.h"
#include "ui/menu/MenuWidgets.h"

namespace {
// A look speed as the slider's text shows it: the whole part, truncated toward zero.
std::string WholePart(float v) {
    // 7.9 gives "7", and -0.5 gives "0" without a sign, since the integer cast drops it. The value
    // must be finite and fit a long long, or the cast is undefined.
    return std::to_string(static_cast<long long>(std::trunc(v)));
}
}  // namespace

void SettingUI::Awake() {
    // The words are looked up here and not again in InitData, so an instance keeps the language
    // that was current when it woke.
    const MultiLanguageID& id = MultiLanguage::Config();
    const MultiLanguage& words = MultiLanguage::Instance();
    hud::SetText(Sensitivity, words.GetWord(id.Sensitivity));
    hud::SetText(SensitivityDesc, words.GetWord(id.SensitivityDesc));
    hud::SetText(SniperSensitivity, words.GetWord(id.SniperSensitivity));
    hud::SetText(SniperDesc, words.GetWord(id.SniperDesc));
    hud::SetText(FireSensitivity, words.GetWord(id.AttackSensitivity));
    hud::SetText(FireDesc, words.GetWord(id.AttackSensitivityDesc));
    hud::SetText(MusicVolume, words.GetWord(id.MusicVolume));
    hud::SetText(MusicDesc, words.GetWord(id.MusicDesc));
    hud::SetText(AutoShoot, words.GetWord(id.AutoShoot));
    hud::SetText(AutoShootDesc, words.GetWord(id.AutoShootDesc));
    hud::SetText(AutoLock, words.GetWord(id.AutoLock));
    hud::SetText(AutoLockDesc, words.GetWord(id.AutoLockDesc));
    std::string controls;
    for (const engine::TouchControlBinding& row : DesktopControlTable()) {
        // The break goes before a row, except the first, so the text does not end in an empty
        // line.
        if (!controls.empty()) controls += '\n';
        controls += row.action + ": " + engine::DescribeKeys(row);
    }
    if (engine::Text* t = controlsTxt.Get()) {
        // Key names are shown as written.
        t->supportRichText = false;
        t->set_text(controls);
    }
}

// Attaching and detaching share this one list, so a control added here is also removed again with
// the same handler.
void SettingUI::Wire(bool on) {
    using engine::Button;
    // The button handlers are static and touch no member, so a plain function pointer is enough.
    // The slider and toggle handlers write the working copy and must be bound to this instance.
    menu::Wire(on, closeBtn, &Button::onClick, engine::Delegate<void()>(&SettingUI::OnClose));
    menu::Wire(on, continueBtn, &Button::onClick, engine::Delegate<void()>(&SettingUI::OnContinue));
    menu::Wire(on, replayBtn, &Button::onClick, engine::Delegate<void()>(&SettingUI::OnReplay));
    menu::Wire(on, homeBtn, &Button::onClick, engine::Delegate<void()>(&SettingUI::OnHome));
    using engine::Slider;
    menu::Wire(on, rotateSlider, &Slider::onValueChanged, engine::Bind(this, &SettingUI::OnRotateChange));
    menu::Wire(on, sniperSlider, &Slider::onValueChanged, engine::Bind(this, &SettingUI::OnSniperChange));
    menu::Wire(on, fireSlider, &Slider::onValueChanged, engine::Bind(this, &SettingUI::OnFireRotateChange));
    menu::Wire(on, musicSlider, &Slider::onValueChanged, engine::Bind(this, &SettingUI::OnMusicChange));
    using engine::Toggle;
    menu::Wire(on, autoToggle, &Toggle::onValueChanged, engine::Bind(this, &SettingUI::OnAutoChange));
    menu::Wire(on, autoLockToggle, &Toggle::onValueChanged, engine::Bind(this, &SettingUI::OnAutoLockChange));
}

// The instance goes back to a pool on close and can be enabled again, so handlers are attached per
// enable and paired with the detach in OnDisable.
void SettingUI::OnEnable() {
    Wire(true);
}

void SettingUI::OnDisable() {
    Wire(false);
}

void SettingUI::OnClose() {
    FPSUIControl::Instance()->HideSettingUI(SettingCloseType::Close);
}
// Continue passes None because nothing has to be told afterwards: CloseUI saves, lets time run
// again and sends no event.
void SettingUI::OnContinue() {
    FPSUIControl::Instance()->HideSettingUI(SettingCloseType::None);
}
void SettingUI::OnReplay() {
    FPSUIControl::Instance()->HideSettingUI(SettingCloseType::Replay);
}
void SettingUI::OnHome() {
    FPSUIControl::Instance()->HideSettingUI(SettingCloseType::Home);
}

void SettingUI::InitData(bool inMainScene, bool isPause) {
    AdManager::SetBannerAdVisibled(false);
    isPauseGame = isPause;
    if (isPauseGame) {
        engine::Time::set_timeScale(0.0f);
        // At time scale 0 a clip on game time would not advance, so a routine drives it. The
        // handle is kept because the player can close the dialog before the clip ends, and CloseUI
        // must then stop the routine.
        uiAniCor = StartRoutine(AnimationUtils::PlayAnimation(uiAni, kAppearClip, nullptr));
    } else if (engine::Animation* a = uiAni.Get()) {
        a->Play(kAppearClip);
    }
    // Close belongs to the main scene and the other three to a battle, so the two sets do not
    // appear together. A PVP battle is left with continue and home.
    hud::ShowObject(closeBtn, inMainScene);
    hud::ShowObject(replayBtn, !inMainScene && !BattleData::Mode.IsPVPMode);
    hud::ShowObject(continueBtn, !inMainScene);
    hud::ShowObject(homeBtn, !inMainScene);

    // Without a profile the members keep what they hold, which is zero and false in a fresh
    // instance, and the code below shows and applies those values.
    if (LocalData* profile = LocalData::Current()) {
        rotateSpeed = profile->rotateSpeed;
        sniperSpeed = profile->sniperSpeed;
        fireRotateSpeed = profile->fireRotateSpeed;
        musicVolume = profile->musicVolume;
        isAutoFire = profile->autoFire;
        isAutoLock = profile->autoLock;
    }
    // The sliders keep to their own ranges; the handlers then make texts and live targets agree.
    auto set = [](const engine::Weak<engine::Slider>& slider, float v) {
        // A notifying set would send the slider's limited value into the handler, and merely
        // opening the dialog could then change a stored setting.
        if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(v);
    };
    set(rotateSlider, rotateSpeed);
    set(sniperSlider, sniperSpeed);
    set(fireSlider, fireRotateSpeed);
    set(musicSlider, musicVolume);
    // The handlers get the profile's value, not the slider's. If a slider ended at 10 and the
    // profile held 12, the knob would stand at 10 while the text, the input record and the next
    // save kept 12.
    OnRotateChange(rotateSpeed);
    OnSniperChange(sniperSpeed);
    OnFireRotateChange(fireRotateSpeed);
    OnMusicChange(musicVolume);
    // The switches are set without notice too; the lines below then do what their handlers would,
    // as the members already hold the values.
    if (engine::Toggle* t = autoToggle.Get()) t->SetIsOnWithoutNotify(isAutoFire);
    if (engine::Toggle* t = autoLockToggle.Get()) t->SetIsOnWithoutNotify(isAutoLock);
    hud::Enable(autoBox, isAutoFire);
    hud::Enable(autoLockBox, isAutoLock);
    FPSInputData::SetButtonState(ButtonInputType::AutoFire, isAutoFire);
    FPSInputData::SetButtonState(ButtonInputType::AutoLock, isAutoLock);
}

// Runs for a drag and from InitData. The text drops the fraction but the input record keeps it, so
// 4.8 reads "4" and still turns at 4.8.
void SettingUI::OnRotateChange(float v) {
    rotateSpeed = v;
    hud::SetText(rotateSliderTxt, WholePart(v));
    FPSInputData::RotateSpeed = v;
}

void SettingUI::OnSniperChange(float v) {
    sniperSpeed = v;
    hud::SetText(sniperSliderTxt, WholePart(v));
    FPSInputData::SniperRotateSpeed = v;
}

void SettingUI::OnFireRotateChange(float v) {
    fireRotateSpeed = v;
    hud::SetText(fireSliderTxt, WholePart(v));
    FPSInputData::AttackRotateSpeed = v;
}

void SettingUI::OnMusicChange(float v) {
    musicVolume = v;
    // The volume is a fraction shown as a truncated percentage: 0.256 reads "25%", and 0.999 still
    // reads "99%".
    hud::SetText(musicSliderTxt, StrExt::Format("{0}{1}", WholePart(v * 100.0f), "%"));
    AudioManager* audio = AudioManager::Instance();
    audio->SetMusicVolume(v);
    audio->SetSoundVolume(v);
}

// Three places must agree on the switch: the member that is saved on close, the box image and the
// input record.
void SettingUI::OnAutoChange(bool on) {
    isAutoFire = on;
    hud::Enable(autoBox, on);
    FPSInputData::SetButtonState(ButtonInputType::AutoFire, on);
}

void SettingUI::OnAutoLockChange(bool on) {
    isAutoLock = on;
    hud::Enable(autoLockBox, on);
    FPSInputData::SetButtonState(ButtonInputType::AutoLock, on);
}

// Stores all six values, changed or not. Without a profile the edits last only as long as the live
// targets hold them.
void SettingUI::SaveSetting() {
    LocalData* profile = LocalData::Current();
    if (profile == nullptr) return;
    profile->SaveRotateSpeed(rotateSpeed);
    profile->SaveSniperSpeed(sniperSpeed);
    profile->SaveFireRotateSpeed(fireRotateSpeed);
    profile->SaveMusicVolume(musicVolume);
    profile->SaveAutoFire(isAutoFire);
    profile->SaveAutoLock(isAutoLock);
}

void SettingUI::CloseUI(SettingCloseType type) {
    // Saving comes before the release, while the members still belong to this showing; a pooled
    // instance may be filled anew afterwards.
    SaveSetting();
    // Only a dialog that stopped time starts it again, and it sets the scale to 1 rather than to
    // an earlier value.
    if (isPauseGame) {
        StopRoutine(uiAniCor);
        uiAniCor = {};
        engine::Time::set_timeScale(1.0f);
    }
    if (engine::Animation* a = uiAni.Get()) a->Stop();
    PoolManager::ReleaseObject(gameObject());
    // The event goes out last, so its listeners find the settings saved and time running. After
    // the release the switch reads only its parameter, no member.
    switch (type) {
        case SettingCloseType::Close:
            bz_GlobalEvent<>::Send(EventData::INPUT_UpdateAttackBtnAble);
            break;
        case SettingCloseType::Replay:
            bz_GlobalEvent<GameOverState>::Send(EventData::MODE_CheckGameOver, GameOverState::SettingReplay);
            break;
        case SettingCloseType::Home:
            bz_GlobalEvent<GameOverState>::Send(EventData::MODE_CheckGameOver, GameOverState::SettingHome);
            break;
        case SettingCloseType::None:
            break;
    }
}
