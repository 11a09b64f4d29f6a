#include "range/menus/course_select_menu_behaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/save/onboarding_data.h"
#include "engine/scene/transform.h"
#include "foundation/game_utils/localization_utils.h"
#include "range/menus/range_menu_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

using Hub::UI::AbstractUiFolder;

class CourseSelectMenuBehaviourTest : public Testing::RangeMenuFixture {
  protected:
    void SetUp() override {
        RangeMenuFixture::SetUp();
        MakeMenu();
    }
    std::string Label() const { return menu->backButtonText->text(); }
    bool BackShown() const { return menu->backButtonObject->ActiveSelf(); }
    static std::string Term(const char* id) { return Utils::LocalizationUtils::GetTranslation(id); }
};

TEST_F(CourseSelectMenuBehaviourTest, TheHistoryGrowsAndShrinksWithTheBackLabel) {
    ASSERT_NE(Term("Menus/Home"), Term("Menus/Back"));
    struct Step {
        const char* what;
        std::vector<AbstractUiFolder*> history;
        AbstractUiFolder* current;
        const char* label;
    };
    auto back = [this] { menu->HandleBackRequested(); };
    const std::vector<std::pair<std::function<void()>, Step>> steps = {
        {[this] { menu->Show(); }, {"show", {typesPage}, typesPage, "Menus/Home"}},
        {[this] { typesPage->courseTypes[0]->HandleClick(); },
         {"type", {typesPage, coursesPage}, coursesPage, "Menus/Back"}},
        {[this] { coursesPage->courses[1]->HandleClick(); },
         {"course", {typesPage, coursesPage, launch}, launch, "Menus/Back"}},
        {[this] { launch->HandleLeaderboardRequested(); },
         {"board", {typesPage, coursesPage, launch, launch}, board, "Menus/Back"}},
        {back, {"back from the board", {typesPage, coursesPage, launch}, launch, "Menus/Back"}},
        {back, {"back from the launch", {typesPage, coursesPage}, coursesPage, "Menus/Back"}},
        {back, {"back from the page", {typesPage}, typesPage, "Menus/Home"}},
    };
    for (const auto& [act, expected] : steps) {
        act();
        RunFrames(3);
        EXPECT_EQ(History(), expected.history) << expected.what;
        EXPECT_EQ(menu->CurrentFolder(), expected.current) << expected.what;
        EXPECT_EQ(Label(), Term(expected.label)) << expected.what;
        EXPECT_TRUE(BackShown()) << expected.what;
    }
    EXPECT_EQ(coursesPage->GetCurrentMissionUiItem(), coursesPage->courses[1].Get());
    EXPECT_EQ(board->canvasAnimator->IsHidden(), true) << "back from the board hid it";
}

TEST_F(CourseSelectMenuBehaviourTest, DuringTheRangeOnboardingTheFirstPageHasNoWayHome) {
    Save::SaveGameData::Instance()->OnboardingData().TryMoveToNextState(
        Save::OnboardingState::State1_LevelSelect);
    ASSERT_EQ(Save::SaveGameData::Instance()->OnboardingData().OnboardingState(),
              Save::OnboardingState::State2_GunRange);
    menu->Show();
    RunFrames(3);
    EXPECT_FALSE(BackShown());
    menu->HandleBackRequested();
    RunFrames(3);
    EXPECT_EQ(History(), std::vector<AbstractUiFolder*>{typesPage});
    typesPage->courseTypes[0]->HandleClick();
    RunFrames(3);
    EXPECT_TRUE(BackShown()) << "deeper pages keep their back button";
}

TEST_F(CourseSelectMenuBehaviourTest, HidingKeepsThePagesAndHidesOnlyThoseTheHistoryHolds) {
    menu->Show();
    RunFrames(3);
    menu->Hide();
    RunFrames(3);
    EXPECT_EQ(History(), std::vector<AbstractUiFolder*>{typesPage}) << "a hide at one page keeps it";
    EXPECT_TRUE(typesPage->canvasAnimator->IsHidden());

    menu->HandleMenuReopened(true);
    RunFrames(3);
    EXPECT_EQ(History(), std::vector<AbstractUiFolder*>{typesPage});
    EXPECT_FALSE(typesPage->canvasAnimator->IsHidden()) << "a restore at one page shows it";
    typesPage->courseTypes[0]->HandleClick();
    RunFrames(3);
    menu->Hide();
    RunFrames(3);
    EXPECT_EQ(History(), (std::vector<AbstractUiFolder*>{typesPage, coursesPage}));
    EXPECT_TRUE(typesPage->canvasAnimator->IsHidden()) << "the page below the top hides at once";
    EXPECT_TRUE(coursesPage->canvasAnimator->IsHidden());

    menu->HandleMenuReopened(true);
    RunFrames(3);
    EXPECT_EQ(History(), (std::vector<AbstractUiFolder*>{typesPage, coursesPage}));
    EXPECT_FALSE(typesPage->canvasAnimator->IsHidden()) << "restoring shows the pages it holds";
    EXPECT_FALSE(coursesPage->canvasAnimator->IsHidden());

    menu->HandleMenuReopened(false);
    RunFrames(3);
    EXPECT_EQ(History(), std::vector<AbstractUiFolder*>{typesPage})
        << "another course starts at the first page";
}

// The chosen course tile slides to the launch spot, midway between the page's first two slots, as
// the launch panel opens, and back to its own slot when the player backs out.
TEST_F(CourseSelectMenuBehaviourTest, TheChosenCourseTileSlidesToTheLaunchSpotAndBack) {
    Smeltry::Transform* second = coursesPage->courses[1]->GetTrellin()->GetTransform();
    coursesPage->courses[0]->GetTrellin()->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    second->SetLocalPosition({2.0f, 0.0f, 0.0f});
    menu->Show();
    RunFrames(3);
    typesPage->courseTypes[0]->HandleClick();
    RunFrames(3);
    coursesPage->courses[1]->HandleClick();
    RunFrames(1);
    EXPECT_GT(second->LocalPosition().x, 1.0f) << "the slide takes a while";
    RunFrames(3);
    EXPECT_FLOAT_EQ(second->LocalPosition().x, 1.0f);
    EXPECT_FALSE(coursesPage->courses[0]->GetTrellin()->ActiveSelf()) << "the other tile goes";

    menu->HandleBackRequested();
    RunFrames(4);
    EXPECT_FLOAT_EQ(second->LocalPosition().x, 2.0f);
    EXPECT_TRUE(coursesPage->courses[0]->GetTrellin()->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
