/*
 * Applies one set of overrides to fresh cameras outside and inside VR, then checks that an
 * orthographic camera can be turned back to perspective.
 */
#include "core/cameras/camera_properties.h"

#include <gtest/gtest.h>

#include "core/cameras/camera_test_support.h"

namespace Grimhollow::Core::Cameras {
namespace {

using CameraPropertiesTest = Testing::CameraFixture;

TEST_F(CameraPropertiesTest, AppliesOnlyTheEnabledOverridesAndLeavesTheFieldOfViewToTheHeadset) {
    CameraProperties properties;
    properties.overrideProjectionMode = true;
    properties.projectionMode = ProjectionMode::Orthographic;
    properties.overrideFarClip = true;
    properties.farClipPlane = 80.0f;
    properties.overrideFieldOfView = true;
    properties.fieldOfView = 90.0f;
    properties.overrideCullingMask = true;
    properties.cullingMask = 0x40;
    // These two differ from a new camera's 0.3 and 5, so applying them by mistake would show.
    properties.nearClipPlane = 2.0f;     // not enabled
    properties.orthographicSize = 1.0f;  // not enabled

    for (const bool vr : {false, true}) {
        Platform::PlatformUtility::SetIsVr(vr);
        // A new camera for each pass starts from the engine's defaults, so the first pass cannot
        // hide a failure in the second.
        auto* camera = Smeltry::Trellin::Create("Eye")->AddComponent<Smeltry::Camera>();
        properties.ApplyToCamera(*camera);
        EXPECT_TRUE(camera->orthographic());
        EXPECT_FLOAT_EQ(camera->farClipPlane(), 80.0f);
        EXPECT_EQ(camera->cullingMask(), 0x40);
        EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
        // The override of 90 counts outside VR only; in VR the camera keeps its default of 60.
        EXPECT_FLOAT_EQ(camera->fieldOfView(), vr ? 60.0f : 90.0f) << "VR: " << vr;
    }

    properties.projectionMode = ProjectionMode::Perspective;
    Smeltry::Camera* camera = Smeltry::Trellin::Create("Eye")->AddComponent<Smeltry::Camera>();
    // A new camera is in perspective already, so it is made orthographic first to give the
    // override something to change.
    camera->SetOrthographic(true);
    properties.ApplyToCamera(*camera);
    EXPECT_FALSE(camera->orthographic());
}

}  // namespace
}  // namespace Grimhollow::Core::Cameras
