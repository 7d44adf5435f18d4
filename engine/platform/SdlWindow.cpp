/*
 * Turns SDL events into engine input and window state. PumpEvents drains the SDL queue and passes
 * what the filter leaves to Handle, which translates key codes and coordinates, then drives
 * InputDriver and the key-to-touch emulator. The last mouse position, the capture flag and the
 * left-button flag live on between events, so motion deltas and finger 0 depend on events being
 * handled in order. The constructor acquires video, window and context in that order, and the
 * destructor gives them back in reverse.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/system/Screen.h"

namespace engine {

KeyCode KeyFromScancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // SDL numbers the letters consecutively, so the offset from A carries over: C is A + 2 and
    // becomes KeyCode::A + 2. This and the two ranges below need the KeyCode entries to be
    // consecutive in the same order.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, as on the keyboard row, so it cannot join the 1 to 9 range above.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

namespace {
KeyCode MouseKeyOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        // SDL numbers the middle button before the right one, while here right is Mouse1 and
        // middle is Mouse2, so a plain offset would swap them.
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        default:
            return KeyCode::None;
    }
}
}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings) : fullscreen_(settings.fullscreen) {
    // A constructor that throws never runs its destructor, so each failure below must itself undo
    // what was acquired before it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("no display could be opened: ") + SDL_GetError());
    // The attributes must be set before the window is created, because SDL chooses the pixel
    // format from them at that point.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, settings.width), std::max(1, settings.height), flags);
    if (window_ == nullptr) {
        // The message is copied before the cleanup calls, which may overwrite SDL's error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("the window could not be made: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    SDL_StartTextInput();
    UpdateSize();
}

SdlWindow::~SdlWindow() {
    emulator_.ReleaseAll();
    if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_StopTextInput();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user also shuts down what SDL started on its own (its message-bus connection).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlWindow::UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Clamping keeps a zero drawable size from reaching Screen or the scale factors in Handle.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    Screen::SetSize(width_, height_);
}

void SdlWindow::Resize(int width, int height) {
    // Only SDL is asked here; width_ and height_ change when the resulting size event brings
    // Handle to UpdateSize.
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
}

void SdlWindow::ApplyCursor() {
    const bool wantRelative = Cursor::lockState() == CursorLockMode::Locked;
    // relative_ and cursorShown_ mirror what SDL was last told, so SDL is called only on a change.
    // relative_ is updated first because a captured pointer stays hidden even when Cursor says
    // visible.
    if (wantRelative != relative_) {
        SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE);
        relative_ = wantRelative;
    }
    const bool show = Cursor::visible() && !relative_;
    if (show != cursorShown_) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = show;
    }
}

void SdlWindow::Handle(const SDL_Event& e) {
    // Window pixels to drawable pixels (they differ on high-density displays), with y up.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(width_) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(height_) / static_cast<float>(std::max(1, wh));
    // With an 800x600 window on a 1600x1200 drawable both scales are 2, so the point (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100).
    auto toScreen = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy};
    };
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateSize();
            // Releases that happen while another window has the focus may not arrive here, so held
            // keys would stay down. Clearing leftDown_ keeps a late button-up from calling
            // EndTouch.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                emulator_.ReleaseAll();
                InputDriver::ReleaseAll();
                leftDown_ = false;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped so that holding a key counts as one press; repeated
            // characters still arrive through SDL_TEXTINPUT.
            if (e.key.repeat != 0) break;
            const KeyCode k = KeyFromScancode(e.key.keysym.scancode);
            if (k == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN) {
                InputDriver::PressKey(k);
                emulator_.KeyDown(k);
            } else {
                InputDriver::ReleaseKey(k);
                emulator_.KeyUp(k);
            }
            break;
        }
        case SDL_TEXTINPUT:
            InputDriver::TypeText(e.text.text);
            break;
        case SDL_MOUSEMOTION: {
            Vector2 delta;
            if (relative_) {
                // A captured pointer has no useful absolute position, so the relative steps are
                // summed instead. SDL's y grows downwards, hence the minus sign.
                delta = {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy};
                mouseX_ += delta.x;
                mouseY_ += delta.y;
            } else {
                const Vector2 p = toScreen(e.motion.x, e.motion.y);
                delta = {p.x - mouseX_, p.y - mouseY_};
                mouseX_ = p.x;
                mouseY_ = p.y;
            }
            InputDriver::SetMousePosition({mouseX_, mouseY_});
            if (leftDown_) InputDriver::MoveTouch(0, {mouseX_, mouseY_});
            emulator_.MouseMoved(delta);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const KeyCode k = MouseKeyOf(e.button.button);
            if (k == KeyCode::None) break;
            // Needs Mouse0 to Mouse4 to be consecutive: the right button, Mouse1, gives index 1.
            const int button = static_cast<int>(k) - static_cast<int>(KeyCode::Mouse0);
            // The position is refreshed before the press is reported, so the click lands where it
            // happened even without a preceding motion event. While captured, the summed position
            // stands.
            if (!relative_) {
                const Vector2 p = toScreen(e.button.x, e.button.y);
                mouseX_ = p.x;
                mouseY_ = p.y;
                InputDriver::SetMousePosition(p);
            }
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down)
                InputDriver::PressMouseButton(button);
            else
                InputDriver::ReleaseMouseButton(button);
            const bool used = down ? emulator_.KeyDown(k) : emulator_.KeyUp(k);
            // The left button is finger 0 unless a binding took it (a captured pointer fires instead).
            if (k == KeyCode::Mouse0) {
                // A press taken by a binding starts no touch. The release looks at leftDown_ and
                // not at `used`, so a touch that was begun is ended even if the emulator also uses
                // the release.
                if (down && !used) {
                    leftDown_ = true;
                    InputDriver::BeginTouch(0, {mouseX_, mouseY_});
                } else if (!down && leftDown_) {
                    leftDown_ = false;
                    InputDriver::EndTouch(0, {mouseX_, mouseY_});
                }
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            InputDriver::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        default:
            break;
    }
}

bool SdlWindow::PumpEvents() {
    // Applied before polling because relative_ decides how Handle reads mouse events, and again
    // afterwards to pick up cursor changes made while events were handled.
    ApplyCursor();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // A filtered event skips Handle entirely, including quit and resize events, so a filter
        // should claim only what it really consumes.
        if (eventFilter && eventFilter(e)) continue;
        Handle(e);
    }
    ApplyCursor();
    return !closed_;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
