// The easing curves: each starts at 0 and ends at 1, the in-out curves pass the middle at one half and are
// symmetric about it, and a quintic curve is flatter at its ends than a cubic one.
#include "engine/ui/Ease.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/PrintCase.h"

namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct EaseCase {
    const char* name;
    engine::Ease ease;
    bool symmetric;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, RunsFromZeroToOneWithinTheUnitInterval) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, 2.0f), 1.0f);
    if (c.symmetric) {
        EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, 0.5f), 0.5f);
        for (float t : {0.1f, 0.25f, 0.4f})
            EXPECT_NEAR(engine::EaseValue(c.ease, t) + engine::EaseValue(c.ease, 1.0f - t), 1.0f, 1e-5f) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{"Linear", engine::Ease::Linear, true},
                                           EaseCase{"OutQuad", engine::Ease::OutQuad, false},
                                           EaseCase{"OutCubic", engine::Ease::OutCubic, false},
                                           EaseCase{"InOutCubic", engine::Ease::InOutCubic, true},
                                           EaseCase{"InOutQuint", engine::Ease::InOutQuint, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, TheQuinticCurveIsFlatterAtItsEndsThanTheCubic) {
    EXPECT_FLOAT_EQ(engine::EaseValue(engine::Ease::InOutQuint, 0.25f), 16.0f / 1024.0f);
    EXPECT_LT(engine::EaseValue(engine::Ease::InOutQuint, 0.1f),
              engine::EaseValue(engine::Ease::InOutCubic, 0.1f));
}

}  // namespace
