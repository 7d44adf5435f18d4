/*
 * The three typed entry points look up a weapon's config and pass it to InitMaterial, which makes
 * the material once, assigns it to the live renderers and has SetMaterial write the item's values.
 * A type without a config leaves the model as it was.
 */
#include "player/decals/FPSWeaponSkin.h"

#include "data/global/Global.h"

void FPSWeaponSkin::InitMaterial(const WeaponBaseItem& item) {
    bool any = false;
    for (const auto& r : meshList)
        if (r) any = true;
    // With no live renderer, no material is made, so a later call can still create it.
    if (!any) return;
    if (!shaderMat) {
        auto source = std::dynamic_pointer_cast<engine::Material>(item.material.Get());
        // Copying keeps the property writes below from changing the source material that other
        // models may use.
        shaderMat = source ? engine::Material::Copy(*source) : engine::Material::Create(item.weaponName);
    }
    // The renderers share one instance, so a later SetMaterial call reaches them together.
    for (const auto& r : meshList)
        if (engine::Renderer* renderer = r.Get()) renderer->set_sharedMaterial(shaderMat);
    SetMaterial(item);
}

void FPSWeaponSkin::SetMaterial(const WeaponBaseItem& item) {
    if (!shaderMat) return;
    shaderMat->SetColor("_BaseColor", item.mainColor);
    shaderMat->SetColor("_EmissionColor", item.emissionColor);
    shaderMat->SetFloat("_Smoothness", item.smoothness);
    shaderMat->SetFloat("_BumpScale", item.scale);
    shaderMat->SetTexture("_BaseMap", item.mainTexture.path);
    shaderMat->SetTexture("_NMRMap", item.normalTexture.path);
}

void FPSWeaponSkin::InitShotSkin(FPSShooterWeaponType type) {
    if (const auto* item = Global::GetWeaponCfg(type)) InitMaterial(*item);
}

void FPSWeaponSkin::InitMeleeSkin(FPSMeleeWeaponType type) {
    if (const auto* item = Global::GetWeaponCfg(type)) InitMaterial(*item);
}

void FPSWeaponSkin::InitThrowSkin(FPSThrowWeaponType type) {
    if (const auto* item = Global::GetWeaponCfg(type)) InitMaterial(*item);
}
