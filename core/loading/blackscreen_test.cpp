/*
 * Checks the fades frame by frame through the ILoadingScreen pointer that scene changes use,
 * reading the blackout's opacity and the task's completion together.
 */
#include "core/loading/blackscreen.h"

#include <gtest/gtest.h>

#include "core/cameras/camera_test_support.h"

namespace Grimhollow::Core::Loading {
namespace {

using BlackscreenTest = Cameras::Testing::CameraFixture;

TEST_F(BlackscreenTest, WithoutAHeadsetCameraEveryFadeCompletesAtOnce) {
    ILoadingScreen* screen = Blackscreen::Instance();
    EXPECT_TRUE(Run(screen->Show()).IsCompleted());
    EXPECT_TRUE(Run(screen->Hide(2.0f)).IsCompleted());
}

TEST_F(BlackscreenTest, ShowAndHideFadeTheHeadsetCamerasBlackout) {
    Cameras::HeadsetCamera* headset = MakeHeadset();
    Cameras::CameraBlackout* blackout = headset->CameraBlackout();
    ILoadingScreen* screen = Blackscreen::Instance();
    EXPECT_EQ(Blackscreen::DEFAULT_DURATION, 0.5f);

    // The half-second fade is still short of black after three frames; the fourth brings full
    // opacity and completion together.
    auto show = Run(screen->Show());
    RunFrames(3);
    EXPECT_FALSE(show.IsCompleted());
    EXPECT_LT(blackout->OtherOpacity(), 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(blackout->OtherOpacity(), 1.0f);
    EXPECT_TRUE(show.IsCompleted());

    // A zero duration finishes inside Run, with no RunFrames call needed.
    auto hide = Run(screen->Hide(0.0f));
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FLOAT_EQ(blackout->OtherOpacity(), 0.0f);
}

}  // namespace
}  // namespace Grimhollow::Core::Loading
