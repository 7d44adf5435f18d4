#pragma once
// What draws the world each frame. A runtime has exactly one render back end: the null one (headless: it
// draws nothing and keeps no pixels) until the window installs another. The back end is called once per
// frame in FramePhase::Render, after LateUpdate, and owns whatever device state it needs; installing a new
// back end destroys the old one first, so two never hold the device at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

class World;

// A frame as the screen shows it: RGBA, 8 bits a channel, rows from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Pixel (x, y) with y counted from the top; transparent black outside the image.
    Color32 At(int x, int y) const;
    bool empty() const { return width <= 0 || height <= 0; }
    // Writes the image as a PNG file (uncompressed deflate); false when the file cannot be written.
    bool SavePng(const std::string& file) const;
};

class RenderBackend {
public:
    virtual ~RenderBackend();
    virtual std::string_view name() const = 0;
    // Draws the world as its cameras and canvases see it.
    virtual void Render(World& world) = 0;
    // Copies the last frame drawn; false for a back end that keeps no pixels.
    virtual bool Capture(FrameImage& out) = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    std::string_view name() const override { return "null"; }
    void Render(World& world) override;
    bool Capture(FrameImage& out) override;
    std::int64_t framesRendered() const { return frames_; }

private:
    std::int64_t frames_ = 0;
};

class Graphics {
public:
    // The current runtime's back end (the null one until SetBackend). Throws InvalidOperationError with no
    // runtime.
    static RenderBackend& backend();
    // Replaces the back end; null puts the null back end back.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
};

}  // namespace engine
