#pragma once
// On hit-effect templates: plays one impact sound drawn at random from its list each time the decal manager
// places the effect.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class ImpactManager : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ImpactManager"; }

    engine::Weak<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> hitAudios;

    // A clip drawn uniformly from hitAudios, played once on audioSource; nothing with an empty list.
    void Play();
};
ENGINE_REFLECT(ImpactManager, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(audioSource, hitAudios), ENGINE_METHODS(Play));
