/*
 * Encodes frame images as PNG bytes and ties one render back end to each runtime's frame. SavePng
 * lays out the rows, wraps them in a zlib stream and passes each part to Chunk, which adds its
 * length and checksum. GraphicsState hooks FramePhase::Render on construction, so whichever back
 * end it holds draws when that phase runs. Both Graphics calls reach that state through State.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/base/Error.h"
#include "engine/core/Runtime.h"

namespace engine {

Color32 FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    // Catches a pixel list shorter than the width and height promise, which the coordinate check
    // cannot see. In an image 4 wide, pixel (1, 2) starts at (2 × 4 + 1) × 4 = 36 and needs bytes
    // 36 to 39.
    if (at + 3 >= rgba.size()) return {};
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

namespace {
// The CRC-32 that PNG uses, low bit first, one table lookup per byte. The inversions on entry and
// exit cancel between calls, so passing an earlier result as crc continues it over more data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    Be32(out, static_cast<std::uint32_t>(body.size()));
    // Taken after the length is written, because the checksum covers the type and body but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, Crc32(out.data() + start, out.size() - start));
}
}  // namespace

bool FrameImage::SavePng(const std::string& file) const {
    // The rows are copied by iterator below, so a short pixel list must be turned away here.
    if (empty() || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    std::vector<std::uint8_t> raw;  // filter byte 0, then the row
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + static_cast<long>(y * row),
                   rgba.begin() + static_cast<long>((y + 1) * row));
    }
    std::vector<std::uint8_t> z{0x78, 0x01};  // zlib header, stored blocks of at most 65535 bytes
    // Adler-32 sums over the raw bytes, filter bytes included, as zlib checks the unpacked data.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // Each pass writes one stored block: the last-block flag, the length and its complement, low
    // byte first, then the bytes. 70000 raw bytes give a block of 65535 and a last one of 4465.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                           static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
        if (last) break;
    }
    // Unlike the block lengths, this checksum goes high byte first.
    Be32(z, (b << 16) | a);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Be32(header, static_cast<std::uint32_t>(width));
    Be32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(f);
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
    // Kept so the destructor unhooks from the same runtime, whichever is current by then.
    Runtime* runtime = Runtime::Current();
    int hook = 0;
    GraphicsState() {
        // Looks up backend on each call, so SetBackend can swap it without hooking again.
        hook = runtime->AddPhaseHook(FramePhase::Render, [this] { backend->Render(runtime->world()); });
    }
    ~GraphicsState() {
        // Unhooked before the reset, since the callback dereferences backend.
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
