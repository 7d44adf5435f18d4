#pragma once
// The OpenGL 3.3 core render back end (functions through libepoxy). Needs a current context when made and
// whenever it draws; it draws into an offscreen frame of the screen's size, which Capture reads and which
// is copied to the window's frame.
//
// Each frame: every enabled base camera by depth clears its viewport as its flags say and draws the
// renderers whose layer its culling mask holds (meshes lit by the main directional light, sprites, lines,
// trails, particles, decals, world-space canvases), then its overlay stack over it with depth cleared;
// then the screen-space canvases by sorting order, each widget clipped by the masks above it; then the
// overlay hooks (debug overlays) straight onto the window's frame, so they stay out of captures.
// The engine's frame is left-handed with +Z forward; views are flipped into OpenGL's -Z at this boundary.
// Widgets and world geometry are coloured: sprite and material textures by content path are not loaded.
#include <functional>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderer final : public RenderBackend {
public:
    // Throws std::runtime_error when the context lacks OpenGL 3.3.
    GlRenderer();
    ~GlRenderer() override;

    std::string_view name() const override { return "opengl"; }
    void Render(World& world) override;
    bool Capture(FrameImage& out) override;

    // Drawn after the frame is on the window (pixel size given), in the order added.
    void AddOverlay(std::function<void(int width, int height)> draw);

    // What the last frame drew, for tests and frame statistics.
    struct Stats {
        int cameras = 0, meshes = 0, widgets = 0, glyphs = 0, drawCalls = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

}  // namespace engine
