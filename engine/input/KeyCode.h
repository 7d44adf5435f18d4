#pragma once
// Keys and mouse buttons as the input layer names them. Letters and digits are the physical keys of a
// US layout; the mouse buttons are keys too (Mouse0 = left, Mouse1 = right, Mouse2 = middle).
#include <string_view>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Insert, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    Count
};

// The lower-case name of a key as axis maps write it ("a", "space", "left ctrl", "mouse 0"); empty for None.
std::string_view KeyName(KeyCode key);
// The key of a name written as KeyName gives it; None for an unknown name.
KeyCode KeyFromName(std::string_view name);

}  // namespace engine
