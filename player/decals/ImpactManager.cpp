/*
 * Draws one of the listed hit clips and plays it, leaving silently when there is no clip or
 * source.
 */
#include "player/decals/ImpactManager.h"

#include "engine/math/Random.h"

void ImpactManager::Play() {
    if (hitAudios.empty()) return;
    const auto index = engine::Random::Range(0, static_cast<std::int32_t>(hitAudios.size()));
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    source->clip = hitAudios[static_cast<std::size_t>(index)];
    source->Play();
}
