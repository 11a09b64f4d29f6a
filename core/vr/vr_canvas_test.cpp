/*
 * Checks where a canvas is placed in front of the headset, and how canvases receive their event
 * camera. The first fixture moves a headset, enables a canvas and compares position, direction and
 * scale with values worked out by hand. The second provides cameras before, between and after the
 * starts of several canvases, running a frame wherever a start is needed.
 */
#include "core/vr/vr_canvas.h"

#include <gtest/gtest.h>

#include "core/cameras/camera_test_support.h"
#include "core/vr/vr_canvas_event_camera_provider.h"
#include "engine/math/quaternion.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/testing/math_assertions.h"
#include "engine/ui/canvas.h"

namespace Grimhollow::Core::VR {
namespace {

using Smeltry::Testing::VecNear;

class VRCanvasTest : public Cameras::Testing::CameraFixture {
  protected:
    VRCanvas* MakeCanvas(bool enabled = true) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Popup");
        object->SetActive(false);
        // The position and the overlay mode differ from what the tests expect of a placed canvas,
        // so a change, or the lack of one, is visible.
        object->GetTransform()->SetPosition({7.0f, 7.0f, 7.0f});
        canvas = object->AddComponent<Smeltry::Canvas>();
        canvas->SetRenderMode(Smeltry::RenderMode::ScreenSpaceOverlay);
        auto* placer = object->AddComponent<VRCanvas>();
        placer->distance = 2.0f;
        placer->scale = 0.01f;
        // Set while the object is inactive, so activating it places the canvas only if `enabled`
        // is true.
        placer->SetEnabled(enabled);
        object->SetActive(true);
        return placer;
    }
    Smeltry::Canvas* canvas = nullptr;
};

TEST_F(VRCanvasTest, StandsLevelInFrontOfTheHeadsetWhenEnabled) {
    struct Case {
        const char* name;
        glm::vec3 euler;  // of the headset
        glm::vec3 forward;
    };
    // With the headset at (1, 1.6, -2) and a distance of 2, the turned case flattens its view to
    // (1, 0, 0) and puts the canvas at (3, 1.6, -2). Looking straight down leaves almost no level
    // part, so world forward is used and the canvas lands at (1, 1.6, 0).
    const Case cases[] = {
        {"looking ahead", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {"turned right and looking down", {30.0f, 90.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"straight down: no level direction", {90.0f, 45.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    };
    Cameras::HeadsetCamera* headset = MakeHeadset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headset->GetTransform()->SetPositionAndRotation({1.0f, 1.6f, -2.0f},
                                                        Smeltry::Quaternion::Euler(c.euler));
        // Each case gets a new canvas, enabled only after the headset has moved, and `canvas` then
        // points at the newest one.
        VRCanvas* placer = MakeCanvas(false);
        placer->SetEnabled(true);
        const Smeltry::Transform* t = placer->GetTransform();
        EXPECT_EQ(canvas->renderMode(), Smeltry::RenderMode::WorldSpace);
        EXPECT_TRUE(VecNear(t->Position(), glm::vec3(1.0f, 1.6f, -2.0f) + c.forward * 2.0f));
        EXPECT_TRUE(VecNear(t->Forward(), c.forward));
        EXPECT_TRUE(VecNear(t->LocalScale(), glm::vec3(0.01f)));
    }
}

TEST_F(VRCanvasTest, WithoutAHeadsetItStaysWhereItIs) {
    // No headset is made here. The render mode still changes, because that happens before the
    // camera is looked up.
    VRCanvas* placer = MakeCanvas();
    EXPECT_EQ(canvas->renderMode(), Smeltry::RenderMode::WorldSpace);
    EXPECT_TRUE(VecNear(placer->GetTransform()->Position(), {7.0f, 7.0f, 7.0f}));
}

class VrCanvasEventCameraProviderTest : public Smeltry::Testing::EngineFixture {
  protected:
    static Smeltry::Camera* MakeCamera(const char* name) {
        return Smeltry::Trellin::Create(name)->AddComponent<Smeltry::Camera>();
    }
    static Smeltry::Canvas* MakeCanvas(const char* name) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        auto* canvas = object->AddComponent<Smeltry::Canvas>();
        object->AddComponent<VrCanvasEventCameraProvider>();
        return canvas;
    }
};

TEST_F(VrCanvasEventCameraProviderTest, CanvasesTakeTheLastCameraAtStartAndEveryOneAfter) {
    Smeltry::Camera* first = MakeCamera("LeftHand");
    // No canvas exists yet, so only the stored camera can bring this one to "Early".
    VrCanvasEventCameraProvider::ProvideCamera(first);
    Smeltry::Canvas* early = MakeCanvas("Early");
    EXPECT_EQ(early->worldCamera(), nullptr) << "taken at its start";
    RunFrames(1);
    EXPECT_EQ(early->worldCamera(), first);

    Smeltry::Camera* second = MakeCamera("RightHand");
    Smeltry::Canvas* gone = MakeCanvas("Gone");
    RunFrames(1);
    // Destroyed after it has started and subscribed, so the next camera goes out when one listener
    // has already gone.
    Smeltry::Object::DestroyImmediate(gone->GetTrellin());
    VrCanvasEventCameraProvider::ProvideCamera(second);
    EXPECT_EQ(early->worldCamera(), second);
    EXPECT_EQ(VrCanvasEventCameraProvider::currentCamera.Get(), second);

    // No camera is provided after this point; "Late" has to take the stored one when it starts.
    Smeltry::Canvas* late = MakeCanvas("Late");
    RunFrames(1);
    EXPECT_EQ(late->worldCamera(), second);
}

}  // namespace
}  // namespace Grimhollow::Core::VR
