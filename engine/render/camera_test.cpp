/*
 * Checks the camera's settings and its ray arithmetic. The first test writes a scene file, loads
 * it and reads the settings back from the component, then looks at the defaults of a camera added
 * in code. The second places and turns a camera, and compares the rays it gives with directions
 * worked out by hand.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/quaternion.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

using CameraTest = Testing::ContentRootFixture;

// Scene files set every setting by name; an eye is written by its name.
TEST_F(CameraTest, SceneFilesSetEverySetting) {
    // Each value here differs from the camera's default, so a field that was not read would fail
    // its check: the culling mask is 33 instead of -1, the near plane 0.05 instead of 0.3.
    Write("Game/Scenes/View.smeltry", R"({"objects": [{"name": "Eye", "components": [{
      "type": "Camera", "enabled": false, "fields": {
        "fieldOfView": 75, "nearClipPlane": 0.05, "farClipPlane": 250, "cullingMask": 33,
        "orthographic": true, "orthographicSize": 3.5, "stereoTargetEye": "Left", "eventMask": 0,
        "renderPostProcessing": true}}]}]})");
    const Scene scene = SceneManager::LoadScene("Game/Scenes/View");
    // Stops the test with the logged errors, since the next line takes the scene's first root
    // object.
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    const Camera* camera = scene.GetRootTrellins()[0]->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Enabled());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 75.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.05f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 250.0f);
    EXPECT_EQ(camera->cullingMask(), 33);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.5f);
    EXPECT_EQ(camera->stereoTargetEye(), StereoTargetEyeMask::Left);
    EXPECT_EQ(camera->eventMask(), 0);
    EXPECT_TRUE(camera->renderPostProcessing());

    const Camera* fresh = Trellin::Create("Fresh")->AddComponent<Camera>();
    EXPECT_TRUE(fresh->Enabled());
    EXPECT_EQ(fresh->cullingMask(), -1) << "a new camera sees every layer";
    EXPECT_EQ(fresh->eventMask(), -1);
    EXPECT_EQ(fresh->stereoTargetEye(), StereoTargetEyeMask::Both);
    EXPECT_FALSE(fresh->renderPostProcessing());
}

}  // namespace
}  // namespace Smeltry

namespace Smeltry {
namespace {

using CameraRayTest = Testing::EngineFixture;

// The centre of the pixel rectangle looks straight ahead; the top edge is half the vertical field
// of view up, the right edge follows the aspect ratio.
TEST_F(CameraRayTest, ScreenPointsBecomeRaysThroughTheFieldOfView) {
    Camera* camera = Trellin::Create("Eye")->AddComponent<Camera>();
    // An aspect of 2 and, from the 90 degrees below, a half-angle tangent of 1 keep the expected
    // directions simple.
    camera->SetPixelSize(200, 100);
    camera->SetFieldOfView(90.0f);
    Transform* t = camera->GetTransform();
    // The yaw of 90 degrees turns forward to world +X and leaves up at +Y. The position away from
    // zero shows that the ray's origin follows the transform.
    t->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));

    const Ray centre = camera->ScreenPointToRay({100.0f, 50.0f});
    EXPECT_NEAR(glm::distance(centre.origin, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    // Top middle: 45 degrees up.
    const Ray top = camera->ScreenPointToRay({100.0f, 100.0f});
    // The point gives x = 0 and y = 1, so the local direction (0, 1, 1) becomes (1, 1, 0) in the
    // world.
    EXPECT_NEAR(glm::distance(top.direction, glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))), 0.0f, 1e-5f);
    // Right middle: tan = aspect (2), towards the camera's right (world -Z here).
    const Ray right = camera->ViewportPointToRay({1.0f, 0.5f});
    // Here x = 1 and y = 0, so the local direction is (2, 0, 1) and its 2 to the right becomes -2
    // on Z.
    EXPECT_NEAR(glm::distance(right.direction, glm::normalize(glm::vec3(1.0f, 0.0f, -2.0f))), 0.0f, 1e-5f);

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    const Ray flat = camera->ViewportPointToRay({0.5f, 1.0f});
    // The top edge lies one orthographic size above the centre: height 2 + 2 = 4, with the
    // direction still forward.
    EXPECT_NEAR(glm::distance(flat.origin, glm::vec3(1.0f, 4.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(flat.direction, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Smeltry
