// The template reader: a template file read from JSON, then a copy of it built, as Instantiate builds
// one, and destroyed again at the end of a frame. Malformed content fails with ContentError.
#include "engine/content/Template.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/reflect/ContentError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::TheRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& rt = fuzz::TheRuntime();
    const auto& loader = fuzz::LoaderFor(".tpl.json", typeid(engine::Template));
    try {
        const engine::LoadedAsset asset = loader.load(
            fuzz::FileOf(data, size, "Templates/Fuzz/Input", ".tpl.json"), typeid(engine::Template));
        const auto* tpl =
            static_cast<const engine::Template*>(asset.cast(asset.object.get(), typeid(engine::Template)));
        if (!tpl) __builtin_trap();
        if (engine::SceneObject* copy = tpl->Instantiate(nullptr)) {
            rt.StepFrame();
            engine::Destroy(copy);
        }
    } catch (const engine::reflect::ContentError&) {
    }
    rt.StepFrame();
    return 0;
}
