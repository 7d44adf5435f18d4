#pragma once
// An immediate-mode interface pass over the window's frames with Dear ImGui: Frame, called once the
// frame's scene and widgets are on the window and before the frame is shown (the renderer's overlay
// hook), has `draw` lay out this frame's panels and draws them on top. The window's events reach the
// panels first: a press or wheel over a panel is kept from the game, and typing goes to a panel that has
// a text field focused; everything else reaches the game too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiContext;

namespace engine {

class SdlWindow;

class ImGuiLayer {
public:
    // `fontFile` is the panels' font (the built-in one when empty or unreadable), with the glyphs of
    // Latin text and of `glyphText` (text the panels show that needs more, such as CJK labels).
    ImGuiLayer(SdlWindow& window, const std::string& fontFile, std::string_view glyphText,
               float fontSize = 18.0f);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    std::function<void()> draw;
    // One pass onto the window's current frame (nothing while hidden).
    void Frame();
    // A hidden layer lays nothing out and keeps no event.
    bool visible = true;
    // Frames drawn, and vertices in the last one (what the tests check).
    long long framesDrawn() const { return frames_; }
    int lastVertexCount() const { return vertices_; }
    bool fontLoaded() const { return fontLoaded_; }

private:
    SdlWindow& window_;
    ImGuiContext* context_ = nullptr;
    long long frames_ = 0;
    int vertices_ = 0;
    bool fontLoaded_ = false;
    std::vector<unsigned short> glyphRanges_;  // read by the font atlas whenever it is built
};

}  // namespace engine
