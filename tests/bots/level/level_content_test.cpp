// The shipped level-kit templates build with their parts wired: each one's component finds the objects
// and components its references name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bots/BotTypes.h"
#include "bots/level/GuideTarget.h"
#include "bots/level/Helicopter.h"
#include "bots/level/MergeChildrenMesh.h"
#include "bots/level/TriggerDropWeapon.h"
#include "bots/level/TriggerObjectives.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

// One shipped template to check: the name becomes part of the test's name, the path is both loaded
// and printed on failure, and the predicate inspects the built copy.
struct TemplateCase {
    const char* name;
    const char* path;
    std::function<bool(engine::SceneObject&)> wired;
};

// Joins the bot world's set-up with a parameter, so every template is built in a fresh world and
// fails on its own.
class LevelTemplates : public bottest::BotWorld, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(LevelTemplates, BuildWithTheirReferencesBound) {
    // Registration comes ahead of the load and the build, because the checks look for bot
    // components on the finished copy.
    RegisterBotTypes();
    const TemplateCase& c = GetParam();
    auto tpl = engine::Resources::Load<engine::Template>(c.path);
    // These two checks end the test at once on a null, since the next steps dereference the
    // template and the copy.
    ASSERT_NE(tpl, nullptr) << c.path;
    engine::SceneObject* copy = engine::Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(c.wired(*copy)) << c.path;
}

// To cover another template, add a case here. The name must be unique and made of letters and
// digits, because the last argument turns it into the test's suffix and GoogleTest refuses spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shipped, LevelTemplates,
    ::testing::Values(
        TemplateCase{"Escort", "Templates/Level/EscortCheckpoint",
                     [](engine::SceneObject& o) {
                         auto* e = o.GetComponent<TriggerEscort>();
                         // The order matters: the component and its beam are tested for null
                         // before the beam is asked for its state. The beam must also start
                         // hidden, not merely be bound.
                         return e && e->beamFx && e->trigger && e->targetPoint && !e->beamFx->activeSelf();
                     }},
        TemplateCase{"Grenades", "Templates/Level/GrenadeVolume",
                     [](engine::SceneObject& o) { return o.GetComponent<TriggerGrenade>() != nullptr; }},
        TemplateCase{"MineClear", "Templates/Level/MineClear",
                     [](engine::SceneObject& o) {
                         auto* m = o.GetComponent<TriggerMineClear>();
                         return m && m->c4Obj && m->checkPoint;
                     }},
        TemplateCase{"Target", "Templates/Level/GuideTarget",
                     [](engine::SceneObject& o) {
                         auto* t = o.GetComponent<GuideTarget>();
                         // Includes the auto-lock component, which is a reference of the target
                         // and not just a component next to it.
                         return t && t->healthCtrl && t->arrowRoot && t->targetRender && t->autoLockTarget;
                     }},
        TemplateCase{"PhysicalTarget", "Templates/Level/GuideTargetPhy",
                     [](engine::SceneObject& o) {
                         auto* t = o.GetComponent<GuideTargetPhy>();
                         // This variant needs its rigid body bound, as the figure is thrown by
                         // physics when it is destroyed.
                         return t && t->healthCtrl && t->woodenTarget && t->targetRender;
                     }},
        TemplateCase{"RouteHelicopter", "Templates/Level/ApacheRoute",
                     [](engine::SceneObject& o) {
                         auto* h = o.GetComponent<ApacheBattleCtrl>();
                         // The obstacle is accepted on the root or on a child, so moving it within
                         // the template does not break this check.
                         return h && h->playerContainer && h->playerPoint &&
                                o.GetComponentInChildren<ObstacleApache>() != nullptr;
                     }},
        TemplateCase{"MergeRoot", "Templates/Level/MergeRoot",
                     [](engine::SceneObject& o) {
                         auto* m = o.GetComponent<MergeChildrenMesh>();
                         // A setting is checked as well as the component, so a template that fell
                         // back to another merge type would fail.
                         return m && m->mergeType == MergeChildType::HideMeshRender;
                     }},
        TemplateCase{"DropModel", "Templates/DropWeapons/AK47",
                     [](engine::SceneObject& o) { return o.tag() == "Weapon"; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
