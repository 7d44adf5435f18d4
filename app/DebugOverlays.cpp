/*
 * Draws three debug tools with Dear ImGui: a frame-rate label, a log console and an A/B test
 * panel. The constructor brings the tools up; after that Pass finds each one by its object name
 * every time, so one that is gone is simply skipped. The layout functions hold no state of their
 * own: they read a tool's fields, turn them into ImGui calls and hand button presses back to the
 * tool. A pass with layout on has to run inside an open ImGui frame.
 */
#include "app/DebugOverlays.h"

#include <imgui.h>

#include <functional>
#include <vector>

#include "core/debug/DebugDisplayLog.h"
#include "core/debug/DebugFPS.h"
#include "engine/core/SceneObject.h"
#include "engine/system/Screen.h"
#include "services/abtest/DebugABTest.h"

namespace {
constexpr float kBaseFontSize = 18.0f;  // the size the panels' font is loaded at

ImVec4 ToImGui(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The frame-rate label: its figure at its rectangle, in its style.
void LayOutFrameRate(const DebugFPS& fps) {
    if (!fps.active || fps.fps.empty()) return;
    // The foreground list is painted over every window, so the label needs no Begin/End pair.
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 at(fps.m_Rect.x, fps.m_Rect.y);
    const float size = fps.m_style.fontSize > 0 ? static_cast<float>(fps.m_style.fontSize) : kBaseFontSize;
    if (fps.m_style.background) {
        // The rectangle's width caps the measured extent, and the wrap width of 0 keeps the text
        // on one line.
        const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, fps.m_Rect.width, 0.0f, fps.fps.c_str());
        list->AddRectFilled(at, ImVec2(at.x + extent.x, at.y + extent.y), IM_COL32(0, 0, 0, 160));
    }
    list->AddText(ImGui::GetFont(), size, at, ImGui::GetColorU32(ToImGui(fps.m_style.textColor)),
                  fps.fps.c_str());
}

// The console: its button row, then one scroll view per list shown while it is open.
void LayOutConsole(DebugDisplayLog& console) {
    // FirstUseEver places the window once and then leaves it where the user drags it; the height
    // of 0 lets it fit its content.
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(520, 0), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize)) {
        // ImGui requires End even when Begin returns false.
        ImGui::End();
        return;
    }
    const std::vector<std::string> labels = console.ButtonLabels();
    // Paired with the labels by index, so the order here must match ButtonLabels(); the shorter of
    // the two ends the row.
    const std::function<void()> actions[] = {[&] { console.ToggleOpen(); }, [&] { console.Clear(); },
                                             [&] { console.ToggleLog(); }, [&] { console.ToggleError(); },
                                             [&] { console.ToggleWarning(); }};
    for (std::size_t i = 0; i < labels.size() && i < std::size(actions); ++i) {
        if (i > 0) ImGui::SameLine();
        // Acts at once, so a press on the first button already decides the console.open test below
        // in this pass.
        if (ImGui::Button(labels[i].c_str())) actions[i]();
    }
    if (console.open) {
        // Every line in the colour of the newest record, as the console's records share one style.
        const ImVec4 colour = ToImGui(LogData::bb.textColor);
        const float scale =
            LogData::bb.fontSize > 0 ? static_cast<float>(LogData::bb.fontSize) / kBaseFontSize : 1;
        auto list = [&](const char* id, bool shown, const std::vector<LogData>& lines) {
            if (!shown) return;
            ImGui::BeginChild(id, ImVec2(500, 160), true, ImGuiWindowFlags_HorizontalScrollbar);
            // A record font size of 36 gives a scale of 2, halved here to 1, the loaded size.
            ImGui::SetWindowFontScale(scale * 0.5f);
            // Passed through "%s" so that a percent sign in a logged line is not read as a format.
            for (const LogData& line : lines) ImGui::TextColored(colour, "%s", line.output.c_str());
            ImGui::EndChild();
        };
        list("log", console.showLog, console.logDatas);
        list("error", console.showError, console.errorDatas);
        list("warning", console.showWarning, console.warningDatas);
    }
    ImGui::End();
}

// The A/B panel's widgets of this pass, in its area.
void LayOutABPanel(DebugABTest& panel) {
    std::vector<DebugABTest::Widget> widgets = panel.Layout();
    // Leaves before Begin, so an empty panel opens no window.
    if (widgets.empty()) return;
    ImGui::SetNextWindowPos(ImVec2(panel.area.x, panel.area.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(panel.area.width, panel.area.height), ImGuiCond_Always);
    ImGui::Begin(
        "A/B", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    std::function<void()> pressed;
    for (const DebugABTest::Widget& w : widgets) {
        using Kind = DebugABTest::Widget::Kind;
        switch (w.kind) {
            case Kind::Button:
                if (ImGui::Button(w.label.c_str(), ImVec2(w.width, w.height))) pressed = w.onPress;
                break;
            case Kind::Space:
                ImGui::Dummy(ImVec2(0, w.height));
                break;
            case Kind::ScrollViewBegin:
                // Layout() must supply a matching ScrollViewEnd, as ImGui needs each BeginChild
                // closed before the window's End.
                ImGui::BeginChild("groups", ImVec2(w.width, w.height));
                break;
            case Kind::ScrollViewEnd:
                ImGui::EndChild();
                break;
        }
    }
    ImGui::End();
    // After the pass, as a press may remove the panel.
    if (pressed) pressed();
}

// Returns null when the object or its component is missing, where the constructor goes through
// Instance() instead.
template <class T>
T* Existing(const char* objectName) {
    engine::SceneObject* o = engine::SceneObject::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

DebugOverlays::DebugOverlays() {
    DebugFPS::Instance()->SetActive(true);
    DebugDisplayLog::Instance();
    DebugABTest::Init();
}

// OnGUI runs even without layout, and before the label is drawn, so the label shows what that call
// left behind. The A/B panel comes last because its press may remove it.
void DebugOverlays::Pass(bool layout) {
    auto* fps = Existing<DebugFPS>("__DEBUGFPS__");
    if (fps) fps->OnGUI();
    if (!layout) return;
    if (fps) LayOutFrameRate(*fps);
    if (auto* console = Existing<DebugDisplayLog>("__DEBUGDISPLAYLOG__")) LayOutConsole(*console);
    if (auto* panel = Existing<DebugABTest>("__DEBUGABTEST__")) LayOutABPanel(*panel);
}

std::string DebugOverlays::GlyphText() {
    // The console's button row and the A/B panel's buttons.
    return "设置清理显示日志展开收起切换到分组关闭选择面板";
}
