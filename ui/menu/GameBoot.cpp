/*
 * Drives start-up from outside the engine loop by stepping frames and watching static state that
 * the boot code sets: MainUI::MenuEntered, Global::BootFailure and the quit request. RunBootToMenu
 * registers content and types, loads the first scene, steps until one of these ends the loop, and
 * turns the outcome into a BootResult. RunFrames steps further frames after that, and EndRun
 * belongs at the very end.
 */
#include "ui/menu/GameBoot.h"

#include "bots/BotTypes.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "player/PlayerContent.h"
#include "ui/hud/HudTypes.h"
#include "ui/menu/MainUI.h"
#include "ui/menu/MenuTypes.h"
#include "ui/menu/StartupContent.h"

BootResult RunBootToMenu(engine::Runtime& runtime, int maxFrames) {
    BootResult result;
    RegisterStartupContent();
    // Bot, level-kit, player, HUD and pop-up templates name their component types; a static library would
    // drop the files that register them unless something calls in.
    RegisterBotTypes();
    RegisterPlayerTypes();
    RegisterHudTypes();
    RegisterMenuTypes();
    auto op = engine::SceneManager::LoadSceneAsync("Splash");
    int frames = 0;
    bool newUserSeen = false;
    while (frames < maxFrames && !MainUI::MenuEntered && Global::BootFailure().empty() && !op->failed() &&
           !engine::Application::quitRequested()) {
        runtime.StepFrame();
        ++frames;
        // isNewUser is copied once, after the first frame in which the profile exists, so a later
        // change to the flag does not alter the result.
        if (!newUserSeen && Global::localData() != nullptr) {
            newUserSeen = true;
            result.newUser = Global::localData()->isNewUser;
        }
    }
    result.frames = frames;
    result.steps = Global::StepsRun();
    result.scene = engine::SceneManager::GetActiveScene().name;
    result.notices = Global::StartupNotices();
    result.quit = engine::Application::quitRequested();
    // The order decides which reason is reported: a failed scene load, then a boot failure, then
    // the frame cap. A quit before the menu leaves failure empty, yet ok stays false because the
    // menu was not entered.
    if (op->failed()) {
        result.failure = "the first scene did not load: " + op->error();
        result.stopped = true;
    } else if (!Global::BootFailure().empty()) {
        result.failure = Global::BootFailure();
        result.stopped = true;
    } else if (!MainUI::MenuEntered && !result.quit) {
        result.failure = "start-up did not reach the menu within " + std::to_string(maxFrames) + " frames";
    }
    result.ok = result.failure.empty() && MainUI::MenuEntered;
    return result;
}

std::int64_t RunFrames(engine::Runtime& runtime, std::int64_t count) {
    std::int64_t stepped = 0;
    while (stepped < count && !engine::Application::quitRequested()) {
        runtime.StepFrame();
        ++stepped;
    }
    return stepped;
}

void EndRun() {
    // Quitting: the battle changes that wait for the menu are written now.
    if (LocalData* profile = LocalData::Current()) profile->SaveDeferredChanges();
}
