#include "ui/menu/MainUI.h"

#include <gtest/gtest.h>

#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
struct Screen {
    MainUI* ui;
    engine::Text* text;
};

Screen MakeScreen() {
    auto* root = engine::SceneObject::Create("MainUI");
    root->SetActive(false);
    auto* label = engine::SceneObject::CreateWith<engine::RectTransform>("WaitTxt", root);
    auto* text = label->AddComponent<engine::Text>();
    auto* ui = root->AddComponent<MainUI>();
    ui->waitTxt = text;
    root->SetActive(true);
    return {ui, text};
}

// The frame in which the menu scene load was asked for (the catalogue records the scene at once).
int FramesUntilMenuLoad(engine::Runtime& rt, int cap) {
    for (int f = 1; f <= cap; ++f) {
        rt.StepFrame();
        if (AssetsData::CurrentScene == SceneType::GameMain) return f;
    }
    return -1;
}
}  // namespace

TEST(MainUI, StartUpDoneBeforeTheLogoTimeWaitsForTheLogo) {
    engine::Runtime rt;  // 1/60 s frames
    Global::InitComplete = true;
    Screen s = MakeScreen();  // no boot component: the remote-configuration wait is not armed
    EXPECT_EQ(s.text->text(), "Loading...");
    EXPECT_EQ(FramesUntilMenuLoad(rt, 400), 91);  // the first frame past 1.5 s
}

TEST(MainUI, AnArmedRemoteWaitCountsUpAndEndsAtItsTimeOut) {
    engine::Runtime rt;
    Global::InitComplete = true;
    Screen s = MakeScreen();
    s.ui->waitRemoteComplete = false;  // armed, as the boot component asks by default
    for (int f = 0; f < 120; ++f) rt.StepFrame();
    EXPECT_EQ(s.text->text(), "Loading : 50%");
    EXPECT_EQ(FramesUntilMenuLoad(rt, 400), 121);  // the first frame past 4 s
}

TEST(MainUI, TheEndOfStartUpStartsTheLoadWhenItComesLast) {
    engine::Runtime rt;
    Screen s = MakeScreen();
    for (int f = 0; f < 200; ++f) rt.StepFrame();
    EXPECT_NE(AssetsData::CurrentScene, SceneType::GameMain);
    Global::InitComplete = true;
    ASSERT_TRUE(Global::OnInitEndEvent);
    Global::OnInitEndEvent();
    EXPECT_EQ(AssetsData::CurrentScene, SceneType::GameMain);
    EXPECT_TRUE(s.ui->isEnterGame);
}
