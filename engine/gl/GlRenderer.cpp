/*
 * Draws a world with OpenGL 3.3 into an offscreen framebuffer and copies the result to the window.
 * Render takes the base cameras by depth, each followed by its overlay cameras; DrawCamera draws
 * meshes from cached GPU buffers, then gathers sprites, lines, trails, particles, decals and
 * world-space canvases into one blended stream. Screen canvases follow through DrawWidgets, which
 * collects, sorts and batches their geometry. These passes share one program, one vertex format,
 * one glyph atlas texture and the frame's counters. The GL context must be current for
 * construction, rendering, capture and destruction.
 */
#include "engine/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
// One vertex format for everything: meshes, world strips and quads, and widgets.
struct Vertex {
    // Twelve floats, 48 bytes. SetupAttributes describes this layout to GL with the byte offsets
    // 0, 12, 24 and 32, so the two must change together.
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vNormal = uNormal * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

// The atlas holds coverage in its red channel, which scales alpha only; solid shapes sample a full
// texel and keep their alpha. When lit, a surface turned away from the light keeps 0.35 of its
// colour, and one squarely facing a white light of intensity 1 gets 0.35 + 0.75 = 1.10 times it,
// with the result clamped by the 8-bit target.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor;
    if (uLit != 0) {
        float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
        c.rgb *= vec3(0.35) + uLightColor * d * 0.75;
    }
    c.a *= texture(uAtlas, vUv).r;
    fragColor = c;
}
)";

// The atlas texel that is always solid: untextured shapes sample it.
constexpr float kSolidUv = 0.5f / static_cast<float>(FontAtlas::kSize);

// Returns a compiled shader that the caller deletes, or throws with up to 1023 characters of the
// driver's log.
GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return s;
}

// Matrix4x4 keeps its rows together while GL expects columns, hence the GL_TRUE that transposes on
// upload. The program must be in use.
void Upload(const Matrix4x4& m, GLint location) {
    glUniformMatrix4fv(location, 1, GL_TRUE, &m.m[0][0]);
}

// A vector too short to have a direction gives zero rather than a division by almost nothing. The
// strips below rely on this: two coincident points get a zero side vector, so their quad collapses
// instead of spreading NaNs.
Vector3 Normalised(const Vector3& v) {
    const float len = v.magnitude();
    return len > 1e-8f ? v / len : Vector3::zero;
}

// Without texture coordinates the vertex samples the solid texel, so its colour is drawn
// unchanged.
Vertex V(const Vector3& p, const Color& c, float u = kSolidUv, float v = kSolidUv,
         const Vector3& n = Vector3::zero) {
    return {p.x, p.y, p.z, n.x, n.y, n.z, u, v, c.r, c.g, c.b, c.a};
}

// The corners must go round the outline in order, since the quad is split along a-c into the
// triangles abc and acd.
void PushQuad(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

struct GpuMesh {
    // Held weakly, so the cache does not keep a mesh alive; once this expires, the GL objects are
    // due for deletion or reuse.
    std::weak_ptr<Mesh> mesh;
    unsigned revision = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<std::pair<GLsizei, GLsizei>> submeshes;  // first index, count
};

// A widget batch: geometry in canvas pixels with the clip it is drawn under.
struct WidgetDraw {
    // Draws sort by canvas order first, then by sequence, which counts widgets in the order they
    // were collected.
    int order;
    std::size_t sequence;
    std::vector<Vertex> vertices;
    bool clipped = false;
    Rect clip;
};
}  // namespace

// The GL objects and caches behind the renderer. The mesh cache is keyed by raw address, which
// alone does not prove that an entry belongs to the mesh now living there; the weak pointer and
// revision in GpuMesh settle that. The stats pointer is set by the renderer's constructor and is
// used unchecked by the drawing methods.
struct GlRenderer::Impl {
    GLuint program = 0, streamVao = 0, streamVbo = 0, atlasTexture = 0;
    GLint uMvp = -1, uNormal = -1, uColor = -1, uLit = -1, uLightDir = -1, uLightColor = -1, uAtlas = -1;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int fbWidth = 0, fbHeight = 0;
    unsigned atlasRevision = 0;
    FontAtlas atlas;
    std::map<std::string, int> faces;
    std::map<const Mesh*, GpuMesh> meshes;
    std::vector<std::function<void(int, int)>> overlays;
    Stats* stats = nullptr;

    // Creates the offscreen target once and gives it new storage only when the size changes. The
    // framebuffer and renderbuffer names stay the same, and the recorded size is the one Capture
    // reads back.
    void EnsureFramebuffer(int w, int h) {
        if (fbo != 0 && w == fbWidth && h == fbHeight) return;
        if (fbo == 0) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colorRb);
            glGenRenderbuffers(1, &depthRb);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        fbWidth = w;
        fbHeight = h;
    }

    void UploadAtlas() {
        if (atlasRevision == atlas.revision()) return;
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        // Rows are one byte per texel, and GL would otherwise assume that each row starts on a
        // multiple of four bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
        atlasRevision = atlas.revision();
    }

    // Loads each file once. Whatever LoadFace returns is remembered, a negative result included,
    // so a font that failed is not tried again for every text.
    int Face(const std::string& file) {
        auto it = faces.find(file);
        if (it != faces.end()) return it->second;
        return faces[file] = atlas.LoadFace(file);
    }

    // The face of a text: its font's file under the content root when there, else the shipped font.
    int FaceOf(const Text& t, bool bold) {
        // Bold text skips the text's own font and takes the shipped bold file.
        if (!bold && t.font && !t.font->file.empty()) {
            const std::string file = Application::contentPath() + "/" + t.font->file;
            const int f = Face(file);
            if (f >= 0) return f;
        }
        return Face(DefaultFontFile(bold));
    }

    void SetMaterial(const Color& c, bool lit) {
        glUniform4f(uColor, c.r, c.g, c.b, c.a);
        glUniform1i(uLit, lit ? 1 : 0);
    }

    // Replaces the whole stream buffer and draws it at once, so nothing stays in it between calls.
    // The matrices and material must be set beforehand. An empty list returns early and is not
    // counted as a draw call.
    void DrawStream(const std::vector<Vertex>& v, GLenum mode = GL_TRIANGLES) {
        if (v.empty()) return;
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(mode, 0, static_cast<GLsizei>(v.size()));
        ++stats->drawCalls;
    }

    // Records the attribute layout in the bound vertex array against the bound array buffer, so
    // both must be bound before the call.
    static void SetupAttributes() {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(32));
    }

    // Returns the mesh's GPU copy, building or refreshing it when needed. The returned reference
    // stays valid while other meshes are added, because std::map does not move its elements.
    GpuMesh& Gpu(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        // The expiry test matters when a mesh has been freed and a new one was allocated at the
        // same address: the key and even the revision can match while the buffers still hold the
        // old geometry.
        if (g.vao != 0 && g.revision == mesh->revision() && !g.mesh.expired()) return g;
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        g.mesh = mesh;
        g.revision = mesh->revision();
        std::vector<Vertex> v;
        v.reserve(mesh->vertices.size());
        // Normals are used only when there is one for each vertex; otherwise they all point up.
        const bool normals = mesh->normals.size() == mesh->vertices.size();
        for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
            v.push_back(V(mesh->vertices[i], Color::white, kSolidUv, kSolidUv,
                          normals ? mesh->normals[i] : Vector3::up));
        std::vector<GLuint> indices;
        g.submeshes.clear();
        // An invalid mesh ends up with no submeshes, so DrawCamera issues no draw for it and its
        // indices never reach GL.
        if (mesh->IsValid()) {
            for (const auto& list : mesh->submeshes) {
                // The submeshes share one index buffer. Two lists of 36 and 12 indices are stored
                // as (0, 36) and (36, 12).
                g.submeshes.emplace_back(static_cast<GLsizei>(indices.size()),
                                         static_cast<GLsizei>(list.size()));
                for (int i : list) indices.push_back(static_cast<GLuint>(i));
            }
        }
        // The vertex array is bound first because it records the element buffer binding as well as
        // the attributes.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
        SetupAttributes();
        return g;
    }

    // Deletes the buffers of meshes that no longer exist. GL objects are not freed by erasing the
    // map entry, so they are deleted first.
    void DropUnusedMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.mesh.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Layer 5 tests bit 32 of the camera's mask. Masking the layer with 31 keeps the shift within
    // the width of an int.
    static bool Culled(const Camera& cam, const Component& c) {
        return (cam.cullingMask & (1 << (c.gameObject()->layer() & 31))) == 0;
    }

    void DrawCamera(const Camera& cam, World& world);
    void DrawWidgets(World& world, int width, int height);
    void CollectWidgets(SceneObject* o, int order, std::vector<WidgetDraw>& draws, std::size_t& seq,
                        std::vector<std::pair<int, SceneObject*>>* nested);
    void WidgetGeometry(Graphic& g, std::vector<Vertex>& out, const Matrix4x4& toWorld);
};

namespace {
// The view is the inverse of the camera's placement, with unit scale so that scaling the camera's
// object does not scale the picture. The flip turns a camera that looks along +z into GL's, which
// looks along -z: a point 5 units ahead comes out at z = -5.
Matrix4x4 ViewOf(const Camera& cam) {
    const Transform* t = cam.transform();
    const Matrix4x4 world = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
    return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

Matrix4x4 ProjectionOf(const Camera& cam) {
    // The floor keeps a camera with no width from giving a degenerate projection.
    const float aspect = std::max(1e-4f, cam.aspect());
    if (cam.orthographic)
        return Matrix4x4::Ortho(-cam.orthographicSize * aspect, cam.orthographicSize * aspect,
                                -cam.orthographicSize, cam.orthographicSize, cam.nearClipPlane,
                                cam.farClipPlane);
    return Matrix4x4::Perspective(cam.fieldOfView, aspect, cam.nearClipPlane, cam.farClipPlane);
}

// Rect corners as a quad in the widget's own plane, mapped to world (screen pixels on screen canvases).
void RectQuad(std::vector<Vertex>& out, const Matrix4x4& m, const Rect& r, const Color& c) {
    const Vector3 a = m.MultiplyPoint3x4({r.x, r.y, 0}), b = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
    const Vector3 d = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
    const Vector3 e = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
    PushQuad(out, V(a, c), V(b, c), V(e, c), V(d, c));
}

// Where a ray from `from` at `angle` (radians, 0 = up, clockwise) leaves the rectangle.
Vector2 RayToEdge(const Rect& r, Vector2 from, float angle) {
    // Takes the distance along the ray to each side it heads for and keeps the shortest. In a 100
    // by 100 square, from (50, 50) at 45 degrees, both distances are about 70.7 and the ray leaves
    // at the corner (100, 100).
    const Vector2 dir{std::sin(angle), std::cos(angle)};
    float t = 1e9f;
    if (dir.x > 1e-6f) t = std::min(t, (r.x + r.width - from.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.x - from.x) / dir.x);
    // The thresholds ignore directions that are only rounding noise. A ray going right along the
    // bottom edge has a cosine of about -4e-8; without them the bottom side would count as hit at
    // distance 0 and the point would fall back onto the start.
    if (dir.y > 1e-6f) t = std::min(t, (r.y + r.height - from.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.y - from.y) / dir.y);
    return from + dir * std::max(0.0f, t);
}
}  // namespace

// Appends a widget's triangles, transformed by m on the CPU. It appends nothing for a widget that
// is fully transparent, has no rect transform or is empty, and the caller drops such a widget.
// Only images and texts produce geometry.
void GlRenderer::Impl::WidgetGeometry(Graphic& g, std::vector<Vertex>& out, const Matrix4x4& m) {
    RectTransform* rt = g.rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    Color c = g.displayedColor();
    if (auto* img = dynamic_cast<Image*>(&g)) {
        // A sprite contributes only its tint here: the quad is drawn in a flat colour.
        if (img->sprite) c = c * img->sprite->color;
        if (c.a <= 0) return;
        ++stats->widgets;
        const float f = img->fillAmount();
        if (img->type != ImageType::Filled || f >= 1.0f) {
            RectQuad(out, m, r, c);
            return;
        }
        if (f <= 0) return;
        switch (img->fillMethod) {
            case FillMethod::Horizontal: {
                const float w = r.width * f;
                // The filled part is anchored at the origin's side. With a width of 200 and a fill
                // of 0.25, origin 1 starts 150 in from the left and covers the last 50.
                RectQuad(out, m, Rect(img->fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height), c);
                return;
            }
            case FillMethod::Vertical: {
                const float h = r.height * f;
                RectQuad(out, m, Rect(r.x, img->fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h), c);
                return;
            }
            default:
                break;
        }
        // Radial fills: a fan from the centre (360), an edge's middle (180) or a corner (90).
        constexpr float kPi = std::numbers::pi_v<float>;
        Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        float start = 0, sweep = 2 * kPi;
        // Keeps the origin within 0 to 3, as it indexes the four-entry tables below.
        const int o = img->fillOrigin & 3;
        if (img->fillMethod == FillMethod::Radial360) {
            start = o == 0   ? kPi
                    : o == 1 ? 1.5f * kPi
                    : o == 2 ? 0.0f
                             : 0.5f * kPi;  // bottom, right, top, left
        } else if (img->fillMethod == FillMethod::Radial180) {
            // Each centre is the middle of an edge, and start points along that edge so that a
            // clockwise half turn sweeps the inside of the rectangle. From the bottom middle it
            // runs from left through up to right.
            sweep = kPi;
            const Vector2 mids[] = {
                {centre.x, r.y}, {r.x, centre.y}, {centre.x, r.y + r.height}, {r.x + r.width, centre.y}};
            centre = mids[o];
            start = o == 0 ? 1.5f * kPi : o == 1 ? 0.0f : o == 2 ? 0.5f * kPi : kPi;
        } else {
            // The same from a corner: at the bottom left, a clockwise quarter turn goes from up to
            // right, and each later origin starts a quarter turn further on.
            sweep = kPi / 2;
            const Vector2 corners[] = {
                {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
            centre = corners[o];
            start = o * kPi / 2;
        }
        const float dir = img->fillClockwise ? 1.0f : -1.0f;
        // A counter-clockwise fill begins at the far end of the sweep and runs back. For the
        // bottom-left corner at a fill of 0.5, clockwise covers 0 to 45 degrees and
        // counter-clockwise covers 90 down to 45.
        if (!img->fillClockwise) start += sweep;
        // A full turn would take 48 steps of 7.5 degrees, so a half-filled circle takes 24 and a
        // half-filled quarter 6. Small fills still get two.
        const int steps = std::max(2, static_cast<int>(48 * f * sweep / (2 * kPi)));
        Vector2 previous = RayToEdge(r, centre, start);
        for (int i = 1; i <= steps; ++i) {
            const float a = start + dir * sweep * f * static_cast<float>(i) / static_cast<float>(steps);
            const Vector2 p = RayToEdge(r, centre, a);
            out.push_back(V(m.MultiplyPoint3x4({centre.x, centre.y, 0}), c));
            out.push_back(V(m.MultiplyPoint3x4({previous.x, previous.y, 0}), c));
            out.push_back(V(m.MultiplyPoint3x4({p.x, p.y, 0}), c));
            previous = p;
        }
        return;
    }
    if (auto* text = dynamic_cast<Text*>(&g)) {
        if (text->text().empty() || c.a <= 0) return;
        ++stats->widgets;
        TextStyle style;
        style.regularFace = FaceOf(*text, false);
        style.boldFace = FaceOf(*text, true);
        style.fontSize = text->fontSize;
        style.lineSpacing = text->lineSpacing;
        style.color = c;
        std::vector<RichTextRun> plain;
        // Without rich text the whole string becomes a single run, so any markup in it is shown as
        // written.
        if (!text->supportRichText) plain.push_back({text->text()});
        const TextLayoutResult laid =
            LayoutText(atlas, text->supportRichText ? text->runs() : plain, style, r, text->alignment);
        stats->glyphs += static_cast<int>(laid.quads.size());
        for (const GlyphQuad& q : laid.quads) {
            const Rect& g2 = q.rect;
            auto at = [&](float x, float y) { return m.MultiplyPoint3x4({x, y, 0}); };
            // The lower corners take v1 and the upper ones v0, because the glyph's v runs
            // downwards while the widget's y runs upwards.
            PushQuad(out, V(at(g2.x, g2.y), q.color, q.u0, q.v1),
                     V(at(g2.x, g2.y + g2.height), q.color, q.u0, q.v0),
                     V(at(g2.x + g2.width, g2.y + g2.height), q.color, q.u1, q.v0),
                     V(at(g2.x + g2.width, g2.y), q.color, q.u1, q.v1));
        }
    }
}

// Walks the hierarchy depth first, parents before children, so that with equal orders a child is
// drawn over its parent. An inactive object hides its whole subtree.
void GlRenderer::Impl::CollectWidgets(SceneObject* o, int order, std::vector<WidgetDraw>& draws,
                                      std::size_t& seq, std::vector<std::pair<int, SceneObject*>>* nested) {
    if (!o->activeInHierarchy()) return;
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        // Widgets skipped further down still use up a number; the gaps are harmless because only
        // the relative order counts.
        WidgetDraw d{order, seq++, {}, false, {}};
        d.clipped = RectMask2D::ClipRectOf(*g, d.clip);
        if (d.clipped && (d.clip.width <= 0 || d.clip.height <= 0)) continue;
        WidgetGeometry(*g, d.vertices, LocalToWorldMatrix(*o->transform()));
        if (!d.vertices.empty()) draws.push_back(std::move(d));
    }
    for (Transform* child : o->transform()->Children()) {
        SceneObject* co = child->gameObject();
        Canvas* cv = co->GetComponent<Canvas>();
        // Only children are tested, never the starting object. A canvas queued here therefore does
        // not queue itself again when its own turn comes. With a null list, as for world-space
        // canvases, its widgets stay in line with the rest.
        if (nested && cv && cv->enabled() && cv->overrideSorting()) {
            nested->emplace_back(cv->sortingOrder(), co);
            continue;
        }
        CollectWidgets(co, order, draws, seq, nested);
    }
}

// Draws what one camera sees into the current viewport. Opaque meshes are drawn as they are met,
// while everything blended is collected and drawn after them. Render sets the program, the
// viewport and the depth test beforehand.
void GlRenderer::Impl::DrawCamera(const Camera& cam, World& world) {
    const Matrix4x4 vp = ProjectionOf(cam) * ViewOf(cam);
    const Light* sun = Light::MainDirectional();
    // Without a main directional light, a grey light shines straight down. The vector is the way
    // the light travels; the shader negates it.
    const Vector3 lightDir = sun ? Normalised(sun->transform()->forward()) : Vector3(0, -1, 0);
    const Color lightColor = sun ? sun->color * sun->intensity : Color(0.6f, 0.6f, 0.6f, 1);
    // Lighting is worked out in world space, so the light's direction needs no flip.
    glUniform3f(uLightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(uLightColor, lightColor.r, lightColor.g, lightColor.b);
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    // These vertices are already in world space, which lets shapes with different transforms share
    // one draw.
    std::vector<Vertex> transparent;
    const Vector3 camPos = cam.transform()->position();
    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled() || Culled(cam, *r)) continue;
        const Transform* t = r->transform();
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            auto* filter = mr->gameObject()->GetComponent<MeshFilter>();
            if (filter == nullptr || !filter->sharedMesh) continue;
            GpuMesh& g = Gpu(filter->sharedMesh);
            const Matrix4x4 model = LocalToWorldMatrix(*t);
            Upload(vp * model, uMvp);
            // The inverse transpose keeps normals perpendicular under uneven scaling: a surface
            // stretched by 2 along x has the x part of its normals halved. The shader restores
            // their length.
            const Matrix4x4 n = model.inverse().transpose();
            const float n3[9] = {n.m[0][0], n.m[0][1], n.m[0][2], n.m[1][0], n.m[1][1],
                                 n.m[1][2], n.m[2][0], n.m[2][1], n.m[2][2]};
            glUniformMatrix3fv(uNormal, 1, GL_TRUE, n3);
            glBindVertexArray(g.vao);
            for (std::size_t s = 0; s < g.submeshes.size(); ++s) {
                const auto& mats = mr->sharedMaterials;
                // Submeshes beyond the last material reuse it: with three submeshes and two
                // materials they take 0, 1 and 1. A missing material means white and lit.
                const Material* mat = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
                const Color c = mat ? mat->color() : Color::white;
                SetMaterial(c, mat == nullptr || mat->shader != "Unlit");
                // GL wants the start as a byte offset into the bound index buffer, so a first
                // index of 36 becomes 144.
                glDrawElements(GL_TRIANGLES, g.submeshes[s].second, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(g.submeshes[s].first) *
                                                       sizeof(GLuint)));
                ++stats->drawCalls;
            }
            ++stats->meshes;
            continue;
        }
        const Matrix4x4 model = LocalToWorldMatrix(*t);
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            if (!sr->sprite) continue;
            const Sprite& sp = *sr->sprite;
            // A sprite without a usable scale takes 100 pixels per unit. At that scale a 200-pixel
            // width is 2 units, and a pivot of 0.5 places it from -1 to 1.
            const float ppu = sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100.0f;
            const float w = sp.rect.width / ppu, h = sp.rect.height / ppu;
            float x0 = -sp.pivot.x * w, y0 = -sp.pivot.y * h;
            RectQuad(transparent, model, Rect(x0, y0, w, h), sr->color * sp.color);
        } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            std::vector<Vector3> pts = line->WorldPositions();
            // Repeating the first point closes the loop. Two points have no area to close and
            // would only be drawn over twice.
            if (line->loop && pts.size() > 2) pts.push_back(pts.front());
            // Each segment is a quad whose ends are interpolated along the line by point index,
            // not by distance. With three points the fractions are 0, 0.5 and 1, so a width going
            // from 0.2 to 0 has half-widths of 0.1, 0.05 and 0. Fewer than two points never enter
            // the loop, so the division by size - 1 is never by zero.
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                const float f0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
                const float f1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
                const Vector3 along = Normalised(pts[i + 1] - pts[i]);
                // Perpendicular to both the segment and the direction to the camera, which turns
                // the strip's flat side to the viewer. Seen exactly end on, it is zero and the
                // segment vanishes.
                const Vector3 side = Normalised(Vector3::Cross(along, camPos - pts[i]));
                const float w0 = (line->startWidth + (line->endWidth - line->startWidth) * f0) * 0.5f;
                const float w1 = (line->startWidth + (line->endWidth - line->startWidth) * f1) * 0.5f;
                const Color c0 = Color::Lerp(line->startColor, line->endColor, f0);
                const Color c1 = Color::Lerp(line->startColor, line->endColor, f1);
                PushQuad(transparent, V(pts[i] - side * w0, c0), V(pts[i] + side * w0, c0),
                         V(pts[i + 1] + side * w1, c1), V(pts[i + 1] - side * w1, c1));
            }
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
            // Built like a line's segments, except that width and colour follow the age of each
            // point rather than its index.
            for (int i = 0; i + 1 < trail->positionCount(); ++i) {
                const Vector3 a = trail->GetPosition(i), b = trail->GetPosition(i + 1);
                const float fa = trail->AgeFraction(i), fb = trail->AgeFraction(i + 1);
                const Vector3 side = Normalised(Vector3::Cross(Normalised(b - a), camPos - a));
                const float wa = (trail->startWidth + (trail->endWidth - trail->startWidth) * fa) * 0.5f;
                const float wb = (trail->startWidth + (trail->endWidth - trail->startWidth) * fb) * 0.5f;
                const Color ca = Color::Lerp(trail->startColor, trail->endColor, fa);
                const Color cb = Color::Lerp(trail->startColor, trail->endColor, fb);
                PushQuad(transparent, V(a - side * wa, ca), V(a + side * wa, ca), V(b + side * wb, cb),
                         V(b - side * wb, cb));
            }
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            // Particles are squares spanned by the camera's own axes, so they face it whatever the
            // system's rotation.
            const Vector3 right = cam.transform()->right(), up = cam.transform()->up();
            for (const Particle& p : ps->particles()) {
                Color c = p.color;
                // Alpha fades with the life left: 1 second of 4 gives a quarter. A particle with
                // no start lifetime is not faded, which also avoids dividing by zero.
                if (p.startLifetime > 0) c.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
                const Vector3 h = right * (p.size * 0.5f), v = up * (p.size * 0.5f);
                PushQuad(transparent, V(p.position - h - v, c), V(p.position - h + v, c),
                         V(p.position + h + v, c), V(p.position + h - v, c));
            }
        } else if (auto* decal = dynamic_cast<Decal*>(r)) {
            Color c = decal->sharedMaterial() ? decal->sharedMaterial()->color() : Color::black;
            c.a *= std::clamp(decal->fadeFactor, 0.0f, 1.0f);
            // The shift is applied in the decal's own space, before its model matrix. It moves the
            // quad slightly off its plane so that a surface lying there does not flicker through
            // at equal depth.
            const Matrix4x4 lifted = model * Matrix4x4::Translate({0, 0, -0.002f});
            RectQuad(transparent, lifted,
                     Rect(-decal->size.x / 2, -decal->size.y / 2, decal->size.x, decal->size.y), c);
        }
    }
    // World-space canvases: widgets in their own planes.
    for (SceneObject* o : world.Objects()) {
        Canvas* cv = o->GetComponent<Canvas>();
        // Nested canvases are skipped here because CollectWidgets reaches them from their root.
        if (cv == nullptr || !cv->isActiveAndEnabled() || !cv->isRootCanvas() ||
            cv->renderMode != RenderMode::WorldSpace)
            continue;
        if (Culled(cam, *cv)) continue;
        std::vector<WidgetDraw> draws;
        std::size_t seq = 0;
        CollectWidgets(o, 0, draws, seq, nullptr);
        for (auto& d : draws) transparent.insert(transparent.end(), d.vertices.begin(), d.vertices.end());
    }
    if (!transparent.empty()) {
        // Since the vertices are in world space, only the camera's matrix remains to be applied,
        // and the white unlit material leaves their own colours as they are.
        Upload(vp, uMvp);
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, identity3);
        SetMaterial(Color::white, false);
        glEnable(GL_BLEND);
        // Blended shapes are still hidden by nearer meshes but write no depth, so they do not cut
        // each other out. Writing must be on again afterwards, because the next camera's depth
        // clear obeys this mask too.
        glDepthMask(GL_FALSE);
        DrawStream(transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Draws the screen canvases over the finished camera pictures in three steps: collect the geometry
// of all of them, sort it, then draw it in batches.
void GlRenderer::Impl::DrawWidgets(World& world, int width, int height) {
    std::vector<std::pair<int, SceneObject*>> roots;
    for (SceneObject* o : world.Objects()) {
        Canvas* cv = o->GetComponent<Canvas>();
        if (cv == nullptr || !cv->isActiveAndEnabled() || !cv->isRootCanvas() ||
            cv->renderMode == RenderMode::WorldSpace)
            continue;
        cv->UpdateScreenRect();
        roots.emplace_back(cv->sortingOrder(), o);
    }
    std::vector<WidgetDraw> draws;
    std::size_t seq = 0;
    // An index is used because CollectWidgets may append to roots during the loop, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < roots.size();
         ++i)  // nested overriding canvases join the list as they are met
        CollectWidgets(roots[i].second, roots[i].first, draws, seq, &roots);
    // Sorting across all canvases lets a nested canvas with its own order rise above, or sink
    // below, widgets of other roots.
    std::stable_sort(draws.begin(), draws.end(), [](const WidgetDraw& a, const WidgetDraw& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glViewport(0, 0, width, height);
    // One unit is one pixel, with the origin at the bottom left.
    Upload(Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1000, 1000), uMvp);
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, identity3);
    SetMaterial(Color::white, false);
    // Texts were laid out against the atlas while collecting, so a changed atlas is uploaded
    // before any widget samples it.
    UploadAtlas();
    // Consecutive widgets under the same clip go in one draw.
    std::vector<Vertex> batch;
    bool batchClipped = false;
    Rect batchClip;
    auto flush = [&] {
        if (batch.empty()) return;
        if (batchClipped) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rectangles are in canvas pixels counted from the bottom left, as GL's scissor
            // box is, so they need no flip.
            glScissor(static_cast<GLint>(std::floor(batchClip.x)),
                      static_cast<GLint>(std::floor(batchClip.y)),
                      static_cast<GLsizei>(std::ceil(batchClip.width)),
                      static_cast<GLsizei>(std::ceil(batchClip.height)));
        }
        DrawStream(batch);
        glDisable(GL_SCISSOR_TEST);
        batch.clear();
    };
    for (WidgetDraw& d : draws) {
        // The clip is compared only for clipped widgets. Batches join neighbours in sorted order
        // only, so batching never changes what covers what.
        if (d.clipped != batchClipped || (d.clipped && !(d.clip == batchClip))) {
            flush();
            batchClipped = d.clipped;
            batchClip = d.clip;
        }
        batch.insert(batch.end(), d.vertices.begin(), d.vertices.end());
    }
    // The loop flushes only when the clip changes, which leaves the last batch to be drawn here.
    flush();
    glDisable(GL_BLEND);
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    // epoxy reports the version as major times ten plus minor, so 33 stands for 3.3.
    if (epoxy_gl_version() < 33) throw std::runtime_error("the OpenGL context is older than 3.3");
    Impl& d = *impl_;
    // Points at the renderer's own counters, which Render resets in place, so the pointer stays
    // good.
    d.stats = &stats_;
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    d.program = glCreateProgram();
    glAttachShader(d.program, vs);
    glAttachShader(d.program, fs);
    glLinkProgram(d.program);
    // The linked program keeps attached shaders alive; these calls only mark them to go with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(d.program, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("the shaders do not link");
    d.uMvp = glGetUniformLocation(d.program, "uMvp");
    d.uNormal = glGetUniformLocation(d.program, "uNormal");
    d.uColor = glGetUniformLocation(d.program, "uColor");
    d.uLit = glGetUniformLocation(d.program, "uLit");
    d.uLightDir = glGetUniformLocation(d.program, "uLightDir");
    d.uLightColor = glGetUniformLocation(d.program, "uLightColor");
    d.uAtlas = glGetUniformLocation(d.program, "uAtlas");
    glGenVertexArrays(1, &d.streamVao);
    glGenBuffers(1, &d.streamVbo);
    // The layout is recorded once for the stream buffer. DrawStream later replaces only the
    // buffer's contents, so the recording remains valid.
    glBindVertexArray(d.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.streamVbo);
    Impl::SetupAttributes();
    glGenTextures(1, &d.atlasTexture);
    glBindTexture(GL_TEXTURE_2D, d.atlasTexture);
    // No mipmaps are uploaded, and the default minifying filter would need them for the texture to
    // be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    d.atlasRevision = 0;
    d.UploadAtlas();
}

GlRenderer::~GlRenderer() {
    Impl& d = *impl_;
    for (auto& [mesh, g] : d.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    glDeleteVertexArrays(1, &d.streamVao);
    glDeleteBuffers(1, &d.streamVbo);
    glDeleteTextures(1, &d.atlasTexture);
    if (d.fbo) {
        glDeleteFramebuffers(1, &d.fbo);
        glDeleteRenderbuffers(1, &d.colorRb);
        glDeleteRenderbuffers(1, &d.depthRb);
    }
    glDeleteProgram(d.program);
}

// Overlays run in the order they were added, each with the frame's width and height.
void GlRenderer::AddOverlay(std::function<void(int, int)> draw) {
    impl_->overlays.push_back(std::move(draw));
}

// Draws one frame. Shared GL state is set up once at the top; the passes switch depth testing,
// blending and scissoring themselves and rely on each other to leave these as described.
void GlRenderer::Render(World& world) {
    Impl& d = *impl_;
    stats_ = {};
    // A size of zero, as a window may report, still gets a valid one-pixel target.
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    d.EnsureFramebuffer(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, w, h);
    // glClear obeys the scissor box, so it is turned off to clear the whole target.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(d.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.atlasTexture);
    glUniform1i(d.uAtlas, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Both faces are drawn, so flat quads can be seen from behind.
    glDisable(GL_CULL_FACE);

    std::vector<Camera*> bases;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && c->renderType == Camera::RenderType::Base) bases.push_back(c);
    // Higher depths are drawn later and so on top; cameras of equal depth keep their listed order.
    std::stable_sort(bases.begin(), bases.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* base : bases) {
        std::vector<Camera*> chain{base};
        // Overlay cameras draw in stack order and share the base camera's viewport.
        for (Camera* o : base->overlayStack())
            if (o->isActiveAndEnabled()) chain.push_back(o);
        const int x = static_cast<int>(base->rect.x * static_cast<float>(w));
        const int y = static_cast<int>(base->rect.y * static_cast<float>(h));
        const int vw = std::max(1, base->pixelWidth()), vh = std::max(1, base->pixelHeight());
        glViewport(x, y, vw, vh);
        // The viewport does not limit glClear; without the scissor box, a camera covering half the
        // screen would wipe the other half.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, vw, vh);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Only the base camera may clear colour. Each overlay camera clears depth alone, so
            // its meshes go over the earlier picture however far away they are. Other base
            // settings leave both buffers as they were.
            if (i == 0 && base->clearFlags == Camera::ClearFlags::SolidColor) {
                const Color& bg = base->backgroundColor;
                glClearColor(bg.r, bg.g, bg.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else if (i > 0 || base->clearFlags == Camera::ClearFlags::Depth) {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            glEnable(GL_DEPTH_TEST);
            d.DrawCamera(*chain[i], world);
            ++stats_.cameras;
        }
        glDisable(GL_SCISSOR_TEST);
    }
    d.DrawWidgets(world, w, h);
    // Runs after drawing, so meshes released since the last frame give up their buffers here.
    d.DropUnusedMeshes();

    // The frame to the window, then the overlays over it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination have the same size, so pixels are copied one to one.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Overlays draw straight to the window's framebuffer, so what they add is not in the image
    // Capture reads.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (auto& overlay : d.overlays) overlay(w, h);
}

// Reads back the last rendered frame at the size it was drawn. Before the first Render there is no
// target, and it returns false with the image untouched.
bool GlRenderer::Capture(FrameImage& out) {
    Impl& d = *impl_;
    if (d.fbo == 0) return false;
    out.width = d.fbWidth;
    out.height = d.fbHeight;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom up; the image's run top down.
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the two ends inwards. With a height of 5 it swaps 0 with 4 and 1 with 3, and
    // the middle row stays.
    for (int y = 0; y < out.height / 2; ++y) {
        auto* a = out.rgba.data() + static_cast<std::size_t>(y) * row;
        auto* b = out.rgba.data() + static_cast<std::size_t>(out.height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    return true;
}

}  // namespace engine
