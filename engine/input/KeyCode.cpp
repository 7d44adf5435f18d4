/*
 * Translates between key codes and their text names through a single table indexed by the numeric
 * code. KeyName reads a slot directly, while KeyFromName scans the same table, so a name produced
 * by one is accepted by the other. The table is built on first use and not changed afterwards.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

const std::array<std::string, static_cast<std::size_t>(KeyCode::Count)>& Names() {
    static const auto names = [] {
        std::array<std::string, static_cast<std::size_t>(KeyCode::Count)> n{};
        auto set = [&n](KeyCode k, std::string s) { n[static_cast<std::size_t>(k)] = std::move(s); };
        set(KeyCode::Backspace, "backspace");
        set(KeyCode::Tab, "tab");
        set(KeyCode::Return, "return");
        set(KeyCode::Escape, "escape");
        set(KeyCode::Space, "space");
        set(KeyCode::Delete, "delete");
        for (int i = 0; i <= 9; ++i)
            set(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), std::to_string(i));
        // Relies on the letters being contiguous in the enum: i = 3 gives KeyCode::D the name "d".
        for (int i = 0; i < 26; ++i)
            set(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, char('a' + i)));
        set(KeyCode::UpArrow, "up");
        set(KeyCode::DownArrow, "down");
        set(KeyCode::RightArrow, "right");
        set(KeyCode::LeftArrow, "left");
        set(KeyCode::Insert, "insert");
        set(KeyCode::Home, "home");
        set(KeyCode::End, "end");
        set(KeyCode::PageUp, "page up");
        set(KeyCode::PageDown, "page down");
        // The enum offset starts at 0 but the label at 1, so i = 0 names F1 "f1" and i = 11 names
        // F12 "f12".
        for (int i = 0; i < 12; ++i)
            set(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "f" + std::to_string(i + 1));
        set(KeyCode::LeftShift, "left shift");
        set(KeyCode::RightShift, "right shift");
        set(KeyCode::LeftControl, "left ctrl");
        set(KeyCode::RightControl, "right ctrl");
        set(KeyCode::LeftAlt, "left alt");
        set(KeyCode::RightAlt, "right alt");
        for (int i = 0; i <= 6; ++i)
            set(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + i), "mouse " + std::to_string(i));
        return n;
    }();
    return names;
}

}  // namespace

// The view points into the static table, so it stays valid after the call.
std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    if (key <= KeyCode::None || key >= KeyCode::Count) return {};
    return Names()[i];
}

KeyCode KeyFromName(std::string_view name) {
    const auto& n = Names();
    // Starts at 1 to skip None, whose slot is an empty string. The match is exact and
    // case-sensitive: "Space" yields None.
    for (std::size_t i = 1; i < n.size(); ++i)
        if (!name.empty() && n[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace engine
