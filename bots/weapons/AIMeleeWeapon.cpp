/*
 * Sets the hit record's kill credit after the base setup; None leaves it alone.
 */
#include "bots/weapons/AIMeleeWeapon.h"

void AIMeleeWeapon::Awake() {
    vMeleeWeapon::Awake();
    if (killType != KillWeaponType::None) damage.killWeapon = killType;
}
