#pragma once
// A data asset's reference to another piece of content (an object template, a sprite, a clip...) by content
// path, loaded when first asked for.
//
// Data assets name many templates and pictures; reading one must not load (or fail on) all of them, and a
// template that is still to be authored must not keep the tables and levels from loading. So the reference
// keeps its path as read and resolves through Resources on Get(); a missing target then gives null (and the
// log line Resources writes). The content check resolves every link ahead of time and reports the missing
// ones.
//
// JSON: the content path as text, or null / "" for none.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/reflect/Reflect.h"

template <class T>
struct AssetLink {
    std::string path;

    bool empty() const { return path.empty(); }
    // The target; null when the link is empty or the content is not there.
    std::shared_ptr<T> Get() const { return path.empty() ? nullptr : engine::Resources::Load<T>(path); }
};

// While one is installed, every link read is listed in it with where it was met: how the content check
// finds every reference without a walker per record type.
struct AssetLinkCollector {
    struct Link {
        std::string file;
        std::string field;
        std::string path;
        std::type_index type;
    };
    std::vector<Link> links;

    static AssetLinkCollector*& Current() {
        static AssetLinkCollector* current = nullptr;
        return current;
    }
    // Installs a collector for the lifetime of the guard.
    struct Scope {
        explicit Scope(AssetLinkCollector& c) : previous(Current()) { Current() = &c; }
        ~Scope() { Current() = previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        AssetLinkCollector* previous;
    };
};

namespace engine::reflect {

template <class T>
struct FieldCodec<AssetLink<T>> {
    static void Read(const Json& j, AssetLink<T>& out, ReadScope& scope) {
        out.path.clear();
        if (j.is_null()) return;
        if (!j.is_string()) scope.Fail(std::string("expected a content path (text), got ") + JsonKindName(j));
        out.path = j.get<std::string>();
        if (AssetLinkCollector* c = AssetLinkCollector::Current(); c && !out.path.empty())
            c->links.push_back({scope.context().file, scope.fieldPath(), out.path, typeid(T)});
    }
    static Json Write(const AssetLink<T>& v) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
};

}  // namespace engine::reflect

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/ui/Sprite.h"

// The kinds of content the data assets name.
using TemplateLink = AssetLink<engine::Template>;
using AudioClipLink = AssetLink<engine::AudioClip>;
using SpriteLink = AssetLink<engine::Sprite>;
using AnimatorLink = AssetLink<engine::AnimatorController>;
using MaterialLink = AssetLink<engine::Asset>;
using TextureLink = AssetLink<engine::Asset>;
