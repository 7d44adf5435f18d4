// The rate request: rating opens the store page and both buttons go on with the caller once.
#include "ui/menu/AppEvaluationUI.h"

#include <gtest/gtest.h>

#include "core/debug/AppUtils.h"
#include "tests/ui/menu/MetaFixture.h"

namespace menu_test {
namespace {

// The dialog is opened twice with a callback that counts its calls, so a button that answered
// twice, or not at all, shows in the total: 1 after the star, 2 after cancel.
TEST_F(MetaTest, RatingOpensTheStorePageAndEitherButtonGoesOnOnce) {
    int closes = 0;
    FPSUIControl::Instance()->OpenGradeAppUI([&closes] { ++closes; });
    AppEvaluationUI* dialog = Screen<AppEvaluationUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->EvaluationName.Get()->text(), "Iron Bastion");
    // The list of opened pages keeps growing, so it is compared with its size before the press.
    // Cancel must leave it at that size plus one.
    const std::size_t opened = engine::Application::openedURLs().size();
    Press(dialog->starBtn);
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(engine::Application::openedURLs().size(), opened + 1);
    EXPECT_EQ(engine::Application::openedURLs().back(), AppUtils::StoreURL());
    EXPECT_EQ(Screen<AppEvaluationUI>(), nullptr);

    FPSUIControl::Instance()->OpenGradeAppUI([&closes] { ++closes; });
    dialog = Screen<AppEvaluationUI>();
    ASSERT_NE(dialog, nullptr);
    Press(dialog->cancelBtn);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(engine::Application::openedURLs().size(), opened + 1);
}

}  // namespace
}  // namespace menu_test
