#pragma once
// The in-game log console. While enabled it files every engine log message: errors and exceptions in
// red, warnings in yellow, plain messages in white; assertions are ignored. The window build's overlay
// layer draws the button row and one scroll view per shown list; headless it only collects. Nothing in
// the game creates it.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/debug/GuiLabelStyle.h"
#include "core/singleton/PersistentSingleton.h"
#include "engine/base/Debug.h"
#include "engine/math/Vector2.h"

struct LogData {
    std::string output;
    std::string stack;

    // One style shared by every record: making a record sets its colour, so the whole console draws in
    // the colour of the newest record.
    static GuiLabelStyle bb;

    LogData(std::string output, std::string stack, const engine::Color& color);
};

class DebugDisplayLog : public PersistentSingleton<DebugDisplayLog> {
public:
    static constexpr const char* kTypeName = "DebugDisplayLog";
    static constexpr engine::Color kWarningColor{1.0f, 0.92f, 0.016f, 1.0f};

    std::vector<LogData> logDatas;
    std::vector<LogData> errorDatas;
    std::vector<LogData> warningDatas;
    engine::Vector2 uiLog;
    engine::Vector2 uiError;
    engine::Vector2 uiWarning;
    bool open = true;
    bool showLog = true;
    bool showError = true;
    bool showWarning = false;
    std::string outpath;
    static inline std::vector<std::string> mWriteTxt;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    // The button row, in order: ">>Debug设置", "清理", then the three list switches with their state
    // ("显示log日志:True").
    std::vector<std::string> ButtonLabels() const;
    void ToggleOpen() { open = !open; }
    void Clear();
    void ToggleLog() { showLog = !showLog; }
    void ToggleError() { showError = !showError; }
    void ToggleWarning() { showWarning = !showWarning; }

private:
    // Log messages may come from any thread the engine log is written on.
    std::mutex mutex_;
    int token_ = 0;
};
