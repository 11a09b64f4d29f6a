/*
 * Drives the course-select menu through clicks and back requests and checks where the player ends
 * up: the page history, the current page, the back button and the places of the course tiles. Each
 * test starts from the menu made in SetUp, acts, runs some frames so that page changes and slides
 * can move on, and only then asserts. Later steps in a test build on the state the earlier ones
 * left, so they can't be reordered.
 */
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
    // The base set-up comes first; MakeMenu then supplies the menu that Label and BackShown
    // dereference without a check.
    void SetUp() override {
        RangeMenuFixture::SetUp();
        MakeMenu();
    }
    std::string Label() const { return menu->backButtonText->text(); }
    bool BackShown() const { return menu->backButtonObject->ActiveSelf(); }
    // Looks the expected label up by its id, so the tests compare translated text and don't pin
    // the wording.
    static std::string Term(const char* id) { return Utils::LocalizationUtils::GetTranslation(id); }
};

TEST_F(CourseSelectMenuBehaviourTest, TheHistoryGrowsAndShrinksWithTheBackLabel) {
    // With equal translations the label checks below would pass whichever text the button showed.
    ASSERT_NE(Term("Menus/Home"), Term("Menus/Back"));
    struct Step {
        const char* what;
        std::vector<AbstractUiFolder*> history;
        AbstractUiFolder* current;
        const char* label;
    };
    auto back = [this] { menu->HandleBackRequested(); };
    // Each step starts from where the one before it ended. The leaderboard step is the odd one:
    // the board becomes current without entering the history, while the launch panel stands there
    // twice, so one back request drops the second entry and lands on the launch panel with three
    // entries left.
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
        // Page changes run as tasks across frames, so the history is read only once a few have
        // passed.
        RunFrames(3);
        EXPECT_EQ(History(), expected.history) << expected.what;
        EXPECT_EQ(menu->CurrentFolder(), expected.current) << expected.what;
        EXPECT_EQ(Label(), Term(expected.label)) << expected.what;
        EXPECT_TRUE(BackShown()) << expected.what;
    }
    // Backing out doesn't clear the choice: tile 1 was clicked and is still the page's current
    // one.
    EXPECT_EQ(coursesPage->GetCurrentMissionUiItem(), coursesPage->courses[1].Get());
    EXPECT_EQ(board->canvasAnimator->IsHidden(), true) << "back from the board hid it";
}

TEST_F(CourseSelectMenuBehaviourTest, DuringTheRangeOnboardingTheFirstPageHasNoWayHome) {
    Save::SaveGameData::Instance()->OnboardingData().TryMoveToNextState(
        Save::OnboardingState::State1_LevelSelect);
    // Stops the test if the save didn't reach the range stage, since the missing back button would
    // then prove nothing.
    ASSERT_EQ(Save::SaveGameData::Instance()->OnboardingData().OnboardingState(),
              Save::OnboardingState::State2_GunRange);
    menu->Show();
    RunFrames(3);
    EXPECT_FALSE(BackShown());
    // A hidden button doesn't keep a back request from reaching the menu by another way, so the
    // request itself must also leave the first page in place.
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

    // True asks for the stored history to be shown again: one page here, two in the second round
    // below.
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

    // False cuts the two stored pages down to the first one.
    menu->HandleMenuReopened(false);
    RunFrames(3);
    EXPECT_EQ(History(), std::vector<AbstractUiFolder*>{typesPage})
        << "another course starts at the first page";
}

// The chosen course tile slides to the launch spot, midway between the page's first two slots, as
// the launch panel opens, and back to its own slot when the player backs out.
TEST_F(CourseSelectMenuBehaviourTest, TheChosenCourseTileSlidesToTheLaunchSpotAndBack) {
    // The two slots lie at x = 0 and x = 2, so the launch spot is (0 + 2) / 2 = 1 and tile 1
    // travels from 2 to 1.
    Smeltry::Transform* second = coursesPage->courses[1]->GetTrellin()->GetTransform();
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

// Opening a course page slides all its tiles in together from one point 400 units right of the
// last slot, backing to the course types slides them out there again, and a tile the menu left at
// the launch spot comes home with the others.
TEST_F(CourseSelectMenuBehaviourTest, TheCourseTilesSlideInFromBeyondTheLastSlotAndOutAgain) {
    const auto x = [this](int index) {
        return coursesPage->courses[static_cast<std::size_t>(index)]
            ->GetTrellin()
            ->GetTransform()
            ->LocalPosition()
            .x;
    };
    const auto shown = [this](int index) {
        return coursesPage->courses[static_cast<std::size_t>(index)]->GetTrellin()->ActiveSelf();
    };
    // Slot x is twice the index, so tile 0 belongs at 0 and tile 1 at 2, and both must be active.
    const auto expectInSlots = [&](const char* when) {
        for (int index = 0; index < 2; ++index) {
            EXPECT_FLOAT_EQ(x(index), 2.0f * static_cast<float>(index)) << when;
            EXPECT_TRUE(shown(index)) << when;
        }
    };
    menu->Show();
    RunFrames(3);
    typesPage->courseTypes[0]->HandleClick();
    RunFrames(2);
    for (int index = 0; index < 2; ++index) {
        // Two frames in, the tiles must still be more than 10 units right of their slots: beyond
        // 10 for tile 0 and beyond 12 for tile 1.
        EXPECT_GT(x(index), 2.0f * static_cast<float>(index) + 10.0f)
            << "tile " << index << " is on its way in";
        EXPECT_TRUE(shown(index));
    }
    RunFrames(3);
    expectInSlots("after the slide in");

    menu->HandleBackRequested();
    RunFrames(4);
    for (int index = 0; index < 2; ++index) {
        // The last slot is at 2 and the offset is 400, so both tiles end at the same 402, whatever
        // their own slot.
        EXPECT_FLOAT_EQ(x(index), 402.0f) << "tile " << index << " waits beyond the last slot";
        EXPECT_FALSE(shown(index));
    }

    // Leaves tile 1 at the launch spot and tile 0 hidden, then restarts the menu without backing
    // out, so only the next opening of the page can put both right.
    typesPage->courseTypes[0]->HandleClick();
    RunFrames(5);
    coursesPage->courses[1]->HandleClick();
    RunFrames(4);
    ASSERT_FLOAT_EQ(x(1), 1.0f) << "at the launch spot";
    menu->HandleMenuReopened(false);
    RunFrames(4);
    typesPage->courseTypes[0]->HandleClick();
    RunFrames(5);
    expectInSlots("after the menu started again");
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
