/*
 * Loads a small core scene from JSON text and checks that the field names and references in it
 * reach the C++ components. The scene holds a headset camera with its blackout quad, a set of
 * warning pages and a placeholder camera. The test writes the text as a scene file, loads it,
 * follows each reference to the object it should name, and at last announces the scene so that the
 * headset camera moves onto the placeholder. A renamed field or type would break scenes in this
 * format, and this test would show it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/dummy_camera.h"
#include "core/cameras/dummy_camera_auto_attacher.h"
#include "core/cameras/headset_camera.h"
#include "core/loading/warning_page.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/utils/headset_camera_locator.h"

namespace Grimhollow::Core::Cameras {
namespace {

// The core scene's camera rig and warning pages as scene files write them, by the field names the
// content uses.
constexpr const char* kCoreScene = R"({"objects": [
  {"name": "HeadsetCamera", "components": [
     {"type": "Camera", "id": "view", "fields": {"nearClipPlane": 0.01, "farClipPlane": 300, "stereoTargetEye": "Both"}},
     {"type": "HeadsetCamera", "fields": {"targetCamera": {"ref": "view"}, "cameraOrigin": {"ref": "origin"},
                                          "cameraBlackout": {"ref": "blackout"}, "subtitles": null}},
     {"type": "CameraBlackout", "id": "blackout", "fields": {"meshRenderer": {"ref": "quad"}}}],
   "children": [
     {"name": "CameraOrigin", "id": "origin"},
     {"name": "BlackoutQuad", "components": [{"type": "Renderer", "id": "quad"}]}]},
  {"name": "WarningPages", "components": [
     {"type": "WarningPagesCollection", "fields": {
        "steamOpenXRFailedPage": {"ref": "steam"}, "viveOpenXRFailedPage": {"ref": "vive"},
        "genericXRFailedPage": {"ref": "generic"}, "controllerConnectionPage": {"ref": "connection"},
        "focusWindowPage": {"ref": "focus"}}}],
   "children": [
     {"name": "SteamOpenXRFailedPage", "components": [{"type": "WarningPage", "id": "steam"}]},
     {"name": "ViveOpenXRFailedPage", "components": [{"type": "WarningPage", "id": "vive"}]},
     {"name": "GenericXRFailedPage", "components": [{"type": "WarningPage", "id": "generic"}]},
     {"name": "FocusWindowPage", "components": [{"type": "WarningPage", "id": "focus"}]},
     {"name": "ControllerConnectionPage", "components": [
        {"type": "WarningPage", "id": "connection", "fields": {
           "stationaryText": {"ref": "message"}, "animatedText": {"ref": "dots"}, "showDelay": 1.5,
           "disableIdleAnimationOnText": false, "connectingLocalizedText": "Menus/Waiting for controller"}}],
      "children": [
        {"name": "Message", "components": [{"type": "Text", "id": "message", "fields": {"text": "Turn on a controller"}}]},
        {"name": "Dots", "components": [{"type": "Text", "id": "dots", "fields": {"text": "Waiting"}}]}]}]},
  {"name": "Placeholder", "transform": {"position": [0, 1.6, -2]}, "components": [
     {"type": "Camera", "id": "placeholderView", "fields": {"nearClipPlane": 0.2, "cullingMask": 3}},
     {"type": "DummyCamera", "fields": {"camera": {"ref": "placeholderView"}}},
     {"type": "DummyCameraAutoAttacher"}]}
]})";

// Works on a content root to which the test writes its own scene file, with the game's types
// registered on top of the engine's.
class HeadsetCameraContentTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // The scene names its components by type, so both sets must be registered before anything
        // is loaded.
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Platform::PlatformUtility::Reset();
    }
    void TearDown() override {
        ContentRootFixture::TearDown();
        Platform::PlatformUtility::Reset();
        // The locator's source is static and would otherwise carry over into the next test.
        Utils::HeadsetCameraLocator::SetSource(nullptr);
    }
};

TEST_F(HeadsetCameraContentTest, TheCoreScenesCameraAndWarningPagesLoadByTheirFieldNames) {
    // The file is written with its extension but loaded by the path without it.
    Write("Game/Scenes/System/Core.smeltry", kCoreScene);
    const Smeltry::Scene scene = Smeltry::SceneManager::LoadScene("Game/Scenes/System/Core");
    // A failed load prints the logged errors, which tell more than an invalid scene would. The
    // checks below need the loaded objects, so the test stops here.
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());

    HeadsetCamera* headset = HeadsetCamera::Instance();
    ASSERT_NE(headset, nullptr);
    // The headset camera has left the scene it was loaded with, so it does not go away with that
    // scene.
    EXPECT_EQ(headset->GetTrellin()->GetScene(), Smeltry::SceneManager::DontDestroyOnLoadScene());
    Smeltry::Camera* view = HeadsetCamera::CurrentCamera();
    // Shows that targetCamera found the Camera with the id "view" on the same object.
    ASSERT_EQ(view, headset->GetComponent<Smeltry::Camera>());
    EXPECT_FLOAT_EQ(view->farClipPlane(), 300.0f);
    // This reference names an object's id and not a component's, and arrives as that object's
    // transform.
    EXPECT_EQ(headset->CameraOrigin(), headset->GetTransform()->Find("CameraOrigin"));
    CameraBlackout* blackout = headset->CameraBlackout();
    ASSERT_EQ(blackout, headset->GetComponent<CameraBlackout>());
    auto* quad =
        headset->GetTransform()->Find("BlackoutQuad")->GetTrellin()->GetComponent<Smeltry::Renderer>();
    // The renderer is switched off by the blackout's Awake, which can reach it only if the
    // meshRenderer reference was resolved by then.
    EXPECT_FALSE(quad->Enabled()) << "the blackout switched its quad off";
    // The guard's term is still 0, so the sum is 1 and both the flag and the material of this very
    // quad must follow.
    blackout->SetOtherOpacity(1.0f);
    EXPECT_TRUE(quad->Enabled());
    EXPECT_FLOAT_EQ(quad->material().GetFloat("_Opacity"), 1.0f);

    const auto* pages =
        Smeltry::Trellin::Find("WarningPages")->GetComponent<Loading::WarningPagesCollection>();
    ASSERT_NE(pages, nullptr);
    // The four pages without fields of their own only have to be found; the connection page is
    // looked at more closely below.
    for (const auto* page : {pages->SteamOpenXRFailedPage().Get(), pages->ViveOpenXRFailedPage().Get(),
                             pages->GenericXRFailedPage().Get(), pages->FocusWindowPage().Get()}) {
        EXPECT_NE(page, nullptr);
    }
    const Loading::WarningPage* connection = pages->ControllerConnectionPage().Get();
    ASSERT_NE(connection, nullptr);
    // Asserted before use, since the text is reached through a second reference, from the page to
    // its child "Message".
    ASSERT_NE(connection->StationaryText(), nullptr);
    EXPECT_EQ(connection->StationaryText()->text(), "Turn on a controller");
    // The text is loaded with its words but with an alpha of 0, so it cannot be seen until the
    // page is shown.
    EXPECT_EQ(connection->StationaryText()->color().a, 0.0f) << "the page starts invisible";

    // The placeholder's own camera is off; once the scene is announced the headset camera sits on it.
    auto* placeholder = Smeltry::Trellin::Find("Placeholder")->GetComponent<DummyCamera>();
    ASSERT_NE(placeholder, nullptr);
    // Leaves the view to the headset camera, since the placeholder only lends its place and
    // settings.
    EXPECT_FALSE(placeholder->Camera()->Enabled());
    // The attacher acts on this event and not on loading, so the test has to send it by hand
    // before it can look for the new parent.
    Tarsk::Utils::SceneBroadcaster::BroadcastEvent<Loading::ISceneInitializedHandler>(
        [](Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
    EXPECT_EQ(headset->GetTransform()->Parent(), placeholder->GetTransform());
    // The headset camera began with a near clip of 0.01 from its own fields; the 0.2 here and the
    // mask of 3 below can only have come from the placeholder's camera.
    EXPECT_FLOAT_EQ(view->nearClipPlane(), 0.2f);
    EXPECT_EQ(view->cullingMask(), 3);
    // Receivers are kept outside the scene, so they are dropped here to keep a later broadcast
    // from reaching this test's objects.
    Tarsk::Utils::SceneBroadcaster::PurgeAllReceivers();
}

}  // namespace
}  // namespace Grimhollow::Core::Cameras
