/*
 * Runs a Dear ImGui context over an SDL window and its OpenGL context. The constructor builds the
 * font atlas, starts both backends and installs the window's event filter, through which events
 * reach the panels before the game. Frame then lays out and draws one pass, and the destructor
 * unhooks the filter and tears the rest down.
 */
#include "engine/debugui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "engine/platform/SdlWindow.h"

namespace engine {

namespace {
// Reads the flags of the current ImGui context, so the caller selects the context and hands it the
// event first.
bool KeptFromTheGame(const SDL_Event& e) {
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return io.WantTextInput;
        default:
            // Releases and motion always reach the game, so that nothing it holds is left held.
            return false;
    }
}
}  // namespace

ImGuiLayer::ImGuiLayer(SdlWindow& window, const std::string& fontFile, std::string_view glyphText,
                       float fontSize)
    : window_(window) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file written beside the game
    io.LogFilename = nullptr;

    // With an error code, a failed file test yields false instead of throwing, and the built-in
    // font is used.
    std::error_code ec;
    if (!fontFile.empty() && std::filesystem::is_regular_file(fontFile, ec)) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddText(glyphText.data(), glyphText.data() + glyphText.size());
        static ImVector<ImWchar> ranges;  // read by the atlas when it is built, after this call
        ranges.clear();
        builder.BuildRanges(&ranges);
        fontLoaded_ =
            io.Fonts->AddFontFromFileTTF(fontFile.c_str(), fontSize, nullptr, ranges.Data) != nullptr;
    }
    if (!fontLoaded_) io.Fonts->AddFontDefault();
    io.Fonts->Build();

    ImGui_ImplSDL2_InitForOpenGL(window_.native(), window_.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The filter captures this, so the destructor clears it before anything it uses goes away.
    window_.eventFilter = [this](const SDL_Event& e) {
        if (!visible) return false;
        ImGui::SetCurrentContext(context_);
        ImGui_ImplSDL2_ProcessEvent(&e);
        return KeptFromTheGame(e);
    };
}

ImGuiLayer::~ImGuiLayer() {
    window_.eventFilter = nullptr;
    ImGui::SetCurrentContext(context_);
    // The backends shut down while the context they work on still exists.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiLayer::Frame() {
    if (!visible) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Panels can only be submitted here, between NewFrame and Render.
    if (draw) draw();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    vertices_ = data ? data->TotalVtxCount : 0;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    ++frames_;
}

}  // namespace engine
