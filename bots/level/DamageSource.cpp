/*
 * Turns touches, particle hits and ray hits into deliveries of one shared damage record. The enter
 * and stay callbacks check mode and duration, write the hit's position or direction, and end in
 * TryApplyDamage, which adds sender, receiver and kill type. Two gates limit repeats: collisionLog
 * for Once touches, and nextTick for stay callbacks, particles and rays. Update counts nextTick
 * down unless a mechanism controls the source, in which case PlayOnce clears it.
 */
#include "bots/level/DamageSource.h"

#include <algorithm>

#include "bots/framework/vDamageHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

namespace {
// How long a Contact source leaves an object alone after hitting it once.
constexpr float kContactRehit = 0.5f;
}  // namespace

// Sender, receiver and kill type are overwritten for every target. The hit's position and
// direction go out as they stand in the record, so a caller that knows them has to write them
// first.
void DamageSource::TryApplyDamage(engine::SceneObject* target) {
    if (target == nullptr) return;
    damage.sender = transform();
    damage.receiver = target->transform();
    damage.killWeapon = killType;
    vDamageHelper::ApplyDamage(target, &damage);
}

bool DamageSource::IsLogged(const engine::SceneObject* obj) const {
    return std::any_of(collisionLog.begin(), collisionLog.end(),
                       [obj](const auto& e) { return e.first.Get() == obj; });
}

void DamageSource::Log(engine::SceneObject* obj) {
    collisionLog.emplace_back(obj, engine::Time::time());
}

// Entries whose object no longer exists are dropped on the way, as no later exit can name them.
void DamageSource::Forget(const engine::SceneObject* obj) {
    std::erase_if(collisionLog,
                  [obj](const auto& e) { return e.first.Get() == obj || e.first.Get() == nullptr; });
}

// Only PlayOnce together with ControlledByMechanism passes; PlayOnce under Once and Play under
// ControlledByMechanism both fail with the same message. Execute does not consult this check.
bool DamageSource::IsCommandValid(EffectHandlerCommand command, std::string& error) const {
    error.clear();
    if (command != EffectHandlerCommand::PlayOnce || duration != Duration::ControlledByMechanism) {
        error = "ERROR: set the duration of the Damage Source to 'ControlledByMechanism'";
        return false;
    }
    return true;
}

// The command delivers nothing itself: it opens the gate, and the next stay callback, particle or
// ray makes the hit.
void DamageSource::PlayOnce() {
    nextTick = 0;
}

void DamageSource::OnEnable() {
    collisionLog.clear();
    if (mode != Mode::Particle) return;
    engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>();
    if (ps == nullptr) ps = GetComponentInChildren<engine::ParticleSystem>(true);
    // Kept so that OnDisable unsubscribes from this same system, even if the mode has changed in
    // the meantime.
    particles_ = ps;
    if (ps != nullptr)
        ps->onParticleCollision.Add(
            engine::Delegate<void(engine::SceneObject&)>::Bind(this, &DamageSource::OnParticleCollision));
}

void DamageSource::OnDisable() {
    if (engine::ParticleSystem* ps = particles_.Get())
        ps->onParticleCollision.Remove(
            engine::Delegate<void(engine::SceneObject&)>::Bind(this, &DamageSource::OnParticleCollision));
    particles_ = nullptr;
}

void DamageSource::Update() {
    // With tickCooldown 1 and frames of 0.25 s, a hit sets 1 and four frames bring it to 0, when
    // the next hit may land.
    if (duration != Duration::ControlledByMechanism && nextTick > 0) nextTick -= engine::Time::deltaTime();
    // Expiry alone does not hurt an object that stays in contact, since only a new touch raises
    // the enter callback. After a hit at 10.0 s, a new touch at 10.3 s is ignored; one at 10.6 s
    // hits, once an Update from 10.5 s on has dropped the entry.
    if (mode == Mode::Contact && duration == Duration::Once) {
        const float now = engine::Time::time();
        std::erase_if(collisionLog, [now](const auto& e) {
            return e.first.Get() == nullptr || now - e.second >= kContactRehit;
        });
    }
    if (mode == Mode::Ray && nextTick <= 0) {
        const engine::Transform* t = transform();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(t->position(), t->forward(), hit, maxDistance, layerMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
            TryApplyDamage(hit.gameObject);
            // Set only on a hit, so a ray that meets nothing stays ready and is cast again on the
            // next frame.
            nextTick = tickCooldown;
        }
    }
}

void DamageSource::OnTriggerEnter(engine::Collider& other) {
    if (mode != Mode::Volume || duration != Duration::Once) return;
    engine::SceneObject* obj = other.gameObject();
    if (IsLogged(obj)) return;
    // Points from the object that is hit towards the source.
    damage.damageForward = transform()->position() - obj->transform()->position();
    // Logged first: a receiver that leaves the volume while taking the hit (dies, is released) is
    // forgotten again by its exit.
    Log(obj);
    TryApplyDamage(obj);
}

void DamageSource::OnTriggerStay(engine::Collider& other) {
    if (mode != Mode::Volume || !TicksOnStay() || nextTick > 0) return;
    engine::SceneObject* obj = other.gameObject();
    damage.damageForward = transform()->position() - obj->transform()->position();
    TryApplyDamage(obj);
    // With a positive cooldown, a second object inside the volume finds the gate already shut when
    // its own callback follows.
    nextTick = tickCooldown;
}

void DamageSource::OnTriggerExit(engine::Collider& other) {
    Forget(other.gameObject());
}

void DamageSource::OnCollisionEnter(const engine::Collision& collision) {
    if (mode != Mode::Contact || duration != Duration::Once || collision.contacts.empty()) return;
    engine::SceneObject* obj = collision.gameObject;
    if (obj == nullptr || IsLogged(obj)) return;
    damage.hitPosition = collision.contacts[0].point;
    damage.damageForward = collision.contacts[0].normal;
    Log(obj);
    TryApplyDamage(obj);
}

void DamageSource::OnCollisionStay(const engine::Collision& collision) {
    if (mode != Mode::Contact || !TicksOnStay() || nextTick > 0 || collision.contacts.empty()) return;
    damage.hitPosition = collision.contacts[0].point;
    damage.damageForward = collision.contacts[0].normal;
    TryApplyDamage(collision.gameObject);
    nextTick = tickCooldown;
}

// Needs no mode check, because OnEnable subscribes it only in Particle mode.
void DamageSource::OnParticleCollision(engine::SceneObject& other) {
    if (nextTick > 0) return;
    TryApplyDamage(&other);
    nextTick = tickCooldown;
}
