/*
 * Keeps a character's health and armour. Hits enter through TakeDamage, which drops those that do
 * not count and hands the rest to ApplyHealthRule; KillSelf builds a record and takes the same
 * path. Hits, healing and recovery all end in set_currentHealth, so death is noticed in one place,
 * while isDead catches health that is at 0 without having passed through it. RecoverHealth repeats
 * HealthRecovery once a frame.
 */
#include "bots/framework/vHealthController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/data/BattleData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// A float brought into int32 range, truncated.
int32_t ClampToInt(double v) {
    // NaN is the one value unequal to itself; clamp would let it through, and casting it to an
    // integer is undefined.
    if (!(v == v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

}  // namespace

bool vHealthController::HitCounts(const vDamage* damage) {
    return damage != nullptr && BattleData::Mode.BattleIsActive();
}

void vHealthController::Awake() {
    cacheTrans = Behaviour::transform();
}

void vHealthController::Start() {
    if (fillHealthOnStart) set_currentHealth(static_cast<float>(maxHealth));
    currentHealthRecoveryDelay = healthRecoveryDelay;
}

// This read can raise onDead: with fillHealthOnStart off, health still at its initial 0 is
// reported as a death by the first call.
bool vHealthController::isDead() {
    if (_isDead) return true;
    if (_currentHealth <= 0.0f) {
        _isDead = true;
        _onDead.Invoke(Behaviour::gameObject());
        return true;
    }
    return false;
}

void vHealthController::set_isDead(bool value) {
    _isDead = value;
}

void vHealthController::set_currentHealth(float value) {
    _currentHealth = value;
    if (!_isDead && _currentHealth <= 0.0f) {
        // Set before the event, so a listener that reads isDead or lowers health again does not
        // raise onDead a second time.
        _isDead = true;
        _onDead.Invoke(Behaviour::gameObject());
    } else if (_isDead && _currentHealth > 0.0f) {
        _isDead = false;
    }
}

bool vHealthController::canRecoverHealth() const {
    // Full health passes even with no recovery rate, because HealthRecovery also cuts a surplus
    // back to maxHealth.
    return _currentHealth > 0.0f &&
           (healthRecovery != 0.0f || _currentHealth >= static_cast<float>(maxHealth));
}

engine::Routine vHealthController::RecoverHealth() {
    inHealthRecovery = true;
    while (true) {
        HealthRecovery();
        co_await engine::NextFrame{};
    }
}

void vHealthController::HealthRecovery() {
    if (!canRecoverHealth()) return;
    if (currentHealthRecoveryDelay > 0.0f) {
        currentHealthRecoveryDelay -= engine::Time::deltaTime();
        return;
    }
    const float max = static_cast<float>(maxHealth);
    // A step may overshoot and the next one trims it: with a maximum of 100, 99.9 plus 0.5 gives
    // 100.4, then 100.
    if (_currentHealth > max)
        set_currentHealth(max);
    else if (_currentHealth < max)
        set_currentHealth(_currentHealth + healthRecovery * engine::Time::deltaTime());
}

void vHealthController::AddHealth(int32_t value) {
    const float max = static_cast<float>(std::max(maxHealth, 0));
    set_currentHealth(std::clamp(_currentHealth + static_cast<float>(value), 0.0f, max));
}

void vHealthController::ChangeHealth(int32_t value) {
    const float max = static_cast<float>(std::max(maxHealth, 0));
    set_currentHealth(std::clamp(static_cast<float>(value), 0.0f, max));
}

void vHealthController::ResetHealth() {
    set_currentHealth(static_cast<float>(maxHealth));
    currentArmor = static_cast<float>(maxArmor);
    _isDead = false;
}

void vHealthController::ChangeMaxHealth(int32_t value) {
    // `value` is a change, not the new maximum: 100 with -150 gives 0. Summing as double keeps
    // large values from overflowing before the clamp.
    maxHealth = ClampToInt(std::max(0.0, static_cast<double>(maxHealth) + value));
}

void vHealthController::TakeDamage(vDamage* damage) {
    if (!HitCounts(damage)) return;
    ApplyHealthRule(*damage);
}

void vHealthController::ApplyHealthRule(vDamage& d) {
    if (_currentHealth > 0.0f && !isImmortal) {
        const float value = static_cast<float>(d.damageValue);
        if (currentArmor > 0.0f) {
            // With armour 50, coefficient 0.3 and a hit of 40, health loses 12 and armour 28.
            const float c = std::min(d.armorCoefficient, 1.0f);
            set_currentHealth(_currentHealth - c * value);
            currentArmor -= (1.0f - c) * value;
        } else {
            set_currentHealth(_currentHealth - value);
        }
    }
    _onReceiveDamage.Invoke(d);
}

void vHealthController::KillSelf(std::string name) {
    // ApplyHealthRule leaves the health of an immortal character alone, so the flag must go first.
    isImmortal = false;
    vDamage d;
    engine::Transform* t = cacheTrans.Get();
    d.sender = t;
    d.receiver = t;
    if (t != nullptr) d.hitPosition = t->position();
    d.damageType = std::move(name);
    d.killWeapon = KillWeaponType::None;
    // Twice what health and armour hold; negative armour protects nothing, and the value never falls short
    // of the health left (a fraction of a point must still kill).
    const double held = static_cast<double>(_currentHealth) + std::max(0.0f, currentArmor);
    const double doubled = 2.0 * std::nearbyint(held);
    // With health 0.4 and no armour, the doubled value rounds to 0, and this raises the hit to 1.
    const double enough = std::ceil(static_cast<double>(_currentHealth));
    d.damageValue = ClampToInt(std::max(doubled, enough));
    TakeDamage(&d);
}
