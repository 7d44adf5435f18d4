/*
 * Carries out the handler commands on scene objects, audio sources, particle systems and line
 * renderers. Commands arrive through the base class as calls to PlayOnce, Play, Pause or Stop; the
 * audio, particle and ray handlers skip a target that is missing. ActiveHandler and RayHandler
 * also set their starting state in Awake by calling Play or Stop. The particle handler adds a
 * routine for its timed stop, and the ray handler measures its beam again each frame while active.
 */
#include "bots/level/EffectHandlers.h"

#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

bool ActiveHandler::isActive() const {
    return gameObject()->activeSelf();
}

void ActiveHandler::set_isActive(bool on) {
    gameObject()->SetActive(on);
}

void ActiveHandler::Awake() {
    if (playOnCreate)
        Play();
    else
        Stop();
}

// The lookup is repeated whenever the weak reference is empty, so a source that is added later is
// still found.
engine::AudioSource* AudioHandler::source() {
    if (source_.Get() == nullptr) source_ = GetComponent<engine::AudioSource>();
    return source_.Get();
}

void AudioHandler::PlayOnce() {
    if (engine::AudioSource* s = source()) s->PlayOneShot(clip);
}

void AudioHandler::Play() {
    if (engine::AudioSource* s = source()) {
        s->clip = clip;
        s->Play();
    }
}

void AudioHandler::Pause() {
    if (engine::AudioSource* s = source()) s->Pause();
}

void AudioHandler::Stop() {
    if (engine::AudioSource* s = source()) s->Stop();
}

bool ParticleHandler::IsCommandValid(EffectHandlerCommand command, std::string& error) const {
    error.clear();
    if (mode == Mode::Spawn && command != EffectHandlerCommand::PlayOnce) {
        error = "Only Play Once is valid for a Particle Handler in Spawn mode";
        return false;
    }
    return true;
}

void ParticleHandler::PlayOnce() {
    engine::ParticleSystem* ps = particle.Get();
    if (ps == nullptr) return;
    if (mode == Mode::Spawn) {
        engine::SceneObject* copy =
            engine::Instantiate(ps->gameObject(), transform()->position(), transform()->rotation());
        // No reference to the copy is kept, so several copies can run side by side and this timed
        // destruction is what removes each one.
        if (copy != nullptr) engine::Destroy(copy, ps->duration);
        return;
    }
    ps->Play();
    // A second PlayOnce gets its full run: the earlier pending stop would cut it short.
    StopRoutine(stop);
    stop = StartRoutine(StopAfter(ps->duration));
}

// Ends through Stop, so it touches the system only if the mode is still Normal when the time is
// up.
engine::Routine ParticleHandler::StopAfter(float seconds) {
    co_await engine::Seconds{seconds};
    Stop();
    stop = {};
}

void ParticleHandler::Play() {
    if (mode != Mode::Normal) return;
    if (engine::ParticleSystem* ps = particle.Get()) ps->Play();
}

void ParticleHandler::Pause() {
    if (mode != Mode::Normal) return;
    if (engine::ParticleSystem* ps = particle.Get()) ps->Pause();
}

void ParticleHandler::Stop() {
    if (mode != Mode::Normal) return;
    if (engine::ParticleSystem* ps = particle.Get()) ps->Stop();
}

// The shown state is read from the spark object alone, so Update's obstacle check depends on a
// spark being assigned.
bool RayHandler::isActive() const {
    const engine::Transform* spark = sparkParticle.Get();
    return spark != nullptr && spark->gameObject()->activeSelf();
}

void RayHandler::set_isActive(bool on) {
    if (engine::Transform* spark = sparkParticle.Get()) spark->gameObject()->SetActive(on);
    if (engine::LineRenderer* beam = lineRenderer.Get()) beam->set_enabled(on);
}

// `length` is in world units, but the beam's points are local and get stretched by the object's
// scale. With length 6 and a z scale of 2 the local end is 3, which is drawn 6 long, while the
// spark is placed at 6 directly. A zero scale skips the division.
void RayHandler::SetEnd(float length) {
    const engine::Transform* t = transform();
    if (engine::LineRenderer* beam = lineRenderer.Get()) {
        const float scale = t->lossyScale().z;
        beam->SetPosition(1, {0, 0, scale != 0 ? length / scale : length});
    }
    if (engine::Transform* spark = sparkParticle.Get())
        spark->set_position(t->position() + t->forward().normalized() * length);
}

void RayHandler::Awake() {
    lineRenderer = GetComponentInChildren<engine::LineRenderer>(true);
    if (engine::LineRenderer* beam = lineRenderer.Get()) {
        beam->useWorldSpace = false;
        beam->set_positionCount(2);
        beam->SetPosition(0, engine::Vector3::zero);
        // Gives the beam a defined end before Play can show it; Update shortens it afterwards.
        SetEnd(maxDistance);
    }
    if (playOnCreate)
        Play();
    else
        Stop();
}

void RayHandler::Update() {
    if (!isActive()) return;
    const engine::Transform* t = transform();
    engine::RaycastHit hit;
    // Starts from full reach each frame: with maxDistance 10, a wall at 4 gives 4, and once the
    // wall is gone the beam returns to 10.
    float length = maxDistance;
    if (engine::Physics::Raycast(t->position(), t->forward(), hit, maxDistance, obstacleLayerMask,
                                 engine::QueryTriggerInteraction::Ignore))
        length = hit.distance;
    SetEnd(length);
}

bool RayHandler::IsCommandValid(EffectHandlerCommand command, std::string& error) const {
    error.clear();
    if (command == EffectHandlerCommand::PlayOnce) {
        error = "Play Once is not valid for Ray Handler";
        return false;
    }
    return true;
}
