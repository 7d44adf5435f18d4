#include "engine/render/RenderBackend.h"

#include "engine/base/Error.h"
#include "engine/core/Runtime.h"

namespace engine {

Color32 FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    if (at + 3 >= rgba.size()) return {};
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

RenderBackend::~RenderBackend() = default;

void NullRenderBackend::Render(World&) {
    ++frames_;
}

bool NullRenderBackend::Capture(FrameImage& out) {
    out = {};
    return false;
}

namespace {
// Per runtime: the back end and the frame hook that calls it.
struct GraphicsState {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    Runtime* runtime = Runtime::Current();
    int hook = 0;
    GraphicsState() {
        hook = runtime->AddPhaseHook(FramePhase::Render, [this] { backend->Render(runtime->world()); });
    }
    ~GraphicsState() {
        runtime->RemovePhaseHook(hook);
        backend.reset();
    }
};

GraphicsState& State() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) throw InvalidOperationError("Graphics needs a runtime");
    return rt->Service<GraphicsState>();
}
}  // namespace

RenderBackend& Graphics::backend() {
    return *State().backend;
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    GraphicsState& s = State();
    s.backend.reset();
    s.backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

}  // namespace engine
