/*
 * Loads the settings on first use and serves them from one cached copy.
 */
#include "services/http/HttpSettings.h"

#include <memory>
#include <optional>

#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/content/Resources.h"
#include "engine/reflect/ContentError.h"

namespace {

std::optional<HttpSettings> gSettings;

engine::StaticReset kReset([] { gSettings.reset(); });

HttpSettings FromContent() {
    try {
        const auto found = engine::Resources::Find(HttpSettings::kContentPath, typeid(HttpSettings));
        // Copied, so that later changes do not reach the loaded asset.
        if (found.asset) return *std::static_pointer_cast<HttpSettings>(found.asset);
    } catch (const engine::reflect::ContentError& e) {
        engine::Debug::LogError(std::string("HTTP settings: ") + e.what() + "; using the defaults");
    }
    return HttpSettings{};
}

}  // namespace

const HttpSettings& HttpSettings::Current() {
    // Defaults are cached too, so a bad file is reported once and not read again until a reset.
    if (!gSettings) gSettings = FromContent();
    return *gSettings;
}

// Called before the first `Current()`, this keeps the file from being read.
void HttpSettings::Set(HttpSettings settings) {
    gSettings = std::move(settings);
}
