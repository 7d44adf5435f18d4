// The ground strip: its length, yaw, scale and centre for a segment, and the texture's per-frame scroll.
#include "ui/hud/MapLine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "tests/support/PrintCase.h"
#include "tests/ui/hud/HudFixture.h"

namespace hud_test {
namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Builds a ground strip in code, lays it along a segment with SetLine, and reads back its yaw,
// length, scale and centre. Each test gets its strip from Strip, which sets up a renderer and a
// material before the component is enabled. The scroll test then steps frames and follows the
// texture offset on that material.
class MapLineTest : public HudTest {
protected:
    MapLine* Strip() {
        engine::SceneObject* obj = engine::SceneObject::Create("Strip");
        // The object stays inactive until render is assigned, because the first enable already
        // lays a default strip.
        obj->SetActive(false);
        auto* renderer = obj->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterial(engine::Material::Create("Strip"));
        auto* line = obj->AddComponent<MapLine>();
        line->render = renderer;
        obj->SetActive(true);
        return line;
    }
};

struct YawCase {
    const char* name;
    float dx, dz;
    float yaw;
};

class StripYaw : public MapLineTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(StripYaw, PointsFromTheStartToTheEnd) {
    const YawCase& c = GetParam();
    MapLine* line = Strip();
    // The ends differ in height (5 and -3) and the start is off the origin, so the expected yaw
    // holds only if it comes from the x and z differences.
    line->SetLine(engine::Vector3(1, 5, 1), engine::Vector3(1 + c.dx, -3, 1 + c.dz));
    EXPECT_NEAR(line->CalLineAngle(), c.yaw, 1e-3f);
}

// Yaw is not folded into one half turn: west is -90 but south-west is 225, not -135. A change of
// formula that gives an equivalent angle would still fail here.
INSTANTIATE_TEST_SUITE_P(Directions, StripYaw,
                         ::testing::Values(YawCase{"North", 0, 10, 0}, YawCase{"East", 10, 0, 90},
                                           YawCase{"South", 0, -10, 180}, YawCase{"West", -10, 0, -90},
                                           YawCase{"SouthEast", 10, -10, 135},
                                           YawCase{"SouthWest", -10, -10, 225},
                                           YawCase{"NorthWest", -10, 10, -45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapLineTest, AStripSpansItsSegmentFromItsMiddle) {
    MapLine* line = Strip();
    EXPECT_FLOAT_EQ(line->CalLineLong(), 10.0f) << "the first enable lays a strip of 10";
    line->SetLine(engine::Vector3(0, 0, 0), engine::Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(line->CalLineLong(), 10.0f);
    // Ten units give a z scale of 1 and 20 texture repeats, with the centre halfway at x = 5.
    const engine::Transform* t = line->transform();
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(t->localScale().z, 1.0f, 1e-5f);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(t->position().z, 0.0f, 1e-4f);
    EXPECT_EQ(line->material->GetTextureScale("_BaseMap"), engine::Vector2(1, 20));
}

TEST_F(MapLineTest, TheTextureScrollsOneStepAFrameAndStartsOverAtTheResetOffset) {
    MapLine* line = Strip();
    line->SetLine(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 4));
    // Zeroed so that the three frames alone make up the 0.03, at 0.01 a frame.
    line->material->SetTextureOffset("_BaseMap", engine::Vector2(0, 0));
    Frames(3);
    EXPECT_NEAR(line->material->GetTextureOffset("_BaseMap").y, 0.03f, 1e-5f);
    // The frame that starts over goes to 0.01 and still adds its own step, which gives 0.02.
    line->material->SetTextureOffset("_BaseMap", line->resetOffset);
    Frames(1);
    EXPECT_NEAR(line->material->GetTextureOffset("_BaseMap").y, 0.02f, 1e-5f)
        << "back to the first step, then on";
}

}  // namespace
}  // namespace hud_test
