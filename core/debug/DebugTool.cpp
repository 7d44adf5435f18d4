/*
 * Passes developer messages to the engine log and assembles the application-information text. The
 * colour overloads first wrap the message in a rich-text colour tag, then call the plain overload
 * of the same severity. ShowAppInfo gets its text from AppInfoText and hands it to a hook; both
 * hooks are static state that may be unset, so each is tested before it is called.
 */
#include "core/debug/DebugTool.h"

#include <charconv>

#include "core/debug/DevicePerformanceUtil.h"
#include "core/utils/Utils.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/math/Color32.h"
#include "engine/system/Screen.h"

namespace {

// Both hooks are emptied on a static reset, so no callable plugged in earlier, nor anything it
// captured, is used afterwards.
const engine::StaticReset kReset([] {
    DebugTool::showTipsHook = nullptr;
    DebugTool::pickedIdHook = nullptr;
});

// The shortest text that reads back as the same float: 420 -> "420", 420.5 -> "420.5".
std::string ShortestFloat(float v) {
    // The shortest form of a float fits easily in 32 characters. to_chars writes no terminator, so
    // the string is built from the range up to end.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

void DebugTool::Log(std::string_view message) {
    engine::Debug::Log(message);
}
void DebugTool::Log(std::string_view message, const engine::Object*) {
    engine::Debug::Log(message);
}
void DebugTool::Warning(std::string_view message) {
    engine::Debug::LogWarning(message);
}
void DebugTool::Warning(std::string_view message, const engine::Object*) {
    engine::Debug::LogWarning(message);
}
void DebugTool::Error(std::string_view message) {
    engine::Debug::LogError(message);
}
void DebugTool::Error(std::string_view message, const engine::Object*) {
    engine::Debug::LogError(message);
}

std::string DebugTool::ColorMessage(std::string_view message, const engine::Color& color) {
    const std::string rgba = Utils::ColorToHex(engine::Color32(color));
    // Only the first six hex digits go into the tag, which leaves out any alpha digits after them;
    // the '#' is added here.
    return "<color=#" + rgba.substr(0, 6) + ">" + std::string(message) + "</color>";
}

void DebugTool::Log(std::string_view message, const engine::Color& color) {
    Log(ColorMessage(message, color));
}

void DebugTool::Warning(std::string_view message, const engine::Color& color) {
    Warning(ColorMessage(message, color));
}

std::string DebugTool::HexColorMessage(std::string_view message, std::string_view hexColor) {
    // Unlike ColorMessage, this adds no '#': the caller's text goes in as it is, so "#FF0000"
    // gives "<color=#FF0000>".
    return "<color=" + std::string(hexColor) + ">" + std::string(message) + "</color>";
}

void DebugTool::LogWithHexColor(std::string_view message, std::string_view hexColor) {
    Log(HexColorMessage(message, hexColor));
}

void DebugTool::LogTrueFalse(std::string_view message, bool flag) {
    Log(message, flag ? engine::Color::green : engine::Color::red);
}

// Does nothing; the argument is ignored.
void DebugTool::SetCursorLockState(bool) {}

std::string DebugTool::AppInfoText() {
    const int32_t picked = pickedIdHook ? pickedIdHook() : 0;
    // The level is the stored tier, not a new classification, so it reads Low until
    // ModifySettingsBasedOnPerformance has run.
    return "DPI:" + ShortestFloat(Utils::ScreenDPI()) + ", AB:" + std::to_string(picked) +
           ", LV:" + EnumName(DevicePerformanceUtil::Level) +
           "\nScreen:" + std::to_string(engine::Screen::width()) + "," +
           std::to_string(engine::Screen::height());
}

void DebugTool::ShowAppInfo() {
    // The text is built before the popup hook is tested, so pickedIdHook runs even when nothing
    // will be shown.
    const std::string text = AppInfoText();
    if (showTipsHook) showTipsHook(text);
}
