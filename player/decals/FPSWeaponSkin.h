#pragma once
// Gives a weapon model its own material and applies a weapon item's colours and textures to it. The copy is
// made from the first item applied; later items change its properties only (the menu preview swaps skins
// this way). Serves the battle weapons and the menu's weapon preview.
#include <memory>
#include <string>
#include <vector>

#include "data/assets/WeaponInfo.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class FPSWeaponSkin : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSWeaponSkin"; }

    std::vector<engine::Weak<engine::Renderer>> meshList;
    std::shared_ptr<engine::Material> shaderMat;
    // Property names kept with the template; the skin writes the properties by their fixed names.
    std::string MainColor = "_BaseColor";
    std::string MainTexture = "_BaseMap";
    std::string Smoothness = "_Smoothness";
    std::string Scale = "_BumpScale";
    std::string NormalTexture = "_NMRMap";
    std::string EmissionColor = "_EmissionColor";

    void InitMaterial(const WeaponBaseItem& item);
    void InitShotSkin(FPSShooterWeaponType type);
    void InitMeleeSkin(FPSMeleeWeaponType type);
    void InitThrowSkin(FPSThrowWeaponType type);
    void SetMaterial(const WeaponBaseItem& item);
};
ENGINE_REFLECT(FPSWeaponSkin, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(meshList, MainColor, MainTexture, Smoothness, Scale, NormalTexture,
                             EmissionColor));
