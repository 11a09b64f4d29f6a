/*
 * Checks the launch panel through the whole menu: a start, a restart, backing out and a failed
 * start. SetUp leaves the menu open at the panel, and the tests then press or go back and run
 * frames until ShouldStart is false, which happens after the view has faded back in. The courses
 * announced and the children of courseParent are counted apart, so a leftover instance shows even
 * when no event was raised for it.
 */
#include "range/course_launch_menu_behaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "range/menus/range_menu_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

using Hub::UI::AbstractUiFolder;

// The range menu at a course's launch panel, a headset whose view the start fades, and a listener
// that keeps every course made.
class CourseLaunchMenuBehaviourTest : public Testing::RangeMenuFixture {
  protected:
    void SetUp() override {
        RangeMenuFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("HeadsetCamera");
        // Kept inactive while its parts are linked, so the components wake with the renderer and
        // the blackout already in place.
        object->SetActive(false);
        auto* headset = object->AddComponent<Core::Cameras::HeadsetCamera>();
        blackout = object->AddComponent<Core::Cameras::CameraBlackout>();
        blackout->SetMeshRenderer(
            Smeltry::Trellin::Create("Quad", object->GetTransform())->AddComponent<Smeltry::Renderer>());
        headset->SetCameraBlackout(blackout);
        object->SetActive(true);
        MakeMenu();
        created = launch->OnCourseCreated.Add(
            [this](AbstractShootingRangeCourse* course) { made.emplace_back(course); });
        OpenLaunchPanel();
    }
    int CoursesUnderParent() const { return static_cast<int>(launch->courseParent->ChildCount()); }

    Core::Cameras::CameraBlackout* blackout = nullptr;
    // Held as Ref, so the list still counts a course after its destruction while its entry reads
    // as null.
    std::vector<Smeltry::Ref<AbstractShootingRangeCourse>> made;
    Smeltry::Subscription created;
};

TEST_F(CourseLaunchMenuBehaviourTest, StartPressedTwiceStartsOneCourseBehindTheFade) {
    ASSERT_EQ(menu->CurrentFolder(), launch);
    launch->HandleStartMissionClicked();
    // The first press disabled the button, so this one must have no effect.
    launch->HandleStartMissionClicked();
    ASSERT_TRUE(RunUntil([this] { return !launch->ShouldStart(); }, 40));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Get(), launch->CurrentCourse());
    EXPECT_EQ(CoursesUnderParent(), 1);
    EXPECT_EQ(blackout->OtherOpacity(), 0.0f) << "the view is back";
    EXPECT_EQ(History(), (std::vector<AbstractUiFolder*>{typesPage, coursesPage, launch}))
        << "hiding kept the pages";

    // Another start destroys the first instance before the next is made.
    menu->HandleMenuReopened(true);
    RunFrames(3);
    // This press counts only if the reopened panel has enabled the button again; otherwise made
    // would stay at one course.
    launch->HandleStartMissionClicked();
    ASSERT_TRUE(RunUntil([this] { return !launch->ShouldStart(); }, 40));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].Get(), nullptr);
    EXPECT_EQ(CoursesUnderParent(), 1);
}

TEST_F(CourseLaunchMenuBehaviourTest, BackingOutOfThePanelStartsNothing) {
    menu->HandleBackRequested();
    RunFrames(10);
    EXPECT_EQ(History(), (std::vector<AbstractUiFolder*>{typesPage, coursesPage}));
    // Hides the menu as a start would, but with no press before it, so the hide must not make a
    // course.
    menu->Hide();
    RunFrames(10);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(CoursesUnderParent(), 0);
}

TEST_F(CourseLaunchMenuBehaviourTest, ACourseThatFailsToStartIsLoggedAndTheMenuComesBack) {
    // Without the range's gun behaviour a course's Init throws.
    access->guns = nullptr;
    launch->HandleStartMissionClicked();
    ASSERT_TRUE(RunUntil([this] { return !launch->ShouldStart(); }, 40)) << "the start flow ended";
    // The flow clears its flag before it calls Show on the menu, so a few more frames let the menu
    // come back before the checks.
    RunFrames(3);
    EXPECT_TRUE(log.Contains("ShootingRangePlayerGunBehaviour does not exist!"));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(blackout->OtherOpacity(), 0.0f) << "the view faded back in";
    EXPECT_EQ(History(), (std::vector<AbstractUiFolder*>{typesPage, coursesPage, launch}));
    EXPECT_FALSE(launch->canvasAnimator->IsHidden()) << "the menu reopened at the launch panel";
    // The press disabled the button, so finding it enabled shows that the panel was really shown
    // again and the player can retry.
    EXPECT_TRUE(launch->startMissionButton->interactable());
    EXPECT_EQ(CoursesUnderParent(), 0) << "nothing of the failed course is left";
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
