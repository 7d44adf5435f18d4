/*
 * Lowers a hit by a percentage: 15 less 25 percent is 11.25, stored as 11.
 */
#include "battle/records/vDamage.h"

#include "engine/math/Mathf.h"

void vDamage::ReduceDamage(float percent) {
    const float value = static_cast<float>(damageValue);
    damageValue = engine::Mathf::TruncateToInt(value - value * percent / 100.0f);
}
