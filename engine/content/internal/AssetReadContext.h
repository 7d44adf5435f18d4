#pragma once
// A strict read context that resolves asset references through Resources at once. A reference
// to nothing, to something of another type or through an invalid path is a ContentError at the field.
#include "engine/reflect/ReadContext.h"

namespace engine {

class AssetReadContext : public reflect::ReadContext {
public:
    using reflect::ReadContext::ReadContext;
    bool ResolveAsset(const reflect::Reference& ref,
                      std::function<void(std::shared_ptr<void>)> bind) override;
};

}  // namespace engine
