/*
 * Plugs a recording Java side into the engine, scripts the answers the bridge needs, and later
 * fires callbacks through the proxy. The constructor plugs and scripts before any test code runs,
 * and the destructor unplugs. Tests then read the recorded calls, filtered to static calls on the
 * library's class.
 */
#include "testing/services/FakeOrbisk.h"

#include "engine/system/Application.h"
#include "services/bridge/AppProxy.h"
#include "services/bridge/Invoker.h"

namespace services_test {

FakeOrbisk::FakeOrbisk(std::string deviceModel, bool deviceBuild)
    : java(std::make_shared<engine::FakeJava>()) {
    engine::Java::Plug(java);
    if (deviceBuild) engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    activity = java->AddObject("android.app.Activity");
    view = java->AddObject("android.view.View");
    java->SetStaticField(engine::Java::kPlayerClass, "currentActivity", activity);
    java->SetStaticField("android.os.Build", "DEVICE", std::move(deviceModel));
    java->ScriptStatic(Invoker::kReflectionClass, "getFieldValue", engine::JavaValue(view));
    // The handlers read the flags at each call, so a test can flip them later. They capture this,
    // so they must not run after the fake is destroyed.
    java->ScriptStatic(kInvokerKt, "isRewardedAdReady",
                       engine::FakeJava::StaticHandler([this](const engine::JavaArgs&) {
                           return engine::JavaValue(rewardedReady.load());
                       }));
    java->ScriptStatic(kInvokerKt, "isInterstitialAdReady",
                       engine::FakeJava::StaticHandler([this](const engine::JavaArgs&) {
                           return engine::JavaValue(interstitialReady.load());
                       }));
    // The SetStaticField calls above were recorded too; clearing them starts the test with an
    // empty log.
    java->ClearCalls();
}

FakeOrbisk::~FakeOrbisk() {
    engine::Java::Unplug();
}

std::vector<engine::FakeJava::Call> FakeOrbisk::CallsTo(const std::string& method) const {
    std::vector<engine::FakeJava::Call> out;
    for (auto& c : java->calls()) {
        if (c.kind == engine::FakeJava::CallKind::CallStatic && c.className == kInvokerKt &&
            c.name == method) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::string> FakeOrbisk::LibraryCalls() const {
    std::vector<std::string> out;
    for (auto& c : java->calls()) {
        if (c.kind == engine::FakeJava::CallKind::CallStatic && c.className == kInvokerKt)
            out.push_back(c.name);
    }
    return out;
}

engine::JavaObject FakeOrbisk::Proxy() {
    auto proxies = java->Proxies(AppProxy::kInterfaceName);
    // A proxy is created only when none exists; otherwise the newest one receives the callback.
    if (proxies.empty()) return AppProxy::Create();
    return proxies.back();
}

void FakeOrbisk::Raise(const std::string& method, const engine::JavaArgs& args) {
    java->CallProxyFromThread(Proxy(), method, args);
}

void FakeOrbisk::ReadyAfterFrames(engine::Runtime& rt, int frames) {
    // Counter and token are shared because the hook outlives this function, and the token is known
    // only once AddPhaseHook returns. With frames = 3 the count goes 2, 1, 0 and the third frame
    // end raises readiness; zero or less acts like 1. The runtime and this fake must outlive the
    // wait.
    auto left = std::make_shared<int>(frames);
    auto token = std::make_shared<int>(0);
    *token = rt.AddPhaseHook(engine::FramePhase::FrameEnd, [this, left, token, &rt] {
        if (--*left > 0) return;
        rt.RemovePhaseHook(*token);
        Ready();
    });
}

}  // namespace services_test
