#pragma once
// Developer log helpers and the application-information popup. The helpers forward to the engine log,
// which the boot switches off.
//
// ShowAppInfo needs two things from higher subsystems -- the tips popup of the interface facade and the
// picked A/B group -- which this layer cannot name. Those subsystems plug them in through the two hooks
// below; unset, the popup is not shown and the group reads 0.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Object;
}

struct DebugTool {
    static inline std::function<void(const std::string& text)> showTipsHook;
    static inline std::function<int32_t()> pickedIdHook;

    static void Log(std::string_view message);
    // The engine log carries no context object; it is accepted for the callers' sake and not shown.
    static void Log(std::string_view message, const engine::Object* context);
    static void Warning(std::string_view message);
    static void Warning(std::string_view message, const engine::Object* context);
    static void Error(std::string_view message);
    static void Error(std::string_view message, const engine::Object* context);

    // "<color=#RRGGBB>message</color>".
    static std::string ColorMessage(std::string_view message, const engine::Color& color);
    static void Log(std::string_view message, const engine::Color& color);
    static void Warning(std::string_view message, const engine::Color& color);
    // "<color=" + hexColor + ">message</color>".
    static std::string HexColorMessage(std::string_view message, std::string_view hexColor);
    static void LogWithHexColor(std::string_view message, std::string_view hexColor);
    // Green when the flag is true, red when false.
    static void LogTrueFalse(std::string_view message, bool flag);

    static void SetCursorLockState(bool able);

    // "DPI:420, AB:2, LV:High\nScreen:1080,2340".
    static std::string AppInfoText();
    static void ShowAppInfo();
};
