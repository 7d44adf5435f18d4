/*
 * Collects engine log messages into three lists by severity for an on-screen console. Enabling
 * subscribes HandleLog to the engine log and disabling unsubscribes it, with a nonzero token_
 * marking an active subscription. HandleLog and Clear share one mutex, and the lists grow until
 * Clear is called.
 */
#include "core/debug/DebugDisplayLog.h"

GuiLabelStyle LogData::bb{34, false, engine::Color::white};

LogData::LogData(std::string output_, std::string stack_, const engine::Color& color)
    : output(std::move(output_)), stack(std::move(stack_)) {
    bb.textColor = color;
}

void DebugDisplayLog::OnEnable() {
    // Keeps a repeated enable from subscribing twice, which would file each message twice and lose
    // the first token.
    if (token_ != 0) return;
    token_ = engine::Debug::Subscribe([this](const std::string& message, const std::string& stack,
                                             engine::LogType type) { HandleLog(message, stack, type); });
}

void DebugDisplayLog::OnDisable() {
    if (token_ == 0) return;
    engine::Debug::Unsubscribe(token_);
    token_ = 0;
}

void DebugDisplayLog::OnDestroy() {
    // The subscribed lambda captures this, so it must be gone before the object is; after an
    // earlier disable this does nothing.
    OnDisable();
}

void DebugDisplayLog::HandleLog(const std::string& message, const std::string& stackTrace,
                                engine::LogType type) {
    // The lock also covers the shared style colour that the LogData constructor writes. The mutex
    // is not recursive, so code under it must not re-enter HandleLog or Clear.
    std::lock_guard lock(mutex_);
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            errorDatas.emplace_back(message, stackTrace, engine::Color::red);
            break;
        case engine::LogType::Warning:
            warningDatas.emplace_back(message, stackTrace, kWarningColor);
            break;
        case engine::LogType::Log:
            logDatas.emplace_back(message, stackTrace, engine::Color::white);
            break;
        case engine::LogType::Assert:
            break;
    }
}

std::vector<std::string> DebugDisplayLog::ButtonLabels() const {
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    return {">>Debug设置", "清理", "显示log日志:" + flag(showLog), "显示error日志:" + flag(showError),
            "显示warning日志:" + flag(showWarning)};
}

void DebugDisplayLog::Clear() {
    std::lock_guard lock(mutex_);
    logDatas.clear();
    errorDatas.clear();
    warningDatas.clear();
}
