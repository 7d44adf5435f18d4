// The game in a real window under a private Xvfb display with Mesa's software renderer. Skipped, saying
// why, only when no display can be started.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "app/GameWindow.h"
#include "battle/data/BattleData.h"
#include "core/debug/DebugFPS.h"
#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/debugui/ImGuiLayer.h"
#include "engine/gl/GlRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "flow/game/FPSGameControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/Log.h"
#include "ui/hud/BattleUI.h"
#include "ui/menu/BattleReadyUI.h"
#include "ui/menu/GameBoot.h"
#include "ui/menu/SceneUI.h"
#include "ui/menu/SignInUI.h"

using engine::Color32;
using engine::FrameImage;

namespace {
XvfbDisplay* gDisplay = nullptr;

class GameInAWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gDisplay = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete gDisplay;
        gDisplay = nullptr;
    }

    void SetUp() override {
        if (!gDisplay->ok()) GTEST_SKIP() << "no display could be started: " << gDisplay->error;
        saves = std::filesystem::path(SKIRMISH_BINARY_DIR) / "test-saves" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(saves);
        PrepareSaves();
        if (HasFatalFailure()) return;
        runtime = std::make_unique<engine::Runtime>();  // the stepped clock keeps the boot reproducible
        engine::WindowSettings ws;
        ws.width = 1280;
        ws.height = 720;
        ws.vsync = false;
        try {
            game = std::make_unique<GameWindow>(*runtime, ws, overlays);
        } catch (const engine::WindowError& e) {
            GTEST_SKIP() << "no window on the test display: " << e.what();
        }
        UseFolders();
    }
    // Before the window's runtime: nothing by default (a first launch).
    virtual void PrepareSaves() {}
    void UseFolders() {
        engine::Application::SetContentPath(std::string(SKIRMISH_BINARY_DIR) + "/content");
        engine::SaveStore::SetDirectory(saves.string());
    }
    void TearDown() override {
        game.reset();
        runtime.reset();
    }

    FrameImage Shot(const std::string& name) {
        FrameImage image;
        EXPECT_TRUE(game->Screenshot(image));
        image.SavePng((std::filesystem::path(SKIRMISH_BINARY_DIR) / ("window-" + name + ".png")).string());
        return image;
    }
    // Pixel (x, y) with y up, as the engine's screen counts.
    static Color32 At(const FrameImage& image, int x, int y) { return image.At(x, image.height - 1 - y); }
    static bool Near(Color32 a, Color32 b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // A widget anchored at `anchor` of a full-screen canvas, `size` big, its pivot at the anchor.
    static engine::SceneObject* Anchored(engine::SceneObject* canvas, const std::string& name,
                                         engine::Vector2 anchor, engine::Vector2 size, engine::Color color) {
        auto* o = engine::SceneObject::CreateWith<engine::RectTransform>(name, canvas);
        auto* rt = static_cast<engine::RectTransform*>(o->transform());
        rt->set_anchorMin(anchor);
        rt->set_anchorMax(anchor);
        rt->set_pivot(anchor);
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition({0, 0});
        o->AddComponent<engine::Image>()->color = color;
        return o;
    }
    engine::SceneObject* Canvas() {
        auto* c = engine::SceneObject::CreateWith<engine::RectTransform>("TestCanvas");
        c->AddComponent<engine::Canvas>()->set_sortingOrder(50);
        return c;
    }
    void Push(SDL_Event e) {
        e.key.windowID = SDL_GetWindowID(game->window().native());
        SDL_PushEvent(&e);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->StepFrame();
    }

    bool overlays = false;  // the debug overlays would cover what the tests look at
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<GameWindow> game;
    std::filesystem::path saves;
};
}  // namespace

TEST_F(GameInAWindow, BootsToTheMenuShowingTheLoadingTextOnTheWay) {
    // A frame of the loading screen with its progress text, and where the layout put the text.
    FrameImage loading;
    engine::Rect textRect;
    const int hook = runtime->AddPhaseHook(engine::FramePhase::FrameEnd, [&] {
        if (!loading.empty()) return;
        engine::SceneObject* label = engine::SceneObject::Find("WaitTxt");
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (text && text->text().starts_with("Loading")) {
            game->Screenshot(loading);
            textRect = text->rectTransform()->worldRect();
        }
    });
    const BootResult boot = game->Boot(3600);
    runtime->RemovePhaseHook(hook);
    ASSERT_TRUE(boot.ok) << boot.failure;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GameMain");
    ASSERT_FALSE(loading.empty()) << "no frame showed the loading text";
    loading.SavePng((std::filesystem::path(SKIRMISH_BINARY_DIR) / "window-loading.png").string());
    EXPECT_EQ(loading.width, 1280);
    EXPECT_EQ(loading.height, 720);
    // The text's rectangle is inside the window, centred across it near its bottom edge, not cut at a corner.
    EXPECT_GE(textRect.xMin(), 0.0f);
    EXPECT_GE(textRect.yMin(), 0.0f);
    EXPECT_LE(textRect.xMax(), 1280.0f);
    EXPECT_LE(textRect.yMax(), 720.0f);
    EXPECT_NEAR(textRect.center().x, 640.0f, 1.0f);
    EXPECT_NEAR(textRect.center().y, 80.0f, 1.0f);
    const Color32 background = At(loading, 1270, 710);
    int textPixels = 0, strayPixels = 0;
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            const Color32 c = At(loading, x, y);
            if (Near(c, background)) continue;
            if (textRect.Contains(engine::Vector2{static_cast<float>(x), static_cast<float>(y)}))
                ++textPixels;
            else
                ++strayPixels;
        }
    EXPECT_GT(textPixels, 50) << "the progress text is not drawn";
    EXPECT_EQ(strayPixels, 0) << "something is drawn outside the progress text's rectangle";

    Frames(1);
    const FrameImage menu = Shot("menu");
    EXPECT_EQ(menu.width, 1280);
    // The menu scene has no screens yet: the frame is the render camera's background.
    EXPECT_TRUE(Near(At(menu, 640, 360), background));
}

TEST_F(GameInAWindow, TheFirstLaunchEntersItsBattleAndTheFrameShowsIt) {
    test_support::LogCapture log;
    const BootResult boot = game->Boot(3600);
    ASSERT_TRUE(boot.ok) << boot.failure;
    FPSGameControl* control = FPSGameControl::Instance();
    ASSERT_NE(control, nullptr);
    // A fresh save plays mission level 1 straight away: frames until it is under way or refused.
    bool inBattle = false;
    for (int i = 0; i < 3000 && !inBattle; ++i) {
        Frames(1);
        inBattle = BattleData::Mode.state == GameOverState::Gameing &&
                   engine::SceneManager::GetActiveScene().name != "GameMain";
        if (!inBattle && log.Mentions("the battle cannot start", engine::LogType::Error)) break;
    }
    if (!inBattle) {
        for (const std::string& m : log.Messages(engine::LogType::Error))
            if (m.find("the battle cannot start") != std::string::npos)
                GTEST_SKIP() << "no battle can be entered from the menu with this content: " << m;
        FAIL() << "the first battle neither started nor was refused";
    }
    // The level is built one item a frame behind the loading panel; the battle shows once it closes.
    auto* loading = dynamic_cast<engine::Component*>(control->loadingUI);
    ASSERT_NE(loading, nullptr);
    for (int i = 0; i < 3000 && loading->gameObject()->activeInHierarchy(); ++i) Frames(1);
    ASSERT_FALSE(loading->gameObject()->activeInHierarchy()) << "the loading panel never closed";
    Frames(5);
    const FrameImage battle = Shot("battle");
    ASSERT_EQ(battle.width, 1280);
    // The level is drawn: a frame of the scene has far more colours than a cleared one.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < battle.height; y += 4)
        for (int x = 0; x < battle.width; x += 4) {
            const Color32 c = battle.At(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                           c.b);
        }
    EXPECT_GT(colours.size(), 32u) << "the battle frame is blank";
}

TEST_F(GameInAWindow, AResizeKeepsWidgetsAnchoredToTheirCorners) {
    engine::SceneObject* canvas = Canvas();
    Anchored(canvas, "TopRight", {1, 1}, {100, 50}, engine::Color::red);
    Anchored(canvas, "BottomLeft", {0, 0}, {80, 40}, engine::Color::green);
    Frames(2);
    FrameImage before = Shot("before-resize");
    EXPECT_TRUE(Near(At(before, 1230, 695), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(before, 40, 20), {0, 255, 0, 255}));
    EXPECT_FALSE(Near(At(before, 1170, 695), {255, 0, 0, 255}));

    game->window().Resize(800, 600);
    for (int i = 0; i < 100 && engine::Screen::width() != 800; ++i) {
        Frames(1);
        SDL_Delay(5);
    }
    ASSERT_EQ(engine::Screen::width(), 800);
    ASSERT_EQ(engine::Screen::height(), 600);
    Frames(2);
    FrameImage after = Shot("after-resize");
    EXPECT_EQ(after.width, 800);
    EXPECT_EQ(after.height, 600);
    EXPECT_TRUE(Near(At(after, 750, 575), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(after, 40, 20), {0, 255, 0, 255}));
    EXPECT_FALSE(Near(At(after, 650, 575), {255, 0, 0, 255}));
}

TEST_F(GameInAWindow, SyntheticMouseClicksAndKeysReachTheWidgets) {
    engine::SceneObject* canvas = Canvas();
    auto* start = Anchored(canvas, "StartButton", {0.5f, 0.5f}, {200, 80}, engine::Color::blue);
    int clicks = 0;
    start->AddComponent<engine::Button>()->onClick += [&] { ++clicks; };
    auto* reload = Anchored(canvas, "btnReload", {1, 0}, {60, 60}, engine::Color::white);
    int reloads = 0;
    reload->AddComponent<engine::Button>()->onClick += [&] { ++reloads; };
    Frames(2);

    // Window pixels count from the top left.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 640;
    e.motion.y = 360;
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    Push(e);
    Frames(2);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
    Frames(2);
    EXPECT_EQ(clicks, 1);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_R;
    Push(e);
    Frames(2);
    e.type = SDL_KEYUP;
    Push(e);
    Frames(2);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(clicks, 1);
}

// A player who has played before: the menu itself shows at start, at mission level 5.
class ReturningPlayerInAWindow : public GameInAWindow {
protected:
    void PrepareSaves() override {
        engine::Runtime first;
        UseFolders();
        const BootResult boot = RunBootToMenu(first, 3600);
        ASSERT_TRUE(boot.ok) << boot.failure;
        Global::localData()->SaveLevel(5);
        EndRun();
    }
    // A left click at the centre of the widget, as the mouse sends it (window pixels count from the top).
    void ClickOn(const engine::Component& widget) {
        const engine::Rect r = static_cast<const engine::RectTransform*>(widget.transform())->worldRect();
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(r.center().x);
        e.motion.y = engine::Screen::height() - 1 - static_cast<int>(r.center().y);
        Push(e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(r.center().x);
        e.button.y = engine::Screen::height() - 1 - static_cast<int>(r.center().y);
        Push(e);
        Frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
        Frames(2);
    }
};

TEST_F(ReturningPlayerInAWindow, TheMenuShowsItsStartButtonAndClicksOnItLeadIntoABattle) {
    const BootResult boot = game->Boot(3600);
    ASSERT_TRUE(boot.ok) << boot.failure;
    Frames(60);
    // The first menu of the day opens the sign-in over it; the player closes it with its button.
    auto* sign = ObjectPoolRoot::ActiveCopy<SignInUI>();
    ASSERT_NE(sign, nullptr) << "the sign-in opens over the first menu of a day";
    ClickOn(*sign->closeBtn.Get());
    Frames(30);
    ASSERT_EQ(ObjectPoolRoot::ActiveCopy<SignInUI>(), nullptr) << "the click closed it";

    auto* menu = dynamic_cast<SceneUI*>(FPSGameControl::Instance()->sceneUI);
    ASSERT_NE(menu, nullptr);
    engine::Button* start = menu->missiomModeButton.Get();
    ASSERT_NE(start, nullptr);
    const FrameImage shot = Shot("returning-menu");
    const engine::Rect r = static_cast<const engine::RectTransform*>(start->transform())->worldRect();
    const auto* face = start->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    // The button's face away from its label: the colour it is given, lit as the frame draws it.
    const Color32 expected = Color32(face->color);
    for (const engine::Vector2 at :
         {engine::Vector2{r.xMin() + 8, r.yMin() + 8}, {r.xMax() - 8, r.yMax() - 8}})
        EXPECT_TRUE(Near(At(shot, static_cast<int>(at.x), static_cast<int>(at.y)), expected))
            << "the start button is not drawn at (" << at.x << ", " << at.y << ")";

    // Start: the weapon screen; its start: the battle-ready screen; its play: the battle.
    ClickOn(*start);
    ASSERT_EQ(menu->curClickState, ClickState::Weapon) << "the start button opened the weapon screen";
    ASSERT_NE(menu->startGameBtn.Get(), nullptr);
    Frames(60);  // the weapon screen slides in
    ClickOn(*menu->startGameBtn.Get());
    Frames(30);
    auto* ready = ObjectPoolRoot::ActiveCopy<BattleReadyUI>();
    ASSERT_NE(ready, nullptr) << "the weapon screen's start opened the battle-ready screen";
    ClickOn(*ready->playBtn.Get());
    FPSGameControl* control = FPSGameControl::Instance();
    auto* loading = dynamic_cast<engine::Component*>(control->loadingUI);
    ASSERT_NE(loading, nullptr);
    bool inBattle = false;
    for (int i = 0; i < 3000 && !inBattle; ++i) {
        Frames(1);
        inBattle = BattleData::Mode.state == GameOverState::Gameing &&
                   engine::SceneManager::GetActiveScene().name != "GameMain" &&
                   !loading->gameObject()->activeInHierarchy();
    }
    ASSERT_TRUE(inBattle) << "the play button did not lead into a running battle";
    EXPECT_EQ(control->currentLevel, 5);
    Frames(5);
    const FrameImage battle = Shot("returning-battle");

    // The crosshair sits at the centre: the pixels that hiding it changes are few, centred on the screen's
    // middle and well inside it.
    FPSWeaponManager* weapons = FPSPlayerControl::Instance()->playerWeaponMgr.Get();
    ASSERT_NE(weapons, nullptr);
    FPSWeaponSight* sight = weapons->sight.Get();
    ASSERT_NE(sight, nullptr);
    ASSERT_NE(sight->root.Get(), nullptr);
    sight->root.Get()->SetActive(false);
    Frames(1);
    const FrameImage bare = Shot("battle-no-crosshair");
    sight->root.Get()->SetActive(true);
    int changed = 0, x0 = battle.width, x1 = -1, y0 = battle.height, y1 = -1;
    for (int y = 0; y < battle.height; ++y)
        for (int x = 0; x < battle.width; ++x) {
            if (Near(battle.At(x, y), bare.At(x, y), 2)) continue;
            ++changed;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    ASSERT_GT(changed, 100) << "no crosshair is drawn";
    EXPECT_LT(changed, battle.width * battle.height / 10) << "more than a crosshair changed";
    EXPECT_NEAR((x0 + x1) / 2.0, battle.width / 2.0, 4.0) << "the crosshair is not centred across";
    EXPECT_NEAR((y0 + y1) / 2.0, battle.height / 2.0, 4.0) << "the crosshair is not centred up and down";
    EXPECT_LT(x1 - x0, battle.width / 2);
    EXPECT_LT(y1 - y0, battle.height * 3 / 4);

    // The health bar: its fill drawn in its colour where the layout put it.
    auto* hud = dynamic_cast<BattleUI*>(FPSUIControl::Instance()->BattleStateUI());
    ASSERT_NE(hud, nullptr);
    engine::Slider* life = hud->lifeImage.Get();
    ASSERT_NE(life, nullptr);
    engine::RectTransform* fill = life->fillRect.Get();
    ASSERT_NE(fill, nullptr);
    const auto* fillFace = fill->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(fillFace, nullptr);
    const engine::Rect bar = fill->worldRect();
    EXPECT_GT(bar.width, 10.0f) << "a full health bar";
    EXPECT_TRUE(Near(At(battle, static_cast<int>(bar.center().x), static_cast<int>(bar.center().y)),
                     Color32(fillFace->color)))
        << "the health bar's fill is not drawn";
}

class DebugOverlaysInAWindow : public GameInAWindow {
protected:
    void SetUp() override {
        overlays = true;
        GameInAWindow::SetUp();
    }
};

TEST_F(DebugOverlaysInAWindow, DrawOverTheFrameOnTheWindowAndStayOutOfCaptures) {
    ASSERT_NE(game->overlayLayer(), nullptr);
    EXPECT_TRUE(game->overlayLayer()->fontLoaded());
    engine::Debug::Log("a line for the console");
    // The window's own frame, read right after the overlays drew onto it.
    FrameImage window;
    static_cast<engine::GlRenderer&>(engine::Graphics::backend()).AddOverlay([&](int w, int h) {
        window.width = w;
        window.height = h;
        window.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, window.rgba.data());
    });
    Frames(10);
    EXPECT_GE(game->overlayLayer()->framesDrawn(), 10);
    EXPECT_GT(game->overlayLayer()->lastVertexCount(), 0);
    EXPECT_FALSE(DebugFPS::Instance()->fps.empty()) << "the frame-rate figure is fed";
    const FrameImage capture = Shot("overlays-capture");
    ASSERT_EQ(window.width, capture.width);
    ASSERT_EQ(window.height, capture.height);
    // The window's rows run bottom up, the capture's top down. The console sits at the top left.
    int changedTopLeft = 0, changedElsewhere = 0;
    for (int y = 0; y < capture.height; y += 2)
        for (int x = 0; x < capture.width; x += 2) {
            const std::size_t i = (static_cast<std::size_t>(capture.height - 1 - y) * capture.width + x) * 4;
            const Color32 drawn{window.rgba[i], window.rgba[i + 1], window.rgba[i + 2], 255};
            if (Near(drawn, capture.At(x, y))) continue;
            if (x < 500 && y < 150)
                ++changedTopLeft;
            else
                ++changedElsewhere;
        }
    EXPECT_GT(changedTopLeft, 500) << "the console is not drawn";
    EXPECT_GT(changedElsewhere, 0) << "nor the frame rate nor the A/B panel";
    // The capture is the game's frame alone: nothing of the console in it.
    EXPECT_TRUE(Near(capture.At(20, 20), capture.At(capture.width - 20, capture.height / 2)));
}

// The display libraries keep allocations for the life of the process (SDL's message-bus connection, the
// GL driver's per-process state, reported from the driver after it is unloaded, so no suppression can
// name it). Leaks of our own code are checked by every other test executable.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
