/*
 * Writes small JSON assets into a temporary folder, loads them through Resources and compares the
 * resulting objects with the text. The fixture points the content root at that folder before each
 * test body, so the paths passed to Load are relative to it and leave out the type suffix. A
 * material that cannot be read must give null and a log message naming the fault. A template goes
 * one step further: it is instantiated, and the components on the copy are checked.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Sprite.h"
#include "tests/support/Log.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class RenderContent : public ::testing::Test {
protected:
    void SetUp() override { Content::SetRoot(dir.path()); }
    Runtime rt;
    test_support::TempDir dir("skirmish-content");
};

TEST_F(RenderContent, MaterialsReadEveryKindOfProperty) {
    dir.Write("Materials/Gun.mat.json", R"({
        "shader": "Unlit", "renderQueue": 3000,
        "colors": { "_BaseColor": [0.5, 0.25, 1], "_EmissionColor": [1, 0, 0, 0.5] },
        "floats": { "_Smoothness": 0.75 },
        "textures": { "_BaseMap": "Textures/Gun" },
        "offsets": { "_BaseMap": [0.5, 0] },
        "scales": { "_BaseMap": [2, 3] } })");
    auto m = Resources::Load<Material>("Materials/Gun");
    ASSERT_NE(m, nullptr);
    // The JSON holds no name, so the material takes the last part of its path.
    EXPECT_EQ(m->name(), "Gun");
    EXPECT_EQ(m->shader, "Unlit");
    EXPECT_EQ(m->renderQueue, 3000);
    // The base colour is written with three numbers, so alpha is filled in as 1. The emission
    // colour has four and keeps its own 0.5.
    EXPECT_EQ(m->color(), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Smoothness"), 0.75f);
    // The texture stays a path here. The test writes no such file, so loading a material must not
    // need the texture to exist.
    EXPECT_EQ(m->mainTexture(), "Textures/Gun");
    EXPECT_EQ(m->GetTextureOffset("_BaseMap"), Vector2(0.5f, 0));
    EXPECT_EQ(m->GetTextureScale("_BaseMap"), Vector2(2, 3));
    // Unset properties read as their defaults.
    EXPECT_FLOAT_EQ(m->GetFloat("_BumpScale"), 0.0f);
    // One shared asset per path.
    EXPECT_EQ(Resources::Load<Material>("Materials/Gun"), m);
}

// One faulty file: text is its whole content, and field is what the log message must contain.
struct BadMaterial {
    const char* text;
    const char* field;
};

class BadMaterials : public RenderContent, public ::testing::WithParamInterface<BadMaterial> {};

// The capture starts just before the load, and the last entry is the one searched, so the refusal
// has to be the final thing logged.
TEST_P(BadMaterials, AreRefusedNamingTheField) {
    dir.Write("Materials/Bad.mat.json", GetParam().text);
    test_support::LogCapture log;
    EXPECT_EQ(Resources::Load<Material>("Materials/Bad"), nullptr);
    // Stops here on an empty log, because back() on an empty list is undefined.
    ASSERT_FALSE(log.entries().empty());
    EXPECT_NE(log.entries().back().message.find(GetParam().field), std::string::npos)
        << log.entries().back().message;
}

// Each row breaks one rule: an unknown key, a colour of two numbers, text for a number, a number
// for a path, a fraction for a whole number, and a list where an object belongs. A fault inside a
// group is named with a dot, as in colors._BaseColor. The last row has no field to name, so the
// message must speak of the material.
INSTANTIATE_TEST_SUITE_P(
    Material, BadMaterials,
    ::testing::Values(BadMaterial{R"({"colour": {}})", "colour"},
                      BadMaterial{R"({"colors": {"_BaseColor": [1, 2]}})", "colors._BaseColor"},
                      BadMaterial{R"({"floats": {"_Smoothness": "high"}})", "floats._Smoothness"},
                      BadMaterial{R"({"textures": {"_BaseMap": 3}})", "textures._BaseMap"},
                      BadMaterial{R"({"renderQueue": 1.5})", "renderQueue"},
                      BadMaterial{R"([1, 2])", "material"}));

TEST_F(RenderContent, TemplatesHoldRenderersWithTheirSpritesAndMaterials) {
    dir.Write("Sprites/Dot.sprite.json", R"({"name": "Dot", "width": 4, "height": 4})");
    dir.Write("Materials/Plain.mat.json", R"({"colors": {"_BaseColor": [0, 1, 0]}})");
    dir.Write("Templates/Thing.tpl.json", R"({
        "name": "Thing", "static": true,
        "components": [
          { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Dot", "color": [1, 0, 0, 1], "flipX": true } },
          { "type": "MeshRenderer", "fields": { "sharedMaterials": ["Materials/Plain"], "sortingOrder": 2 } },
          { "type": "ParticleSystem", "fields": { "playOnAwake": false, "startLifetime": 0.25, "maxParticles": 7 } }
        ],
        "children": [ { "name": "Moving" } ] })");
    SceneObject* copy = Instantiate(Resources::Load<Template>("Templates/Thing"));
    ASSERT_NE(copy, nullptr);
    // The static mark is the object's own: children are not marked.
    EXPECT_TRUE(copy->isStatic());
    EXPECT_FALSE(copy->transform()->Find("Moving")->gameObject()->isStatic());

    auto* sprite = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // Loading the sprite again gives the very same asset, so the renderer shares it and holds no
    // copy of its own.
    EXPECT_EQ(sprite->sprite, Resources::Load<Sprite>("Sprites/Dot"));
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(sprite->flipX);
    auto* mesh = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->sharedMaterials.size(), 1u);
    EXPECT_EQ(mesh->sharedMaterial()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(mesh->sortingOrder, 2);
    auto* particles = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // A particle system plays on awake unless told otherwise, so playOnAwake has to be set from
    // the content before the component wakes.
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FLOAT_EQ(particles->startLifetime, 0.25f);
    EXPECT_EQ(particles->maxParticles, 7);
}

}  // namespace
